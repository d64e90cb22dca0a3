#include "base/core/Platform.h"

#include "window/core/Monitor.h"

#include "base/graphics/GdiOwners.h"
#include "window/core/MonitorFunctions.h"
#include "window/core/Window.h"

#include <algorithm>

namespace {

BOOL CALLBACK FindMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto* wanted = reinterpret_cast<std::pair<HMONITOR, bool>*>(data);
    if (monitor != wanted->first)
        return TRUE;
    wanted->second = true;
    return FALSE;
}

} // namespace

CMonitor::CMonitor(HWND window)
    : m_monitor(GetMonitorFunctions().monitorFromWindow(window, MONITOR_DEFAULTTONEAREST))
{}

CMonitor::CMonitor(const CWindow* window) : CMonitor(window != nullptr ? window->GetHandle() : nullptr) {}

CMonitor::CMonitor(const RECT* rect)
    : m_monitor(rect != nullptr ? GetMonitorFunctions().monitorFromRect(rect, MONITOR_DEFAULTTONEAREST)
                                : nullptr)
{}

CMonitor::CMonitor(POINT point)
    : m_monitor(GetMonitorFunctions().monitorFromPoint(point, MONITOR_DEFAULTTONEAREST))
{}

bool CMonitor::GetArea(RECT* rect, bool workArea) const
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (rect == nullptr || !GetMonitorFunctions().getMonitorInfo(m_monitor, &info))
        return false;
    *rect = workArea ? info.rcWork : info.rcMonitor;
    return true;
}

bool CMonitor::GetMonitorRect(RECT* rect) const
{
    return GetArea(rect, false);
}

bool CMonitor::GetWorkAreaRect(RECT* rect) const
{
    return GetArea(rect, true);
}

bool CMonitor::GetName(CString& name) const
{
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorFunctions().getMonitorInfo(m_monitor, &info))
        return false;
    info.szDevice[CCHDEVICENAME - 1] = L'\0';
    name.Assign(info.szDevice);
    return true;
}

bool CMonitor::IsPrimary() const
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    return GetMonitorFunctions().getMonitorInfo(m_monitor, &info) && info.dwFlags == MONITORINFOF_PRIMARY;
}

bool CMonitor::IsMonitor() const
{
    if (m_monitor == nullptr)
        return false;
    std::pair<HMONITOR, bool> wanted(m_monitor, false);
    GetMonitorFunctions().enumDisplayMonitors(nullptr, nullptr, &FindMonitor,
                                              reinterpret_cast<LPARAM>(&wanted));
    return wanted.second;
}

bool CMonitor::IsOnMonitor(const CWindow* window) const
{
    RECT rect{};
    if (window == nullptr || !::GetWindowRect(window->GetHandle(), &rect))
        return false;
    return IsOnMonitor(&rect);
}

bool CMonitor::IsOnMonitor(const RECT* rect) const
{
    RECT area{}, common{};
    return rect != nullptr && GetMonitorRect(&area) && ::IntersectRect(&common, &area, rect);
}

bool CMonitor::IsOnMonitor(POINT point) const
{
    RECT area{};
    return GetMonitorRect(&area) && ::PtInRect(&area, point);
}

HDC CMonitor::CreateDC() const
{
    CString name;
    RECT area{};
    if (!GetName(name) || !GetMonitorRect(&area))
        return nullptr;
    HDC dc = ::CreateDCW(name, name, nullptr, nullptr);
    if (dc == nullptr)
        return nullptr;
    ::SetViewportOrgEx(dc, -area.left, -area.top, nullptr);
    ::SetViewportExtEx(dc, area.right - area.left, area.bottom - area.top, nullptr);
    return dc;
}

int CMonitor::GetBitsPerPixel() const
{
    CMemoryDC dc(CreateDC());
    if (!dc)
        return 0;
    return ::GetDeviceCaps(dc, BITSPIXEL) * ::GetDeviceCaps(dc, PLANES);
}

bool CMonitor::CenterRectToMonitor(RECT* rect, bool workArea) const
{
    RECT area{};
    if (rect == nullptr || !GetArea(&area, workArea))
        return false;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    rect->left = area.left + ((area.right - area.left) - width) / 2;
    rect->top = area.top + ((area.bottom - area.top) - height) / 2;
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
    return true;
}

bool CMonitor::CenterWindowToMonitor(CWindow* window, bool workArea) const
{
    RECT rect{};
    if (window == nullptr || !::GetWindowRect(window->GetHandle(), &rect) ||
        !CenterRectToMonitor(&rect, workArea))
        return false;
    return ::SetWindowPos(window->GetHandle(), nullptr, rect.left, rect.top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
}

bool CMonitor::ClipRectToMonitor(RECT* rect, bool workArea) const
{
    RECT area{};
    if (rect == nullptr || !GetArea(&area, workArea))
        return false;
    const int width = rect->right - rect->left;
    const int height = rect->bottom - rect->top;
    rect->left = std::max(area.left, std::min(rect->left, area.right - width));
    rect->top = std::max(area.top, std::min(rect->top, area.bottom - height));
    rect->right = rect->left + width;
    rect->bottom = rect->top + height;
    return true;
}
