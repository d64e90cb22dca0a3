#pragma once

#include "base/core/Platform.h"

// Oil painting: the window's reach in pixels and the intensity levels
// counted.
class COilOption
{
public:
    COilOption() = default;
    COilOption(const COilOption&) = default;
    COilOption& operator=(const COilOption&) = default;
    virtual ~COilOption() = default;

    int GetRange() const { return m_range; }
    void SetRange(int range) { m_range = range; }
    int GetLevels() const { return m_levels; }
    void SetLevels(int levels) { m_levels = levels; }

private:
    int m_range = 3;
    int m_levels = 256;
};
