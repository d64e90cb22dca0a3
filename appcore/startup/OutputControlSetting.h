#pragma once

#include "base/core/Platform.h"

// What an image package lets its viewer do with the pictures it carries.
class COutputControlSetting
{
public:
    COutputControlSetting() = default;
    virtual ~COutputControlSetting() = default;

    int GetAllowSave() const { return m_allowSave; }
    void SetAllowSave(int value) { m_allowSave = value; }
    int GetAllowPrint() const { return m_allowPrint; }
    void SetAllowPrint(int value) { m_allowPrint = value; }
    int GetAllowCopy() const { return m_allowCopy; }
    void SetAllowCopy(int value) { m_allowCopy = value; }
    int GetAllowSetWallpaper() const { return m_allowSetWallpaper; }
    void SetAllowSetWallpaper(int value) { m_allowSetWallpaper = value; }

private:
    int m_allowSave = 1;
    int m_allowPrint = 1;
    int m_allowCopy = 1;
    int m_allowSetWallpaper = 1;
};
