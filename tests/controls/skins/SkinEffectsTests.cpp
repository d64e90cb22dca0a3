#include "base/core/Platform.h"

#include "controls/skins/SkinEffects.h"
#include "controls/skins/SkinImage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CTestImage : public CSkinImage
{
public:
    using CSkinImage::TakeBlock;
};

// A w x h image whose pixel (x, y), top-down, is colour(x, y) as 0xAARRGGBB
// (the low three bytes at 24 bits).
CTestImage MakeImage(int width, int height, int bits, const std::function<uint32_t(int, int)>& colour)
{
    CTestImage image;
    CDIBPtr block = bits == 32 ? AllocDIB(width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0)
                               : AllocDIB(width, height, 24, 0, 0, 0, 0, 0);
    const int64_t stride = GetRowStride(width, bits);
    for (int y = 0; y < height; ++y) {
        BYTE* row = GetRowPointer(block.get(), height - 1 - y, stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            memcpy(row + x * (bits / 8), &c, size_t(bits / 8));
        }
    }
    image.TakeBlock(std::move(block));
    return image;
}

uint32_t Pixel(const CSkinImage& image, int x, int y)
{
    BYTE bgra[4] = {};
    EXPECT_TRUE(image.GetPixel(x, y, bgra));
    return uint32_t(bgra[3]) << 24 | uint32_t(bgra[2]) << 16 | uint32_t(bgra[1]) << 8 | bgra[0];
}

TEST(SkinColorTest, HslConversionsAndBlends)
{
    EXPECT_EQ(RGB(255, 0, 0), SkinHSLToRGB(0, 0.5, 1));
    double h, s, l;
    SkinRGBToHSL(RGB(0, 255, 0), &h, &s, &l);
    EXPECT_DOUBLE_EQ(1.0 / 3, h);
    EXPECT_DOUBLE_EQ(1, s);
    EXPECT_DOUBLE_EQ(0.5, l);
    SkinRGBToHSL(RGB(80, 80, 80), &h, &s, &l);
    EXPECT_EQ(0, h);
    EXPECT_EQ(0, s);
    EXPECT_EQ(RGB(0, 0, 255), HSLDegreesToRGB(240, 0.5, 1));
    EXPECT_EQ(RGB(127, 127, 127), HSLDegreesToRGB(10, 0.5, 0));
    // Lightness toward 1 by half: pure red becomes a lighter red.
    EXPECT_EQ(RGB(255, 127, 127), AdjustHSLColor(RGB(255, 0, 0), 0, 0.5, 0));
    EXPECT_EQ(RGB(255, 0, 0), AdjustHSLColor(RGB(255, 0, 0), 0, 0, 0));

    const struct
    {
        int amount;
        BYTE expected;
    } percents[] = {{99, 252}, {100, 26}, {0, 0}, {50, 128}, {1000, 255}};
    for (const auto& c : percents)
        EXPECT_EQ(RGB(c.expected, c.expected, c.expected),
                  BlendColorsPercent(RGB(255, 255, 255), RGB(0, 0, 0), c.amount))
            << c.amount;
    EXPECT_EQ(RGB(255, 0, 100), BlendColors(RGB(255, 0, 100), RGB(0, 255, 0), 255));
    EXPECT_EQ(RGB(128, 127, 50), BlendColors(RGB(255, 0, 100), RGB(0, 255, 0), 128));
    EXPECT_EQ(RGB(254, 0, 155), InvertColor(RGB(1, 255, 100)));
}

TEST(SkinEffectsTest, AlphaAdjustmentMovesAlphaTowardEitherEnd)
{
    const struct
    {
        double factor;
        BYTE before;
        BYTE after;
    } cases[] = {{0.5, 100, 177}, {-0.5, 100, 50}, {0.5, 0, 0}, {-1, 200, 0}, {1, 1, 255}};
    for (const auto& c : cases) {
        CTestImage image =
            MakeImage(2, 1, 32, [&](int, int) { return uint32_t(c.before) << 24 | 0x102030u; });
        EXPECT_TRUE(image.AdjustAlpha(c.factor));
        EXPECT_EQ(uint32_t(c.after) << 24 | 0x102030u, Pixel(image, 1, 0)) << c.factor;
    }
    CTestImage image = MakeImage(2, 1, 32, [](int, int) { return 0x80102030u; });
    EXPECT_TRUE(image.AdjustAlpha(0));
    EXPECT_TRUE(image.AdjustHSL(static_cast<COLORREF>(-1), 0, 0, 0, 0));
    EXPECT_EQ(0x80102030u, Pixel(image, 0, 0));
    const RECT outside{5, 5, 9, 9};
    EXPECT_FALSE(image.AdjustAlpha(0.5, &outside));
    EXPECT_FALSE(CTestImage().AdjustAlpha(0.5));
}

TEST(SkinEffectsTest, TheFrameKeyColourBecomesTransparentOnlyWithAlpha)
{
    auto colour = [](int x, int) { return x == 1 ? 0x010101u : 0x020101u; };
    CTestImage image = MakeImage(3, 1, 24, colour);
    image.SetAlphaForColorRange(RGB(1, 1, 1), 0, 0);
    EXPECT_EQ(0xFF010101u, Pixel(image, 1, 0));
    ASSERT_TRUE(image.EnsureAlpha32());
    image.SetAlphaForColorRange(RGB(1, 1, 1), 0, 0);
    EXPECT_EQ(0x00010101u, Pixel(image, 1, 0));
    EXPECT_EQ(0xFF020101u, Pixel(image, 0, 0));
}

TEST(SkinEffectsTest, MasksSetAlphaByColour)
{
    CTestImage image = MakeImage(
        3, 3, 32, [](int x, int) { return x == 0 ? 0xFFFF0000u : (x == 1 ? 0xFF00FF00u : 0xFF0000FFu); });
    image.MaskByColors(nullptr, 77, RGB(255, 0, 0), RGB(0, 255, 0));
    EXPECT_EQ(0x00FF0000u, Pixel(image, 0, 1));
    EXPECT_EQ(0xFF00FF00u, Pixel(image, 1, 1));
    EXPECT_EQ(0x4D0000FFu, Pixel(image, 2, 1));
    image.MaskByColors(nullptr, 9, static_cast<COLORREF>(-1), static_cast<COLORREF>(-1));
    EXPECT_EQ(0x09FF0000u, Pixel(image, 0, 0));

    // The frame's centre stays as it was.
    CTestImage frame = MakeImage(3, 3, 32, [](int, int) { return 0xFF0000FFu; });
    frame.MaskFrameByColors(nullptr, RECT{1, 1, 1, 1}, 5, RGB(1, 1, 1), RGB(2, 2, 2));
    EXPECT_EQ(0xFF0000FFu, Pixel(frame, 1, 1));
    for (POINT p : {POINT{0, 0}, POINT{1, 0}, POINT{2, 1}, POINT{0, 2}, POINT{0, 1}})
        EXPECT_EQ(0x050000FFu, Pixel(frame, p.x, p.y)) << p.x << "," << p.y;
}

TEST(SkinEffectsTest, VerticalGradientsRunUpwardOneBandPerRow)
{
    CTestImage image;
    ASSERT_TRUE(image.CreateGradient(RGB(0, 0, 0), RGB(100, 200, 250), true, SIZE{2, 10}, 10, 255, 0));
    for (int i = 0; i < 10; ++i) {
        const int y = 9 - i;
        const uint32_t expected = uint32_t(255 * (10 - i) / 10) << 24 | uint32_t(100 * i / 10) << 16 |
                                  uint32_t(200 * i / 10) << 8 | uint32_t(250 * i / 10);
        EXPECT_EQ(expected, Pixel(image, 1, y)) << "row " << y;
    }
    EXPECT_FALSE(image.CreateGradient(0, 0, true, SIZE{0, 4}, 4, 0, 0));
    EXPECT_FALSE(image.CreateGradient(0, 0, true, SIZE{4, 4}, 0, 0, 0));

    CTestImage across;
    ASSERT_TRUE(across.CreateGradient(RGB(0, 0, 0), RGB(200, 0, 0), false, SIZE{4, 1}, 2, 255, 255));
    EXPECT_EQ(0xFF000000u, Pixel(across, 0, 0));
    EXPECT_EQ(0xFF640000u, Pixel(across, 1, 0));
    EXPECT_EQ(0xFF640000u, Pixel(across, 3, 0));

    CTestImage filled;
    ASSERT_TRUE(filled.CreateFilled(RGB(1, 2, 3), SIZE{3, 2}, 40));
    EXPECT_EQ(0x28010203u, Pixel(filled, 2, 1));
    EXPECT_FALSE(filled.CreateFilled(RGB(1, 2, 3), SIZE{3, 0}, 40));
}

TEST(SkinEffectsTest, GreyColouriseAndTint)
{
    CTestImage image = MakeImage(2, 1, 32, [](int x, int) { return x == 0 ? 0x80C86432u : 0xFF000000u; });
    image.Grayscale(static_cast<COLORREF>(-1));
    EXPECT_EQ(0x807C7C7Cu, Pixel(image, 0, 0));

    CTestImage tinted = MakeImage(2, 1, 32, [](int x, int) { return x == 0 ? 0xFF808080u : 0xFF123456u; });
    EXPECT_TRUE(tinted.Colorize(RGB(0x12, 0x34, 0x56), RGB(255, 0, 0)));
    // Grey 128 keeps its lightness and takes red's hue and saturation.
    EXPECT_EQ(0xFF000000u | SkinHSLToRGB(0, 128 / 255.0, 1), 0xFF000000u | ([&] {
                                                                 BYTE bgra[4];
                                                                 tinted.GetPixel(0, 0, bgra);
                                                                 return RGB(bgra[2], bgra[1], bgra[0]);
                                                             }()));
    EXPECT_EQ(0xFF123456u, Pixel(tinted, 1, 0));
}

TEST(SkinEffectsTest, TheIdentityConvolutionKeepsColoursAndTakesTheLastNeighboursAlpha)
{
    // Alpha encodes the position: 16 * x + y.
    CTestImage image =
        MakeImage(3, 3, 32, [](int x, int y) { return uint32_t(16 * x + y) << 24 | uint32_t(x * 40 + y); });
    const int identity[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_TRUE(image.Convolve(identity, 3, 1, 0));
    const struct
    {
        int x, y;
        int fromX, fromY;
    } cases[] = {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 0, 2, 1}, {0, 2, 1, 2}, {2, 2, 2, 2}};
    for (const auto& c : cases) {
        const uint32_t expected = uint32_t(16 * c.fromX + c.fromY) << 24 | uint32_t(c.x * 40 + c.y);
        EXPECT_EQ(expected, Pixel(image, c.x, c.y)) << c.x << "," << c.y;
    }
}

} // namespace
