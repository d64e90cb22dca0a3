#include "base/core/Platform.h"

#include "services/processors/filters/BackgroundStripFilter.h"
#include "services/processors/filters/ShadowFilter.h"

#include "image/raster/Image.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

namespace {

using pattern_images::Difference;
using pattern_images::Fill;
using pattern_images::MakePalettePattern;
using pattern_images::MakePattern;

int ShadowChannel(uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// A blue square on white with a white border, 24-bit.
void ShadowObjectOnWhite(CImage& image, int size, int border)
{
    EXPECT_TRUE(Fill(image, size, size, 24, 0xFFFFFFFFu));
    EXPECT_TRUE(image.FillRect(border, border, size - border, size - border, 0xFF2040C0u));
}

TEST(ShadowFilterTest, TheShadowOnlyIsTheBlurredShadowColourShapedByTheObject)
{
    CImage image;
    ShadowObjectOnWhite(image, 20, 6);
    CImage shadow;
    ASSERT_TRUE(CShadowFilter::Run(&image, 0x80000000u, 0xFFFFFFFFu, 0.3f, 0, 0, 1.0f, true, &shadow));
    ASSERT_EQ(shadow.GetBitCount(), 32);
    ASSERT_EQ(shadow.GetWidth(), 20);
    // Deep inside the object: the shadow colour at its full alpha.
    EXPECT_EQ(shadow.GetPixelColor(10, 10, true), 0x80000000u);
    // Far outside: nothing.
    EXPECT_EQ(shadow.GetPixelColor(1, 1, true) >> 24, 0u);
    // At the object's edge the blur softens it.
    const uint32_t edge = shadow.GetPixelColor(5, 10, true) >> 24;
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 0x80u);
    CImage original;
    ShadowObjectOnWhite(original, 20, 6);
    EXPECT_EQ(Difference(original, image), "");
}

TEST(ShadowFilterTest, TheShadowLiesUnderTheObjectAtItsOffset)
{
    // The object covers top-down 9 to 20 in both directions; each offset
    // names a point outside it that its shadow covers (none for no offset).
    const struct
    {
        int x;
        int y;
        int shadedX;
        int shadedY;
    } offsets[] = {{0, 0, -1, -1}, {5, 5, 23, 17}, {-3, 2, 12, 22}};
    for (const auto& offset : offsets) {
        SCOPED_TRACE(testing::Message() << offset.x << "," << offset.y);
        CImage image;
        ShadowObjectOnWhite(image, 30, 9);
        CShadowFilter filter;
        filter.offsetX = offset.x;
        filter.offsetY = offset.y;
        filter.blurRadius = 0.5f;
        ASSERT_TRUE(filter.Apply(&image));
        ASSERT_EQ(image.GetBitCount(), 32);
        // The object is untouched; the far background stays white.
        EXPECT_EQ(image.GetPixelColor(15, 15, true), 0xFF2040C0u);
        EXPECT_EQ(image.GetPixelColor(0, 29, true), 0xFFFFFFFFu);
        // Black at alpha 128 over white, softened by the blur: clearly darker.
        if (offset.shadedX >= 0) {
            const uint32_t shaded = image.GetPixelColor(offset.shadedX, 29 - offset.shadedY, true);
            EXPECT_LT(ShadowChannel(shaded, 0), 0xC0) << std::hex << shaded;
            EXPECT_GT(ShadowChannel(shaded, 0), 0x60) << std::hex << shaded;
            EXPECT_EQ(shaded >> 24, 0xFFu);
        }
        const uint32_t untouched = image.GetPixelColor(22 + 4, 29 - 4, true);
        EXPECT_EQ(untouched, 0xFFFFFFFFu);
    }
}

TEST(ShadowFilterTest, EmptyAndPalettePicturesGetDefinedAnswers)
{
    CImage empty;
    EXPECT_FALSE(CShadowFilter().Apply(&empty));
    EXPECT_FALSE(CBackgroundStripFilter().Apply(nullptr));
    CImage palette;
    ASSERT_TRUE(MakePalettePattern(palette, 12, 8));
    EXPECT_TRUE(CShadowFilter().Apply(&palette));
    EXPECT_EQ(palette.GetBitCount(), 32);
    CImage one;
    ASSERT_TRUE(MakePattern(one, 1, 1, 24));
    EXPECT_TRUE(CShadowFilter().Apply(&one));
}

} // namespace
