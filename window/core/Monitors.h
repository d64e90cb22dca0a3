#pragma once

#include "base/core/Platform.h"

#include <memory>
#include <vector>

class CMonitor;
class CWindow;

// The monitors present when the object was built, in the order the system
// enumerates them. The list has GetMonitorCount entries; a slot the
// enumeration did not fill answers a monitor with no handle, and monitors
// reported beyond the announced count (a display attached in between) are
// appended rather than dropped.
class CMonitors
{
public:
    CMonitors();
    CMonitors(const CMonitors&) = delete;
    CMonitors& operator=(const CMonitors&) = delete;
    virtual ~CMonitors();

    // A copy of the monitor at index; no handle for an empty slot or an index
    // outside the list (then false).
    bool GetMonitor(CMonitor* monitor, int index) const;
    // The number of entries in the list, at least GetMonitorCount.
    int GetSize() const { return static_cast<int>(m_monitors.size()); }

    static int GetMonitorCount();
    static void GetPrimaryMonitor(CMonitor* monitor);
    static void GetVirtualDesktopRect(RECT* rect);
    static bool IsOnScreen(HWND window);
    static bool IsOnScreen(const CWindow* window);
    static bool IsOnScreen(const RECT* rect);
    static bool IsOnScreen(POINT point);
    static bool AllMonitorsShareDisplayFormat();

private:
    static BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC dc, LPRECT rect, LPARAM data);

    std::vector<std::unique_ptr<CMonitor>> m_monitors;
    size_t m_filled = 0;
};
