#include "base/core/Platform.h"

#include "plugins/Paint/surface/OpacityThresholdFilter.h"

#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace paint_opacity_threshold_tests {

const std::vector<uint8_t> kAlphas = {0, 1, 127, 128, 254, 255};

void MakeAlphaRow(CImage& image)
{
    ASSERT_TRUE(image.Create(static_cast<uint32_t>(kAlphas.size()), 1, 32));
    for (size_t x = 0; x < kAlphas.size(); ++x)
        image.SetPixelColor(static_cast<int>(x), 0, 0x00102030u | static_cast<uint32_t>(kAlphas[x]) << 24,
                            true);
}

std::vector<uint32_t> RowOf(const CImage& image)
{
    std::vector<uint32_t> pixels;
    for (int x = 0; x < image.GetWidth(); ++x)
        pixels.push_back(image.GetPixelColor(x, 0, true));
    return pixels;
}

TEST(PaintOpacityThreshold, AlphaAboveTheThresholdBecomesOpaqueTheRestClear)
{
    const struct
    {
        int threshold;
        std::vector<uint8_t> expected; // alpha of 0, 1, 127, 128, 254, 255
    } cases[] = {
        {0, {0, 255, 255, 255, 255, 255}},
        {1, {0, 0, 255, 255, 255, 255}},
        {127, {0, 0, 0, 255, 255, 255}},
        {254, {0, 0, 0, 0, 0, 255}},
        {255, {0, 0, 0, 0, 0, 0}},
        // Clamped to 0 and 255.
        {-20, {0, 255, 255, 255, 255, 255}},
        {300, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        CImage image;
        MakeAlphaRow(image);
        paint::COpacityThresholdFilter filter;
        ASSERT_TRUE(filter.Run(&image, c.threshold)) << c.threshold;
        std::vector<uint32_t> expected;
        for (uint8_t alpha : c.expected)
            expected.push_back(0x00102030u | static_cast<uint32_t>(alpha) << 24);
        EXPECT_EQ(RowOf(image), expected) << c.threshold;
    }
}

TEST(PaintOpacityThreshold, DefaultThresholdIsZero)
{
    CImage image;
    MakeAlphaRow(image);
    paint::COpacityThresholdFilter filter;
    EXPECT_EQ(filter.threshold, 0);
    ASSERT_TRUE(filter.Apply(&image));
    EXPECT_EQ(RowOf(image)[0] >> 24, 0u);
    EXPECT_EQ(RowOf(image)[1] >> 24, 255u);
}

TEST(PaintOpacityThreshold, AnImageWithoutAlphaIsMade32BitAndStaysOpaque)
{
    CImage image;
    ASSERT_TRUE(image.Create(3, 2, 24));
    image.SetPixelColor(1, 1, 0x00405060u, false);
    paint::COpacityThresholdFilter filter;
    ASSERT_TRUE(filter.Run(&image, 200));
    EXPECT_EQ(image.GetBitCount(), 32);
    EXPECT_EQ(image.GetPixelColor(1, 1, true), 0xFF405060u);
}

TEST(PaintOpacityThreshold, AnImageWithoutPixelsIsRefused)
{
    CImage image;
    paint::COpacityThresholdFilter filter;
    EXPECT_FALSE(filter.Apply(&image));
    EXPECT_FALSE(filter.Apply(nullptr));
}

} // namespace paint_opacity_threshold_tests
