// Monitors: the pseudo monitor that stands in when the system lacks any of the
// six multi-monitor entry points, a two-monitor desktop put in their place,
// and the geometry of centring and clipping.
#include "base/core/Platform.h"

#include "TwoMonitors.h"
#include "base/graphics/GdiOwners.h"
#include "window/core/Monitor.h"
#include "window/core/Monitors.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

RECT ScreenRect()
{
    return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// -1: all six missing; 0 to 5: only that one.
INSTANTIATE_TEST_SUITE_P(MissingEntryPoint, PseudoMonitorFixture, ::testing::Values(-1, 0, 1, 2, 3, 4, 5));

TEST_P(PseudoMonitorFixture, AnyMissingEntryPointGivesOnePseudoMonitorForTheScreen)
{
    EXPECT_EQ(CMonitor(POINT{-5000, -5000}).GetHandle(), kPseudoMonitor);
    RECT distant{50000, 50000, 50100, 50100};
    EXPECT_EQ(CMonitor(&distant).GetHandle(), kPseudoMonitor);
    CMonitor primary;
    CMonitors::GetPrimaryMonitor(&primary);
    EXPECT_EQ(primary.GetHandle(), kPseudoMonitor);

    RECT rect{-1, -1, -1, -1};
    ASSERT_TRUE(primary.GetMonitorRect(&rect));
    EXPECT_TRUE(SameRect(rect, ScreenRect()));
    RECT work{}, systemWork{};
    ASSERT_TRUE(primary.GetWorkAreaRect(&work));
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &systemWork, 0);
    EXPECT_TRUE(SameRect(work, systemWork));
    EXPECT_TRUE(primary.IsPrimary());
    CString name;
    ASSERT_TRUE(primary.GetName(name));
    EXPECT_STREQ(name, L"DISPLAY");
    EXPECT_TRUE(primary.IsMonitor());
}

TEST_P(PseudoMonitorFixture, TheListHasTheOnePseudoMonitorAndTheDesktopIsTheScreen)
{
    EXPECT_EQ(CMonitors::GetMonitorCount(), 1);
    EXPECT_TRUE(CMonitors::AllMonitorsShareDisplayFormat());
    CMonitors monitors;
    EXPECT_EQ(monitors.GetSize(), 1);
    CMonitor first;
    ASSERT_TRUE(monitors.GetMonitor(&first, 0));
    EXPECT_EQ(first.GetHandle(), kPseudoMonitor);
    RECT desktop{};
    CMonitors::GetVirtualDesktopRect(&desktop);
    EXPECT_TRUE(SameRect(desktop, ScreenRect()));
}

TEST_P(PseudoMonitorFixture, OnlyPointsAndRectanglesOnTheScreenAreOnScreen)
{
    const RECT screen = ScreenRect();
    struct Case
    {
        RECT rect;
        bool onScreen;
    };
    const Case cases[] = {
        {{10, 10, 20, 20}, true},
        {{-100, -100, 1, 1}, true},                            // overlaps the top-left pixel
        {{-100, -100, 0, 0}, false},                           // ends where the screen starts
        {{screen.right - 1, 0, screen.right + 100, 10}, true}, // the last column
        {{screen.right, 0, screen.right + 100, 10}, false},    // right of it
        {{0, screen.bottom, 10, screen.bottom + 10}, false},   // below it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMonitors::IsOnScreen(&c.rect), c.onScreen)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
    }
    const struct
    {
        POINT point;
        bool onScreen;
    } points[] = {
        {{0, 0}, true},
        {{screen.right - 1, screen.bottom - 1}, true},
        {{screen.right, 0}, false},
        {{0, screen.bottom}, false},
        {{-1, 5}, false},
    };
    for (const auto& p : points)
        EXPECT_EQ(CMonitors::IsOnScreen(p.point), p.onScreen) << p.point.x << "," << p.point.y;
}

TEST(PseudoMonitor, AnswersNothingForAnotherHandleOrAShortStructure)
{
    const MonitorFunctions& pseudo = GetPseudoMonitorFunctions();
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    EXPECT_FALSE(pseudo.getMonitorInfo(reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x1001)), &info));
    info.cbSize = sizeof(info) - 1;
    EXPECT_FALSE(pseudo.getMonitorInfo(kPseudoMonitor, &info));
    // The plain structure gets no device name written past its end.
    struct
    {
        MONITORINFO info;
        wchar_t guard[4];
    } plain{};
    plain.info.cbSize = sizeof(MONITORINFO);
    plain.guard[0] = L'G';
    EXPECT_TRUE(pseudo.getMonitorInfo(kPseudoMonitor, &plain.info));
    EXPECT_EQ(plain.guard[0], L'G');
}

BOOL CALLBACK RecordRect(HMONITOR monitor, HDC, LPRECT rect, LPARAM data)
{
    auto* seen = reinterpret_cast<std::vector<RECT>*>(data);
    EXPECT_EQ(monitor, kPseudoMonitor);
    seen->push_back(*rect);
    return TRUE;
}

TEST(PseudoMonitor, EnumerationClipsTheScreenToTheRectangleAndSkipsAnEmptyClip)
{
    const MonitorFunctions& pseudo = GetPseudoMonitorFunctions();
    std::vector<RECT> seen;
    RECT clip{-50, 10, 100, 60};
    ASSERT_TRUE(pseudo.enumDisplayMonitors(nullptr, &clip, &RecordRect, reinterpret_cast<LPARAM>(&seen)));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(SameRect(seen[0], RECT{0, 10, 100, 60}));

    seen.clear();
    RECT outside{-50, -50, -10, -10};
    ASSERT_TRUE(pseudo.enumDisplayMonitors(nullptr, &outside, &RecordRect, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_TRUE(seen.empty());

    // A memory context's clip box is its 1 x 1 bitmap at the origin.
    CMemoryDC memory(::CreateCompatibleDC(CClientDC(nullptr)));
    ASSERT_TRUE(memory);
    ASSERT_TRUE(pseudo.enumDisplayMonitors(memory, nullptr, &RecordRect, reinterpret_cast<LPARAM>(&seen)));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(SameRect(seen[0], RECT{0, 0, 1, 1}));
}

using TwoMonitors = two_monitors::Fixture;

TEST_F(TwoMonitors, PointsAndRectanglesFindTheirMonitorOrTheNearestOne)
{
    using namespace two_monitors;
    const struct
    {
        POINT point;
        HMONITOR nearest;
    } points[] =
        {
            {{0, 0}, kPrimary},      {{1919, 1079}, kPrimary}, {{-1, 0}, kLeft},
            {{-1280, 1023}, kLeft},  {{5000, 500}, kPrimary},  {{-4000, 500}, kLeft},
            {{-10, 1060}, kPrimary}, // below the left monitor, beside the primary one
        };
    for (const auto& p : points)
        EXPECT_EQ(CMonitor(p.point).GetHandle(), p.nearest) << p.point.x << "," << p.point.y;

    const struct
    {
        RECT rect;
        HMONITOR nearest;
    } rects[] = {
        {{-100, 0, 50, 100}, kLeft},        // mostly on the left monitor
        {{-50, 0, 100, 100}, kPrimary},     // mostly on the primary one
        {{-3000, 10, -2900, 20}, kLeft},    // off the desktop to the left
        {{100, 2000, 200, 2100}, kPrimary}, // below the desktop
    };
    for (const auto& r : rects)
        EXPECT_EQ(CMonitor(&r.rect).GetHandle(), r.nearest) << r.rect.left << "," << r.rect.top;
}

TEST_F(TwoMonitors, EachMonitorHasItsOwnRectanglesNameAndRole)
{
    using namespace two_monitors;
    for (const Screen& screen : kScreens) {
        if (screen.handle == kLate)
            continue;
        CMonitor monitor;
        monitor.Attach(screen.handle);
        RECT rect{}, work{};
        ASSERT_TRUE(monitor.GetMonitorRect(&rect));
        ASSERT_TRUE(monitor.GetWorkAreaRect(&work));
        EXPECT_TRUE(SameRect(rect, screen.monitor));
        EXPECT_TRUE(SameRect(work, screen.work));
        CString name;
        ASSERT_TRUE(monitor.GetName(name));
        EXPECT_STREQ(name, screen.name);
        EXPECT_EQ(monitor.IsPrimary(), screen.handle == kPrimary);
        EXPECT_TRUE(monitor.IsMonitor());
    }
    CMonitor primary;
    CMonitors::GetPrimaryMonitor(&primary);
    EXPECT_EQ(primary.GetHandle(), kPrimary);
}

TEST_F(TwoMonitors, AStaleHandleLeavesTheCallersRectangleAlone)
{
    CMonitor stale;
    stale.Attach(two_monitors::kLate); // not reported now
    RECT rect{1, 2, 3, 4};
    EXPECT_FALSE(stale.GetWorkAreaRect(&rect));
    EXPECT_FALSE(stale.CenterRectToMonitor(&rect, true));
    EXPECT_TRUE(SameRect(rect, RECT{1, 2, 3, 4}));
    EXPECT_FALSE(stale.IsMonitor());
    EXPECT_FALSE(CMonitor().IsMonitor());
}

TEST_F(TwoMonitors, TheVirtualDesktopStartsAtTheLeftMonitor)
{
    RECT desktop{};
    CMonitors::GetVirtualDesktopRect(&desktop);
    EXPECT_TRUE(SameRect(desktop, RECT{-1280, 0, 1920, 1080}));
    EXPECT_FALSE(CMonitors::AllMonitorsShareDisplayFormat());
}

TEST_F(TwoMonitors, TheListHoldsTheMonitorsInTheOrderReported)
{
    using namespace two_monitors;
    CMonitors monitors;
    ASSERT_EQ(monitors.GetSize(), 2);
    CMonitor monitor;
    ASSERT_TRUE(monitors.GetMonitor(&monitor, 0));
    EXPECT_EQ(monitor.GetHandle(), kPrimary);
    ASSERT_TRUE(monitors.GetMonitor(&monitor, 1));
    EXPECT_EQ(monitor.GetHandle(), kLeft);
    EXPECT_FALSE(monitors.GetMonitor(&monitor, 2));
    EXPECT_EQ(monitor.GetHandle(), nullptr);
    monitor.Attach(kPrimary);
    EXPECT_FALSE(monitors.GetMonitor(&monitor, -1));
    EXPECT_EQ(monitor.GetHandle(), nullptr);
}

// A display attached between reading the count and enumerating used to be
// written past the end of the list.
TEST_F(TwoMonitors, MonitorsReportedBeyondTheAnnouncedCountAreKept)
{
    using namespace two_monitors;
    struct Case
    {
        int announced;
        int reported;
    };
    const Case cases[] = {{1, 3}, {0, 2}, {2, 3}};
    for (const Case& c : cases) {
        g_announced = c.announced;
        g_reported = c.reported;
        CMonitors monitors;
        ASSERT_EQ(monitors.GetSize(), c.reported) << c.announced;
        for (int i = 0; i < c.reported; ++i) {
            CMonitor monitor;
            ASSERT_TRUE(monitors.GetMonitor(&monitor, i));
            EXPECT_EQ(monitor.GetHandle(), kScreens[i].handle) << c.announced << " " << i;
        }
    }
}

TEST_F(TwoMonitors, SlotsTheEnumerationLeavesEmptyAnswerNoMonitor)
{
    two_monitors::g_announced = 3;
    two_monitors::g_reported = 1;
    CMonitors monitors;
    ASSERT_EQ(monitors.GetSize(), 3);
    CMonitor monitor;
    EXPECT_TRUE(monitors.GetMonitor(&monitor, 0));
    EXPECT_FALSE(monitors.GetMonitor(&monitor, 1));
    EXPECT_EQ(monitor.GetHandle(), nullptr);
}

TEST_F(TwoMonitors, CentringKeepsTheSizeAndUsesTheChosenArea)
{
    using namespace two_monitors;
    CMonitor primary;
    primary.Attach(kPrimary);
    CMonitor left;
    left.Attach(kLeft);
    const struct
    {
        const CMonitor* monitor;
        bool workArea;
        RECT in;
        RECT out;
    } cases[] = {
        {&primary, false, {0, 0, 101, 51}, {909, 514, 1010, 565}},
        {&primary, true, {7, 7, 108, 58}, {909, 494, 1010, 545}},
        {&left, false, {0, 0, 100, 100}, {-690, 462, -590, 562}},
        {&left, true, {0, 0, 2000, 100}, {-1640, 442, 360, 542}}, // wider than the area
    };
    for (const auto& c : cases) {
        RECT rect = c.in;
        ASSERT_TRUE(c.monitor->CenterRectToMonitor(&rect, c.workArea));
        EXPECT_TRUE(SameRect(rect, c.out))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
}

TEST_F(TwoMonitors, ClippingMovesTheRectangleInsideTheArea)
{
    using namespace two_monitors;
    CMonitor primary;
    primary.Attach(kPrimary);
    const struct
    {
        bool workArea;
        RECT in;
        RECT out;
    } cases[] = {
        {false, {100, 100, 200, 200}, {100, 100, 200, 200}},        // inside already
        {false, {1900, 1000, 2000, 1100}, {1820, 980, 1920, 1080}}, // past the bottom right
        {true, {1900, 1000, 2000, 1100}, {1820, 940, 1920, 1040}},  // against the task bar
        {false, {-50, -60, 50, 40}, {0, 0, 100, 100}},              // past the top left
        {false, {300, 10, 2300, 110}, {0, 10, 2000, 110}},          // wider: on the left edge
        {true, {10, 10, 110, 1210}, {10, 0, 110, 1200}},            // taller: on the top edge
    };
    for (const auto& c : cases) {
        RECT rect = c.in;
        ASSERT_TRUE(primary.ClipRectToMonitor(&rect, c.workArea));
        EXPECT_TRUE(SameRect(rect, c.out))
            << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
    }
}

TEST_F(TwoMonitors, IsOnMonitorTestsRectanglesAndPointsAgainstTheMonitor)
{
    using namespace two_monitors;
    CMonitor left;
    left.Attach(kLeft);
    RECT straddling{-10, 0, 10, 10}, primaryOnly{0, 0, 10, 10};
    EXPECT_TRUE(left.IsOnMonitor(&straddling));
    EXPECT_FALSE(left.IsOnMonitor(&primaryOnly));
    EXPECT_TRUE(left.IsOnMonitor(POINT{-1, 0}));
    EXPECT_FALSE(left.IsOnMonitor(POINT{0, 0}));
    EXPECT_FALSE(left.IsOnMonitor(POINT{-1, 1024}));
}

TEST(Monitor, TheRealPrimaryMonitorHasADeviceContextWithColours)
{
    CMonitor primary;
    CMonitors::GetPrimaryMonitor(&primary);
    ASSERT_NE(primary.GetHandle(), nullptr);
    EXPECT_TRUE(primary.IsMonitor());
    EXPECT_GE(primary.GetBitsPerPixel(), 8);
    CMonitors monitors;
    EXPECT_GE(monitors.GetSize(), 1);
}

} // namespace
