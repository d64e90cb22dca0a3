#pragma once

// A desktop of two monitors put in place of the system's monitor functions:
// the primary 1920 x 1080 at the origin with a task bar at its bottom, and a
// 1280 x 1024 one to its left. The enumeration can be made to report more
// monitors than SM_CMONITORS announces, as when a display is attached while
// the list is built.
#include "base/core/Platform.h"

#include "window/core/MonitorFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace two_monitors {

inline HMONITOR const kPrimary = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x1001));
inline HMONITOR const kLeft = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x1002));
inline HMONITOR const kLate = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x1003));

struct Screen
{
    HMONITOR handle;
    RECT monitor;
    RECT work;
    const wchar_t* name;
};

inline const Screen kScreens[] = {
    {kPrimary, {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, L"\\\\.\\DISPLAY1"},
    {kLeft, {-1280, 0, 0, 1024}, {-1280, 0, 0, 984}, L"\\\\.\\DISPLAY2"},
    {kLate, {1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, L"\\\\.\\DISPLAY3"},
};

// How many monitors SM_CMONITORS announces and how many the enumeration
// reports.
inline int g_announced = 2;
inline int g_reported = 2;

inline long DistanceSquared(const RECT& rect, POINT point)
{
    const long dx = point.x < rect.left     ? rect.left - point.x
                    : point.x >= rect.right ? point.x - rect.right + 1
                                            : 0;
    const long dy = point.y < rect.top       ? rect.top - point.y
                    : point.y >= rect.bottom ? point.y - rect.bottom + 1
                                             : 0;
    return dx * dx + dy * dy;
}

inline HMONITOR Fallback(DWORD flags, POINT nearestTo)
{
    if (flags == MONITOR_DEFAULTTOPRIMARY)
        return kPrimary;
    if (flags != MONITOR_DEFAULTTONEAREST)
        return nullptr;
    const Screen* best = &kScreens[0];
    for (int i = 1; i < g_reported; ++i)
        if (DistanceSquared(kScreens[i].monitor, nearestTo) < DistanceSquared(best->monitor, nearestTo))
            best = &kScreens[i];
    return best->handle;
}

inline HMONITOR WINAPI FromPoint(POINT point, DWORD flags)
{
    for (int i = 0; i < g_reported; ++i)
        if (::PtInRect(&kScreens[i].monitor, point))
            return kScreens[i].handle;
    return Fallback(flags, point);
}

inline HMONITOR WINAPI FromRect(LPCRECT rect, DWORD flags)
{
    HMONITOR best = nullptr;
    long bestArea = 0;
    for (int i = 0; i < g_reported; ++i) {
        RECT common{};
        if (::IntersectRect(&common, &kScreens[i].monitor, rect)) {
            const long area = long(common.right - common.left) * (common.bottom - common.top);
            if (area > bestArea) {
                bestArea = area;
                best = kScreens[i].handle;
            }
        }
    }
    if (best != nullptr)
        return best;
    return Fallback(flags, POINT{(rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2});
}

inline HMONITOR WINAPI FromWindow(HWND window, DWORD flags)
{
    RECT rect{};
    if (!::GetWindowRect(window, &rect))
        return nullptr;
    return FromRect(&rect, flags);
}

inline BOOL WINAPI Enumerate(HDC, LPCRECT, MONITORENUMPROC callback, LPARAM data)
{
    for (int i = 0; i < g_reported; ++i) {
        RECT rect = kScreens[i].monitor;
        if (!callback(kScreens[i].handle, nullptr, &rect, data))
            break;
    }
    return TRUE;
}

inline BOOL WINAPI Info(HMONITOR monitor, LPMONITORINFO info)
{
    for (int i = 0; i < g_reported; ++i) {
        if (kScreens[i].handle != monitor)
            continue;
        info->rcMonitor = kScreens[i].monitor;
        info->rcWork = kScreens[i].work;
        info->dwFlags = i == 0 ? MONITORINFOF_PRIMARY : 0;
        if (info->cbSize >= sizeof(MONITORINFOEXW))
            wcscpy(reinterpret_cast<MONITORINFOEXW*>(info)->szDevice, kScreens[i].name);
        return TRUE;
    }
    return FALSE;
}

inline int WINAPI Metrics(int index)
{
    switch (index) {
    case SM_CMONITORS:
        return g_announced;
    case SM_SAMEDISPLAYFORMAT:
        return 0;
    case SM_XVIRTUALSCREEN:
        return -1280;
    case SM_YVIRTUALSCREEN:
        return 0;
    case SM_CXVIRTUALSCREEN:
        return 1280 + 1920;
    case SM_CYVIRTUALSCREEN:
        return 1080;
    default:
        return ::GetSystemMetrics(index);
    }
}

inline const MonitorFunctions kTable{&Metrics, &FromWindow, &FromRect, &FromPoint, &Enumerate, &Info};

// Puts the table in place for one test and the system's back afterwards.
class Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_announced = 2;
        g_reported = 2;
        OverrideMonitorFunctions(&kTable);
    }
    void TearDown() override { OverrideMonitorFunctions(nullptr); }
};

} // namespace two_monitors

// Every entry point missing or one of them: the pseudo monitor's table.
class PseudoMonitorFixture : public ::testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        MonitorFunctions missing{::GetSystemMetrics, ::MonitorFromWindow,   ::MonitorFromRect,
                                 ::MonitorFromPoint, ::EnumDisplayMonitors, ::GetMonitorInfoW};
        switch (GetParam()) {
        case 0:
            missing.getSystemMetrics = nullptr;
            break;
        case 1:
            missing.monitorFromWindow = nullptr;
            break;
        case 2:
            missing.monitorFromRect = nullptr;
            break;
        case 3:
            missing.monitorFromPoint = nullptr;
            break;
        case 4:
            missing.enumDisplayMonitors = nullptr;
            break;
        case 5:
            missing.getMonitorInfo = nullptr;
            break;
        default:
            missing = MonitorFunctions{};
            break;
        }
        OverrideMonitorFunctions(&missing);
    }
    void TearDown() override { OverrideMonitorFunctions(nullptr); }
};
