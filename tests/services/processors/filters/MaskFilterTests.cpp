#include "base/core/Platform.h"

#include "services/processors/filters/BackgroundStripFilter.h"
#include "services/processors/filters/MaskFilter.h"
#include "services/processors/filters/OpacityMaskFilter.h"

#include "image/color/ColorMath.h"
#include "image/raster/Image.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using pattern_images::Difference;
using pattern_images::Fill;
using pattern_images::MakePalettePattern;
using pattern_images::MakePattern;

int Channel(uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

bool Selected(uint32_t pixel, uint32_t key, float tolerance)
{
    const long long ka = Channel(key, 24);
    long long d = (ka - Channel(pixel, 24)) * (ka - Channel(pixel, 24));
    for (int s : {16, 8, 0}) {
        const long long diff = Channel(key, s) - Channel(pixel, s);
        d += ka * (diff * diff + 1) / 256;
    }
    // Past 1000 every difference passes anyway.
    const long long term =
        static_cast<long long>(std::fmin(std::trunc(tolerance * tolerance * 256.0), 1000.0));
    return d <= 4 * term * term;
}

TEST(MaskFilterTest, SelectsThePixelsWithinTheToleranceOfTheKeyAlphaIncluded)
{
    const struct
    {
        uint32_t pixel;
        uint32_t key;
        float tolerance;
        bool selected;
    } cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0.0f, true},
        {0xFFFFFFFEu, 0xFFFFFFFFu, 0.0f, false}, // one step already adds 1
        {0xFFFFFFFEu, 0xFFFFFFFFu, 0.1f, true},
        {0xFFFBFBFBu, 0xFFFFFFFFu, 0.1f, false}, // 3 x 4^2 = 48 > 16
        {0xFFFDFDFDu, 0xFFFFFFFFu, 0.1f, true},  // 3 x (4 + 1) 255 / 256 = 12
        {0xFFE8E8E8u, 0xFFFFFFFFu, 0.3f, true},  // 3 x 527 = 1581 <= 2116
        {0xFFE0E0E0u, 0xFFFFFFFFu, 0.3f, false}, // 3 x 958 = 2874
        {0xFFD0D0D0u, 0xFFFFFFFFu, 0.3f, false},
        {0xF0FFFFFFu, 0xFFFFFFFFu, 0.1f, false}, // 15^2 of alpha
        {0xFCFFFFFFu, 0xFFFFFFFFu, 0.1f, true},
        {0x00123456u, 0x00FFFFFFu, 0.0f, true},  // a clear key sees only alpha
        {0xFF123456u, 0x00FFFFFFu, 0.5f, false}, // 255^2 of alpha over 4 x 64^2
        {0xFF123456u, 0x00FFFFFFu, 1.0f, true},
        {0xFF000000u, 0xFFFFFFFFu, 1.5f, true},
        {0xFF000000u, 0xFFFFFFFFu, 1e20f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pixel << " " << c.key << " " << c.tolerance);
        ASSERT_EQ(Selected(c.pixel, c.key, c.tolerance), c.selected);
        CImage image;
        ASSERT_TRUE(Fill(image, 3, 2, 32, c.pixel));
        ASSERT_TRUE(CMaskFilter::Run(&image, c.key, c.tolerance, nullptr));
        ASSERT_EQ(image.GetBitCount(), 8);
        EXPECT_TRUE(image.IsGrayPalette(8));
        EXPECT_EQ(image.GetPixelIndex(1, 1), c.selected ? 255 : 0);
    }
}

TEST(MaskFilterTest, MasksOfPatternAndPalettePicturesFollowThePixelsInStorageOrder)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 16, 9, 24));
    const uint32_t key = image.GetPixelColor(3, 4, true);
    CImage mask;
    ASSERT_TRUE(CMaskFilter::Run(&image, key, 0.5f, &mask));
    EXPECT_EQ(image.GetBitCount(), 24);
    int selected = 0;
    for (int row = 0; row < 9; ++row) {
        for (int x = 0; x < 16; ++x) {
            const bool expected = Selected(image.GetPixelColor(x, row, true), key, 0.5f);
            ASSERT_EQ(mask.GetPixelIndex(x, row), expected ? 255 : 0) << x << "," << row;
            selected += expected;
        }
    }
    EXPECT_GT(selected, 0);

    CImage palette;
    ASSERT_TRUE(MakePalettePattern(palette, 10, 6));
    const uint32_t paletteKey = palette.GetPixelColor(2, 2, true);
    CImage source(palette, true, true);
    CMaskFilter filter;
    filter.keyColour = paletteKey;
    filter.tolerance = 0.0f;
    ASSERT_TRUE(filter.Apply(&palette));
    for (int row = 0; row < 6; ++row) {
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(palette.GetPixelIndex(x, row),
                      source.GetPixelColor(x, row, true) == paletteKey ? 255 : 0);
    }
    CImage empty;
    EXPECT_FALSE(CMaskFilter::Run(&empty, 0, 0.1f, nullptr));
}

void GreyMask(CImage& mask, int width, int height, uint8_t value)
{
    EXPECT_TRUE(mask.Create(width, height, 8));
    mask.SetGrayPalette();
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x)
            mask.SetPixelIndex(x, row, value == 1 ? static_cast<uint8_t>(x * 40 + row) : value);
    }
}

TEST(OpacityMaskFilterTest, AlphaIsMultipliedByTheMaskRounded)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 6, 5, 32, true));
    CImage source(image, true, true);

    CImage full;
    GreyMask(full, 6, 5, 255);
    ASSERT_TRUE(COpacityMaskFilter::Run(&image, &full, nullptr));
    EXPECT_EQ(Difference(source, image), "");

    CImage varied;
    GreyMask(varied, 6, 5, 1);
    CImage result;
    ASSERT_TRUE(COpacityMaskFilter::Run(&image, &varied, &result));
    EXPECT_EQ(Difference(source, image), "");
    for (int row = 0; row < 5; ++row) {
        for (int x = 0; x < 6; ++x) {
            const uint32_t before = source.GetPixelColor(x, row, true);
            const unsigned t = (before >> 24) * varied.GetPixelIndex(x, row) + 128;
            const uint32_t alpha = (t + (t >> 8)) >> 8;
            EXPECT_EQ(result.GetPixelColor(x, row, true), (before & 0xFFFFFF) | (alpha << 24));
        }
    }

    CImage none;
    GreyMask(none, 6, 5, 0);
    COpacityMaskFilter filter;
    filter.mask = &none;
    ASSERT_TRUE(filter.Apply(&image));
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(image.GetPixelColor(2, row, true) >> 24, 0u);
}

TEST(OpacityMaskFilterTest, OtherMasksAreMadeGreyInPlaceAndMismatchesRefused)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 4, 3, 24));
    CImage colourMask;
    ASSERT_TRUE(Fill(colourMask, 4, 3, 24, 0xFFFFFFFFu));
    ASSERT_TRUE(COpacityMaskFilter::Run(&image, &colourMask, nullptr));
    EXPECT_EQ(colourMask.GetBitCount(), 8);
    EXPECT_TRUE(colourMask.IsGrayPalette(8));
    EXPECT_EQ(image.GetBitCount(), 32);
    EXPECT_EQ(image.GetPixelColor(0, 0, true) >> 24, 255u);

    CImage source(image, true, true);
    CImage small;
    GreyMask(small, 3, 3, 0);
    EXPECT_FALSE(COpacityMaskFilter::Run(&image, &small, nullptr));
    EXPECT_FALSE(COpacityMaskFilter::Run(&image, nullptr, nullptr));
    EXPECT_EQ(Difference(source, image), "");
}

// A blue square on white with a white border, 24-bit.
void ObjectOnWhite(CImage& image, int size, int border)
{
    EXPECT_TRUE(Fill(image, size, size, 24, 0xFFFFFFFFu));
    EXPECT_TRUE(image.FillRect(border, border, size - border, size - border, 0xFF2040C0u));
}

TEST(BackgroundStripFilterTest, APictureWithoutTheKeyColourComesBackAs32Bits)
{
    CImage image;
    ASSERT_TRUE(Fill(image, 5, 4, 24, 0xFF102030u));
    CImage expected(image, true, true);
    ASSERT_TRUE(expected.IncreaseBitCount(32));
    ASSERT_TRUE(CBackgroundStripFilter::Run(&image, 0xFFFFFFFFu, 0.1f, true, nullptr));
    EXPECT_EQ(Difference(expected, image), "");
}

TEST(BackgroundStripFilterTest, TheKeyColourBecomesTransparentAndTheObjectStays)
{
    CImage image;
    ObjectOnWhite(image, 10, 3);
    CImage cleared(image, true, true);
    ASSERT_TRUE(CBackgroundStripFilter::Run(&cleared, 0xFFFFFFFFu, 0.1f, false, nullptr));
    ASSERT_EQ(cleared.GetBitCount(), 32);
    EXPECT_EQ(cleared.GetPixelColor(0, 0, true) >> 24, 0u);
    EXPECT_EQ(cleared.GetPixelColor(5, 5, true), 0xFF2040C0u);

    // Colour to alpha takes the key out: pure white is left with nothing.
    CImage nearKey(image, true, true);
    ASSERT_TRUE(nearKey.FillRect(0, 0, 1, 1, 0xFFFEFEFDu));
    CBackgroundStripFilter filter;
    ASSERT_TRUE(filter.Apply(&nearKey));
    EXPECT_EQ(nearKey.GetPixelColor(5, 5, true), 0xFF2040C0u);
    EXPECT_EQ(nearKey.GetPixelColor(3, 0, true) >> 24, 0u);
    uint8_t expected[4];
    const uint8_t key[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    const uint8_t pixel[4] = {0xFD, 0xFE, 0xFE, 0xFF};
    ColorToAlpha(key, pixel, expected);
    const uint32_t corner = nearKey.GetPixelColor(0, 9, true);
    EXPECT_EQ(corner,
              expected[0] | expected[1] << 8 | expected[2] << 16 | static_cast<uint32_t>(expected[3]) << 24);
    EXPECT_GT(corner >> 24, 0u);
}

} // namespace
