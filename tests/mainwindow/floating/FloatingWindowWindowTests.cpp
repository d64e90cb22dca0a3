// Floating windows on real pop-up and child windows. The monitor table is
// injected (an 800 × 600 monitor at the origin), the fade and slide steps
// are driven by sending the window its own timer messages (the real timers
// never fire, as the test pumps no queue), and the alpha is read back with
// GetLayeredWindowAttributes, since Xvfb has no compositor to look at.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "mainwindow/floating/FloatingWindow.h"
#include "support/SettingsStore.h"
#include "support/TestWindows.h"
#include "window/core/MonitorFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

constexpr RECT kMonitor{0, 0, 800, 600};
HMONITOR const kFakeMonitor = reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x4242));

HMONITOR WINAPI FakeFromWindow(HWND, DWORD)
{
    return kFakeMonitor;
}
HMONITOR WINAPI FakeFromRect(LPCRECT, DWORD)
{
    return kFakeMonitor;
}
HMONITOR WINAPI FakeFromPoint(POINT, DWORD)
{
    return kFakeMonitor;
}
BOOL WINAPI FakeEnum(HDC dc, LPCRECT, MONITORENUMPROC callback, LPARAM data)
{
    RECT rect = kMonitor;
    callback(kFakeMonitor, dc, &rect, data);
    return TRUE;
}
BOOL WINAPI FakeInfo(HMONITOR monitor, LPMONITORINFO info)
{
    if (monitor != kFakeMonitor || info == nullptr)
        return FALSE;
    info->rcMonitor = kMonitor;
    info->rcWork = RECT{0, 0, 800, 570};
    info->dwFlags = MONITORINFOF_PRIMARY;
    return TRUE;
}

const MonitorFunctions kFakeMonitors{&::GetSystemMetrics, &FakeFromWindow, &FakeFromRect,
                                     &FakeFromPoint,      &FakeEnum,       &FakeInfo};

class CInjectedMonitor
{
public:
    CInjectedMonitor() { OverrideMonitorFunctions(&kFakeMonitors); }
    ~CInjectedMonitor() { OverrideMonitorFunctions(nullptr); }
};

class CTestFloatingWindow : public CFloatingWindow
{
public:
    CTestFloatingWindow() = default;
    explicit CTestFloatingWindow(CLayeredWindowAPI::SetAttributesProc function) : CFloatingWindow(function) {}
    ~CTestFloatingWindow() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }

    bool MakePopup(int x, int y, int width, int height)
    {
        return Create(L"floating", WS_POPUP, x, y, width, height, nullptr, nullptr, nullptr);
    }
    bool MakeChild(HWND parent)
    {
        return Create(L"floating", WS_CHILD, 0, 0, 100, 40, parent, nullptr, nullptr);
    }

    // The pointer is never where the test runs; the window learns of it only
    // through the mouse messages the test sends.
    void CheckPointer() override { ++m_checks; }
    void OnFadeFinished(int fade) override { m_fadesFinished.push_back(fade); }
    void OnFloatingChanged(bool hiddenFloating) override { m_floatingChanges.push_back(hiddenFloating); }
    void OnHidden() override { ++m_hiddenCalls; }
    void OnMoving(POINT topLeft) override { m_moves.push_back(topLeft); }

    bool HideTimerRunning() const { return m_hideTimer != 0; }
    bool FadeTimerRunning() const { return m_fadeTimer != 0; }
    bool SlideTimerRunning() const { return m_slideTimer != 0; }

    void Tick(UINT_PTR timer, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            SendMessageW(m_window, WM_TIMER, timer, 0);
    }
    void PointerIn() { SendMessageW(m_window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5)); }
    void PointerOut() { SendMessageW(m_window, WM_MOUSELEAVE, 0, 0); }

    int m_checks = 0;
    int m_hiddenCalls = 0;
    std::vector<int> m_fadesFinished;
    std::vector<bool> m_floatingChanges;
    std::vector<POINT> m_moves;
};

// The alpha the system holds for the window; -1 when it has none (a window
// without WS_EX_LAYERED, or no alpha set).
int AlphaOf(HWND window)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    if (!GetLayeredWindowAttributes(window, &key, &alpha, &flags) || (flags & LWA_ALPHA) == 0)
        return -1;
    return alpha;
}

RECT RectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

bool IsLayered(HWND window)
{
    return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
}

class FloatingWindowTest : public ::testing::Test
{
protected:
    CInjectedMonitor m_monitor;
};

TEST_F(FloatingWindowTest, EdgesCountWithinFourPixelsForTheSidesOfTheBarsShape)
{
    struct Case
    {
        const char* name;
        RECT rect;
        int dock;
        int outside;
    };
    const Case cases[] = {
        {"bar 3 px below the top", {100, 3, 400, 33}, CFloatingWindow::kEdgeTop, CFloatingWindow::kEdgeNone},
        {"bar 4 px below the top", {100, 4, 400, 34}, CFloatingWindow::kEdgeTop, CFloatingWindow::kEdgeNone},
        {"bar 5 px below the top", {100, 5, 400, 35}, CFloatingWindow::kEdgeNone, CFloatingWindow::kEdgeNone},
        {"bar above the top", {100, -10, 400, 20}, CFloatingWindow::kEdgeTop, CFloatingWindow::kEdgeTop},
        {"bar 4 px above the bottom",
         {100, 566, 400, 596},
         CFloatingWindow::kEdgeBottom,
         CFloatingWindow::kEdgeNone},
        {"bar below the bottom",
         {100, 590, 400, 620},
         CFloatingWindow::kEdgeBottom,
         CFloatingWindow::kEdgeBottom},
        {"bar at the left edge uses no side edge",
         {0, 200, 300, 230},
         CFloatingWindow::kEdgeNone,
         CFloatingWindow::kEdgeNone},
        {"column at the left", {2, 100, 32, 400}, CFloatingWindow::kEdgeLeft, CFloatingWindow::kEdgeNone},
        {"column past the right",
         {790, 100, 820, 400},
         CFloatingWindow::kEdgeRight,
         CFloatingWindow::kEdgeRight},
        {"column at the top uses no top edge",
         {300, 0, 330, 300},
         CFloatingWindow::kEdgeNone,
         CFloatingWindow::kEdgeNone},
        {"square counts as a column", {0, 0, 50, 50}, CFloatingWindow::kEdgeLeft, CFloatingWindow::kEdgeNone},
    };
    for (const Case& c : cases) {
        CTestFloatingWindow window;
        ASSERT_TRUE(window.MakePopup(c.rect.left, c.rect.top, c.rect.right - c.rect.left,
                                     c.rect.bottom - c.rect.top));
        EXPECT_EQ(window.GetDockEdge(), c.dock) << c.name;
        EXPECT_EQ(window.GetOutsideEdge(), c.outside) << c.name;
    }
}

TEST(FloatingWindowSettings, TheHideDelayIsReadInSecondsAndClamped)
{
    struct Case
    {
        const wchar_t* tag;
        bool stored;
        DWORD seconds;
        int milliseconds;
    };
    const Case cases[] = {
        {L"absent", false, 0, 3000},
        {L"zero", true, 0, 1000},
        {L"five", true, 5, 5000},
        {L"four-thousand", true, 4000, 3600000},
        // 3 000 000 s are 3 × 10^9 ms, past INT_MAX: the product must not wrap
        // to a negative (and then the shortest) delay.
        {L"wrapping", true, 3000000, 3600000},
        {L"negative", true, static_cast<DWORD>(-5), 1000},
    };
    for (const Case& c : cases) {
        test::CSettingsStore store(c.tag);
        if (c.stored) {
            ASSERT_TRUE(store.SetInt(L"ScreenBar.BarHideDelay", c.seconds));
        }
        EXPECT_EQ(CFloatingWindow::ReadHideDelay(store.Settings()), c.milliseconds) << c.seconds;
    }
}

TEST(FloatingWindowSettings, SettersClampToTheirRanges)
{
    CTestFloatingWindow window;
    struct Case
    {
        int value;
        int delay;
        int opacity;
        int step;
    };
    const Case cases[] = {
        {INT_MIN, 1000, 1, 1},        {0, 1000, 1, 1},       {1, 1000, 1, 1},
        {50, 1000, 50, 50},           {150, 1000, 100, 100}, {5000, 5000, 100, 100},
        {INT_MAX, 3600000, 100, 100},
    };
    for (const Case& c : cases) {
        window.SetHideDelay(c.value);
        window.SetShownOpacity(c.value);
        window.SetHiddenOpacity(c.value);
        window.SetSlideStep(c.value);
        EXPECT_EQ(window.GetHideDelay(), c.delay) << c.value;
        EXPECT_EQ(window.GetShownOpacity(), c.opacity) << c.value;
        EXPECT_EQ(window.GetHiddenOpacity(), c.opacity) << c.value;
        EXPECT_EQ(window.GetSlideStep(), c.step) << c.value;
    }
}

TEST_F(FloatingWindowTest, OpacityPercentagesBecomeTheLayeredAlpha)
{
    CTestFloatingWindow window;
    ASSERT_TRUE(window.MakePopup(100, 100, 200, 40));
    ASSERT_TRUE(window.IsLayeringAvailable());
    const struct
    {
        int percent;
        int alpha;
        int stored;
    } cases[] = {{50, 127, 50}, {100, 255, 100}, {1, 2, 1}, {0, 2, 1}, {250, 255, 100}, {-20, 2, 1}};
    for (const auto& c : cases) {
        window.ApplyOpacity(c.percent);
        EXPECT_TRUE(IsLayered(window)) << "a floating window is made layered for its alpha";
        EXPECT_EQ(AlphaOf(window), c.alpha) << c.percent;
        EXPECT_EQ(window.GetCurrentOpacity(), c.stored) << c.percent;
    }
}

// Shows a floating bar at the top edge, the pointer inside it.
void ShowAtTop(CTestFloatingWindow& window, int height = 30)
{
    ASSERT_TRUE(window.MakePopup(200, 0, 300, height));
    ASSERT_EQ(window.Show(), 1);
    window.PointerIn();
}

TEST_F(FloatingWindowTest, LeavingFadesInTwoPointStepsThenWaitsTheDelayAndSlidesOutAtTheEdge)
{
    CTestFloatingWindow window;
    ShowAtTop(window);
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(window.m_checks, 1) << "every show checks the pointer";
    EXPECT_EQ(window.GetShowState(), CFloatingWindow::kShowShown) << "the pointer entering shows at once";
    EXPECT_EQ(AlphaOf(window), 255);

    window.PointerOut();
    EXPECT_EQ(window.GetFadeState(), CFloatingWindow::kFadingOut);
    EXPECT_EQ(window.GetShowState(), CFloatingWindow::kShowHidden);
    EXPECT_TRUE(window.FadeTimerRunning());
    EXPECT_FALSE(window.HideTimerRunning()) << "the delay waits for the end of the fade";

    window.Tick(CFloatingWindow::kFadeTimer, 10);
    EXPECT_EQ(window.GetCurrentOpacity(), 80);
    EXPECT_EQ(AlphaOf(window), 204);
    EXPECT_TRUE(window.m_fadesFinished.empty());

    window.Tick(CFloatingWindow::kFadeTimer, 40);
    EXPECT_EQ(window.GetCurrentOpacity(), 1);
    EXPECT_EQ(AlphaOf(window), 2);
    EXPECT_EQ(window.GetFadeState(), CFloatingWindow::kFadeNone);
    EXPECT_FALSE(window.FadeTimerRunning());
    ASSERT_EQ(window.m_fadesFinished.size(), 1u);
    EXPECT_EQ(window.m_fadesFinished[0], CFloatingWindow::kFadingOut);
    EXPECT_TRUE(window.HideTimerRunning());

    // A late fade step changes nothing.
    window.Tick(CFloatingWindow::kFadeTimer);
    EXPECT_EQ(window.m_fadesFinished.size(), 1u);

    window.Tick(CFloatingWindow::kHideTimer);
    EXPECT_FALSE(window.HideTimerRunning());
    EXPECT_EQ(window.GetSlideState(), CFloatingWindow::kSlidingOut);

    // A 30-pixel bar with the step of 3 needs ten steps to keep one row.
    window.Tick(CFloatingWindow::kSlideTimer, 9);
    EXPECT_EQ(RectOf(window).bottom, 3);
    EXPECT_EQ(window.GetSlideState(), CFloatingWindow::kSlidingOut);
    window.Tick(CFloatingWindow::kSlideTimer);
    const RECT out = RectOf(window);
    EXPECT_EQ(out.bottom, 1);
    EXPECT_EQ(out.top, -29);
    EXPECT_EQ(out.left, 200) << "the bar keeps its place along the edge";
    EXPECT_EQ(out.right - out.left, 300);
    EXPECT_EQ(window.GetSlideState(), CFloatingWindow::kSlideNone);
    EXPECT_FALSE(window.SlideTimerRunning());
    EXPECT_EQ(window.GetShowState(), CFloatingWindow::kShowHidden);
    ASSERT_EQ(window.m_moves.size(), 10u);
    EXPECT_EQ(window.m_moves.back().y, -29);

    // Back in: opaque at once, then ten steps down to the edge.
    window.OnFloatingPointerEntered();
    EXPECT_EQ(AlphaOf(window), 255);
    EXPECT_EQ(window.GetSlideState(), CFloatingWindow::kSlidingIn);
    window.Tick(CFloatingWindow::kSlideTimer, 9);
    EXPECT_EQ(RectOf(window).top, -2);
    window.Tick(CFloatingWindow::kSlideTimer);
    EXPECT_EQ(RectOf(window).top, 0);
    EXPECT_EQ(window.GetSlideState(), CFloatingWindow::kSlideNone);
    EXPECT_EQ(window.GetShowState(), CFloatingWindow::kShowShown);
}

TEST_F(FloatingWindowTest, SlidesRunTowardEveryEdgeAndStopOnTheTarget)
{
    struct Case
    {
        const char* name;
        RECT start;
        RECT hidden;
    };
    // Step 7 does not divide the distances: the last step is clamped.
    const Case cases[] = {
        {"top", {200, 2, 500, 32}, {200, -29, 500, 1}},
        {"bottom", {200, 570, 500, 600}, {200, 599, 500, 629}},
        {"left", {0, 100, 40, 400}, {-39, 100, 1, 400}},
        {"right", {760, 100, 800, 400}, {799, 100, 839, 400}},
    };
    for (const Case& c : cases) {
        CTestFloatingWindow window;
        ASSERT_TRUE(window.MakePopup(c.start.left, c.start.top, c.start.right - c.start.left,
                                     c.start.bottom - c.start.top));
        window.SetSlideStep(7);
        ASSERT_EQ(window.Show(), 1);
        ASSERT_EQ(window.SlideOut(), 1) << c.name;
        window.Tick(CFloatingWindow::kSlideTimer, 20);
        const RECT hidden = RectOf(window);
        EXPECT_TRUE(EqualRect(&hidden, &c.hidden)) << c.name << ": " << hidden.left << "," << hidden.top
                                                   << "," << hidden.right << "," << hidden.bottom;
        EXPECT_EQ(window.GetSlideState(), CFloatingWindow::kSlideNone) << c.name;

        EXPECT_EQ(window.SlideIn(), 1) << c.name;
        EXPECT_TRUE(window.IsPinned());
        window.Tick(CFloatingWindow::kSlideTimer, 20);
        const RECT back = RectOf(window);
        EXPECT_EQ(window.GetOutsideEdge(), CFloatingWindow::kEdgeNone) << c.name;
        EXPECT_EQ(back.right - back.left, c.start.right - c.start.left) << c.name;
        EXPECT_EQ(back.bottom - back.top, c.start.bottom - c.start.top) << c.name;
    }
}

TEST_F(FloatingWindowTest, APinnedWindowStaysUntilThePinIsCleared)
{
    CTestFloatingWindow window;
    ShowAtTop(window);
    ASSERT_EQ(window.SlideIn(), 1);
    EXPECT_TRUE(window.IsPinned());

    window.PointerOut();
    EXPECT_EQ(window.GetFadeState(), CFloatingWindow::kFadeNone) << "leaving a pinned window hides nothing";
    EXPECT_EQ(AlphaOf(window), 255);

    window.Hide();
    EXPECT_TRUE(window.IsPinned()) << "hiding keeps the pin";
    EXPECT_EQ(window.m_hiddenCalls, 1);
    window.Show();
    window.PointerIn();

    window.SetPinned(false);
    window.PointerOut();
    EXPECT_EQ(window.GetFadeState(), CFloatingWindow::kFadingOut);

    // Switching auto-hide on clears the pin as well.
    CTestFloatingWindow other;
    ShowAtTop(other);
    other.SetAutoHide(false);
    ASSERT_EQ(other.SlideIn(), 1);
    other.SetAutoHide(true);
    EXPECT_FALSE(other.IsPinned());
    EXPECT_EQ(other.GetFadeState(), CFloatingWindow::kFadingOut);
}

TEST_F(FloatingWindowTest, SlideCommandsNeedAShownFloatingWindowAtAnEdge)
{
    CTestFloatingWindow middle;
    ASSERT_TRUE(middle.MakePopup(200, 200, 300, 30));
    EXPECT_EQ(middle.SlideOut(), 0) << "not shown";
    middle.Show();
    EXPECT_EQ(middle.SlideOut(), 0) << "away from every edge";
    EXPECT_EQ(middle.SlideIn(), 0);
    EXPECT_FALSE(middle.IsPinned());

    CTestWindow parent;
    ASSERT_TRUE(parent.CreateHidden());
    CTestFloatingWindow docked;
    ASSERT_TRUE(docked.MakeChild(parent));
    docked.Show();
    EXPECT_EQ(docked.SlideOut(), 0) << "a docked window never slides";
    EXPECT_EQ(docked.SlideIn(), 0);
}

TEST_F(FloatingWindowTest, DockingDuringAFadeEndsItHiddenAndWithoutLayering)
{
    CTestWindow parent;
    ASSERT_TRUE(parent.CreateHidden());
    CTestFloatingWindow window;
    ShowAtTop(window);
    window.PointerOut();
    window.Tick(CFloatingWindow::kFadeTimer, 5);
    ASSERT_EQ(window.GetFadeState(), CFloatingWindow::kFadingOut);

    ASSERT_EQ(window.Dock(parent), 1);
    EXPECT_EQ(window.GetFadeState(), CFloatingWindow::kFadeNone);
    EXPECT_FALSE(window.FadeTimerRunning());
    EXPECT_FALSE(window.HideTimerRunning());
    EXPECT_EQ(window.GetShowState(), CFloatingWindow::kShowHidden);
    EXPECT_FALSE(IsLayered(window));
    EXPECT_EQ(AlphaOf(window), -1);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    EXPECT_NE(style & WS_CHILD, 0);
    EXPECT_EQ(style & WS_POPUP, 0);
    EXPECT_EQ(GetParent(window), parent.GetHandle());
    EXPECT_FALSE(window.IsFloating());
    EXPECT_EQ(window.Dock(parent), 0) << "already docked";

    // Floating again takes the hidden opacity, since the show state is hidden.
    window.m_floatingChanges.clear();
    ASSERT_EQ(window.Float(), 1);
    EXPECT_TRUE(window.IsFloating());
    EXPECT_TRUE(IsLayered(window));
    EXPECT_EQ(AlphaOf(window), 2);
    ASSERT_EQ(window.m_floatingChanges.size(), 1u);
    EXPECT_TRUE(window.m_floatingChanges[0]);
    EXPECT_EQ(window.Float(), 0) << "already floating";
    EXPECT_EQ(window.SetDocked(parent, true), 1);
    EXPECT_EQ(window.SetDocked(nullptr, false), 1);
}

TEST_F(FloatingWindowTest, WithoutLayeredWindowsHidingWaitsTheDelayAndSlidesOnlyAtAnEdge)
{
    CTestFloatingWindow window(nullptr);
    ASSERT_FALSE(window.IsLayeringAvailable());
    ShowAtTop(window);
    window.PointerOut();
    EXPECT_EQ(window.GetFadeState(), CFloatingWindow::kFadeNone) << "nothing fades";
    EXPECT_TRUE(window.HideTimerRunning());
    EXPECT_FALSE(IsLayered(window)) << "a layered window without its alpha function would never be drawn";
    window.Tick(CFloatingWindow::kHideTimer);
    EXPECT_EQ(window.GetSlideState(), CFloatingWindow::kSlidingOut);
    window.Tick(CFloatingWindow::kSlideTimer, 10);
    EXPECT_EQ(RectOf(window).bottom, 1);

    CTestWindow parent;
    ASSERT_TRUE(parent.CreateHidden());
    CTestFloatingWindow child(nullptr);
    ASSERT_TRUE(child.MakeChild(parent));
    ASSERT_EQ(child.Float(), 1);
    EXPECT_FALSE(IsLayered(child));
    child.SetHiddenOpacity(30);
    EXPECT_FALSE(IsLayered(child));

    CTestFloatingWindow middle(nullptr);
    ASSERT_TRUE(middle.MakePopup(200, 200, 300, 30));
    middle.Show();
    middle.PointerIn();
    middle.PointerOut();
    middle.Tick(CFloatingWindow::kHideTimer);
    EXPECT_EQ(middle.GetSlideState(), CFloatingWindow::kSlideNone) << "a window away from the edges stays";
    EXPECT_FALSE(middle.HideTimerRunning());
    EXPECT_EQ(RectOf(middle).top, 200);
}

TEST_F(FloatingWindowTest, ShowAndHideRunTheirHooksOnceAndStartTheDelayOnlyWhenAutoHiding)
{
    CTestFloatingWindow window;
    ASSERT_TRUE(window.MakePopup(200, 200, 300, 30));
    ASSERT_EQ(window.Show(), 1);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(window.HideTimerRunning());
    ASSERT_EQ(window.m_floatingChanges.size(), 1u);
    EXPECT_TRUE(window.m_floatingChanges[0]) << "not yet in the shown state";
    EXPECT_EQ(window.Show(), 1);
    EXPECT_EQ(window.m_checks, 1) << "a second show does nothing";

    EXPECT_EQ(window.Hide(), 1);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(window.HideTimerRunning());
    EXPECT_EQ(window.Hide(), 1);
    EXPECT_EQ(window.m_hiddenCalls, 1);

    window.SetAutoHide(false);
    window.Show();
    EXPECT_FALSE(window.HideTimerRunning());
}

TEST_F(FloatingWindowTest, ALockedWindowRefusesMoves)
{
    CTestFloatingWindow window;
    ASSERT_TRUE(window.MakePopup(200, 200, 300, 30));
    POINT to{10, 10};
    EXPECT_EQ(window.CanMoveTo(to), 1);
    EXPECT_EQ(window.m_moves.size(), 1u);
    window.SetLocked(true);
    EXPECT_TRUE(window.IsLocked());
    EXPECT_EQ(window.CanMoveTo(to), 0);
    EXPECT_EQ(window.m_moves.size(), 1u);
}

} // namespace
