// The splitter on real child windows: the layout of the centre and the four
// panes with their bars, collapse grips and their release rules, the fill
// flag, a bar drag with its tracking line on the locked desktop, and the end
// of a drag when the capture is lost.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/panes/Splitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Text(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// Whether some window holds the desktop's update lock: a second lock fails
// while one is held (and is undone at once when it succeeded).
bool IsUpdateLocked(HWND probe)
{
    if (LockWindowUpdate(probe)) {
        LockWindowUpdate(nullptr);
        return false;
    }
    return true;
}

class CTestSplitter : public CSplitter
{
public:
    ~CTestSplitter() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

// A visible host with a splitter of the given client size and child windows
// for the centre and the four sides.
struct Host
{
    CTestWindow frame;
    CTestSplitter splitter;
    CTestWindow centre, panes[4];

    bool Make(int width, int height)
    {
        if (!frame.Create(L"host", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr, nullptr))
            return false;
        if (!splitter.CreateSplitter(&frame))
            return false;
        splitter.MoveWindow(0, 0, width, height);
        if (!centre.CreateHidden(splitter))
            return false;
        for (CTestWindow& pane : panes) {
            if (!pane.CreateHidden(splitter))
                return false;
        }
        return true;
    }
    // Where the child window actually is, in the splitter's client area.
    RECT Placed(HWND window) const
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        MapWindowPoints(nullptr, splitter, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    void Send(UINT message, WPARAM keys, int x, int y)
    {
        SendMessageW(splitter, message, keys, MAKELPARAM(x, y));
    }
};

TEST(SplitterLayout, PanesBarsAndCentreOverTheClientArea)
{
    struct Case
    {
        const char* name;
        bool centre;
        int side;
        int flags;
        int size;
        int width;
        RECT pane, bar, rest;
    };
    const int resizable = CSplitter::kResizable | CSplitter::kCollapsible;
    const int collapsed = resizable | CSplitter::kCollapsed;
    const Case cases[] = {
        {"left",
         true,
         CSplitter::kLeft,
         resizable,
         200,
         800,
         {0, 0, 200, 300},
         {200, 0, 206, 300},
         {206, 0, 800, 300}},
        {"right",
         true,
         CSplitter::kRight,
         resizable,
         200,
         800,
         {600, 0, 800, 300},
         {594, 0, 600, 300},
         {0, 0, 594, 300}},
        {"top",
         true,
         CSplitter::kTop,
         resizable,
         100,
         800,
         {0, 0, 800, 100},
         {0, 100, 800, 106},
         {0, 106, 800, 300}},
        {"bottom",
         true,
         CSplitter::kBottom,
         resizable,
         100,
         800,
         {0, 200, 800, 300},
         {0, 194, 800, 200},
         {0, 0, 800, 194}},
        // Wider than the room: the pane keeps room for its bar, the centre none.
        {"too wide",
         true,
         CSplitter::kLeft,
         resizable,
         200,
         150,
         {0, 0, 144, 300},
         {144, 0, 150, 300},
         {150, 0, 150, 300}},
        {"collapsed",
         true,
         CSplitter::kLeft,
         collapsed,
         200,
         800,
         {0, 0, 0, 300},
         {0, 0, 6, 300},
         {6, 0, 800, 300}},
        {"collapsed and filling",
         true,
         CSplitter::kLeft,
         collapsed | CSplitter::kFillsWhenCollapsed,
         200,
         800,
         {0, 0, 794, 300},
         {794, 0, 800, 300},
         {800, 0, 800, 300}},
        {"collapsed flag without collapsible",
         true,
         CSplitter::kLeft,
         CSplitter::kResizable | CSplitter::kCollapsed,
         200,
         800,
         {0, 0, 200, 300},
         {200, 0, 206, 300},
         {206, 0, 800, 300}},
        {"no centre",
         false,
         CSplitter::kLeft,
         resizable,
         200,
         800,
         {0, 0, 800, 300},
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
    };
    CWindow centre, pane;
    for (const Case& c : cases) {
        CSplitter::Pane panes[4];
        panes[c.side].window = &pane;
        panes[c.side].flags = c.flags;
        panes[c.side].size = c.size;
        RECT rect{0, 0, c.width, 300};
        CSplitter::LayoutPanes(rect, c.centre ? &centre : nullptr, panes, 6);
        EXPECT_EQ(Text(panes[c.side].pane), Text(c.pane)) << c.name;
        EXPECT_EQ(Text(panes[c.side].bar), Text(c.bar)) << c.name;
        if (c.centre)
            EXPECT_EQ(Text(rect), Text(c.rest)) << c.name;
        else
            EXPECT_TRUE(IsRectEmpty(&rect)) << c.name;
    }
}

TEST(SplitterLayout, LiveWindowsGoWhereTheLayoutPutsThem)
{
    Host host;
    ASSERT_TRUE(host.Make(800, 400));
    host.splitter.SetWindows(&host.centre, &host.panes[0], &host.panes[1], &host.panes[2], &host.panes[3]);
    // Left and right span the full height; top and bottom the width between.
    EXPECT_EQ(Text(host.Placed(host.panes[0])), "0,0,200,400");
    EXPECT_EQ(Text(host.Placed(host.panes[2])), "600,0,800,400");
    EXPECT_EQ(Text(host.Placed(host.panes[1])), "206,0,594,200");
    EXPECT_EQ(Text(host.Placed(host.panes[3])), "206,212,594,400");
    EXPECT_EQ(Text(host.splitter.GetCenterRect()), "206,206,594,206");

    // A collapsed pane's window gets no width; it is not hidden.
    host.splitter.SetPaneCollapsed(CSplitter::kLeft, true);
    EXPECT_EQ(Text(host.Placed(host.panes[0])), "0,0,0,400");
    host.splitter.SetPaneCollapsed(CSplitter::kLeft, false);

    // The fill flag on the left puts the right pane first.
    host.splitter.SetPane(CSplitter::kTop, nullptr);
    host.splitter.SetPane(CSplitter::kBottom, nullptr);
    host.splitter.SetPaneFilling(CSplitter::kLeft, true);
    host.splitter.SetPaneCollapsed(CSplitter::kLeft, true);
    EXPECT_EQ(Text(host.splitter.GetPaneRect(CSplitter::kRight)), "600,0,800,400");
    EXPECT_EQ(Text(host.splitter.GetPaneRect(CSplitter::kLeft)), "0,0,588,400");
}

TEST(SplitterLayout, WithoutACentreTheFirstPaneFillsAndTheOthersGetNothing)
{
    Host host;
    ASSERT_TRUE(host.Make(800, 400));
    host.splitter.SetWindows(nullptr, nullptr, &host.panes[1], &host.panes[2], nullptr);
    EXPECT_EQ(Text(host.splitter.GetPaneRect(CSplitter::kRight)), "0,0,800,400");
    EXPECT_TRUE(host.splitter.GetPaneRect(CSplitter::kTop).IsRectEmpty());
    EXPECT_TRUE(host.splitter.GetBarRect(CSplitter::kRight).IsRectEmpty());
    EXPECT_EQ(host.splitter.HitTest(POINT{400, 200}), -1);
}

TEST(SplitterPanes, ExchangeKeepsBothRecordsAndPlacementLeavesTheLiveLayout)
{
    Host host;
    ASSERT_TRUE(host.Make(800, 400));
    host.splitter.SetWindows(&host.centre, &host.panes[0], nullptr, nullptr, nullptr);
    host.splitter.ResizePane(CSplitter::kLeft, 150);
    host.splitter.SetPaneCollapsible(CSplitter::kLeft, false);

    RECT centre{}, pane{};
    ASSERT_EQ(host.splitter.ComputePlacement(&host.panes[0], CSplitter::kRight, centre, pane), 1);
    EXPECT_EQ(Text(pane), "650,0,800,400") << "moved there with its record";
    EXPECT_EQ(Text(centre), "0,0,644,400");
    EXPECT_EQ(host.splitter.FindPane(&host.panes[0]), CSplitter::kLeft) << "the live layout is unchanged";
    EXPECT_EQ(Text(host.Placed(host.panes[0])), "0,0,150,400");

    host.splitter.ExchangePanes(CSplitter::kLeft, CSplitter::kRight);
    EXPECT_EQ(host.splitter.GetPane(CSplitter::kRight), &host.panes[0]);
    EXPECT_EQ(host.splitter.GetPane(CSplitter::kLeft), nullptr);
    EXPECT_EQ(host.splitter.GetPaneSize(CSplitter::kRight), 150);
    EXPECT_FALSE(host.splitter.IsPaneCollapsible(CSplitter::kRight));
    EXPECT_EQ(Text(host.Placed(host.panes[0])), "650,0,800,400");
    EXPECT_EQ(host.splitter.HasBarOnSide(&host.panes[0], CSplitter::kLeft), 1);
    EXPECT_EQ(host.splitter.HasBarOnSide(&host.panes[0], CSplitter::kRight), 0);
    EXPECT_EQ(host.splitter.HasBarOnSide(&host.centre, CSplitter::kRight), 1);

    CTestWindow stray;
    ASSERT_TRUE(stray.CreateHidden(host.frame));
    EXPECT_EQ(host.splitter.AdoptWindow(&stray), 1);
    EXPECT_EQ(GetParent(stray), host.splitter.GetHandle());
    EXPECT_EQ(host.splitter.AdoptWindow(nullptr), 0);
}

TEST(SplitterPanes, ExchangingASideWithItselfOrAnUnknownSideLeavesEverything)
{
    Host host;
    ASSERT_TRUE(host.Make(800, 400));
    host.splitter.SetWindows(&host.centre, &host.panes[0], nullptr, &host.panes[2], nullptr);
    host.splitter.ResizePane(CSplitter::kLeft, 150);
    host.splitter.ResizePane(CSplitter::kRight, 90);
    // Moved by hand: a re-layout would put it back.
    MoveWindow(host.panes[0], 5, 5, 20, 20, FALSE);

    const int sides[][2] = {{CSplitter::kLeft, CSplitter::kLeft},
                            {CSplitter::kRight, CSplitter::kRight},
                            {CSplitter::kLeft, -1},
                            {4, CSplitter::kLeft},
                            {CSplitter::kTop, CSplitter::kTop}};
    for (const auto& pair : sides) {
        host.splitter.ExchangePanes(pair[0], pair[1]);
        EXPECT_EQ(host.splitter.GetPane(CSplitter::kLeft), &host.panes[0]) << pair[0] << "," << pair[1];
        EXPECT_EQ(host.splitter.GetPane(CSplitter::kRight), &host.panes[2]);
        EXPECT_EQ(host.splitter.GetPaneSize(CSplitter::kLeft), 150);
        EXPECT_EQ(host.splitter.GetPaneSize(CSplitter::kRight), 90);
        EXPECT_EQ(Text(host.Placed(host.panes[0])), "5,5,25,25") << "no re-layout";
    }

    // Two occupied sides trade places, each with its own size.
    host.splitter.ExchangePanes(CSplitter::kRight, CSplitter::kLeft);
    EXPECT_EQ(host.splitter.GetPane(CSplitter::kLeft), &host.panes[2]);
    EXPECT_EQ(host.splitter.GetPane(CSplitter::kRight), &host.panes[0]);
    EXPECT_EQ(Text(host.Placed(host.panes[2])), "0,0,90,400");
    EXPECT_EQ(Text(host.Placed(host.panes[0])), "650,0,800,400");
}

TEST(SplitterGrip, GripRectanglesAndTheReleaseRules)
{
    Host host;
    ASSERT_TRUE(host.Make(800, 400));
    host.splitter.SetCenterAndPane(&host.centre, CSplitter::kLeft, &host.panes[0]);
    RECT grip{};
    host.splitter.GetGripRect(CSplitter::kLeft, grip);
    EXPECT_EQ(Text(grip), "200,175,206,225") << "the middle 50 pixels";

    // Only collapsible: the whole bar works as the grip.
    host.splitter.SetPaneResizable(CSplitter::kLeft, false);
    struct Case
    {
        const char* name;
        POINT press, release;
        bool toggles;
    };
    const Case cases[] = {
        {"on the grip", {203, 200}, {203, 200}, true},
        {"released on the bar away from the grip", {203, 200}, {203, 10}, true},
        {"released outside the bar", {203, 200}, {400, 200}, false},
    };
    for (const Case& c : cases) {
        const bool before = host.splitter.IsPaneCollapsed(CSplitter::kLeft);
        const RECT bar = host.splitter.GetBarRect(CSplitter::kLeft);
        const POINT press{bar.left + 3, c.press.y};
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, press.x, press.y);
        EXPECT_EQ(host.splitter.GetMouseMode(), CSplitter::kPressingGrip) << c.name;
        const POINT release{c.release.x == 203 ? bar.left + 3 : c.release.x, c.release.y};
        host.Send(WM_LBUTTONUP, 0, release.x, release.y);
        EXPECT_EQ(host.splitter.GetMouseMode(), CSplitter::kIdle) << c.name;
        EXPECT_EQ(host.splitter.IsPaneCollapsed(CSplitter::kLeft), c.toggles ? !before : before) << c.name;
    }

    // A bar 40 pixels long has a grip covering all of it.
    host.splitter.SetPaneCollapsed(CSplitter::kLeft, false);
    host.splitter.MoveWindow(0, 0, 800, 40);
    host.splitter.GetGripRect(CSplitter::kLeft, grip);
    EXPECT_EQ(Text(grip), Text(host.splitter.GetBarRect(CSplitter::kLeft)));
}

TEST(SplitterDrag, TheRightBarDraggedTo500Gives297WithTheDesktopLockedMeanwhile)
{
    Host host;
    ASSERT_TRUE(host.Make(800, 400));
    host.splitter.SetCenterAndPane(&host.centre, CSplitter::kRight, &host.panes[2]);
    host.splitter.SetPaneCollapsible(CSplitter::kRight, false);
    const RECT bar = host.splitter.GetBarRect(CSplitter::kRight);
    ASSERT_EQ(Text(bar), "594,0,600,400");
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, 597, 100);
    EXPECT_EQ(host.splitter.GetMouseMode(), CSplitter::kDraggingBar);
    EXPECT_NE(host.splitter.GetTrackingDC(), nullptr);
    EXPECT_TRUE(IsUpdateLocked(host.frame));
    EXPECT_EQ(GetCapture(), host.splitter.GetHandle());
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, 560, 100);
    EXPECT_EQ(host.splitter.GetTrackingPos(), 560);
    // Clamped to the client area less half a bar.
    host.Send(WM_MOUSEMOVE, MK_LBUTTON, 900, 100);
    EXPECT_EQ(host.splitter.GetTrackingPos(), 797);
    host.Send(WM_LBUTTONUP, 0, 500, 100);
    EXPECT_EQ(host.splitter.GetMouseMode(), CSplitter::kIdle);
    EXPECT_EQ(host.splitter.GetTrackingDC(), nullptr);
    EXPECT_FALSE(IsUpdateLocked(host.frame)) << "unlocked after the drag";
    EXPECT_EQ(host.splitter.GetPaneSize(CSplitter::kRight), 297);
    EXPECT_EQ(Text(host.Placed(host.panes[2])), "503,0,800,400");
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST(SplitterDrag, LosingTheCaptureOrACancelEndsTheDragWithoutResizing)
{
    for (const UINT ending : {static_cast<UINT>(WM_CAPTURECHANGED), static_cast<UINT>(WM_CANCELMODE)}) {
        Host host;
        ASSERT_TRUE(host.Make(800, 400));
        host.splitter.SetCenterAndPane(&host.centre, CSplitter::kLeft, &host.panes[0]);
        host.splitter.SetPaneCollapsible(CSplitter::kLeft, false);
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, 203, 100);
        host.Send(WM_MOUSEMOVE, MK_LBUTTON, 300, 100);
        ASSERT_EQ(host.splitter.GetMouseMode(), CSplitter::kDraggingBar);
        ASSERT_TRUE(IsUpdateLocked(host.frame));
        if (ending == WM_CAPTURECHANGED) {
            CTestWindow popup;
            ASSERT_TRUE(popup.CreateHidden());
            SetCapture(popup); // a pop-up or Alt+Tab takes the mouse
            ReleaseCapture();
        } else {
            SendMessageW(host.splitter, WM_CANCELMODE, 0, 0);
        }
        EXPECT_EQ(host.splitter.GetMouseMode(), CSplitter::kIdle) << ending;
        EXPECT_EQ(host.splitter.GetTrackingDC(), nullptr) << ending;
        EXPECT_FALSE(IsUpdateLocked(host.frame)) << ending;
        EXPECT_EQ(host.splitter.GetPaneSize(CSplitter::kLeft), 200) << ending;
        // A late release is no drag's end.
        host.Send(WM_LBUTTONUP, 0, 300, 100);
        EXPECT_EQ(host.splitter.GetPaneSize(CSplitter::kLeft), 200) << ending;
        ReleaseCapture();
    }
}

TEST(SplitterDrag, ThePaneSizeComesFromTheReleasePointOnEverySide)
{
    struct Case
    {
        int side;
        POINT press, release;
        int size;
    };
    const Case cases[] = {
        {CSplitter::kLeft, {203, 100}, {250, 100}, 247},
        {CSplitter::kTop, {400, 203}, {400, 150}, 147},
        {CSplitter::kBottom, {400, 197}, {400, 250}, 400 - 253},
        // The size is taken even without a move.
        {CSplitter::kLeft, {203, 100}, {203, 100}, 200},
    };
    for (const Case& c : cases) {
        Host host;
        ASSERT_TRUE(host.Make(800, 400));
        host.splitter.SetCenterAndPane(&host.centre, c.side, &host.panes[c.side]);
        host.splitter.SetPaneCollapsible(c.side, false);
        host.Send(WM_LBUTTONDOWN, MK_LBUTTON, c.press.x, c.press.y);
        host.Send(WM_LBUTTONUP, 0, c.release.x, c.release.y);
        EXPECT_EQ(host.splitter.GetPaneSize(c.side), c.size) << c.side;
    }
}

} // namespace
