#include "base/core/Platform.h"

#include "browser/listview/ImageListGeometry.h"
#include "browser/listview/ImageListLayout.h"

#include <gtest/gtest.h>

namespace {

// A view whose window rectangle is window and whose true client is 4 pixels
// smaller each way (the client edge), with 17-pixel bars.
SListLayoutInput Input(int style, int scrollMode, CSize window, CSize cell, int count)
{
    SListLayoutInput input;
    input.style = style;
    input.scrollMode = scrollMode;
    input.window = window;
    input.client = CSize(window.cx - 4, window.cy - 4);
    input.scrollBar = CSize(17, 17);
    input.headerHeight = 24;
    input.cell = cell;
    input.count = count;
    return input;
}

const CSize kThumbnailCell(214, 216);

CImageListLayout Compute(const SListLayoutInput& input)
{
    CImageListLayout layout;
    layout.Compute(input);
    return layout;
}

struct PerLineCase
{
    const char* name;
    int style;
    int scrollMode;
    CSize window;
    CSize cell;
    int wholeCells;
    int perLine;
    int wholeLines;
    int linesToDraw;
};

TEST(ImageListLayout, ItemsPerLineFollowTheLeftoverRule)
{
    const PerLineCase cases[] = {
        {"1000 pixels hold 4 thumbnails (leftover 140 < 193)", kListStyleThumbnails, 1, CSize(1000, 800),
         kThumbnailCell, 4, 4, 3, 5},
        {"a leftover of exactly 90% adds a partly shown item", kListStyleThumbnails, 1, CSize(394, 300),
         CSize(100, 100), 3, 4, 3, 4},
        {"a leftover of 89% does not", kListStyleThumbnails, 1, CSize(393, 300), CSize(100, 100), 3, 3, 3, 4},
        {"no leftover adds nothing", kListStyleThumbnails, 1, CSize(404, 300), CSize(100, 100), 4, 4, 3, 4},
        {"a window narrower than a cell still lays out one", kListStyleThumbnails, 1, CSize(100, 800),
         kThumbnailCell, 0, 1, 3, 5},
        {"horizontal layout fills columns top to bottom", kListStyleThumbnails, 0, CSize(1000, 800),
         kThumbnailCell, 3, 3, 4, 6},
        {"details lay out vertically in either mode, below the header", kListStyleDetails, 0, CSize(600, 400),
         CSize(508, 28), 1, 1, 13, 15},
        {"a zero window lays out one item and one line", kListStyleThumbnails, 1, CSize(0, 0), kThumbnailCell,
         0, 1, 0, 1},
        {"a negative window counts as zero", kListStyleThumbnails, 1, CSize(-50, -70), kThumbnailCell, 0, 1,
         0, 1},
        {"cells below one pixel give one item per line", kListStyleThumbnails, 1, CSize(1000, 800),
         CSize(0, 0), 0, 1, 0, 1},
        {"negative cells too", kListStyleLargeIcons, 0, CSize(1000, 800), CSize(-3, -3), 0, 1, 0, 1},
    };
    for (const PerLineCase& c : cases) {
        const CImageListLayout layout = Compute(Input(c.style, c.scrollMode, c.window, c.cell, 1000));
        EXPECT_EQ(layout.GetWholeCellsPerLine(), c.wholeCells) << c.name;
        EXPECT_EQ(layout.GetItemsPerLine(), c.perLine) << c.name;
        EXPECT_EQ(layout.GetWholeLinesVisible(), c.wholeLines) << c.name;
        EXPECT_EQ(layout.GetLinesToDraw(), c.linesToDraw) << c.name;
    }
}

TEST(ImageListLayout, TheDrawnExtentCoversItemsPerLineByLinesToDraw)
{
    const CImageListLayout vertical =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 9));
    EXPECT_EQ(vertical.GetDrawnExtent(), CSize(214 * 4, 216 * 5));
    const CImageListLayout horizontal =
        Compute(Input(kListStyleThumbnails, 0, CSize(1000, 800), kThumbnailCell, 9));
    EXPECT_EQ(horizontal.GetDrawnExtent(), CSize(214 * 6, 216 * 3));
}

TEST(ImageListLayout, CellsAreCountedFromTheFirstVisibleLine)
{
    const CImageListLayout vertical =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 9));
    EXPECT_EQ(vertical.GetCellRect(1, 2), CRect(428, 216, 642, 432));
    const CImageListLayout horizontal =
        Compute(Input(kListStyleThumbnails, 0, CSize(1000, 800), kThumbnailCell, 9));
    EXPECT_EQ(horizontal.GetCellRect(1, 2), CRect(214, 432, 428, 648));
    // Details rows start below the header.
    const CImageListLayout details = Compute(Input(kListStyleDetails, 1, CSize(600, 400), CSize(508, 28), 9));
    EXPECT_EQ(details.GetCellRect(2, 0), CRect(0, 24 + 56, 508, 24 + 84));

    int line = -1;
    int position = -1;
    ASSERT_TRUE(vertical.GetCellOfIndex(14, 8, line, position));
    EXPECT_EQ(line, 1);
    EXPECT_EQ(position, 2);
    EXPECT_FALSE(vertical.GetCellOfIndex(7, 8, line, position)) << "above the first visible";
    EXPECT_FALSE(vertical.GetCellOfIndex(8 + 4 * 5, 8, line, position)) << "past the lines drawn";
    EXPECT_FALSE(vertical.GetCellOfIndex(3, -1, line, position)) << "no first visible index";
}

// 1000 thumbnails in a 1000 x 800 window: 4 per line, 250 rows; the
// vertical bar takes 17 pixels of the 996-pixel client.
TEST(ImageListLayout, ScrollUnitsPagesAndRangesOfAThumbnailList)
{
    const CImageListLayout layout =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 1000));
    EXPECT_EQ(layout.GetLineCounts(), CSize(4, 250));
    EXPECT_TRUE(layout.HasVerticalBar());
    EXPECT_FALSE(layout.HasHorizontalBar());
    EXPECT_EQ(layout.GetClientSize(), CSize(979, 796));
    EXPECT_EQ(layout.GetScrollUnit(), CSize(19, 15));
    EXPECT_EQ(layout.GetPage(), CSize(51, 53));
    EXPECT_EQ(layout.GetScrollRange(), CSize(45, 3600));
    EXPECT_EQ(layout.GetHighestPosition(1), 3600 - 53);
    EXPECT_EQ(layout.GetHighestPosition(0), 0);
}

TEST(ImageListLayout, ScrollUnitsStayBetweenTenPixelsAndTheClient)
{
    struct Case
    {
        const char* name;
        CSize window;
        CSize unit;
    } cases[] = {
        {"a fiftieth of a large client", CSize(2004, 1504), CSize(40, 30)},
        {"at least ten pixels", CSize(204, 104), CSize(10, 10)},
        {"at most the client", CSize(10, 9), CSize(6, 5)},
        {"nothing for no client", CSize(4, 4), CSize(0, 0)},
    };
    for (const Case& c : cases) {
        const CImageListLayout layout = Compute(Input(kListStyleThumbnails, 1, c.window, CSize(10, 10), 0));
        EXPECT_EQ(layout.GetScrollUnit(), c.unit) << c.name;
    }
    // Details scroll by pixels across and by rows down.
    const CImageListLayout details =
        Compute(Input(kListStyleDetails, 1, CSize(600, 400), CSize(508, 28), 100));
    EXPECT_EQ(details.GetScrollUnit(), CSize(1, 28));
    EXPECT_EQ(details.GetPage().cy, (396 - 24) / 28);
    EXPECT_EQ(details.GetScrollRange().cy, 100);
}

TEST(ImageListLayout, BarsAppearOnlyWhenTheContentOverflows)
{
    struct Case
    {
        const char* name;
        int scrollMode;
        CSize window;
        int count;
        bool horizontal;
        bool vertical;
    } cases[] = {
        {"an empty list shows no bars", 1, CSize(1000, 800), 0, false, false},
        {"one screenful shows none", 1, CSize(1000, 800), 12, false, false},
        {"more rows than fit need the vertical bar", 1, CSize(1000, 800), 13, false, true},
        {"more columns than fit need the horizontal bar", 0, CSize(1000, 800), 15, true, false},
        // 3 rows fit exactly until the horizontal bar takes its 17 pixels.
        {"the horizontal bar can push the rows over", 1, CSize(1000, 652), 15, true, true},
    };
    for (const Case& c : cases) {
        SListLayoutInput input = Input(kListStyleThumbnails, c.scrollMode, c.window, kThumbnailCell, c.count);
        if (c.window.cy == 652) {
            // A 90% leftover lays out a fifth column wider than the client.
            input.window.cx = 4 + 214 * 4 + 193;
            input.client.cx = input.window.cx - 4;
        }
        const CImageListLayout layout = Compute(input);
        EXPECT_EQ(layout.HasHorizontalBar(), c.horizontal) << c.name;
        EXPECT_EQ(layout.HasVerticalBar(), c.vertical) << c.name;
    }
}

TEST(ImageListLayout, HiddenBarsTakeNoRoomButRangesRemain)
{
    SListLayoutInput input = Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 1000);
    input.showScrollBars = 0;
    const CImageListLayout layout = Compute(input);
    EXPECT_FALSE(layout.ShowsBars());
    EXPECT_TRUE(layout.HasVerticalBar());
    EXPECT_EQ(layout.GetClientSize(), CSize(996, 796));
    EXPECT_EQ(layout.GetScrollRange().cy, 3600);
}

TEST(ImageListLayout, CellsBelowOnePixelHaveNoScrollRange)
{
    const CImageListLayout layout =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), CSize(0, 0), 1000));
    EXPECT_EQ(layout.GetItemsPerLine(), 1);
    EXPECT_EQ(layout.GetScrollRange(), CSize(0, 0));
    EXPECT_FALSE(layout.HasVerticalBar());
    EXPECT_EQ(layout.GetHighestPosition(1), 0);
    EXPECT_EQ(layout.GetFirstVisibleLine(100), 0);
    EXPECT_EQ(layout.GetLineOffset(100), 0);
    EXPECT_EQ(layout.GetAnchorPosition(500), 0);
}

TEST(ImageListLayout, PositionsClampToTheHighestValue)
{
    const CImageListLayout layout =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 1000));
    EXPECT_EQ(layout.ClampPosition(1, -5), 0);
    EXPECT_EQ(layout.ClampPosition(1, 3547), 3547);
    EXPECT_EQ(layout.ClampPosition(1, 9999), 3547);
    // The list shrinks to 10 rows: the position falls to the new highest.
    const CImageListLayout shrunk =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 40));
    EXPECT_EQ(shrunk.GetScrollRange().cy, 144);
    EXPECT_EQ(shrunk.ClampPosition(1, 3547), 144 - 53);
}

TEST(ImageListLayout, APageBelowTwoKeepsTheLastUnitReachable)
{
    // 5 pixels of client (bars hidden): a 5-pixel unit and a page of 1.
    SListLayoutInput input = Input(kListStyleThumbnails, 1, CSize(1000, 9), CSize(100, 100), 100);
    input.showScrollBars = 0;
    const CImageListLayout layout = Compute(input);
    EXPECT_EQ(layout.GetPage().cy, 1);
    EXPECT_EQ(layout.GetHighestPosition(1), layout.GetScrollRange().cy - 1);
}

TEST(ImageListLayout, TheAnchorLandsAboutMidWindow)
{
    const CImageListLayout layout =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 1000));
    // Row 125 holds item 500; rows 124 to 128 are drawn.
    const int position = layout.GetAnchorPosition(500);
    EXPECT_EQ(position, 1786);
    EXPECT_EQ(layout.GetFirstVisibleLine(position), 124);
    EXPECT_EQ(layout.GetLineOffset(position), 6);
    EXPECT_EQ(layout.GetFirstVisibleIndex(position), 496);
    // Near the top the line cannot go below 0, near the end it clamps.
    EXPECT_EQ(layout.GetAnchorPosition(0), 0);
    EXPECT_EQ(layout.GetAnchorPosition(-1), 0);
    EXPECT_EQ(layout.GetAnchorPosition(999), layout.GetHighestPosition(1));
    // Horizontal layout places the anchor's column the same way.
    const CImageListLayout horizontal =
        Compute(Input(kListStyleThumbnails, 0, CSize(1000, 800), kThumbnailCell, 1000));
    const int column = horizontal.GetFirstVisibleLine(horizontal.GetAnchorPosition(300));
    EXPECT_EQ(column, 300 / 3 + 1 - 6 / 2);
}

TEST(ImageListLayout, TheFirstVisibleIndexNamesAnItemOrNone)
{
    const CImageListLayout layout =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 10));
    EXPECT_EQ(layout.GetFirstVisibleIndex(0), 0);
    EXPECT_EQ(layout.GetVisibleEnd(0), 20);
    const CImageListLayout empty =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 0));
    EXPECT_EQ(empty.GetFirstVisibleIndex(0), -1);
    EXPECT_EQ(empty.GetVisibleEnd(0), -1);
}

TEST(ImageListLayout, TheOriginIsTheOffsetAlongAndThePixelsAcross)
{
    const CImageListLayout layout =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 1000));
    EXPECT_EQ(layout.GetOrigin(2, 1786), CPoint(2 * 19, 6));
    EXPECT_EQ(layout.GetOrigin(-1, -1), CPoint(0, 0));
    const CImageListLayout horizontal =
        Compute(Input(kListStyleThumbnails, 0, CSize(1000, 800), kThumbnailCell, 1000));
    const CSize unit = horizontal.GetScrollUnit();
    EXPECT_EQ(horizontal.GetOrigin(30, 3), CPoint((30 * unit.cx) % 214, 3 * unit.cy));
}

TEST(ImageListLayout, AKeptTopItemComesBackAtItsLineAndOffset)
{
    const CImageListLayout layout =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 1000));
    const int position = layout.GetPositionOfLine(124, 6);
    EXPECT_EQ(layout.GetFirstVisibleLine(position), 124);
    EXPECT_EQ(layout.GetPositionOfLine(100000, 0), layout.GetHighestPosition(1));
    EXPECT_EQ(layout.GetPositionOfLine(-3, 0), 0);
}

TEST(ImageListLayout, ScrollLinesPerStyle)
{
    // Thumbnails: one wheel notch of 3 lines moves about one cell.
    const CImageListLayout thumbnails =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 1000));
    EXPECT_EQ(thumbnails.GetBaseScrollLine(1, 3), 216 / (15 * 3));
    EXPECT_EQ(thumbnails.GetBaseScrollLine(1, 0), 216 / 15) << "no wheel lines count as one";
    const CImageListLayout large =
        Compute(Input(kListStyleLargeIcons, 1, CSize(1000, 800), CSize(256, 66), 1000));
    EXPECT_EQ(large.GetBaseScrollLine(1, 3), 66 / 15);
    const CImageListLayout details =
        Compute(Input(kListStyleDetails, 1, CSize(600, 400), CSize(508, 28), 1000));
    EXPECT_EQ(details.GetBaseScrollLine(1, 3), 1);
    EXPECT_EQ(details.GetBaseScrollLine(0, 3), 1);
    const CImageListLayout none = Compute(Input(kListStyleThumbnails, 1, CSize(0, 0), kThumbnailCell, 1000));
    EXPECT_EQ(none.GetBaseScrollLine(1, 3), 10) << "no unit yet";
    const CImageListLayout tiny =
        Compute(Input(kListStyleSmallIcons, 1, CSize(1000, 800), CSize(5, 5), 1000));
    EXPECT_EQ(tiny.GetBaseScrollLine(1, 3), 1) << "never below one";
}

TEST(ImageListLayout, TheScrollLineLevelScalesTheStep)
{
    struct Case
    {
        int step;
        int level;
        int expected;
    } cases[] = {
        {12, 6, 12}, {12, 3, 6}, {12, 0, 1}, {12, 9, 30},
        {12, 7, 14}, {1, 12, 1}, {5, 1, 5},  {600, 16, 10600},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageListLayout::ApplyScrollLineLevel(c.step, c.level), c.expected)
            << c.step << " at level " << c.level;
}

TEST(ImageListLayout, TheWheelPicksItsAxisFromTheBars)
{
    struct Case
    {
        const char* name;
        int style;
        int scrollMode;
        CSize window;
        int count;
        int axis;
    } cases[] = {
        {"no bar, no wheel", kListStyleThumbnails, 1, CSize(1000, 800), 3, -1},
        {"vertical mode with the vertical bar", kListStyleThumbnails, 1, CSize(1000, 800), 1000, 1},
        {"horizontal mode with the horizontal bar", kListStyleThumbnails, 0, CSize(1000, 800), 1000, 0},
        {"horizontal mode with both bars stays across", kListStyleThumbnails, 0, CSize(300, 150), 1000, 0},
        {"details always scroll rows", kListStyleDetails, 0, CSize(300, 150), 1000, 1},
    };
    for (const Case& c : cases) {
        const CSize cell = c.style == kListStyleDetails ? CSize(508, 28) : kThumbnailCell;
        const CImageListLayout layout = Compute(Input(c.style, c.scrollMode, c.window, cell, c.count));
        EXPECT_EQ(layout.GetWheelAxis(c.scrollMode), c.axis) << c.name;
    }
}

TEST(ImageListLayout, WheelNotchesMoveScrollLinesUpToAPage)
{
    const CImageListLayout layout =
        Compute(Input(kListStyleThumbnails, 1, CSize(1000, 800), kThumbnailCell, 1000));
    const int line = 216 / (15 * 3);
    EXPECT_EQ(layout.GetWheelDelta(1, -120, 3), 3 * line) << "one notch down";
    EXPECT_EQ(layout.GetWheelDelta(1, 240, 3), -6 * line) << "two notches up";
    EXPECT_EQ(layout.GetWheelDelta(1, -120 * 20, 3), 53) << "clamped to a page";
    EXPECT_EQ(layout.GetWheelDelta(1, 120 * 20, 3), -53);
    EXPECT_EQ(layout.GetWheelDelta(1, -120, -1), 53) << "a page per notch";
    EXPECT_EQ(layout.GetWheelDelta(1, 120, 100), -53) << "a page shorter than the notch";
    EXPECT_EQ(layout.GetWheelDelta(1, 0, 3), 0);
    EXPECT_EQ(layout.GetWheelDelta(-1, -120, 3), 0);
}

} // namespace
