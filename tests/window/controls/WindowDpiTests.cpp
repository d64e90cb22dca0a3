// Per-window DPI: GetDpiForWindow present (a stand-in answering fixed DPIs),
// present but answering 0, and missing; scaling by percentages and between
// DPIs.
#include "base/core/Platform.h"

#include "window/controls/WindowDpi.h"

#include <gtest/gtest.h>

namespace {

UINT g_dpi = 96;

UINT WINAPI FixedDpi(HWND)
{
    return g_dpi;
}

TEST(WindowDpi, ThePercentageFollowsTheEntryPointOr96)
{
    struct Case
    {
        UINT answer;
        UINT dpi;
        UINT percent;
    } cases[] = {{96, 96, 100},   {120, 120, 125}, {144, 144, 150},
                 {192, 192, 200}, {0, 96, 100},    {72, 72, 75}};
    for (const Case& c : cases) {
        g_dpi = c.answer;
        EXPECT_EQ(GetWindowDpiWith(nullptr, &FixedDpi), c.dpi) << c.answer;
        EXPECT_EQ(DpiToPercent(GetWindowDpiWith(nullptr, &FixedDpi)), c.percent) << c.answer;
    }
    EXPECT_EQ(GetWindowDpiWith(nullptr, nullptr), 96u) << "a system without GetDpiForWindow";
    EXPECT_EQ(DpiToPercent(GetWindowDpiWith(nullptr, nullptr)), 100u);
}

TEST(WindowDpi, TheSystemsEntryPointIsLookedUpOnceInTheLoadedUser32)
{
    GetDpiForWindowProc first = FindGetDpiForWindow();
    EXPECT_EQ(FindGetDpiForWindow(), first);
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    const FARPROC exported = GetProcAddress(user32, "GetDpiForWindow");
    EXPECT_EQ(reinterpret_cast<void*>(first), reinterpret_cast<void*>(exported));
    const UINT dpi = GetWindowDpi(GetDesktopWindow());
    EXPECT_GT(dpi, 0u);
    EXPECT_EQ(GetWindowDpiPercent(GetDesktopWindow()), DpiToPercent(dpi));
    EXPECT_EQ(ScaleByWindowDpi(GetDesktopWindow(), 96), MulDiv(96, static_cast<int>(dpi), 96));
}

TEST(WindowDpi, ScalingByPercentKeepsValuesAtOneHundred)
{
    struct Case
    {
        UINT percent;
        int value;
        int expected;
    } cases[] = {{100, 17, 17}, {100, -17, -17}, {100, INT_MAX, INT_MAX}, {125, 80, 100}, {150, -10, -15},
                 {125, 3, 4},   {200, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ScaleByPercent(c.percent, c.value), c.expected) << c.percent << " " << c.value;
}

TEST(WindowDpi, SizesAndRectanglesBetweenDpis)
{
    SIZE size{100, -40};
    ScaleSizeDpi(96, 144, size);
    EXPECT_EQ(size.cx, 150);
    EXPECT_EQ(size.cy, -60);
    POINT point{7, 9};
    ScaleSizeDpi(120, 96, point);
    EXPECT_EQ(point.x, 6);
    EXPECT_EQ(point.y, 7);
    RECT rect{10, 20, 30, 40};
    ScaleRectDpi(96, 192, rect);
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.bottom, 80);
}

TEST(DisplaySizeClass, ResolutionClassesAndDpiThresholds)
{
    struct Case
    {
        int width, height;
        int resolutionClass;
    };
    const Case resolutions[] = {{3840, 2160, 5}, {2560, 1440, 4}, {3840, 2000, 4}, {1920, 1080, 2},
                                {1920, 1000, 1}, {1280, 720, 1},  {1279, 1024, 0}, {1600, 719, 0}};
    for (const Case& c : resolutions)
        EXPECT_EQ(GetScreenResolutionClass(c.width, c.height), c.resolutionClass)
            << c.width << "x" << c.height;

    struct SizeCase
    {
        int resolutionClass;
        UINT percent;
        int sizeClass;
    };
    const SizeCase sizes[] = {
        {5, 100, 2}, {4, 124, 1}, {4, 125, 2}, {2, 100, 0}, {2, 125, 1},
        {2, 149, 1}, {2, 150, 2}, {1, 199, 0}, {1, 200, 1}, {0, 300, 1},
    };
    for (const SizeCase& c : sizes)
        EXPECT_EQ(GetDisplaySizeClass(c.resolutionClass, c.percent), c.sizeClass)
            << c.resolutionClass << " at " << c.percent;
}

} // namespace
