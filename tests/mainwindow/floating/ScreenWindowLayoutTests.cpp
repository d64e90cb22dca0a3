// The screen windows' arithmetic without windows: where a window goes on
// each side of its monitor and slid out, a stored free position kept on the
// monitor, the opacity clamps, the status panes' share of their strip and
// their places, and the tool window's row.
#include "base/core/Platform.h"

#include "mainwindow/floating/ScreenStatusWindow.h"
#include "mainwindow/floating/ScreenToolWindow.h"
#include "mainwindow/floating/ScreenWindow.h"

#include "mainwindow/screenbars/ScreenToolBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int Pack(int dx, int dy)
{
    return static_cast<int>((static_cast<uint32_t>(dx) << 16) | (static_cast<uint32_t>(dy) & 0xFFFF));
}

int Width(const RECT& rect)
{
    return rect.right - rect.left;
}

} // namespace

TEST(ScreenWindowLayout, AttachedPositionsOnEachSideAndSlidOutKeepOnePixelOnTheMonitor)
{
    // A second monitor right of the first, so offsets show.
    const RECT monitor{1920, 0, 3200, 1024};
    const struct
    {
        int side;
        bool slidOut;
        POINT expected;
    } cases[] = {
        {CScreenWindow::kAttachTop, false, {1920 + (1280 - 400) / 2, 0}},
        {CScreenWindow::kAttachTop, true, {1920 + (1280 - 400) / 2, 0 - 30 + 1}},
        {CScreenWindow::kAttachBottom, false, {1920 + (1280 - 400) / 2, 1024 - 30}},
        {CScreenWindow::kAttachBottom, true, {1920 + (1280 - 400) / 2, 1023}},
        {CScreenWindow::kAttachLeft, false, {1920, (1024 - 30) / 2}},
        {CScreenWindow::kAttachLeft, true, {1920 - 400 + 1, (1024 - 30) / 2}},
        {CScreenWindow::kAttachRight, false, {3200 - 400, (1024 - 30) / 2}},
        {CScreenWindow::kAttachRight, true, {3199, (1024 - 30) / 2}},
        {7, false, {0, 0}},
        {-1, true, {0, 0}},
    };
    for (const auto& c : cases) {
        const POINT point = CScreenWindow::ComputeAttachedPosition(monitor, c.side, 400, 30, c.slidOut);
        EXPECT_EQ(point.x, c.expected.x) << c.side << " " << c.slidOut;
        EXPECT_EQ(point.y, c.expected.y) << c.side << " " << c.slidOut;
    }
    // A window wider than its monitor is centred over it, starting left of it.
    EXPECT_EQ(CScreenWindow::ComputeAttachedPosition(monitor, 1, 1281, 30, false).x,
              1920 + (1280 - 1281) / 2);
}

TEST(ScreenWindowLayout, AStoredFreePositionOffTheMonitorLeavesExactlyOnePixelOnIt)
{
    const RECT monitor{-1280, 0, 0, 1024};
    const struct
    {
        int dx;
        int dy;
        POINT expected;
    } cases[] = {
        {100, 200, {-1180, 200}}, {-1000, -20, {-1280 + 1 - 400, -20}},
        {5000, 5000, {-1, 1023}}, {-30000, -30000, {-1280 + 1 - 400, 0 + 1 - 30}},
        {0, 0, {-1280, 0}},
    };
    for (const auto& c : cases) {
        const POINT point = CScreenWindow::ClampFreePosition(monitor, Pack(c.dx, c.dy), 400, 30);
        EXPECT_EQ(point.x, c.expected.x) << c.dx << "," << c.dy;
        EXPECT_EQ(point.y, c.expected.y) << c.dx << "," << c.dy;
    }
}

TEST(ScreenWindowLayout, OpacitySettingsAreClampedToTheirRange)
{
    const struct
    {
        int stored;
        int minimum;
        int maximum;
    } cases[] = {
        {0, 1, 100}, {1, 1, 1}, {55, 55, 55}, {100, 100, 100}, {101, 100, 100}, {-3, 100, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CScreenWindow::ClampMinTransparency(c.stored), c.minimum) << c.stored;
        EXPECT_EQ(CScreenWindow::ClampMaxTransparency(c.stored), c.maximum) << c.stored;
    }
}

TEST(ScreenWindowLayout, StatusPanesTakeTheirMeasuredWidthsPlusAThirdOfTheSurplusUpTo250)
{
    const struct
    {
        int strip;
        int measured;
        int expected;
    } cases[] = {
        {3000, 500, 750}, // surplus 2500: capped
        {1249, 500, 749}, // surplus 749: a third
        {1250, 500, 750}, // surplus 750: the cap
        {500, 500, 500},  // exactly measured
        {300, 500, 300},  // narrow: the whole strip
        {0, 500, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CScreenStatusWindow::ComputePanesWidth(c.strip, c.measured), c.expected) << c.strip;
}

TEST(ScreenWindowLayout, PaneZeroStartsAtTheRowAndOthersNeverNearerThanTwentyPixels)
{
    const int widths[CScreenStatusWindow::kFieldCount] = {0, 30, 40, 80, 70, 40, 40, 24, 24};
    RECT rects[CScreenStatusWindow::kFieldCount] = {};
    const RECT wide{100, 5, 900, 27};
    CScreenStatusWindow::LayoutPanes(wide, widths, CScreenStatusWindow::kFieldCount, rects);
    EXPECT_EQ(rects[8].right, 900);
    EXPECT_EQ(Width(rects[8]), 24);
    for (int pane = 1; pane < CScreenStatusWindow::kFieldCount; ++pane) {
        EXPECT_EQ(Width(rects[pane]), widths[pane]) << pane;
        EXPECT_EQ(rects[pane - 1].right, rects[pane].left - 4) << pane;
    }
    EXPECT_EQ(rects[0].left, 100);
    EXPECT_EQ(rects[0].top, 5);
    EXPECT_EQ(rects[0].bottom, 27);

    // Too narrow a row: the panes that still show start 20 pixels in or
    // more, the others are empty; pane 0 stays at the left.
    const RECT narrow{100, 5, 200, 27};
    CScreenStatusWindow::LayoutPanes(narrow, widths, CScreenStatusWindow::kFieldCount, rects);
    EXPECT_EQ(rects[0].left, 100);
    EXPECT_EQ(rects[8].left, 176);
    EXPECT_EQ(rects[7].left, 148);
    EXPECT_EQ(rects[6].left, 120);
    for (int pane = 1; pane < CScreenStatusWindow::kFieldCount; ++pane) {
        EXPECT_LE(rects[pane].left, rects[pane].right) << pane;
        if (Width(rects[pane]) > 0) {
            EXPECT_GE(rects[pane].left, 120) << pane;
        }
    }
}

TEST(ScreenWindowLayout, ToolRowCentresTheGroupBetweenTheEndBars)
{
    const RECT area{0, 0, 1000, 40};
    CScreenToolWindow::Widths widths{};
    widths.operation = 150;
    widths.edit = 100;
    widths.view = 120;
    widths.toolSwitch = 130;
    widths.centre = 0;
    CScreenToolWindow::Placement placement = CScreenToolWindow::ComputePlacement(area, widths, 6);
    EXPECT_EQ(placement.operation.left, 0);
    EXPECT_EQ(placement.operation.right, 150);
    EXPECT_EQ(placement.toolSwitch.left, 870);
    EXPECT_EQ(placement.toolSwitch.right, 1000);
    // Room 720, free 500: half 250, gap 3; the group keeps its widths.
    EXPECT_EQ(placement.edit.left, 150 + 250 - 3);
    EXPECT_EQ(Width(placement.edit), 100);
    EXPECT_EQ(placement.centre.left, placement.edit.right + 3);
    EXPECT_EQ(Width(placement.centre), 0);
    EXPECT_EQ(placement.view.left, placement.centre.right + 3);
    EXPECT_EQ(Width(placement.view), 120);

    // The tool buttons shrunk: the centre alone between the ends, centred.
    widths.edit = 0;
    widths.view = 0;
    widths.centre = 300;
    placement = CScreenToolWindow::ComputePlacement(area, widths, 6);
    EXPECT_EQ(Width(placement.centre), 300);
    EXPECT_EQ(placement.centre.left - placement.operation.right,
              placement.toolSwitch.left - placement.centre.right);

    // Too narrow for both end bars: each gets half of what they have.
    widths = CScreenToolWindow::Widths{150, 100, 120, 130, 0};
    placement = CScreenToolWindow::ComputePlacement(RECT{0, 0, 200, 40}, widths, 6);
    EXPECT_EQ(Width(placement.operation), 100);
    EXPECT_EQ(Width(placement.toolSwitch), 100);
    EXPECT_EQ(Width(placement.edit), 0);
    EXPECT_EQ(Width(placement.view), 0);

    // An empty strip places nothing with width.
    placement = CScreenToolWindow::ComputePlacement(RECT{0, 0, 0, 40}, widths, 6);
    for (const RECT& rect :
         {placement.operation, placement.edit, placement.centre, placement.view, placement.toolSwitch})
        EXPECT_EQ(Width(rect), 0);
}

namespace {

// Command ids of the menu, 0 for a separator.
std::vector<UINT> MenuIds(HMENU menu)
{
    std::vector<UINT> ids;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
        ids.push_back(::GetMenuItemID(menu, i) == static_cast<UINT>(-1) ? 0 : ::GetMenuItemID(menu, i));
    return ids;
}

} // namespace

TEST(ScreenWindowLayout, TheContextMenuTailFollowsTheStyleTheModeAndTheWindow)
{
    CScreenStatusWindow status;
    CScreenToolWindow tools;
    const struct
    {
        const char* name;
        CScreenWindow* window;
        int style;
        int mode;
        std::vector<UINT> tail;
    } cases[] = {
        {"classic window", &status, 0, 0, {}},
        {"classic simple screen", &status, 0, 1, {}},
        {"modern window", &status, 1, 0, {0, 30481, 30482}},
        {"status in full screen", &status, 0, 2, {0, 30481, 30482, 0, 30458, 30459}},
        {"tools in modern full screen", &tools, 1, 2, {0, 30481, 30482, 0, 30473, 30474}},
    };
    for (const auto& c : cases) {
        CMenuHandle menu(::CreatePopupMenu());
        ASSERT_NE(menu.Get(), nullptr);
        ::AppendMenuW(menu.Get(), MF_STRING, 30160, L"Menu Bar");
        c.window->FillContextMenu(menu.Get(), c.style, c.mode, nullptr);
        std::vector<UINT> expected{30160};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        EXPECT_EQ(MenuIds(menu.Get()), expected) << c.name;
    }
}
