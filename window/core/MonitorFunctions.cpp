#include "base/core/Platform.h"

#include "window/core/MonitorFunctions.h"

#include "base/system/SystemModule.h"

#include <cstring>

namespace {

int ScreenWidth()
{
    return ::GetSystemMetrics(SM_CXSCREEN);
}
int ScreenHeight()
{
    return ::GetSystemMetrics(SM_CYSCREEN);
}

bool PointOnScreen(POINT point)
{
    return point.x >= 0 && point.x < ScreenWidth() && point.y >= 0 && point.y < ScreenHeight();
}

bool RectOverlapsScreen(const RECT& rect)
{
    return rect.right > 0 && rect.bottom > 0 && rect.left < ScreenWidth() && rect.top < ScreenHeight();
}

HMONITOR WINAPI PseudoMonitorFromPoint(POINT point, DWORD flags)
{
    if (flags == MONITOR_DEFAULTTOPRIMARY || flags == MONITOR_DEFAULTTONEAREST || PointOnScreen(point))
        return kPseudoMonitor;
    return nullptr;
}

HMONITOR WINAPI PseudoMonitorFromRect(LPCRECT rect, DWORD flags)
{
    if (flags == MONITOR_DEFAULTTOPRIMARY || flags == MONITOR_DEFAULTTONEAREST)
        return kPseudoMonitor;
    return rect != nullptr && RectOverlapsScreen(*rect) ? kPseudoMonitor : nullptr;
}

HMONITOR WINAPI PseudoMonitorFromWindow(HWND window, DWORD flags)
{
    if (flags == MONITOR_DEFAULTTOPRIMARY || flags == MONITOR_DEFAULTTONEAREST)
        return kPseudoMonitor;
    RECT rect{};
    // A minimised window sits off screen; where it will be restored counts.
    if (::IsIconic(window)) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        if (!::GetWindowPlacement(window, &placement))
            return nullptr;
        rect = placement.rcNormalPosition;
    } else if (!::GetWindowRect(window, &rect)) {
        return nullptr;
    }
    return RectOverlapsScreen(rect) ? kPseudoMonitor : nullptr;
}

BOOL WINAPI PseudoGetMonitorInfo(HMONITOR monitor, LPMONITORINFO info)
{
    if (monitor != kPseudoMonitor || info == nullptr || info->cbSize < sizeof(MONITORINFO))
        return FALSE;
    info->rcMonitor = RECT{0, 0, ScreenWidth(), ScreenHeight()};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &info->rcWork, 0);
    info->dwFlags = MONITORINFOF_PRIMARY;
    if (info->cbSize >= sizeof(MONITORINFOEXW)) {
        static const wchar_t kName[] = L"DISPLAY";
        std::memcpy(reinterpret_cast<MONITORINFOEXW*>(info)->szDevice, kName, sizeof(kName));
    }
    return TRUE;
}

BOOL WINAPI PseudoEnumDisplayMonitors(HDC dc, LPCRECT clip, MONITORENUMPROC callback, LPARAM data)
{
    if (callback == nullptr)
        return FALSE;
    RECT area{0, 0, ScreenWidth(), ScreenHeight()};
    if (dc != nullptr) {
        RECT box{};
        POINT origin{};
        if (::GetClipBox(dc, &box) == ERROR || !::GetDCOrgEx(dc, &origin))
            return FALSE;
        ::OffsetRect(&box, origin.x, origin.y);
        if (!::IntersectRect(&area, &area, &box))
            return TRUE;
    }
    if (clip != nullptr && !::IntersectRect(&area, &area, clip))
        return TRUE;
    callback(kPseudoMonitor, dc, &area, data);
    return TRUE;
}

int WINAPI PseudoGetSystemMetrics(int index)
{
    switch (index) {
    case SM_CMONITORS:
    case SM_SAMEDISPLAYFORMAT:
        return 1;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN:
        return 0;
    case SM_CXVIRTUALSCREEN:
        return ScreenWidth();
    case SM_CYVIRTUALSCREEN:
        return ScreenHeight();
    default:
        return ::GetSystemMetrics(index);
    }
}

const MonitorFunctions kPseudoFunctions{&PseudoGetSystemMetrics,    &PseudoMonitorFromWindow,
                                        &PseudoMonitorFromRect,     &PseudoMonitorFromPoint,
                                        &PseudoEnumDisplayMonitors, &PseudoGetMonitorInfo};

bool IsComplete(const MonitorFunctions& functions)
{
    return functions.getSystemMetrics != nullptr && functions.monitorFromWindow != nullptr &&
           functions.monitorFromRect != nullptr && functions.monitorFromPoint != nullptr &&
           functions.enumDisplayMonitors != nullptr && functions.getMonitorInfo != nullptr;
}

MonitorFunctions LookUpSystemFunctions()
{
    MonitorFunctions found{};
    HMODULE user = ::GetModuleHandleW(L"USER32");
    FindProc(user, "GetSystemMetrics", found.getSystemMetrics);
    FindProc(user, "MonitorFromWindow", found.monitorFromWindow);
    FindProc(user, "MonitorFromRect", found.monitorFromRect);
    FindProc(user, "MonitorFromPoint", found.monitorFromPoint);
    FindProc(user, "EnumDisplayMonitors", found.enumDisplayMonitors);
    FindProc(user, "GetMonitorInfoW", found.getMonitorInfo);
    return found;
}

MonitorFunctions g_functions{};
bool g_resolved = false;

void Resolve(const MonitorFunctions& found)
{
    g_functions = IsComplete(found) ? found : kPseudoFunctions;
    g_resolved = true;
}

} // namespace

const MonitorFunctions& GetMonitorFunctions()
{
    if (!g_resolved)
        Resolve(LookUpSystemFunctions());
    return g_functions;
}

const MonitorFunctions& GetPseudoMonitorFunctions()
{
    return kPseudoFunctions;
}

void OverrideMonitorFunctions(const MonitorFunctions* functions)
{
    if (functions == nullptr)
        Resolve(LookUpSystemFunctions());
    else
        Resolve(*functions);
}

RECT GetVirtualScreenRect()
{
    const MonitorFunctions& functions = GetMonitorFunctions();
    RECT rect{};
    rect.left = functions.getSystemMetrics(SM_XVIRTUALSCREEN);
    rect.top = functions.getSystemMetrics(SM_YVIRTUALSCREEN);
    rect.right = rect.left + functions.getSystemMetrics(SM_CXVIRTUALSCREEN);
    rect.bottom = rect.top + functions.getSystemMetrics(SM_CYVIRTUALSCREEN);
    return rect;
}
