#include "base/core/Platform.h"

#include "window/core/Monitors.h"

#include "window/core/Monitor.h"
#include "window/core/MonitorFunctions.h"
#include "window/core/Window.h"

#include <new>

CMonitors::CMonitors()
{
    const int count = GetMonitorCount();
    m_monitors.resize(count > 0 ? static_cast<size_t>(count) : 0);
    GetMonitorFunctions().enumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(this));
}

CMonitors::~CMonitors() = default;

BOOL CALLBACK CMonitors::AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM data)
{
    auto* self = reinterpret_cast<CMonitors*>(data);
    std::unique_ptr<CMonitor> monitor(new (std::nothrow) CMonitor());
    if (monitor == nullptr)
        return FALSE;
    monitor->Attach(handle);
    // The count was read before the enumeration; a monitor attached since then
    // gets a slot of its own.
    if (self->m_filled < self->m_monitors.size())
        self->m_monitors[self->m_filled] = std::move(monitor);
    else
        self->m_monitors.push_back(std::move(monitor));
    ++self->m_filled;
    return TRUE;
}

bool CMonitors::GetMonitor(CMonitor* monitor, int index) const
{
    if (monitor == nullptr)
        return false;
    if (index < 0 || static_cast<size_t>(index) >= m_monitors.size() || m_monitors[index] == nullptr) {
        monitor->Attach(nullptr);
        return false;
    }
    *monitor = *m_monitors[index];
    return true;
}

int CMonitors::GetMonitorCount()
{
    return GetMonitorFunctions().getSystemMetrics(SM_CMONITORS);
}

void CMonitors::GetPrimaryMonitor(CMonitor* monitor)
{
    if (monitor != nullptr)
        monitor->Attach(GetMonitorFunctions().monitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
}

void CMonitors::GetVirtualDesktopRect(RECT* rect)
{
    if (rect != nullptr)
        *rect = GetVirtualScreenRect();
}

bool CMonitors::IsOnScreen(HWND window)
{
    return GetMonitorFunctions().monitorFromWindow(window, MONITOR_DEFAULTTONULL) != nullptr;
}

bool CMonitors::IsOnScreen(const CWindow* window)
{
    return IsOnScreen(window != nullptr ? window->GetHandle() : nullptr);
}

bool CMonitors::IsOnScreen(const RECT* rect)
{
    return rect != nullptr && GetMonitorFunctions().monitorFromRect(rect, MONITOR_DEFAULTTONULL) != nullptr;
}

bool CMonitors::IsOnScreen(POINT point)
{
    return GetMonitorFunctions().monitorFromPoint(point, MONITOR_DEFAULTTONULL) != nullptr;
}

bool CMonitors::AllMonitorsShareDisplayFormat()
{
    return GetMonitorFunctions().getSystemMetrics(SM_SAMEDISPLAYFORMAT) != 0;
}
