// The scroll view on real windows: which bars show and how large, scroll
// requests with clamping, the wheel, centring and map modes in OnPrepareDC,
// pixels after a scroll, and one-finger panning through a stand-in touch
// table (Wine never sends gestures).
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include "base/system/SystemModule.h"
#include "support/FakeTouch.h"
#include "support/TestWindows.h"
#include "window/core/SystemInfo.h"
#include "window/print/TouchFunctions.h"
#include "window/views/ScrollView.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A borderless pop-up scroll view with a client area of the given size; its
// content is horizontal bands 100 pixels high, band n painted RGB(0, 40 n, 0).
class CTestScrollView : public CScrollView
{
public:
    ~CTestScrollView() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    bool Make(int width, int height)
    {
        return Create(L"scroll", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr);
    }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(m_window, &paint);
            OnPrepareDC(dc);
            for (int band = 0; band < 20; ++band) {
                CGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(0, 40 * (band % 6), 0)));
                RECT rect{0, band * 100, 4000, band * 100 + 100};
                FillRect(dc, &rect, brush.Get());
            }
            EndPaint(m_window, &paint);
            return 0;
        }
        return CScrollView::HandleMessage(message, wParam, lParam);
    }
    void OnScrolled() override { ++m_scrolled; }
    int OnPanBy(SIZE offset, int doScroll) override
    {
        m_log.push_back("panby " + std::to_string(offset.cx) + "," + std::to_string(offset.cy));
        return CScrollView::OnPanBy(offset, doScroll);
    }
    void OnPanBegin(POINT point) override { m_log.push_back("panbegin"); }
    void OnPanEnd(POINT point) override { m_log.push_back("panend"); }
    void OnGestureBegin(const GESTUREINFO& info) override
    {
        m_log.push_back("gesturebegin " + std::to_string(info.dwInstanceID));
    }
    void OnGestureEnd(const GESTUREINFO& info) override
    {
        m_log.push_back("gestureend " + std::to_string(info.dwInstanceID));
    }

    int m_scrolled = 0;
    Log m_log;
};

SIZE Size(int cx, int cy)
{
    return SIZE{cx, cy};
}

int BarWidth()
{
    return GetProcessSystemInfo().GetScrollBarSize(true);
}

int BarHeight()
{
    return GetProcessSystemInfo().GetScrollBarSize(false);
}

bool Has(HWND window, DWORD style)
{
    return (GetWindowLongW(window, GWL_STYLE) & style) != 0;
}

TEST(ScrollViewBars, BarsShowOnlyWhereTheContentDoesNotFit)
{
    struct Case
    {
        const char* name;
        SIZE total;
        bool horizontal, vertical;
    };
    const Case cases[] = {
        {"empty", Size(0, 0), false, false},
        {"exactly the client", Size(300, 200), false, false},
        {"wide", Size(600, 100), true, false},
        {"tall", Size(100, 600), false, true},
        // The vertical bar takes so much room that the width no longer fits.
        {"tall and nearly as wide", Size(300 - BarWidth() / 2, 600), true, true},
        {"large", Size(600, 600), true, true},
    };
    for (const Case& c : cases) {
        CTestScrollView view;
        ASSERT_TRUE(view.Make(300, 200));
        view.SetScrollSizes(MM_TEXT, c.total);
        EXPECT_EQ(Has(view, WS_HSCROLL), c.horizontal) << c.name;
        EXPECT_EQ(Has(view, WS_VSCROLL), c.vertical) << c.name;
        EXPECT_EQ(view.GetScrollPos(SB_HORZ), 0) << c.name;
        EXPECT_EQ(view.GetScrollPos(SB_VERT), 0) << c.name;
        CSize client(0, 0), bars(0, 0);
        // A shown bar gives back its width plus the one pixel the bar sizes carry.
        EXPECT_TRUE(view.GetTrueClientSize(client, bars)) << c.name;
        EXPECT_EQ(client.cx, 300 + (c.vertical ? 1 : 0)) << c.name;
        EXPECT_EQ(client.cy, 200 + (c.horizontal ? 1 : 0)) << c.name;
        SCROLLINFO info{};
        if (c.horizontal) {
            view.GetScrollInfo(SB_HORZ, &info, SIF_RANGE | SIF_PAGE);
            EXPECT_EQ(info.nMax, c.total.cx - 1) << c.name;
            EXPECT_EQ(static_cast<int>(info.nPage), 300 - (c.vertical ? BarWidth() : 0)) << c.name;
        }
        if (c.vertical) {
            view.GetScrollInfo(SB_VERT, &info, SIF_RANGE | SIF_PAGE);
            EXPECT_EQ(info.nMax, c.total.cy - 1) << c.name;
            EXPECT_EQ(static_cast<int>(info.nPage), 200 - (c.horizontal ? BarHeight() : 0)) << c.name;
        }
    }
}

TEST(ScrollViewBars, ShrinkingTheContentMovesThePositionBackIntoRange)
{
    CTestScrollView view;
    ASSERT_TRUE(view.Make(300, 200));
    view.SetScrollSizes(MM_TEXT, Size(100, 1000));
    view.OnScroll(MAKEWORD(0xFF, SB_BOTTOM), 0, 1);
    EXPECT_EQ(view.GetScrollPos(SB_VERT), 800);
    view.SetScrollSizes(MM_TEXT, Size(100, 500));
    EXPECT_EQ(view.GetScrollPos(SB_VERT), 300);
    view.SetScrollSizes(MM_TEXT, Size(100, 100));
    EXPECT_EQ(view.GetScrollPos(SB_VERT), 0);
    EXPECT_FALSE(Has(view, WS_VSCROLL));
}

TEST(ScrollViewSizes, PageAndLineSizesDefaultToTenthsAndZeroSizesStayPut)
{
    struct Case
    {
        SIZE total, page, line;
        SIZE expectedPage, expectedLine;
    };
    const Case cases[] = {
        {Size(2000, 1000), Size(0, 0), Size(0, 0), Size(200, 100), Size(20, 10)},
        {Size(2000, 1000), Size(300, 0), Size(0, 7), Size(300, 100), Size(30, 7)},
        {Size(50, 99), Size(0, 0), Size(0, 0), Size(5, 9), Size(0, 0)},
        {Size(0, 0), Size(0, 0), Size(0, 0), Size(0, 0), Size(0, 0)},
    };
    for (const Case& c : cases) {
        CTestScrollView view;
        view.SetScrollSizes(MM_TEXT, c.total, c.page, c.line);
        EXPECT_EQ(view.GetPageSize(), CSize(c.expectedPage.cx, c.expectedPage.cy));
        EXPECT_EQ(view.GetLineSize(), CSize(c.expectedLine.cx, c.expectedLine.cy));
    }
    // A metric map mode: a height in tenths of a millimetre turns positive.
    CTestScrollView metric;
    metric.SetScrollSizes(MM_LOMETRIC, Size(254, 254));
    EXPECT_GT(metric.GetTotalDeviceSize().cy, 0);
    EXPECT_EQ(metric.GetTotalDeviceSize().cx, metric.GetTotalDeviceSize().cy);
}

TEST(ScrollViewRequests, RequestsMoveByLinesAndPagesAndStopAtTheEnds)
{
    CTestScrollView view;
    ASSERT_TRUE(view.Make(300, 200));
    view.SetScrollSizes(MM_TEXT, Size(100, 1000), Size(0, 150), Size(0, 30));
    const int limit = 800;
    struct Step
    {
        const char* name;
        UINT request;
        int thumb;
        int moved;
        int position;
    };
    const Step steps[] = {
        {"line up at the top", SB_LINEUP, 0, 0, 0},
        {"line down", SB_LINEDOWN, 0, 1, 30},
        {"page down", SB_PAGEDOWN, 0, 1, 180},
        {"page up", SB_PAGEUP, 0, 1, 30},
        {"page up past the top", SB_PAGEUP, 0, 1, 0},
        {"thumb", SB_THUMBPOSITION, 444, 1, 444},
        {"thumb past the end", SB_THUMBTRACK, 5000, 1, limit},
        {"bottom at the end", SB_BOTTOM, 0, 0, limit},
        {"top", SB_TOP, 0, 1, 0},
        {"bottom", SB_BOTTOM, 0, 1, limit},
        {"line down at the end", SB_LINEDOWN, 0, 0, limit},
        {"end scroll", SB_ENDSCROLL, 0, 0, limit},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(view.OnScroll(MAKEWORD(0xFF, s.request), s.thumb, 1), s.moved) << s.name;
        EXPECT_EQ(view.GetScrollPos(SB_VERT), s.position) << s.name;
    }
    // Without the do-scroll flag a possible move is reported, not made.
    EXPECT_EQ(view.OnScroll(MAKEWORD(0xFF, SB_TOP), 0, 0), 1);
    EXPECT_EQ(view.GetScrollPos(SB_VERT), limit);
    // No horizontal bar: a horizontal request moves nothing.
    EXPECT_EQ(view.OnScroll(MAKEWORD(SB_PAGEDOWN, 0xFF), 0, 1), 0);
    EXPECT_EQ(view.GetScrollPos(SB_HORZ), 0);
}

TEST(ScrollViewRequests, ScrollBarMessagesTakeTheRequestFromTheLowByte)
{
    CTestScrollView view;
    ASSERT_TRUE(view.Make(300, 200));
    view.SetScrollSizes(MM_TEXT, Size(1000, 1000), Size(100, 100), Size(10, 10));
    SendMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
    SendMessageW(view, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(view.GetScrollPos(SB_VERT), 100);
    EXPECT_EQ(view.GetScrollPos(SB_HORZ), 10);
    EXPECT_GE(view.m_scrolled, 2);
}

class ScrollViewWheel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_view.Make(300, 200));
        m_view.SetScrollSizes(MM_TEXT, Size(100, 2000), Size(0, 50), Size(0, 20));
    }
    void TearDown() override { CScrollView::SetWheelScrollLines(-2); }

    // Scrolls from the middle; answers how far the content moved.
    int Wheel(int lines, UINT keys, short delta)
    {
        CScrollView::SetWheelScrollLines(lines);
        m_view.ScrollToDevicePosition(POINT{0, 1000});
        SendMessageW(m_view, WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<WORD>(delta)), 0);
        return m_view.GetScrollPos(SB_VERT) - 1000;
    }

    CTestScrollView m_view;
};

TEST_F(ScrollViewWheel, NotchesRoundToLinesAndClampToAPage)
{
    struct Case
    {
        int lines;
        UINT keys;
        short delta;
        int moved;
    };
    const Case cases[] = {
        {3, 0, 120, -50},                                        // 60 clamped to the page
        {3, 0, 60, -40},                                         // 1.5 lines rounded away from zero
        {3, 0, -60, 40},   {1, 0, -120, 20},      {1, 0, 59, 0}, // under half a notch: nothing
        {1, 0, 60, -20},   {-1, 0, 30, -50},                     // a page per notch, whatever its size
        {-1, 0, -480, 50}, {3, MK_SHIFT, 120, 0}, {3, MK_CONTROL, -120, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wheel(c.lines, c.keys, c.delta), c.moved)
            << "lines " << c.lines << " keys " << c.keys << " delta " << c.delta;
}

TEST_F(ScrollViewWheel, TheValueIsWorkedOutOnceAndKept)
{
    CScrollView::SetWheelScrollLines(-2);
    const int first = CScrollView::GetWheelScrollLines();
    EXPECT_TRUE(first == -1 || first >= 0);
    CScrollView::SetWheelScrollLines(7);
    EXPECT_EQ(CScrollView::GetWheelScrollLines(), 7);
    EXPECT_EQ(CScrollView::GetWheelScrollLines(), 7);
}

TEST_F(ScrollViewWheel, AViewWithoutContentDoesNotMove)
{
    m_view.SetScrollSizes(MM_TEXT, Size(0, 0));
    CScrollView::SetWheelScrollLines(3);
    SendMessageW(m_view, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(m_view.OnScroll(MAKEWORD(0xFF, SB_BOTTOM), 0, 1), 0);
}

TEST(ScrollViewPrepareDC, SmallContentIsCentredAndMapModesReachTheContext)
{
    CTestScrollView view;
    ASSERT_TRUE(view.Make(500, 300));
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 500, -300, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, bitmap);

    // Before any size the context is left alone.
    view.OnPrepareDC(dc);
    POINT origin{};
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);

    view.SetScrollSizes(MM_TEXT, Size(300, 100));
    EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(-100, -100));
    const int saved = SaveDC(dc);
    view.OnPrepareDC(dc);
    SetPixelV(dc, 0, 0, RGB(255, 0, 0));
    RestoreDC(dc, saved);
    EXPECT_EQ(GetPixel(dc, 100, 100), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));

    view.SetCenterContent(false);
    EXPECT_EQ(view.GetDeviceScrollPosition(), CPoint(0, 0));

    view.SetScrollSizes(MM_LOMETRIC, Size(10000, 10000));
    view.ScrollToDevicePosition(POINT{0, 40});
    view.OnPrepareDC(dc);
    EXPECT_EQ(GetMapMode(dc), MM_LOMETRIC);
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.y, -40);
    // Logical positions come back through the map mode: y runs upwards.
    EXPECT_LT(view.GetScrollPosition().y, 0);

    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(ScrollViewPixels, AScrolledViewShowsTheContentAtItsNewPosition)
{
    CTestScrollView view;
    ASSERT_TRUE(view.Make(300, 200));
    view.SetCenterContent(false);
    view.SetScrollSizes(MM_TEXT, Size(100, 2000), Size(0, 100), Size(0, 10));
    view.ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(view, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    UpdateWindow(view);
    auto pixel = [&] {
        HDC dc = GetDC(view);
        const COLORREF color = GetPixel(dc, 10, 10);
        ReleaseDC(view, dc);
        return color;
    };
    EXPECT_EQ(pixel(), RGB(0, 0, 0));
    EXPECT_EQ(view.OnScroll(MAKEWORD(0xFF, SB_PAGEDOWN), 0, 1), 1);
    EXPECT_EQ(pixel(), RGB(0, 40, 0));
    view.OnScroll(MAKEWORD(0xFF, SB_PAGEDOWN), 0, 1);
    view.OnScroll(MAKEWORD(0xFF, SB_PAGEDOWN), 0, 1);
    EXPECT_EQ(pixel(), RGB(0, 120, 0));
}

class ScrollViewPan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_view.Make(300, 200));
        m_view.SetScrollSizes(MM_TEXT, Size(100, 1000), Size(0, 100), Size(0, 10));
    }
    // The view's pan calls and the fake's feedback calls in one sequence.
    Log Merged()
    {
        Log merged = m_view.m_log;
        merged.insert(merged.end(), m_touch.m_log.begin(), m_touch.m_log.end());
        return merged;
    }

    CFakeTouch m_touch;
    CTestScrollView m_view;
};

TEST_F(ScrollViewPan, AFingerMovingUpScrollsDownAndTheHandleIsClosed)
{
    m_touch.Send(m_view, GID_BEGIN, 7, 0, 100, 100);
    m_touch.Send(m_view, GID_PAN, 7, GF_BEGIN, 100, 100);
    m_touch.Send(m_view, GID_PAN, 7, 0, 100, 60);
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 40);
    m_touch.Send(m_view, GID_PAN, 7, GF_END, 100, 50);
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 50);
    m_touch.Send(m_view, GID_END, 7, 0, 100, 50);
    EXPECT_EQ(m_view.m_log,
              (Log{"gesturebegin 7", "panbegin", "panby 0,40", "panend", "panby 0,10", "gestureend 7"}));
    // Pans are consumed and their handles closed; begin and end go on.
    EXPECT_EQ(m_touch.m_closed, 3);
    EXPECT_EQ(m_touch.m_log, (Log{"feedback begin", "feedback end animated"}));
}

TEST_F(ScrollViewPan, PanningPastTheTopFeedsTheWholeDistanceToTheFeedback)
{
    m_touch.Send(m_view, GID_BEGIN, 3, 0, 0, 0);
    m_touch.Send(m_view, GID_PAN, 3, GF_BEGIN, 50, 100);
    m_touch.Send(m_view, GID_PAN, 3, 0, 50, 110);
    m_touch.Send(m_view, GID_PAN, 3, GF_INERTIA, 50, 130);
    m_touch.Send(m_view, GID_PAN, 3, GF_END, 50, 135);
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(m_touch.m_log,
              (Log{"feedback begin", "feedback 0,10", "feedback 0,30 inertia", "feedback end animated"}));
    EXPECT_EQ(m_view.m_log.back(), "panby 0,-5");
}

TEST_F(ScrollViewPan, ASecondGestureIsIgnoredUntilTheFirstEnds)
{
    m_touch.Send(m_view, GID_BEGIN, 1, 0, 0, 0);
    m_touch.Send(m_view, GID_BEGIN, 2, 0, 0, 0);
    m_touch.Send(m_view, GID_PAN, 2, GF_BEGIN, 100, 100);
    m_touch.Send(m_view, GID_PAN, 2, 0, 100, 50);
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 0);
    EXPECT_EQ(m_touch.m_closed, 0);
    m_touch.Send(m_view, GID_END, 1, 0, 0, 0);
    m_touch.Send(m_view, GID_BEGIN, 2, 0, 0, 0);
    m_touch.Send(m_view, GID_PAN, 2, GF_BEGIN, 100, 100);
    m_touch.Send(m_view, GID_PAN, 2, 0, 100, 50);
    EXPECT_EQ(m_view.GetScrollPos(SB_VERT), 50);
    EXPECT_EQ(m_view.m_log.front(), "gesturebegin 1");
}

TEST_F(ScrollViewPan, AViewThatDeclinesFeedbackStillPans)
{
    class CNoFeedback : public CTestScrollView
    {
    public:
        int UsePanningFeedback(const GESTUREINFO&) override { return 0; }
    } view;
    ASSERT_TRUE(view.Make(300, 200));
    view.SetScrollSizes(MM_TEXT, Size(100, 1000));
    m_touch.Send(view, GID_BEGIN, 9, 0, 0, 0);
    m_touch.Send(view, GID_PAN, 9, GF_BEGIN, 0, 100);
    m_touch.Send(view, GID_PAN, 9, 0, 0, 130);
    m_touch.Send(view, GID_PAN, 9, GF_END, 0, 80);
    EXPECT_TRUE(m_touch.m_log.empty());
    EXPECT_EQ(view.GetScrollPos(SB_VERT), 50);
}

TEST(TouchFunctions, MissingGroupsAnswerZeroAndTouchNothing)
{
    CTouchFunctions none;
    const CTouchFunctions* previous = SetTouchFunctions(&none);
    GESTUREINFO info{};
    info.cbSize = sizeof(info);
    info.dwID = 0xABCD;
    EXPECT_FALSE(TryGetGestureInfo(reinterpret_cast<HGESTUREINFO>(1), &info));
    EXPECT_EQ(info.dwID, 0xABCDu);
    EXPECT_FALSE(TryBeginPanningFeedback(nullptr));
    EXPECT_FALSE(TryRegisterTouchWindow(nullptr, 0));
    EXPECT_FALSE(ConfigurePanBoth(nullptr));
    SetTouchFunctions(previous);
}

TEST(TouchFunctions, GestureConfigurationsCarryTheirWantAndBlockFlags)
{
    CFakeTouch touch;
    struct Case
    {
        const char* name;
        BOOL (*call)(HWND);
        DWORD id, want, block;
    };
    const Case cases[] = {
        {"pan horizontal", &ConfigurePanHorizontal, GID_PAN, 0x15, GC_PAN_WITH_GUTTER},
        {"pan vertical", &ConfigurePanVertical, GID_PAN, 0x13, GC_PAN_WITH_GUTTER},
        {"pan both", &ConfigurePanBoth, GID_PAN, 0x17, GC_PAN_WITH_GUTTER},
        {"zoom on", [](HWND w) { return EnableZoomGesture(w, true); }, GID_ZOOM, 1, 0},
        {"rotate off", [](HWND w) { return EnableRotateGesture(w, false); }, GID_ROTATE, 0, 1},
        {"two-finger tap on", [](HWND w) { return EnableTwoFingerTapGesture(w, true); }, GID_TWOFINGERTAP, 1,
         0},
        {"press and tap off", [](HWND w) { return EnablePressAndTapGesture(w, false); }, GID_PRESSANDTAP, 0,
         1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.call(nullptr)) << c.name;
        ASSERT_EQ(touch.m_configs.size(), 1u) << c.name;
        EXPECT_EQ(touch.m_configs[0].dwID, c.id) << c.name;
        EXPECT_EQ(touch.m_configs[0].dwWant, c.want) << c.name;
        EXPECT_EQ(touch.m_configs[0].dwBlock, c.block) << c.name;
    }
}

// The panning-feedback functions come from the system directory's UxTheme,
// never from a file of that name beside the program.
TEST(TouchFunctions, PanningFeedbackComesFromTheSystemDirectory)
{
    const CTouchFunctions& system = GetSystemTouchFunctions();
    if (!system.HasPanningFeedback())
        GTEST_SKIP() << "this system has no panning feedback";
    HMODULE module = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                       GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<const wchar_t*>(system.beginPanningFeedback), &module));
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    EXPECT_EQ(_wcsnicmp(path, folder, length), 0) << "loaded from elsewhere";
    EXPECT_EQ(path[length], L'\\');
}

} // namespace
