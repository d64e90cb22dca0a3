// Monitors of windows: the nearest monitor on a two-monitor desktop, centring
// a window on a monitor, and the pseudo monitor's on-screen test for windows.
#include "base/core/Platform.h"

#include "TwoMonitors.h"
#include "support/TestWindows.h"
#include "window/core/Monitor.h"
#include "window/core/Monitors.h"

#include <gtest/gtest.h>

namespace {

RECT WindowRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

using TwoMonitorWindows = two_monitors::Fixture;

TEST_F(TwoMonitorWindows, AWindowBelongsToTheMonitorThatHoldsMostOfIt)
{
    using namespace two_monitors;
    CTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    const struct
    {
        int x, y;
        HMONITOR monitor;
    } cases[] = {
        {100, 100, kPrimary}, {-150, 100, kLeft},    {-50, 100, kPrimary},
        {-3000, 100, kLeft},  {4000, 100, kPrimary},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(::SetWindowPos(window, nullptr, c.x, c.y, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE));
        EXPECT_EQ(CMonitor(static_cast<const CWindow*>(&window)).GetHandle(), c.monitor) << c.x;
        EXPECT_EQ(CMonitor(window.GetHandle()).GetHandle(), c.monitor) << c.x;
    }
    EXPECT_EQ(CMonitor(static_cast<const CWindow*>(nullptr)).GetHandle(), nullptr);
}

TEST_F(TwoMonitorWindows, CentringAWindowMovesItToTheMonitorsCentreKeepingItsSize)
{
    using namespace two_monitors;
    CTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    ASSERT_TRUE(::SetWindowPos(window, nullptr, 5, 5, 201, 101, SWP_NOZORDER | SWP_NOACTIVATE));
    CMonitor left;
    left.Attach(kLeft);
    ASSERT_TRUE(left.CenterWindowToMonitor(&window, true));
    RECT rect = WindowRect(window);
    EXPECT_EQ(rect.left, -1280 + (1280 - 201) / 2);
    EXPECT_EQ(rect.top, (984 - 101) / 2);
    EXPECT_EQ(rect.right - rect.left, 201);
    EXPECT_EQ(rect.bottom - rect.top, 101);
    EXPECT_TRUE(left.IsOnMonitor(&window));
}

TEST_F(TwoMonitorWindows, CenterWindowWithoutOwnerUsesThePrimaryWorkArea)
{
    CTestWindow window;
    ASSERT_TRUE(window.CreateHidden());
    ASSERT_TRUE(::SetWindowPos(window, nullptr, -1000, 5, 200, 100, SWP_NOZORDER | SWP_NOACTIVATE));
    window.CenterWindow();
    RECT rect = WindowRect(window);
    EXPECT_EQ(rect.left, 960 - 100);
    EXPECT_EQ(rect.top, 520 - 50);
}

TEST_F(TwoMonitorWindows, CenterWindowKeepsTheWindowInsideItsOwnersMonitor)
{
    CTestWindow owner;
    ASSERT_TRUE(owner.CreateHidden());
    ASSERT_TRUE(
        ::SetWindowPos(owner, nullptr, -1280, 0, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW));
    CTestWindow window;
    ASSERT_TRUE(window.Create(L"owned", WS_POPUP, 0, 0, 300, 200, owner, nullptr, nullptr));
    window.CenterWindow(&owner);
    // Centred on the owner it would stick out left of the desktop; the left
    // monitor's work area holds it.
    RECT rect = WindowRect(window);
    EXPECT_EQ(rect.left, -1280);
    EXPECT_EQ(rect.top, 0);
}

INSTANTIATE_TEST_SUITE_P(MissingEntryPoint, PseudoMonitorFixture, ::testing::Values(-1, 1));

TEST_P(PseudoMonitorFixture, AMinimisedWindowIsOnScreenWhereItWillBeRestored)
{
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const struct
    {
        RECT normal;
        bool minimised;
        bool onScreen;
    } cases[] = {
        {{10, 10, 210, 110}, false, true},
        {{-5000, 10, -4800, 110}, false, false},
        {{width, 10, width + 200, 110}, false, false},
        {{10, 10, 210, 110}, true, true},
        {{-5000, 10, -4800, 110}, true, false},
    };
    for (const auto& c : cases) {
        CTestWindow window;
        ASSERT_TRUE(window.CreateHidden());
        // SetWindowPlacement would pull the normal position onto the screen;
        // a window moved first and minimised then keeps it.
        const RECT& r = c.normal;
        ASSERT_TRUE(::SetWindowPos(window, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                   SWP_NOZORDER | SWP_NOACTIVATE));
        if (c.minimised)
            ::ShowWindow(window, SW_SHOWMINNOACTIVE);
        ASSERT_EQ(::IsIconic(window) != FALSE, c.minimised);
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        ASSERT_TRUE(::GetWindowPlacement(window, &placement));
        ASSERT_EQ(placement.rcNormalPosition.left, r.left);
        EXPECT_EQ(CMonitors::IsOnScreen(window.GetHandle()), c.onScreen)
            << c.normal.left << " " << c.minimised;
        EXPECT_EQ(CMonitors::IsOnScreen(static_cast<const CWindow*>(&window)), c.onScreen);
        EXPECT_EQ(CMonitor(window.GetHandle()).GetHandle(), kPseudoMonitor);
    }
}

TEST(VirtualScreenOfTheDisplay, CoversTheSystemsVirtualScreen)
{
    RECT desktop{};
    CMonitors::GetVirtualDesktopRect(&desktop);
    const int left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    EXPECT_EQ(desktop.left, left);
    EXPECT_EQ(desktop.top, top);
    EXPECT_EQ(desktop.right, left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
    EXPECT_EQ(desktop.bottom, top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
    EXPECT_GT(desktop.right - desktop.left, 0);
    RECT primary{};
    CMonitor monitor;
    CMonitors::GetPrimaryMonitor(&monitor);
    ASSERT_TRUE(monitor.GetMonitorRect(&primary));
    RECT both{};
    ::UnionRect(&both, &desktop, &primary);
    EXPECT_TRUE(::EqualRect(&both, &desktop)) << "the primary monitor lies inside it";
    CMonitors::GetVirtualDesktopRect(nullptr);
}

} // namespace
