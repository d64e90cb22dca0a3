// The virtual screen's rectangle read through the monitor seam: a desktop of
// two monitors reaching left of the primary, and the pseudo monitor's screen.
#include "base/core/Platform.h"

#include "TwoMonitors.h"
#include "window/core/MonitorFunctions.h"

#include <gtest/gtest.h>

namespace virtual_screen_tests {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A desktop whose origin is neither at zero nor at the primary's corner:
// one monitor above and left of it, as the system reports negative
// origins.
int WINAPI RaisedMetrics(int index)
{
    switch (index) {
    case SM_XVIRTUALSCREEN:
        return -800;
    case SM_YVIRTUALSCREEN:
        return -600;
    case SM_CXVIRTUALSCREEN:
        return 2720;
    case SM_CYVIRTUALSCREEN:
        return 1680;
    default:
        return two_monitors::Metrics(index);
    }
}

} // namespace virtual_screen_tests

using VirtualScreenTwoMonitors = two_monitors::Fixture;

TEST_F(VirtualScreenTwoMonitors, TheRectangleStartsAtTheLeftMonitorAndSpansBoth)
{
    EXPECT_TRUE(virtual_screen_tests::SameRect(GetVirtualScreenRect(), RECT{-1280, 0, 1920, 1080}));
}

TEST_F(VirtualScreenTwoMonitors, AnOriginAboveAndLeftOfThePrimaryGivesNegativeLeftAndTop)
{
    MonitorFunctions raised = two_monitors::kTable;
    raised.getSystemMetrics = &virtual_screen_tests::RaisedMetrics;
    OverrideMonitorFunctions(&raised);
    EXPECT_TRUE(virtual_screen_tests::SameRect(GetVirtualScreenRect(), RECT{-800, -600, 1920, 1080}));
}

TEST(VirtualScreenPseudoMonitor, WithoutTheMultiMonitorFunctionsItIsThePrimaryScreen)
{
    OverrideMonitorFunctions(&GetPseudoMonitorFunctions());
    const RECT screen{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    const RECT rect = GetVirtualScreenRect();
    OverrideMonitorFunctions(nullptr);
    EXPECT_TRUE(virtual_screen_tests::SameRect(rect, screen));
}

TEST(VirtualScreenSystem, TheSystemTableAnswersTheSystemMetrics)
{
    OverrideMonitorFunctions(nullptr);
    const RECT rect = GetVirtualScreenRect();
    EXPECT_EQ(rect.left, ::GetSystemMetrics(SM_XVIRTUALSCREEN));
    EXPECT_EQ(rect.top, ::GetSystemMetrics(SM_YVIRTUALSCREEN));
    EXPECT_EQ(rect.right - rect.left, ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(rect.bottom - rect.top, ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
}
