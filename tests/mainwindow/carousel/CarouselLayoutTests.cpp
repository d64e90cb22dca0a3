// The carousel's arithmetic without windows: 4:3 cells, the width the strip
// claims in the tool window, the wheel that wraps at both ends, how a new
// selection comes into view, and the cache of resampled thumbnails.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "mainwindow/carousel/CarouselBar.h"
#include "mainwindow/carousel/CarouselImageCache.h"
#include "mainwindow/carousel/CarouselPicker.h"
#include "mainwindow/carousel/CarouselToolBar.h"
#include "mainwindow/floating/ScreenToolWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::unique_ptr<CImage> Picture(int width)
{
    auto image = std::make_unique<CImage>();
    EXPECT_TRUE(image->Create(width, 1, 24));
    return image;
}

} // namespace

TEST(CarouselLayout, CellsAreFourThirdsOfTheirHeightRoundedDown)
{
    const struct
    {
        int height;
        LONG width;
    } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {3, 4}, {48, 64}, {62, 82}, {100, 133}};
    for (const auto& c : cases) {
        const SIZE cell = CCarouselPicker::ComputeCellSize(c.height);
        EXPECT_EQ(cell.cx, c.width) << c.height;
        EXPECT_EQ(cell.cy, c.height < 0 ? 0 : c.height) << c.height;
    }
}

TEST(CarouselLayout, ThePickerClaimsWholeCellsThreeWhenNoneFitsAndNoneWhenShrunk)
{
    const struct
    {
        const char* name;
        int free;
        int height;
        int maxCells;
        int claim;
    } cases[] = {
        {"nine whole cells of 64", 600, 48, 64, 576},
        {"exactly ten", 640, 48, 64, 640},
        {"no room for one: three", 50, 48, 64, 192},
        {"negative room: three", -20, 48, 64, 192},
        {"at most the maximum", 100000, 48, 64, 4096},
        {"shrunk", 600, 48, 0, 0},
        {"no height", 600, 0, 64, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCarouselPicker::ComputeClaim(c.free, c.height, c.maxCells), c.claim) << c.name;
}

TEST(CarouselLayout, TheBarClaimsItsEndBarsAndTheCellsOfTheStripBetweenThem)
{
    // Tool bars 60 wide together; a 52-pixel bar makes 48-pixel cells of 64.
    const struct
    {
        const char* name;
        int total;
        int free;
        int height;
        int maxCells;
        int preferred;
    } preferredCases[] = {
        {"ten cells in 700 free", 1000, 700, 52, 64, 700},
        {"no whole cell: three", 1000, 100, 52, 64, 60 + 192},
        {"too narrow for the end bars", 59, 700, 52, 64, 0},
        {"shrunk: the end bars alone", 1000, 700, 52, 0, 60},
    };
    for (const auto& c : preferredCases)
        EXPECT_EQ(CCarouselBar::ComputePreferredWidth(c.total, c.free, c.height, 60, c.maxCells), c.preferred)
            << c.name;

    const struct
    {
        const char* name;
        int width;
        int height;
        int maxCells;
        int fitted;
    } fitCases[] = {
        {"ten whole cells", 700, 52, 64, 700},
        {"a part cell is left out", 763, 52, 64, 700},
        {"at most the maximum", 100000, 52, 64, 60 + 64 * 64},
        {"narrower than the end bars", 59, 52, 64, 0},
        {"no cell height", 700, 4, 64, 60},
        {"shrunk", 700, 52, 0, 60},
    };
    for (const auto& c : fitCases)
        EXPECT_EQ(CCarouselBar::ComputeWidthFor(c.width, c.height, 60, c.maxCells), c.fitted) << c.name;
}

TEST(CarouselLayout, TheToolWindowCentresTheCarouselsWholeCellsBetweenTheEditAndViewBars)
{
    CScreenToolWindow::Widths widths{};
    widths.operation = 100;
    widths.toolSwitch = 100;
    widths.edit = 50;
    widths.view = 50;
    // The carousel claims what lies between the ends less the edit and view
    // bars, and takes whole cells of 64 of the room it is then offered.
    widths.centre = 700;
    const auto cells = [](int free) { return free / 64 * 64; };
    CScreenToolWindow::Placement placement =
        CScreenToolWindow::ComputePlacement(RECT{0, 0, 1000, 40}, widths, 6, cells);
    // 700 free between the ends less edit and view: 640 of cells, 30 on each
    // side, the bars 3 pixels from the cells.
    EXPECT_EQ(placement.edit.left, 127);
    EXPECT_EQ(placement.edit.right, 177);
    EXPECT_EQ(placement.centre.left, 180);
    EXPECT_EQ(placement.centre.right, 820);
    EXPECT_EQ(placement.view.left, 823);
    EXPECT_EQ(placement.view.right, 873);

    // Shrunk tool strip: no edit or view bar, the cells centred alone.
    widths.edit = widths.view = 0;
    widths.centre = 800;
    placement = CScreenToolWindow::ComputePlacement(RECT{0, 0, 1000, 40}, widths, 6, cells);
    EXPECT_EQ(placement.centre.right - placement.centre.left, 768);
    EXPECT_EQ(placement.centre.left - 100, 900 - placement.centre.right);
}

TEST(CarouselLayout, TheEndBarsCellsGrowByFourAtTheTwoLargeToolSizes)
{
    const struct
    {
        int imageSize;
        int cell;
    } cases[] = {{27, 27}, {32, 36}, {36, 40}};
    for (const auto& c : cases)
        EXPECT_EQ(CCarouselToolBar::CellSizeFor(c.imageSize), c.cell) << c.imageSize;
}

TEST(CarouselLayout, TheWheelMovesUpToFiveItemsAndWrapsAtBothEnds)
{
    const struct
    {
        const char* name;
        int count;
        int current;
        int delta;
        int target;
    } cases[] = {
        {"one notch back moves forward", 10, 3, -120, 4},
        {"one notch forward moves back", 10, 3, 120, 2},
        {"ten notches forward on the first: fifth from the end", 10, 0, 1200, 5},
        {"ten notches back on the last: fifth from the start", 10, 9, -1200, 4},
        {"past the end wraps to the start", 10, 9, -120, 0},
        {"before the start wraps to the end", 10, 0, 120, 9},
        {"no current item counts from none", 10, -1, -120, 1},
        {"part of a notch moves nothing", 10, 3, 119, 3},
        {"a single item stays", 1, 0, -600, 0},
        {"no items", 0, -1, -120, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCarouselPicker::ComputeWheelTarget(c.count, c.current, c.delta), c.target) << c.name;
}

TEST(CarouselLayout, ANewSelectionIsCentredKeptOrJustShown)
{
    // View 640 wide, cells 64 wide.
    const struct
    {
        const char* name;
        int d;
        int c;
        int r;
        CCarouselPicker::ScrollChoice choice;
    } cases[] = {
        {"crossing the centre", 0, 640, 0, CCarouselPicker::kScrollCentre},
        {"a step towards the centre in view", 0, 128, 64, CCarouselPicker::kScrollKeep},
        {"a step away from the centre", 0, 64, 128, CCarouselPicker::kScrollShow},
        {"far left of the view on the same side", 640, 0, 700, CCarouselPicker::kScrollShow},
        {"off the view though nearer the centre", 640, 1300, 1400, CCarouselPicker::kScrollShow},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCarouselPicker::ChooseScroll(c.d, 640, 64, c.c, c.r), c.choice) << c.name;

    const struct
    {
        int d;
        int c;
        int position;
    } show[] = {{0, 700, 124}, {640, 0, 0}, {640, 700, 640}, {640, 1216, 640}, {640, 1217, 641}};
    for (const auto& s : show)
        EXPECT_EQ(CCarouselPicker::ComputeShowPosition(s.d, 640, 64, s.c), s.position) << s.d << " " << s.c;
}

TEST(CarouselImageCache, TheTwentySecondPictureEvictsTheFirstAddedWhateverItsIndex)
{
    CCarouselImageCache cache;
    // Indexes in an order unlike their insertion.
    std::vector<int> indexes;
    for (int i = 0; i < CCarouselImageCache::kCapacity; ++i)
        indexes.push_back((i * 7 + 40) % 50);
    for (int index : indexes)
        ASSERT_TRUE(cache.Add(index, Picture(index + 1)));
    EXPECT_EQ(cache.GetCount(), 21);
    ASSERT_TRUE(cache.Add(99, Picture(3)));
    EXPECT_EQ(cache.GetCount(), 21);
    EXPECT_EQ(cache.Find(indexes.front()), nullptr);
    for (size_t i = 1; i < indexes.size(); ++i) {
        ASSERT_NE(cache.Find(indexes[i]), nullptr) << indexes[i];
        EXPECT_EQ(cache.Find(indexes[i])->GetWidth(), indexes[i] + 1);
    }

    // A second picture for an index replaces the first and becomes newest.
    ASSERT_TRUE(cache.Add(indexes[1], Picture(500)));
    EXPECT_EQ(cache.Find(indexes[1])->GetWidth(), 500);
    EXPECT_EQ(cache.GetCount(), 21);
    EXPECT_EQ(cache.GetIndexes().back(), indexes[1]);
    ASSERT_TRUE(cache.Add(1000, Picture(4)));
    EXPECT_NE(cache.Find(indexes[1]), nullptr) << "renewed, so not the oldest";
    EXPECT_EQ(cache.Find(indexes[2]), nullptr);
}

TEST(CarouselImageCache, TrimsFromAnIndexRemovesOneAndRefusesBadInput)
{
    CCarouselImageCache cache;
    for (int index : {9, 2, 5, 7, 4, 6})
        ASSERT_TRUE(cache.Add(index, Picture(index + 1)));
    EXPECT_TRUE(cache.RemoveFrom(5));
    EXPECT_EQ(cache.GetIndexes(), (std::vector<int>{2, 4}));
    EXPECT_FALSE(cache.RemoveFrom(5));

    EXPECT_TRUE(cache.Remove(2));
    EXPECT_FALSE(cache.Remove(2));
    EXPECT_EQ(cache.Find(2), nullptr);
    EXPECT_EQ(cache.GetCount(), 1);

    EXPECT_FALSE(cache.Add(-1, Picture(2)));
    EXPECT_FALSE(cache.Add(3, nullptr));
    EXPECT_EQ(cache.Find(-1), nullptr);
    EXPECT_EQ(cache.GetCount(), 1);
    cache.Clear();
    EXPECT_EQ(cache.GetCount(), 0);
    EXPECT_EQ(cache.Find(4), nullptr);
}
