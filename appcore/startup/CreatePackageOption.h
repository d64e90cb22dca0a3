#pragma once

#include "base/core/Platform.h"

#include "appcore/startup/OutputControlSetting.h"
#include "appcore/startup/StartupStyle.h"
#include "base/text/String.h"

// What the package writer asks the start-up block to carry.
class CCreatePackageOption
{
public:
    CCreatePackageOption() = default;
    virtual ~CCreatePackageOption() = default;

    bool IsScreenSaver() const { return m_screenSaver != 0; }
    void SetScreenSaver(int value) { m_screenSaver = value; }
    int GetUsesListFile() const { return m_usesListFile; }
    void SetUsesListFile(int value) { m_usesListFile = value; }
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const wchar_t* title) { m_title = title; }
    const CStartupStyle& GetStyle() const { return m_style; }
    CStartupStyle& GetStyle() { return m_style; }
    const COutputControlSetting& GetOutputControl() const { return m_outputControl; }
    COutputControlSetting& GetOutputControl() { return m_outputControl; }

private:
    int m_screenSaver = 0;
    int m_usesListFile = 0;
    CString m_title;
    CStartupStyle m_style;
    COutputControlSetting m_outputControl;
};
