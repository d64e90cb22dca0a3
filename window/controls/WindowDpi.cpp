#include "base/core/Platform.h"

#include "window/controls/WindowDpi.h"

#include "base/system/SystemModule.h"

#include <atomic>

GetDpiForWindowProc FindGetDpiForWindow()
{
    static std::atomic<bool> lookedUp{false};
    static std::atomic<GetDpiForWindowProc> function{nullptr};
    if (!lookedUp.load(std::memory_order_acquire)) {
        CLibraryHandle loaded;
        // USER32 is always loaded in a process with windows: the module is
        // taken as it is, never loaded by name.
        GetDpiForWindowProc found = nullptr;
        FindProc(FindSystemModule(L"user32.dll", loaded), "GetDpiForWindow", found);
        if (loaded.Get() == nullptr) {
            function.store(found, std::memory_order_relaxed);
        }
        lookedUp.store(true, std::memory_order_release);
    }
    return function.load(std::memory_order_relaxed);
}

UINT GetWindowDpiWith(HWND window, GetDpiForWindowProc getDpiForWindow)
{
    if (getDpiForWindow != nullptr) {
        const UINT dpi = getDpiForWindow(window);
        if (dpi != 0)
            return dpi;
    }
    return 96;
}

UINT GetWindowDpi(HWND window)
{
    return GetWindowDpiWith(window, FindGetDpiForWindow());
}

UINT DpiToPercent(UINT dpi)
{
    return dpi == 96 ? 100 : dpi * 100 / 96;
}

UINT GetWindowDpiPercent(HWND window)
{
    return DpiToPercent(GetWindowDpi(window));
}

int ScaleByPercent(UINT percent, int value)
{
    return percent == 100 ? value : MulDiv(value, static_cast<int>(percent), 100);
}

int ScaleByWindowDpi(HWND window, int value)
{
    const UINT dpi = GetWindowDpi(window);
    return dpi == 96 ? value : MulDiv(value, static_cast<int>(dpi), 96);
}

void ScaleSizeDpi(UINT fromDpi, UINT toDpi, SIZE& size)
{
    size.cx = MulDiv(size.cx, static_cast<int>(toDpi), static_cast<int>(fromDpi));
    size.cy = MulDiv(size.cy, static_cast<int>(toDpi), static_cast<int>(fromDpi));
}

void ScaleSizeDpi(UINT fromDpi, UINT toDpi, POINT& point)
{
    point.x = MulDiv(point.x, static_cast<int>(toDpi), static_cast<int>(fromDpi));
    point.y = MulDiv(point.y, static_cast<int>(toDpi), static_cast<int>(fromDpi));
}

void ScaleRectDpi(UINT fromDpi, UINT toDpi, RECT& rect)
{
    const int to = static_cast<int>(toDpi), from = static_cast<int>(fromDpi);
    rect.left = MulDiv(rect.left, to, from);
    rect.top = MulDiv(rect.top, to, from);
    rect.right = MulDiv(rect.right, to, from);
    rect.bottom = MulDiv(rect.bottom, to, from);
}

void ScaleSizeBetweenWindows(HWND from, HWND to, SIZE& size)
{
    ScaleSizeDpi(GetWindowDpi(from), GetWindowDpi(to), size);
}

void ScaleRectBetweenWindows(HWND from, HWND to, RECT& rect)
{
    ScaleRectDpi(GetWindowDpi(from), GetWindowDpi(to), rect);
}

int GetScreenResolutionClass(int width, int height)
{
    if (width >= 3840 && height >= 2160)
        return 5;
    if (width >= 2560 && height >= 1440)
        return 4;
    if (width >= 1920 && height >= 1080)
        return 2;
    if (width < 1280 || height < 720)
        return 0;
    return 1;
}

int GetScreenResolutionClass()
{
    return GetScreenResolutionClass(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

int GetDisplaySizeClass(int resolutionClass, UINT dpiPercent)
{
    if (resolutionClass >= 5)
        return 2;
    if (resolutionClass >= 4)
        return dpiPercent < 125 ? 1 : 2;
    if (resolutionClass >= 2)
        return dpiPercent < 125 ? 0 : (dpiPercent < 150 ? 1 : 2);
    return dpiPercent < 200 ? 0 : 1;
}

int GetDisplaySizeClass(HWND window)
{
    return GetDisplaySizeClass(GetScreenResolutionClass(), GetWindowDpiPercent(window));
}
