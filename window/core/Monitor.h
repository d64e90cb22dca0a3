#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CWindow;

// One display monitor, by handle; the handle is borrowed from the system and
// never closed. Every question goes through GetMonitorFunctions, so systems
// without multi-monitor support see one pseudo monitor for the primary screen.
// Queries on a null or stale handle fail as GetMonitorInfoW does and leave
// the caller's output as it was.
class CMonitor
{
public:
    CMonitor() = default;
    explicit CMonitor(const CMonitor* other) : m_monitor(other != nullptr ? other->m_monitor : nullptr) {}
    // The nearest monitor to the window, rectangle or point.
    explicit CMonitor(HWND window);
    explicit CMonitor(const CWindow* window);
    explicit CMonitor(const RECT* rect);
    explicit CMonitor(POINT point);
    CMonitor(const CMonitor& other) = default;
    CMonitor& operator=(const CMonitor& other) = default;
    virtual ~CMonitor() = default;

    void Attach(HMONITOR monitor) { m_monitor = monitor; }
    HMONITOR Detach()
    {
        HMONITOR monitor = m_monitor;
        m_monitor = nullptr;
        return monitor;
    }
    HMONITOR GetHandle() const { return m_monitor; }
    operator HMONITOR() const { return m_monitor; }

    bool GetMonitorRect(RECT* rect) const;
    bool GetWorkAreaRect(RECT* rect) const;
    bool GetName(CString& name) const;
    bool IsPrimary() const;
    // True when the enumeration of the monitors present reports the handle.
    bool IsMonitor() const;
    bool IsOnMonitor(const CWindow* window) const;
    bool IsOnMonitor(const RECT* rect) const;
    bool IsOnMonitor(POINT point) const;

    // A context on the monitor's device that draws in virtual-screen
    // coordinates; the caller deletes it (CMemoryDC). Null on failure.
    HDC CreateDC() const;
    // Bits per pixel of the monitor's device; 0 when no context can be made.
    int GetBitsPerPixel() const;

    // Keep the size and move the rectangle or window to the centre of the
    // monitor (or of its work area). False, changing nothing, when the
    // monitor cannot be asked.
    bool CenterRectToMonitor(RECT* rect, bool workArea) const;
    bool CenterWindowToMonitor(CWindow* window, bool workArea) const;
    // Keeps the size and moves the rectangle inside the area; a rectangle
    // larger than the area ends on its left or top edge.
    bool ClipRectToMonitor(RECT* rect, bool workArea) const;

private:
    bool GetArea(RECT* rect, bool workArea) const;

    HMONITOR m_monitor = nullptr;
};
