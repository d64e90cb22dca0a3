#pragma once

#include "base/core/Platform.h"

// A saved window position as the settings keep it: the WINDOWPLACEMENT flags,
// the show command and the normal-position rectangle. Callers fill it from
// GetWindowPlacement and apply it with SetWindowPlacement; it checks nothing.
class CWindowPlacement
{
public:
    CWindowPlacement() = default;
    CWindowPlacement(const CWindowPlacement& other) { Assign(other); }
    CWindowPlacement& operator=(const CWindowPlacement& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~CWindowPlacement() = default;

    void Assign(const CWindowPlacement& other)
    {
        if (this == &other)
            return;
        m_flags = other.m_flags;
        m_showCmd = other.m_showCmd;
        m_rect = other.m_rect;
    }
    UINT GetFlags() const { return m_flags; }
    void SetFlags(UINT flags) { m_flags = flags; }
    UINT GetShowCmd() const { return m_showCmd; }
    void SetShowCmd(UINT command) { m_showCmd = command; }
    const RECT* GetRect() const { return &m_rect; }
    RECT* GetRect() { return &m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }

private:
    UINT m_flags = 0;
    UINT m_showCmd = SW_SHOW;
    RECT m_rect{0, 0, 0, 0};
};
