#include "base/core/Platform.h"

#include "plugins/Paint/selection/SelectionSurface.h"

#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace paint_selection_surface_tests {

using paint::CSelectionSurface;

// A mask one picture line high holding the given strengths, colour black.
void MakeRowMask(CSelectionSurface& mask, const std::vector<uint8_t>& alphas)
{
    ASSERT_TRUE(mask.Create(static_cast<int>(alphas.size()), 1));
    for (size_t x = 0; x < alphas.size(); ++x)
        mask.SetPixelAt(static_cast<int>(x), 0, static_cast<uint32_t>(alphas[x]) << 24);
}

std::vector<uint32_t> RowPixels(const CSelectionSurface& mask, int y = 0)
{
    std::vector<uint32_t> pixels;
    for (int x = 0; x < mask.GetWidth(); ++x)
        pixels.push_back(mask.GetPixelAt(x, y));
    return pixels;
}

std::vector<uint32_t> AsBlackPixels(const std::vector<uint8_t>& alphas)
{
    std::vector<uint32_t> pixels;
    for (uint8_t alpha : alphas)
        pixels.push_back(static_cast<uint32_t>(alpha) << 24);
    return pixels;
}

std::vector<uint8_t> AllAlphas(const CSelectionSurface& mask)
{
    std::vector<uint8_t> alphas;
    for (int y = 0; y < mask.GetHeight(); ++y) {
        for (int x = 0; x < mask.GetWidth(); ++x)
            alphas.push_back(static_cast<uint8_t>(mask.GetPixelAt(x, y) >> 24));
    }
    return alphas;
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Worked by hand from the composite rules, with mul255(x, y) the rounded
// x * y / 255: add is s + mul255(d, 255 - s), subtract mul255(d, 255 - s),
// intersect mul255(d, s), replace s.
const std::vector<uint8_t> kThis = {0, 100, 255, 255, 200, 60, 1, 0};
const std::vector<uint8_t> kOther = {0, 255, 255, 128, 1, 77, 254, 90};

TEST(PaintSelectionSurfaceCombine, EachModeGivesTheHandWorkedStrengths)
{
    const struct
    {
        int mode;
        std::vector<uint8_t> expected;
    } cases[] = {
        {CSelectionSurface::kCombineReplace, {0, 255, 255, 128, 1, 77, 254, 90}},
        {CSelectionSurface::kCombineAdd, {0, 255, 255, 255, 200, 119, 254, 90}},
        // Fully opaque pixels of the other mask are removed exactly; partly
        // selected ones only weaken what was there.
        {CSelectionSurface::kCombineSubtract, {0, 0, 0, 127, 199, 42, 0, 0}},
        {CSelectionSurface::kCombineIntersect, {0, 100, 255, 128, 1, 18, 1, 0}},
    };
    for (const auto& c : cases) {
        CSelectionSurface mask;
        CSelectionSurface other;
        MakeRowMask(mask, kThis);
        MakeRowMask(other, kOther);
        ASSERT_TRUE(mask.Combine(other, c.mode)) << c.mode;
        EXPECT_EQ(RowPixels(mask), AsBlackPixels(c.expected)) << "mode " << c.mode;
        EXPECT_EQ(RowPixels(other), AsBlackPixels(kOther)) << "the other mask is only read, mode " << c.mode;
    }
}

TEST(PaintSelectionSurfaceCombine, UnknownModesAreRefusedAndChangeNothing)
{
    for (int mode : {4, 5, 9, 100, -1}) {
        CSelectionSurface mask;
        CSelectionSurface other;
        MakeRowMask(mask, kThis);
        MakeRowMask(other, kOther);
        EXPECT_FALSE(mask.Combine(other, mode)) << mode;
        EXPECT_EQ(RowPixels(mask), AsBlackPixels(kThis)) << mode;
    }
}

TEST(PaintSelectionSurfaceCombine, AMaskWithoutPixelsOnEitherSideIsRefused)
{
    CSelectionSurface mask;
    CSelectionSurface empty;
    MakeRowMask(mask, kThis);
    EXPECT_FALSE(mask.Combine(empty, CSelectionSurface::kCombineAdd));
    EXPECT_EQ(RowPixels(mask), AsBlackPixels(kThis));
    EXPECT_FALSE(empty.Combine(mask, CSelectionSurface::kCombineAdd));
    EXPECT_FALSE(empty.IsValid());
}

TEST(PaintSelectionSurfaceCombine, ASmallerOtherMaskWorksOnTheCommonCorner)
{
    // This mask 4 x 3 fully selected, the other 2 x 2 at the top-left
    // corner with strength 255. Outside the other mask nothing of it is
    // selected: add and subtract leave this mask there, replace and
    // intersect leave nothing.
    const struct
    {
        int mode;
        uint8_t inside;
        uint8_t outside;
    } cases[] = {
        {CSelectionSurface::kCombineReplace, 255, 0},
        {CSelectionSurface::kCombineAdd, 255, 255},
        {CSelectionSurface::kCombineSubtract, 0, 255},
        {CSelectionSurface::kCombineIntersect, 255, 0},
    };
    for (const auto& c : cases) {
        CSelectionSurface mask;
        ASSERT_TRUE(mask.Create(4, 3));
        ASSERT_TRUE(mask.FillAll());
        CSelectionSurface other;
        ASSERT_TRUE(other.Create(2, 2));
        ASSERT_TRUE(other.FillAll());
        ASSERT_TRUE(mask.Combine(other, c.mode)) << c.mode;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x) {
                const uint8_t expected = (x < 2 && y < 2) ? c.inside : c.outside;
                EXPECT_EQ(mask.GetPixelAt(x, y) >> 24, expected)
                    << "mode " << c.mode << " at " << x << "," << y;
            }
        }
    }
}

TEST(PaintSelectionSurfaceBounds, TheSmallestRectangleHoldingEveryNonZeroStrength)
{
    constexpr int kWidth = 5;
    constexpr int kHeight = 4;
    struct Dot
    {
        int x;
        int y;
        uint8_t alpha;
    };
    const struct
    {
        const char* name;
        std::vector<Dot> dots; // picture coordinates, y from the top
        RECT expected;
        bool filled = false; // every pixel selected before the dots
    } cases[] = {
        {"all clear", {}, {0, 0, 0, 0}},
        {"top-left corner", {{0, 0, 255}}, {0, 0, 1, 1}},
        {"top-right corner", {{4, 0, 255}}, {4, 0, 5, 1}},
        {"bottom-left corner", {{0, 3, 255}}, {0, 3, 1, 4}},
        {"bottom-right corner", {{4, 3, 255}}, {4, 3, 5, 4}},
        {"the weakest strength counts", {{2, 1, 1}}, {2, 1, 3, 2}},
        {"two dots span their rectangle", {{3, 0, 9}, {1, 2, 200}}, {1, 0, 4, 3}},
        {"a middle row wider than the ends",
         {{2, 0, 255}, {0, 1, 255}, {4, 2, 255}, {2, 3, 255}},
         {0, 0, 5, 4}},
        {"every pixel", {}, {0, 0, kWidth, kHeight}, true},
    };
    for (const auto& c : cases) {
        CSelectionSurface mask;
        ASSERT_TRUE(mask.Create(kWidth, kHeight));
        ASSERT_TRUE(mask.Clear());
        if (c.filled) {
            ASSERT_TRUE(mask.FillAll());
        }
        for (const Dot& dot : c.dots)
            mask.SetPixelAt(dot.x, dot.y, static_cast<uint32_t>(dot.alpha) << 24);
        const RECT bounds = mask.GetOpaqueBounds();
        EXPECT_TRUE(SameRect(bounds, c.expected)) << c.name << ": " << bounds.left << "," << bounds.top << ","
                                                  << bounds.right << "," << bounds.bottom;
    }
}

TEST(PaintSelectionSurfaceBounds, StorageRowZeroIsTheBottomPictureLine)
{
    CSelectionSurface mask;
    ASSERT_TRUE(mask.Create(3, 6));
    ASSERT_TRUE(mask.Clear());
    // Written through the storage-row access: row 0 in memory.
    mask.CBGRAImage::SetPixel(1, 0, 0xFF000000u);
    const RECT bounds = mask.GetOpaqueBounds();
    EXPECT_TRUE(SameRect(bounds, RECT{1, 5, 2, 6}))
        << bounds.left << "," << bounds.top << "," << bounds.right << "," << bounds.bottom;
}

TEST(PaintSelectionSurfaceBounds, AMaskWithoutPixelsHasEmptyBounds)
{
    const CSelectionSurface mask;
    EXPECT_TRUE(SameRect(mask.GetOpaqueBounds(), RECT{0, 0, 0, 0}));
}

TEST(PaintSelectionSurfaceFill, FillsSelectWithOpaqueBlackInsideTheMaskOnly)
{
    CSelectionSurface mask;
    ASSERT_TRUE(mask.Create(4, 3));
    ASSERT_TRUE(mask.Clear());
    ASSERT_TRUE(mask.FillRect(RECT{2, 1, 9, 9}));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(mask.GetPixelAt(x, y), (x >= 2 && y >= 1) ? 0xFF000000u : 0u) << x << "," << y;
    }
    // Wholly outside: nothing filled, and no failure.
    EXPECT_TRUE(mask.FillRect(RECT{10, 10, 12, 12}));
    ASSERT_TRUE(mask.FillAll());
    EXPECT_EQ(AllAlphas(mask), std::vector<uint8_t>(12, 255));

    CSelectionSurface empty;
    EXPECT_FALSE(empty.FillAll());
    EXPECT_FALSE(empty.FillRect(RECT{0, 0, 1, 1}));
}

TEST(PaintSelectionSurfaceFill, SetFromAlphaTakesTheGreyValuesAsStrength)
{
    CImage grey;
    ASSERT_TRUE(grey.Create(3, 2, 8));
    grey.SetGrayPalette();
    const uint8_t values[2][3] = {{0, 1, 128}, {200, 254, 255}}; // storage rows
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x)
            grey.SetPixelIndex(x, row, values[row][x]);
    }
    CSelectionSurface mask;
    ASSERT_TRUE(mask.Create(3, 2));
    mask.CBGRAImage::FillAll(0x80FFFFFFu); // whatever was there goes
    ASSERT_TRUE(mask.SetFromAlpha(grey));
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(mask.CBGRAImage::GetPixel(x, row), static_cast<uint32_t>(values[row][x]) << 24)
                << x << "," << row;
    }
    EXPECT_EQ(grey.GetPixelIndex(2, 0), 128) << "the grey picture is only read";

    CImage wrongSize;
    ASSERT_TRUE(wrongSize.Create(2, 2, 8));
    wrongSize.SetGrayPalette();
    EXPECT_FALSE(mask.SetFromAlpha(wrongSize));
}

// Pixels of known channels, as 0xAARRGGBB.
const std::vector<uint32_t> kPicture = {
    0xFF102030u, // opaque
    0x80FF8040u, // half
    0x00C0D0E0u, // transparent, colour still there
    0x01FFFFFFu, // almost transparent white
};

uint8_t Mul255(int x, int y)
{
    const int t = x * y + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// The luminance of the image library's grey conversion.
uint8_t GreyOf(uint32_t color)
{
    return static_cast<uint8_t>(
        (117 * (color & 0xFF) + 601 * ((color >> 8) & 0xFF) + 306 * ((color >> 16) & 0xFF)) >> 10);
}

uint8_t ChannelOf(uint32_t color, int kind)
{
    const int red = (color >> 16) & 0xFF;
    const int green = (color >> 8) & 0xFF;
    const int blue = color & 0xFF;
    const int alpha = color >> 24;
    switch (kind) {
    case 1:
        return Mul255(GreyOf(color), alpha);
    case 2:
        return Mul255(red, alpha);
    case 3:
        return Mul255(green, alpha);
    case 4:
        return Mul255(blue, alpha);
    case 5:
        return GreyOf(color);
    case 6:
        return static_cast<uint8_t>(red);
    case 7:
        return static_cast<uint8_t>(green);
    case 8:
        return static_cast<uint8_t>(blue);
    default:
        return static_cast<uint8_t>(alpha);
    }
}

TEST(PaintSelectionSurfaceFromImage, EveryKindOfA32BitPictureTakesItsChannel)
{
    CImage picture;
    ASSERT_TRUE(picture.Create(static_cast<uint32_t>(kPicture.size()), 2, 32));
    for (int row = 0; row < 2; ++row) {
        for (size_t x = 0; x < kPicture.size(); ++x)
            picture.SetPixelColor(static_cast<int>(x), row, kPicture[x], true);
    }
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -3}) {
        CSelectionSurface mask;
        ASSERT_TRUE(CSelectionSurface::FromImage(picture, kind, mask)) << kind;
        ASSERT_EQ(mask.GetWidth(), picture.GetWidth()) << kind;
        ASSERT_EQ(mask.GetHeight(), picture.GetHeight()) << kind;
        std::vector<uint8_t> expected;
        for (uint32_t color : kPicture)
            expected.push_back(ChannelOf(color, kind));
        for (int y = 0; y < 2; ++y)
            EXPECT_EQ(RowPixels(mask, y), AsBlackPixels(expected)) << "kind " << kind << " line " << y;
    }
    EXPECT_EQ(picture.GetBitCount(), 32);
    EXPECT_EQ(picture.GetPixelColor(1, 0, true), kPicture[1]) << "the picture is only read";
}

TEST(PaintSelectionSurfaceFromImage, APictureWithoutTransparencyWeighsGreyAsPlainGrey)
{
    CImage picture;
    ASSERT_TRUE(picture.Create(3, 1, 24));
    const uint32_t colors[3] = {0x102030u, 0xFF8040u, 0xFFFFFFu};
    for (int x = 0; x < 3; ++x)
        picture.SetPixelColor(x, 0, colors[x], false);
    CSelectionSurface weighted;
    CSelectionSurface plain;
    ASSERT_TRUE(CSelectionSurface::FromImage(picture, 1, weighted));
    ASSERT_TRUE(CSelectionSurface::FromImage(picture, 5, plain));
    EXPECT_EQ(RowPixels(weighted), RowPixels(plain));
    EXPECT_EQ(RowPixels(plain), AsBlackPixels({GreyOf(colors[0]), GreyOf(colors[1]), GreyOf(colors[2])}));
    // Without alpha every pixel is fully there.
    CSelectionSurface alpha;
    ASSERT_TRUE(CSelectionSurface::FromImage(picture, 0, alpha));
    EXPECT_EQ(RowPixels(alpha), AsBlackPixels({255, 255, 255}));
}

TEST(PaintSelectionSurfaceFromImage, APaletteTransparentColourCountsAsNothingWhenWeighted)
{
    // Entry 1 is the transparent colour; the pixels use 0, 1, 2, 1.
    CImage picture;
    ASSERT_TRUE(picture.Create(4, 1, 8));
    const RGBQUAD palette[3] = {{0x30, 0x20, 0x10, 0}, {0x40, 0x80, 0xFF, 0}, {0xE0, 0xD0, 0xC0, 0}};
    picture.SetPalette(palette, 3);
    const uint8_t indexes[4] = {0, 1, 2, 1};
    for (int x = 0; x < 4; ++x)
        picture.SetPixelIndex(x, 0, indexes[x]);
    picture.SetTransparentIndex(1);
    ASSERT_TRUE(picture.HasTransparency());

    const uint32_t colors[3] = {0x102030u, 0xFF8040u, 0xC0D0E0u};
    const struct
    {
        int kind;
        std::vector<uint8_t> expected;
    } cases[] = {
        {0, {255, 0, 255, 0}},
        {1, {GreyOf(colors[0]), 0, GreyOf(colors[2]), 0}},
        {2, {0x10, 0, 0xC0, 0}},
        {3, {0x20, 0, 0xD0, 0}},
        {4, {0x30, 0, 0xE0, 0}},
        // The plain kinds read the colour of every pixel, transparent or not.
        {5, {GreyOf(colors[0]), GreyOf(colors[1]), GreyOf(colors[2]), GreyOf(colors[1])}},
        {6, {0x10, 0xFF, 0xC0, 0xFF}},
        {7, {0x20, 0x80, 0xD0, 0x80}},
        {8, {0x30, 0x40, 0xE0, 0x40}},
    };
    for (const auto& c : cases) {
        CSelectionSurface mask;
        ASSERT_TRUE(CSelectionSurface::FromImage(picture, c.kind, mask)) << c.kind;
        EXPECT_EQ(RowPixels(mask), AsBlackPixels(c.expected)) << "kind " << c.kind;
    }
    EXPECT_EQ(picture.GetBitCount(), 8) << "the picture is only read";
}

TEST(PaintSelectionSurfaceFromImage, APictureWithoutPixelsMakesNoMask)
{
    const CImage empty;
    CSelectionSurface mask;
    EXPECT_FALSE(CSelectionSurface::FromImage(empty, 0, mask));
    EXPECT_FALSE(mask.IsValid());
}

} // namespace paint_selection_surface_tests
