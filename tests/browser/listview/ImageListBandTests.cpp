// The items a rubber band covers, from the layout alone: which cells count
// at the band's corners, the cut at the item count, and the item at the
// corner where the drag ended in both layouts.
#include "base/core/Platform.h"

#include "browser/listview/ImageListBand.h"
#include "browser/listview/ImageListGeometry.h"
#include "browser/listview/ImageListLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 100 x 100 cells in a window whose client is 400 x 500 (4 pixels of
// client edge): four items per row, five rows, no bar for 18 items. Item i
// of a vertical layout is at row i / 4, column i % 4; in the horizontal
// layout at column i / 5, row i % 5.
CImageListLayout Layout(int scrollMode, int count)
{
    SListLayoutInput input;
    input.style = kListStyleThumbnails;
    input.scrollMode = scrollMode;
    input.window = CSize(404, 504);
    input.client = CSize(400, 500);
    input.scrollBar = CSize(17, 17);
    input.cell = CSize(100, 100);
    input.count = count;
    CImageListLayout layout;
    layout.Compute(input);
    return layout;
}

struct BandCase
{
    const char* name;
    int scrollMode;
    int firstVisible;
    RECT band; // as dragged: left/top is the press point
    std::vector<int> items;
    int endItem;
};

TEST(ImageListBand, CollectsTheCoveredCellsAndTheItemAtTheEndingCorner)
{
    const BandCase cases[] = {
        {"a band over two cells each way down to the right", 1, 0, {10, 10, 160, 160}, {0, 1, 4, 5}, 5},
        {"a corner short of its cell's centre leaves the cell out", 1, 0, {10, 10, 140, 160}, {0, 4}, 4},
        {"a start past the centre of its cell leaves that cell out",
         1,
         0,
         {60, 10, 260, 160},
         {1, 2, 5, 6},
         6},
        {"dragged up and left, the first covered item ends it", 1, 0, {160, 160, 10, 10}, {0, 1, 4, 5}, 0},
        {"dragged up and right, the top-right item ends it", 1, 0, {10, 160, 160, 10}, {0, 1, 4, 5}, 1},
        {"dragged down and left, the bottom-left item ends it", 1, 0, {160, 10, 10, 160}, {0, 1, 4, 5}, 4},
        {"cells past the item count are not collected", 1, 0, {210, 310, 390, 490}, {14, 15}, 15},
        {"a bottom-left corner past the items takes the nearest covered one",
         1,
         0,
         {390, 310, 210, 490},
         {14, 15},
         14},
        {"a band beyond the drawn extent is cut to it",
         1,
         0,
         {-50, -50, 2000, 160},
         {0, 1, 2, 3, 4, 5, 6, 7},
         7},
        {"a scrolled view counts from its first visible item", 1, 8, {10, 10, 160, 160}, {8, 9, 12, 13}, 13},
        {"horizontal layout: lines are columns", 0, 0, {10, 10, 160, 160}, {0, 1, 5, 6}, 6},
        {"horizontal layout: up and right ends at the top of the last column",
         0,
         0,
         {10, 160, 160, 10},
         {0, 1, 5, 6},
         5},
    };
    for (const BandCase& c : cases) {
        const CImageListLayout layout = Layout(c.scrollMode, 18);
        ASSERT_EQ(layout.GetItemsPerLine(), c.scrollMode ? 4 : 5) << c.name;
        CImageListBand band;
        EXPECT_TRUE(band.Collect(layout, c.firstVisible, 18, c.band)) << c.name;
        EXPECT_EQ(band.GetItems(), c.items) << c.name;
        EXPECT_EQ(band.GetEndItem(), c.endItem) << c.name;
    }
}

TEST(ImageListBand, BandsThatCoverNoItemCollectNothing)
{
    const struct
    {
        const char* name;
        RECT band;
        int firstVisible;
        int count;
    } cases[] = {
        {"an empty band", {50, 50, 50, 200}, 0, 18},
        {"a band within one cell short of its centre", {10, 10, 40, 40}, 0, 18},
        {"a band wholly outside the drawn lines", {500, 10, 700, 100}, 0, 18},
        {"a band below the last item", {10, 410, 390, 490}, 0, 16},
        {"no first visible item", {10, 10, 160, 160}, -1, 18},
        {"no items", {10, 10, 160, 160}, 0, 0},
    };
    for (const auto& c : cases) {
        CImageListBand band;
        EXPECT_FALSE(band.Collect(Layout(1, 18), c.firstVisible, c.count, c.band)) << c.name;
        EXPECT_TRUE(band.GetItems().empty()) << c.name;
        EXPECT_EQ(band.GetEndItem(), -1) << c.name;
    }
}

} // namespace
