#include "base/core/Platform.h"

#include "browser/listview/ImageListGeometry.h"

#include <gtest/gtest.h>

namespace {

// The sizes the cases below share: the default thumbnail and caption sizes,
// a 20-pixel caption line, 32/16/48-pixel system icons and a 500-pixel
// header whose first column is 180 wide.
SListCellMetrics Metrics(int style, int showUri = 1)
{
    SListCellMetrics metrics;
    metrics.style = style;
    metrics.thumbnailSize = 196;
    metrics.captionSize = 240;
    metrics.lineHeight = 20;
    metrics.showUri = showUri;
    metrics.largeIcon = CSize(32, 32);
    metrics.smallIcon = CSize(16, 16);
    metrics.extraLargeIcon = CSize(48, 48);
    metrics.headerWidth = 500;
    metrics.headerHeight = 24;
    metrics.firstColumnWidth = 180;
    return metrics;
}

struct CellSizeCase
{
    const char* name;
    int style;
    int showUri;
    int width;
    int height;
};

TEST(ImageListGeometry, EachStyleHasItsCellSize)
{
    const CellSizeCase cases[] = {
        {"thumbnails without captions", kListStyleThumbnails, 0, 214, 216},
        {"thumbnails with captions add the line", kListStyleThumbnails, 1, 214, 236},
        {"large icons", kListStyleLargeIcons, 1, 256, 66},
        {"small icons", kListStyleSmallIcons, 1, 274, 28},
        {"details follow the header", kListStyleDetails, 1, 508, 28},
        {"tiles", kListStyleTiles, 1, 306, 60},
        {"a style past the last reads as thumbnails", 5, 0, 214, 216},
        {"a negative style reads as thumbnails", -1, 0, 214, 216},
    };
    for (const CellSizeCase& c : cases) {
        const CSize size = CImageListGeometry::GetCellSize(Metrics(c.style, c.showUri));
        EXPECT_EQ(size.cx, c.width) << c.name;
        EXPECT_EQ(size.cy, c.height) << c.name;
    }
}

TEST(ImageListGeometry, IconsWiderThanTheCaptionWidenLargeIconCells)
{
    SListCellMetrics metrics = Metrics(kListStyleLargeIcons);
    metrics.captionSize = 20;
    EXPECT_EQ(CImageListGeometry::GetCellSize(metrics).cx, 32 + 16);
    // A caption line taller than the small icon sets the row height.
    metrics = Metrics(kListStyleSmallIcons);
    metrics.smallIcon = CSize(16, 40);
    EXPECT_EQ(CImageListGeometry::GetCellSize(metrics).cy, 40 + 8);
}

TEST(ImageListGeometry, MissingIconListsStillGiveACell)
{
    SListCellMetrics metrics = Metrics(kListStyleTiles);
    metrics.extraLargeIcon = CSize(0, 0);
    const CSize size = CImageListGeometry::GetCellSize(metrics);
    EXPECT_EQ(size.cx, 240 + 18);
    EXPECT_EQ(size.cy, 20 + 12);
}

struct RectCase
{
    const char* name;
    int style;
    int showUri;
    CRect inner;
    CRect content;
    CRect image;
    CRect caption;
};

TEST(ImageListGeometry, RectanglesNestInsideTheCellPerStyle)
{
    const RectCase cases[] = {
        {"thumbnails with captions", kListStyleThumbnails, 1, CRect(3, 2, 211, 234), CRect(7, 6, 207, 230),
         CRect(9, 8, 205, 204), CRect(11, 208, 203, 228)},
        {"thumbnails without captions", kListStyleThumbnails, 0, CRect(3, 2, 211, 214), CRect(7, 6, 207, 210),
         CRect(9, 8, 205, 204), CRect(11, 188, 203, 208)},
        {"large icons", kListStyleLargeIcons, 1, CRect(3, 1, 253, 65), CRect(6, 4, 250, 62),
         CRect(8, 6, 248, 38), CRect(10, 40, 246, 62)},
        {"small icons", kListStyleSmallIcons, 1, CRect(3, 1, 271, 27), CRect(6, 4, 268, 24),
         CRect(8, 4, 24, 24), CRect(30, 4, 262, 24)},
        {"tiles", kListStyleTiles, 1, CRect(3, 1, 303, 59), CRect(6, 4, 300, 56), CRect(8, 6, 56, 54),
         CRect(62, 4, 294, 56)},
        {"details", kListStyleDetails, 1, CRect(1, 1, 507, 27), CRect(4, 4, 504, 24), CRect(6, 4, 22, 24),
         CRect(28, 4, 504, 24)},
    };
    for (const RectCase& c : cases) {
        const SListCellMetrics metrics = Metrics(c.style, c.showUri);
        const CSize size = CImageListGeometry::GetCellSize(metrics);
        const CRect cell(0, 0, size.cx, size.cy);
        EXPECT_EQ(CImageListGeometry::GetInnerRectOf(metrics, cell), c.inner) << c.name;
        EXPECT_EQ(CImageListGeometry::GetContentRectOf(metrics, cell), c.content) << c.name;
        EXPECT_EQ(CImageListGeometry::GetImageRectOf(metrics, cell), c.image) << c.name;
        EXPECT_EQ(CImageListGeometry::GetCaptionRectOf(metrics, cell), c.caption) << c.name;
    }
}

TEST(ImageListGeometry, TheThumbnailImageAreaIsTheThumbnailSize)
{
    for (int size : {48, 96, 196, 480}) {
        for (int showUri : {0, 1}) {
            SListCellMetrics metrics = Metrics(kListStyleThumbnails, showUri);
            metrics.thumbnailSize = size;
            const CSize cell = CImageListGeometry::GetCellSize(metrics);
            const CRect image = CImageListGeometry::GetImageRectOf(metrics, CRect(0, 0, cell.cx, cell.cy));
            EXPECT_EQ(image.Width(), size) << size << " " << showUri;
            EXPECT_EQ(image.Height(), size) << size << " " << showUri;
        }
    }
}

TEST(ImageListGeometry, DetailsKeepTheIconInsideANarrowFirstColumn)
{
    SListCellMetrics metrics = Metrics(kListStyleDetails);
    metrics.firstColumnWidth = 10;
    const CRect cell(0, 0, 508, 28);
    EXPECT_EQ(CImageListGeometry::GetImageRectOf(metrics, cell), CRect(6, 4, 12, 24));
    // A row narrower than the icon column puts the caption at its right edge.
    metrics.headerWidth = 10;
    const CSize narrow = CImageListGeometry::GetCellSize(metrics);
    const CRect caption = CImageListGeometry::GetCaptionRectOf(metrics, CRect(0, 0, narrow.cx, narrow.cy));
    EXPECT_EQ(caption.left, caption.right);
    EXPECT_EQ(caption.right, 14);
}

TEST(ImageListGeometry, PicturesShrinkToFitAndAreCentredButNeverEnlarged)
{
    const CRect image(9, 8, 205, 204);
    struct Case
    {
        const char* name;
        CSize picture;
        CRect expected;
    } cases[] = {
        {"a wide picture shrinks to the width", CSize(400, 200), CRect(9, 57, 205, 155)},
        {"a tall picture shrinks to the height", CSize(200, 400), CRect(58, 8, 156, 204)},
        {"a small picture keeps its size", CSize(100, 50), CRect(57, 81, 157, 131)},
        {"an exact fit fills the area", CSize(196, 196), CRect(9, 8, 205, 204)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageListGeometry::GetPictureRect(image, c.picture), c.expected) << c.name;
}

TEST(ImageListGeometry, EmptyPicturesAndAreasGiveAnEmptyRectangle)
{
    const CRect image(9, 8, 205, 204);
    EXPECT_TRUE(CImageListGeometry::GetPictureRect(image, CSize(0, 0)).IsRectEmpty());
    EXPECT_TRUE(CImageListGeometry::GetPictureRect(image, CSize(-5, 10)).IsRectEmpty());
    EXPECT_TRUE(CImageListGeometry::GetPictureRect(CRect(5, 5, 5, 5), CSize(10, 10)).IsRectEmpty());
}

TEST(ImageListGeometry, CellsBelowOnePixelGiveRectanglesWithoutACrash)
{
    SListCellMetrics metrics = Metrics(kListStyleThumbnails, 0);
    metrics.thumbnailSize = -500;
    const CSize cell = CImageListGeometry::GetCellSize(metrics);
    EXPECT_LT(cell.cx, 1);
    const CRect image = CImageListGeometry::GetImageRectOf(metrics, CRect(0, 0, cell.cx, cell.cy));
    EXPECT_TRUE(image.IsRectEmpty());
    EXPECT_TRUE(CImageListGeometry::GetPictureRect(image, CSize(100, 100)).IsRectEmpty());
}

} // namespace
