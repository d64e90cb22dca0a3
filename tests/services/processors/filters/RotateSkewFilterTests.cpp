#include "base/core/Platform.h"

#include "services/processors/filters/RotateFilter.h"
#include "services/processors/filters/SkewFilter.h"

#include "image/raster/Image.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using pattern_images::Difference;
using pattern_images::MakePalettePattern;
using pattern_images::MakePattern;

constexpr double kPi = 3.14159265358979323846;

TEST(RotateFilterTest, RightAnglesWithSnapEqualTheImagesOwnTurnsExactly)
{
    const struct
    {
        float angle;
        int turn; // 0 none, 1 right, 2 left, 3 half
    } cases[] = {
        {90.0f, 1},  {-270.0f, 1}, {450.0f, 1}, {-90.0f, 2}, {270.0f, 2},
        {180.0f, 3}, {-180.0f, 3}, {0.0f, 0},   {360.0f, 0}, {-720.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        for (int bits : {8, 24, 32}) {
            CImage image;
            if (bits == 8)
                ASSERT_TRUE(MakePalettePattern(image, 7, 4));
            else
                ASSERT_TRUE(MakePattern(image, 7, 4, bits, true));
            CImage expected(image, true, true);
            switch (c.turn) {
            case 1:
                ASSERT_TRUE(expected.RotateRight());
                break;
            case 2:
                ASSERT_TRUE(expected.RotateLeft());
                break;
            case 3:
                ASSERT_TRUE(expected.Rotate180());
                break;
            default:
                break;
            }
            CRotateFilter filter;
            ASSERT_TRUE(filter.Run(&image, c.angle, 2, 1, nullptr, true, false));
            EXPECT_EQ(Difference(expected, image), "") << bits;
        }
    }
}

TEST(RotateFilterTest, TheResultHoldsTheTurnedCornersRoundedToWholePixels)
{
    const struct
    {
        float angle;
        int width;
        int height;
    } cases[] = {{45.0f, 100, 100}, {30.0f, 40, 20}, {-30.0f, 40, 20},
                 {10.0f, 3, 50},    {89.0f, 64, 16}, {135.0f, 5, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.width << "x" << c.height);
        const double t = -c.angle * kPi / 180.0, co = std::cos(t), si = std::sin(t);
        const double xs[] = {-0.5, c.width - 0.5, -0.5, c.width - 0.5};
        const double ys[] = {-0.5, -0.5, c.height - 0.5, c.height - 0.5};
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i] * co - ys[i] * si, y = xs[i] * si + ys[i] * co;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
        CImage image;
        ASSERT_TRUE(MakePattern(image, c.width, c.height, 24));
        CRotateFilter filter;
        ASSERT_TRUE(filter.Run(&image, c.angle, 2, 1, nullptr, true, false));
        EXPECT_EQ(image.GetWidth(), static_cast<int>(std::floor(maxX - minX + 0.5)));
        EXPECT_EQ(image.GetHeight(), static_cast<int>(std::floor(maxY - minY + 0.5)));
    }
    CImage square;
    ASSERT_TRUE(MakePattern(square, 100, 100, 24));
    ASSERT_TRUE(CRotateFilter().Run(&square, 45.0f, 2, 1, nullptr, false, false));
    EXPECT_EQ(square.GetWidth(), 141);
    EXPECT_EQ(square.GetHeight(), 141);
}

TEST(RotateFilterTest, EveryResultPixelReadsTheSourcePointTurnedBack)
{
    CImage source;
    ASSERT_TRUE(MakePattern(source, 21, 13, 32, true));
    const uint32_t background = 0xFF336699u;
    for (int interpolation : {1, 2, 5}) {
        SCOPED_TRACE(interpolation);
        CImage image(source, true, true);
        ASSERT_TRUE(CRotateFilter().Run(&image, 30.0f, interpolation, 1, &background, true, false));
        const double t = -30.0 * kPi / 180.0, c = std::cos(t), s = std::sin(t);
        const double xs[] = {-0.5, 20.5, -0.5, 20.5}, ys[] = {-0.5, -0.5, 12.5, 12.5};
        double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i] * c - ys[i] * s, y = xs[i] * s + ys[i] * c;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
        const float fminX = static_cast<float>(minX), fmaxX = static_cast<float>(maxX);
        const float fminY = static_cast<float>(minY), fmaxY = static_cast<float>(maxY);
        const int nw = static_cast<int>(std::floor(fmaxX - fminX + 0.5f));
        const int nh = static_cast<int>(std::floor(fmaxY - fminY + 0.5f));
        ASSERT_EQ(image.GetWidth(), nw);
        ASSERT_EQ(image.GetHeight(), nh);
        const float sx = (fmaxX + fminX - (nw - 1)) / 2.0f, sy = (fmaxY + fminY - (nh - 1)) / 2.0f;
        int inside = 0;
        for (int r = 0; r < nh; ++r) {
            for (int k = 0; k < nw; ++k) {
                const double x = sx + static_cast<float>(k), y = sy + static_cast<float>(r);
                const uint32_t expected = source.GetPixelColorInterpolated(static_cast<float>(x * c + y * s),
                                                                           static_cast<float>(y * c - x * s),
                                                                           interpolation, 1, &background);
                ASSERT_EQ(image.GetPixelColor(k, r, true), expected) << k << "," << r;
                inside += expected != background;
            }
        }
        EXPECT_GT(inside, 13 * 21 / 2);
    }
}

TEST(RotateFilterTest, KeepingTheSizeTurnsAboutTheMiddleOfThePicture)
{
    for (const auto& size : {std::pair<int, int>{6, 4}, {7, 5}, {8, 8}}) {
        CImage image;
        ASSERT_TRUE(MakePattern(image, size.first, size.second, 24));
        CImage half(image, true, true);
        ASSERT_TRUE(half.Rotate180());
        CImage turned(image, true, true);
        ASSERT_TRUE(CRotateFilter().Run(&turned, 180.0f, 2, 1, nullptr, true, true));
        EXPECT_EQ(Difference(half, turned), "") << size.first << "x" << size.second;

        // A quarter turn of a square keeps the size and equals the exact one.
        CImage unturned(image, true, true);
        ASSERT_TRUE(CRotateFilter().Run(&unturned, 0.0f, 2, 1, nullptr, false, true));
        EXPECT_EQ(Difference(image, unturned), "");
    }
    CImage square;
    ASSERT_TRUE(MakePattern(square, 8, 8, 32));
    CImage right(square, true, true);
    ASSERT_TRUE(right.RotateRight());
    ASSERT_TRUE(CRotateFilter().Run(&square, 90.0f, 1, 1, nullptr, true, true));
    EXPECT_EQ(Difference(right, square), "");

    CImage wide;
    ASSERT_TRUE(MakePattern(wide, 30, 10, 24));
    ASSERT_TRUE(CRotateFilter().Run(&wide, 33.0f, 2, 1, nullptr, true, true));
    EXPECT_EQ(wide.GetWidth(), 30);
    EXPECT_EQ(wide.GetHeight(), 10);
}

TEST(RotateFilterTest, TransparentEdgesMakeThe32BitCornersClear)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 20, 20, 24));
    ASSERT_TRUE(CRotateFilter().Run(&image, 45.0f, 2, 3, nullptr, true, false));
    ASSERT_EQ(image.GetBitCount(), 32);
    EXPECT_EQ(image.GetPixelColor(0, 0, true) >> 24, 0u);
    EXPECT_EQ(image.GetPixelColor(image.GetWidth() / 2, image.GetHeight() / 2, true) >> 24, 255u);
}

TEST(RotateFilterTest, BadInputAndCancelsAnswerFalseAndLeaveThePicture)
{
    CImage source;
    ASSERT_TRUE(MakePattern(source, 9, 5, 24));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (float angle : {nan, inf, -inf}) {
        CImage image(source, true, true);
        EXPECT_FALSE(CRotateFilter().Run(&image, angle, 2, 1, nullptr, true, false));
        EXPECT_EQ(Difference(source, image), "");
    }
    CImage cancelled(source, true, true);
    cancelled.SetCancelled(true);
    EXPECT_FALSE(CRotateFilter().Run(&cancelled, 20.0f, 2, 1, nullptr, true, false));
    cancelled.SetCancelled(false);
    EXPECT_EQ(Difference(source, cancelled), "");

    CImage empty;
    EXPECT_FALSE(CRotateFilter().Run(&empty, 20.0f, 2, 1, nullptr, true, false));
    EXPECT_FALSE(CRotateFilter().Run(nullptr, 20.0f, 2, 1, nullptr, true, false));
    CImage image(source, true, true);
    EXPECT_FALSE(CRotateFilter().Apply(&image));
    EXPECT_FALSE(CSkewFilter().Apply(&image));
    EXPECT_EQ(Difference(source, image), "");

    CImage one;
    ASSERT_TRUE(MakePattern(one, 1, 1, 24));
    EXPECT_TRUE(CRotateFilter().Run(&one, 37.0f, 2, 1, nullptr, true, false));
    EXPECT_GE(one.GetWidth(), 1);
    CImage palette;
    ASSERT_TRUE(MakePalettePattern(palette, 10, 6));
    EXPECT_TRUE(CRotateFilter().Run(&palette, 15.0f, 2, 1, nullptr, true, false));
    EXPECT_EQ(palette.GetBitCount(), 8);
}

TEST(SkewFilterTest, ResultsWidenByTheSlantOverTheOtherSide)
{
    const struct
    {
        double h;
        double v;
        int width;
        int height;
        bool keep;
        int expectedWidth;
        int expectedHeight;
    } cases[] = {
        {kPi / 4, 0, 100, 50, false, 150, 50},    {-kPi / 4, 0, 100, 50, false, 150, 50},
        {0, kPi / 4, 100, 50, false, 100, 150},   {0.3, 0.2, 30, 20, false, 30 + 6, 20 + 8},
        {kPi / 4, kPi / 4, 10, 10, true, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.v);
        CImage image;
        ASSERT_TRUE(MakePattern(image, c.width, c.height, 24));
        ASSERT_TRUE(CSkewFilter().Run(&image, static_cast<float>(c.h), static_cast<float>(c.v), 2, 1, nullptr,
                                      c.keep));
        int width = c.expectedWidth, height = c.expectedHeight;
        if (c.h == 0.3) {
            // floor(20 tan 0.3 + 0.5) = 6, then floor(36 tan 0.2 + 0.5) = 7.
            width = 30 + static_cast<int>(std::floor(20 * std::tan(0.3f) + 0.5));
            height = 20 + static_cast<int>(std::floor(width * std::fabs(std::tan(0.2f)) + 0.5));
        }
        EXPECT_EQ(image.GetWidth(), width);
        EXPECT_EQ(image.GetHeight(), height);
    }
}

TEST(SkewFilterTest, EachPassReadsTheSourceAlongTheSlant)
{
    CImage source;
    ASSERT_TRUE(MakePattern(source, 15, 9, 32, true));
    const uint32_t background = 0xFF00FF00u;
    for (float angle : {0.4f, -0.4f}) {
        for (bool keep : {false, true}) {
            SCOPED_TRACE(testing::Message() << angle << " " << keep);
            CImage image(source, true, true);
            ASSERT_TRUE(CSkewFilter().Run(&image, angle, 0.0f, 2, 1, &background, keep));
            const float t = std::tan(angle);
            const int e = static_cast<int>(std::floor(9 * std::fabs(t) + 0.5f));
            const int nw = keep ? 15 : 15 + e;
            const float offset = keep ? static_cast<float>(e) : 0.0f;
            ASSERT_EQ(image.GetWidth(), nw);
            for (int i = 0; i < 9; ++i) {
                for (int j = 0; j < nw; ++j) {
                    const float x = t < 0 ? j + i * t : j + (i - 9) * t + offset;
                    ASSERT_EQ(image.GetPixelColor(j, i, true),
                              source.GetPixelColorInterpolated(x, static_cast<float>(i), 2, 1, &background))
                        << j << "," << i;
                }
            }
            CImage vertical(source, true, true);
            ASSERT_TRUE(CSkewFilter().Run(&vertical, 0.0f, angle, 2, 1, &background, keep));
            const int ev = static_cast<int>(std::floor(std::fabs(t) * 15 + 0.5f));
            const int nh = keep ? 9 : 9 + ev;
            ASSERT_EQ(vertical.GetHeight(), nh);
            for (int i = 0; i < nh; ++i) {
                for (int j = 0; j < 15; ++j) {
                    const float y = t < 0 ? i + j * t : i + j * t - static_cast<float>(nh - 9);
                    ASSERT_EQ(vertical.GetPixelColor(j, i, true),
                              source.GetPixelColorInterpolated(static_cast<float>(j), y, 2, 1, &background))
                        << j << "," << i;
                }
            }
        }
    }
}

TEST(SkewFilterTest, ZeroAnglesChangeNothingAndTransparentEdgesMakeThePicture32Bit)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 12, 8, 24));
    CImage source(image, true, true);
    ASSERT_TRUE(CSkewFilter().Run(&image, 0.0f, 0.0f, 2, 1, nullptr, false));
    EXPECT_EQ(Difference(source, image), "");
    ASSERT_TRUE(CSkewFilter().Run(&image, 0.0f, 0.0f, 2, 3, nullptr, false));
    EXPECT_EQ(image.GetBitCount(), 32);
    ASSERT_TRUE(CSkewFilter().Run(&image, 0.5f, 0.0f, 2, 3, nullptr, false));
    // The bottom row slants left past the picture: its left end is clear.
    EXPECT_EQ(image.GetPixelColor(0, 0, true) >> 24, 0u);
    EXPECT_EQ(image.GetPixelColor(image.GetWidth() - 1, 0, true) >> 24, 255u);
}

TEST(SkewFilterTest, SteepOrUndefinedAnglesAndCancelsAnswerFalse)
{
    CImage source;
    ASSERT_TRUE(MakePattern(source, 12, 8, 24));
    const float cases[][2] = {
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {0.0f, std::numeric_limits<float>::infinity()},
        {static_cast<float>(kPi / 2), 0.0f},
        {0.0f, static_cast<float>(-kPi / 2)},
    };
    for (const auto& c : cases) {
        CImage image(source, true, true);
        EXPECT_FALSE(CSkewFilter().Run(&image, c[0], c[1], 2, 1, nullptr, false)) << c[0] << " " << c[1];
        EXPECT_EQ(Difference(source, image), "");
    }
    CImage cancelled(source, true, true);
    cancelled.SetCancelled(true);
    EXPECT_FALSE(CSkewFilter().Run(&cancelled, 0.3f, 0.0f, 2, 1, nullptr, false));
    cancelled.SetCancelled(false);
    EXPECT_EQ(Difference(source, cancelled), "");

    CImage palette;
    ASSERT_TRUE(MakePalettePattern(palette, 10, 6));
    EXPECT_TRUE(CSkewFilter().Run(&palette, 0.2f, 0.1f, 1, 1, nullptr, false));
    EXPECT_EQ(palette.GetBitCount(), 8);
    CImage one;
    ASSERT_TRUE(MakePattern(one, 1, 1, 32));
    EXPECT_TRUE(CSkewFilter().Run(&one, 0.7f, -0.7f, 2, 3, nullptr, false));
}

} // namespace
