#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "image/raster/Image.h"
#include "services/processors/filters/BlockFilter.h"
#include "services/processors/filters/ContourFilter.h"
#include "services/processors/filters/ConvolveFilter.h"
#include "services/processors/filters/DilateFilter.h"
#include "services/processors/filters/EdgeFilter.h"
#include "services/processors/filters/ErodeFilter.h"
#include "services/processors/filters/JitterFilter.h"
#include "services/processors/filters/MedianFilter.h"

#include "FilterPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace neighbourhood_filter_tests {

using filter_pictures::Depth;

// The window of size s around (x, row), clipped to the picture: columns
// x - s/2 .. x - s/2 + s - 1, rows alike.
struct Window
{
    int left;
    int right; // inclusive
    int bottom;
    int top; // inclusive
};

Window WindowAt(const CImage& image, int x, int row, int size)
{
    const int64_t half = size / 2;
    Window w;
    w.left = static_cast<int>(std::max<int64_t>(x - half, 0));
    w.right = static_cast<int>(std::min<int64_t>(x - half + size - 1, image.GetWidth() - 1));
    w.bottom = static_cast<int>(std::max<int64_t>(row - half, 0));
    w.top = static_cast<int>(std::min<int64_t>(row - half + size - 1, image.GetHeight() - 1));
    return w;
}

enum class Extreme
{
    Dilate,
    Erode,
    Edge
};

uint32_t ExpectedExtreme(const CImage& image, int x, int row, int size, Extreme kind)
{
    int maximum[3] = {0, 0, 0};
    int minimum[3] = {255, 255, 255};
    bool any = false;
    if (size >= 1) {
        const Window w = WindowAt(image, x, row, size);
        for (int y = w.bottom; y <= w.top; ++y) {
            for (int column = w.left; column <= w.right; ++column) {
                const uint32_t c = image.GetPixelColor(column, y, false);
                any = true;
                for (int k = 0; k < 3; ++k) {
                    maximum[k] = std::max(maximum[k], static_cast<int>((c >> (8 * k)) & 0xFF));
                    minimum[k] = std::min(minimum[k], static_cast<int>((c >> (8 * k)) & 0xFF));
                }
            }
        }
    }
    uint32_t color = 0;
    for (int k = 0; k < 3; ++k) {
        int value = kind == Extreme::Dilate ? maximum[k] : kind == Extreme::Erode ? minimum[k] : 0;
        if (kind == Extreme::Edge && any)
            value = 255 - (maximum[k] - minimum[k]);
        color |= static_cast<uint32_t>(value) << (8 * k);
    }
    return color;
}

// The expected picture: the source with each pixel's colour written as the
// filters write it (without alpha, palette pictures through their nearest
// entry).
template <typename Compute> bool BuildExpected(const CImage& source, CImage& expected, Compute compute)
{
    if (!expected.Copy(source, true, false))
        return false;
    for (int row = 0; row < source.GetHeight(); ++row) {
        for (int x = 0; x < source.GetWidth(); ++x)
            expected.SetPixelColor(x, row, compute(x, row), false);
    }
    return true;
}

TEST(WindowFilterTest, DilateErodeAndEdgeTakeTheWindowsExtremes)
{
    for (int size : {1, 2, 3, 4, 7, 30, 0, -3, INT_MAX}) {
        for (Depth depth : {Depth::Palette, Depth::GreyRamp, Depth::Rgb, Depth::Rgba}) {
            for (Extreme kind : {Extreme::Dilate, Extreme::Erode, Extreme::Edge}) {
                SCOPED_TRACE(::testing::Message() << "size " << size << " kind " << static_cast<int>(kind)
                                                  << " " << filter_pictures::DepthName(depth));
                CImage image;
                ASSERT_TRUE(filter_pictures::Make(image, 9, 7, depth));
                CImage expected;
                ASSERT_TRUE(BuildExpected(image, expected, [&](int x, int row) {
                    return ExpectedExtreme(image, x, row, size, kind);
                }));
                CImage original;
                ASSERT_TRUE(original.Copy(image, true, false));
                CImage target;
                bool result = false;
                if (kind == Extreme::Dilate)
                    result = CDilateFilter().Run(&image, size, &target);
                else if (kind == Extreme::Erode)
                    result = CErodeFilter().Run(&image, size, &target);
                else
                    result = CEdgeFilter().Run(&image, size, &target);
                ASSERT_TRUE(result);
                EXPECT_EQ(filter_pictures::Difference(expected, target), "");
                EXPECT_EQ(filter_pictures::Difference(original, image), "");
            }
        }
    }
}

TEST(WindowFilterTest, DilateOfOneIsTheIdentityAndTwoSpreadsRightAndUp)
{
    CImage image;
    ASSERT_TRUE(filter_pictures::Fill(image, 5, 5, 24, 0xFF000000u));
    image.SetPixelColor(2, 2, 0xFFFFFFFFu, false);
    CImage same;
    ASSERT_TRUE(same.Copy(image, true, false));
    CDilateFilter filter;
    filter.size = 1;
    ASSERT_TRUE(filter.Apply(&same));
    EXPECT_EQ(filter_pictures::Difference(image, same), "");
    filter.size = 2;
    ASSERT_TRUE(filter.Apply(&image));
    for (int row = 0; row < 5; ++row) {
        for (int x = 0; x < 5; ++x) {
            const bool white = (x == 2 || x == 3) && (row == 2 || row == 3);
            EXPECT_EQ(image.GetPixelColor(x, row, false), white ? 0x00FFFFFFu : 0u) << x << ", " << row;
        }
    }
    CImage flat;
    ASSERT_TRUE(filter_pictures::Fill(flat, 6, 4, 32, 0x80336699u));
    CEdgeFilter edge;
    edge.size = 5;
    ASSERT_TRUE(edge.Apply(&flat));
    for (uint32_t color : filter_pictures::Colors(flat))
        EXPECT_EQ(color, 0x80FFFFFFu);
}

uint32_t ExpectedMedian(const CImage& image, int x, int row, int size)
{
    const Window w = WindowAt(image, x, row, size);
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    for (int y = w.bottom; y <= w.top; ++y) {
        for (int column = w.left; column <= w.right; ++column) {
            const uint32_t c = image.GetPixelColor(column, y, false);
            entries.emplace_back(CMedianFilter::Key(c), c);
        }
    }
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries[entries.size() / 2].second;
}

TEST(MedianFilterTest, EachPixelTakesTheMiddleOfItsWindowByBrightness)
{
    // Pictures whose colours all have different keys, so the order of equal
    // keys, which is not defined, never matters.
    for (int size : {1, 2, 3, 4, 5, 12, INT_MAX}) {
        for (Depth depth : {Depth::GreyRamp, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(image.Create(8, 6,
                                     depth == Depth::GreyRamp ? 8
                                     : depth == Depth::Rgb    ? 24
                                                              : 32,
                                     false, true));
            if (depth == Depth::GreyRamp)
                image.SetGrayPalette();
            for (int row = 0; row < 6; ++row) {
                for (int x = 0; x < 8; ++x) {
                    // 61 is invertible modulo 251: 48 different greys.
                    const uint32_t grey = static_cast<uint32_t>((x + 8 * row) * 61 % 251);
                    image.SetPixelColor(x, row,
                                        (filter_pictures::Hash(x, row, 2) & 0xFF000000u) | grey |
                                            (grey << 8) | (grey << 16),
                                        true);
                }
            }
            std::vector<uint32_t> keys;
            for (uint32_t c : filter_pictures::Colors(image))
                keys.push_back(c & 0xFF);
            std::sort(keys.begin(), keys.end());
            ASSERT_EQ(std::unique(keys.begin(), keys.end()), keys.end());
            CImage expected;
            ASSERT_TRUE(BuildExpected(image, expected,
                                      [&](int x, int row) { return ExpectedMedian(image, x, row, size); }));
            CMedianFilter filter;
            filter.size = size;
            ASSERT_TRUE(filter.Apply(&image));
            EXPECT_EQ(filter_pictures::Difference(expected, image), "");
        }
    }
}

TEST(MedianFilterTest, OfTwoPixelsTheBrighterWinsAndSizesBelowOneAreRefused)
{
    CImage image;
    ASSERT_TRUE(image.Create(2, 1, 24));
    image.SetPixelColor(0, 0, 0x00202020u, false);
    image.SetPixelColor(1, 0, 0x00C0C0C0u, false);
    CImage copy;
    ASSERT_TRUE(copy.Copy(image, true, false));
    CMedianFilter filter;
    for (int size : {0, -1, INT_MIN}) {
        EXPECT_FALSE(filter.Run(&copy, size, nullptr)) << size;
        EXPECT_EQ(filter_pictures::Difference(image, copy), "");
    }
    ASSERT_TRUE(filter.Run(&copy, 2, nullptr));
    // The window of (1, 0) is columns 0 and 1: two pixels, the upper middle.
    EXPECT_EQ(copy.GetPixelColor(1, 0, false), 0x00C0C0C0u);
}

uint32_t ExpectedContour(const CImage& image, int x, int row)
{
    const uint32_t c = image.GetPixelColor(x, row, true);
    int maximum[3] = {0, 0, 0};
    for (int column = x - 1; column <= x + 1; ++column) {
        for (int y = row - 1; y <= row + 1; ++y) {
            if (column < 0 || y < 0 || column >= image.GetWidth() || y >= image.GetHeight())
                continue;
            const uint32_t n = image.GetPixelColor(column, y, true);
            for (int k = 0; k < 3; ++k) {
                const int value = static_cast<int>((n >> (8 * k)) & 0xFF);
                if (value - static_cast<int>((c >> (8 * k)) & 0xFF) > maximum[k])
                    maximum[k] = value;
            }
        }
    }
    return (c & 0xFF000000u) | static_cast<uint32_t>(255 - maximum[0]) |
           (static_cast<uint32_t>(255 - maximum[1]) << 8) | (static_cast<uint32_t>(255 - maximum[2]) << 16);
}

TEST(ContourFilterTest, ChannelsBecome255LessTheirRunningMaximum)
{
    for (Depth depth : {Depth::Rgb, Depth::Rgba, Depth::Palette}) {
        SCOPED_TRACE(filter_pictures::DepthName(depth));
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 7, 6, depth));
        CImage expected;
        ASSERT_TRUE(expected.Copy(image, true, false));
        for (int row = 0; row < 6; ++row) {
            for (int x = 0; x < 7; ++x)
                expected.SetPixelColor(x, row, ExpectedContour(image, x, row), true);
        }
        CContourFilter filter;
        ASSERT_TRUE(filter.Apply(&image));
        EXPECT_EQ(filter_pictures::Difference(expected, image), "");
    }
}

struct ConvolveCase
{
    std::vector<int> kernel;
    int size;
    int divisor;
    int bias;
};

int ConvolveValue(int64_t acc, int64_t used, int64_t total, int divisor, int bias)
{
    int64_t value;
    if (divisor != 0 && used != 0)
        value = used == total ? acc / divisor + bias
                              : total * acc / (static_cast<int64_t>(divisor) * used) + bias;
    else
        value = acc + bias;
    return static_cast<int>(std::clamp<int64_t>(value, 0, 255));
}

uint32_t ExpectedConvolved(const CImage& image, int x, int row, const ConvolveCase& c)
{
    const int h = c.size / 2;
    int64_t total = 0;
    for (int k : c.kernel)
        total += k;
    int64_t acc[3] = {0, 0, 0};
    int64_t used = 0;
    for (int kr = 0; kr < c.size; ++kr) {
        for (int kc = 0; kc < c.size; ++kc) {
            const int column = x - h + kc;
            const int y = row - h + kr;
            if (column < 0 || y < 0 || column >= image.GetWidth() || y >= image.GetHeight())
                continue;
            const int weight = c.kernel[static_cast<size_t>(kc + c.size * kr)];
            used += weight;
            const uint32_t color = image.GetPixelColor(column, y, false);
            for (int k = 0; k < 3; ++k)
                acc[k] += weight * static_cast<int64_t>((color >> (8 * k)) & 0xFF);
        }
    }
    uint32_t color = 0;
    for (int k = 0; k < 3; ++k)
        color |= static_cast<uint32_t>(ConvolveValue(acc[k], used, total, c.divisor, c.bias)) << (8 * k);
    return color;
}

TEST(ConvolveFilterTest, SumsAreWeightedDividedBiasedAndRescaledAtTheBorder)
{
    const ConvolveCase cases[] = {
        {{1, 2, 1, 2, 2, 2, 1, 2, 1}, 3, 14, 0},
        {{0, -1, 0, -1, 5, -1, 0, -1, 0}, 3, 1, 0},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 0, -20},
        {{-1, 0, 0, 2}, 2, 3, 40},
        {{7}, 1, 2, 5},
        {std::vector<int>(25, 1), 5, 25, 0},
    };
    for (const ConvolveCase& c : cases) {
        for (Depth depth : {Depth::GreyRamp, Depth::Palette, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << "size " << c.size << " divisor " << c.divisor << " bias "
                                              << c.bias << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 8, 7, depth));
            CImage expected;
            ASSERT_TRUE(BuildExpected(image, expected,
                                      [&](int x, int row) { return ExpectedConvolved(image, x, row, c); }));
            if (depth == Depth::GreyRamp) {
                // Filtered by index: the grey value is the index.
                for (int row = 0; row < 7; ++row) {
                    for (int x = 0; x < 8; ++x)
                        expected.SetPixelIndex(
                            x, row, static_cast<uint8_t>(ExpectedConvolved(image, x, row, c) & 0xFF));
                }
            }
            CConvolveFilter filter;
            ASSERT_TRUE(filter.Run(&image, c.kernel.data(), c.size, c.divisor, c.bias, nullptr));
            EXPECT_EQ(filter_pictures::Difference(expected, image), "");
        }
    }
}

TEST(ConvolveFilterTest, AUniformPictureStaysUniformUpToItsBorderAndBadKernelsAreRefused)
{
    const int kernel[] = {1, 2, 1, 2, 2, 2, 1, 2, 1};
    CImage image;
    ASSERT_TRUE(filter_pictures::Fill(image, 6, 5, 24, 0xFF4080C0u));
    CConvolveFilter filter;
    ASSERT_TRUE(filter.Run(&image, kernel, 3, 14, 0, nullptr));
    for (uint32_t color : filter_pictures::Colors(image))
        EXPECT_EQ(color, 0xFF4080C0u);
    EXPECT_FALSE(filter.Run(&image, nullptr, 3, 14, 0, nullptr));
    EXPECT_FALSE(filter.Run(&image, kernel, 0, 14, 0, nullptr));
    EXPECT_FALSE(filter.Run(&image, kernel, -3, 14, 0, nullptr));
    EXPECT_FALSE(filter.Apply(&image));
    // A window far wider than the picture reads only the kernel entries
    // that fall on it, and rescales by them.
    std::vector<int> wide(41 * 41, 1);
    ASSERT_TRUE(filter.Run(&image, wide.data(), 41, 41 * 41, 0, nullptr));
    for (uint32_t color : filter_pictures::Colors(image))
        EXPECT_EQ(color, 0xFF4080C0u);
}

TEST(BlockFilterTest, BlocksFromTheBottomLeftTakeTheirMeanAndEdgeBlocksAreCut)
{
    for (int size : {10, 3, 4, 1, 0, -5, 1000, INT_MAX}) {
        for (Depth depth : {Depth::Palette, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 25, 12, depth));
            const int step = size < 1 ? 10 : size;
            CImage expected;
            ASSERT_TRUE(BuildExpected(image, expected, [&](int x, int row) {
                const int left = x / step * step;
                const int bottom = row / step * step;
                const int right = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(left) + step, 25));
                const int top = static_cast<int>(std::min<int64_t>(static_cast<int64_t>(bottom) + step, 12));
                uint64_t sums[3] = {0, 0, 0};
                for (int y = bottom; y < top; ++y) {
                    for (int column = left; column < right; ++column) {
                        const uint32_t c = image.GetPixelColor(column, y, false);
                        for (int k = 0; k < 3; ++k)
                            sums[k] += (c >> (8 * k)) & 0xFF;
                    }
                }
                const uint64_t count =
                    static_cast<uint64_t>(right - left) * static_cast<uint64_t>(top - bottom);
                return static_cast<uint32_t>(sums[0] / count | (sums[1] / count) << 8 |
                                             (sums[2] / count) << 16);
            }));
            CBlockFilter filter;
            CImage target;
            ASSERT_TRUE(filter.Run(&image, size, &target));
            EXPECT_EQ(filter_pictures::Difference(expected, target), "");
        }
    }
}

TEST(JitterFilterTest, PixelsComeFromTheDrawnOffsetsOrStayWhenThatFallsOutside)
{
    for (int radius : {0, 1, 2, 5, 100}) {
        for (Depth depth : {Depth::Palette, Depth::PaletteTransparent, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message()
                         << "radius " << radius << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 9, 8, depth));
            CImage expected;
            ASSERT_TRUE(expected.Copy(image, true, false));
            CRandom reference(77);
            for (int row = 0; row < 8; ++row) {
                for (int x = 0; x < 9; ++x) {
                    const double u1 = static_cast<float>(reference.NextDouble());
                    const double u2 = static_cast<float>(reference.NextDouble());
                    const int sx = x + static_cast<int>(std::trunc((u1 - 0.5) * 2.0 * radius));
                    const int sy = row + static_cast<int>(std::trunc((u2 - 0.5) * 2.0 * radius));
                    const bool inside = sx >= 0 && sx < 9 && sy >= 0 && sy < 8;
                    if (image.HasPalette())
                        expected.SetPixelIndex(x, row,
                                               image.GetPixelIndex(inside ? sx : x, inside ? sy : row));
                    else
                        expected.SetPixelColor(
                            x, row, image.GetPixelColor(inside ? sx : x, inside ? sy : row, true), true);
                }
            }
            CRandom generator(77);
            CJitterFilter filter;
            CImage original;
            ASSERT_TRUE(original.Copy(image, true, false));
            ASSERT_TRUE(filter.Run(&image, radius, nullptr, generator));
            EXPECT_EQ(filter_pictures::Difference(expected, image), "");
            if (radius == 0) {
                EXPECT_EQ(filter_pictures::Difference(original, image), "");
            }
        }
    }
}

TEST(NeighbourhoodFilterCancelTest, ACancelDuringARowStopsBeforeTheNextAndLeavesThePicture)
{
    const int kernel[] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    const std::vector<std::pair<const char*, std::function<bool(CImage&, IFilterRowObserver*)>>> cases = {
        {"dilate",
         [](CImage& image, IFilterRowObserver* o) {
             CDilateFilter f;
             f.rowObserver = o;
             return f.Run(&image, 3, nullptr);
         }},
        {"erode",
         [](CImage& image, IFilterRowObserver* o) {
             CErodeFilter f;
             f.rowObserver = o;
             return f.Run(&image, 3, nullptr);
         }},
        {"edge",
         [](CImage& image, IFilterRowObserver* o) {
             CEdgeFilter f;
             f.rowObserver = o;
             return f.Run(&image, 3, nullptr);
         }},
        {"median",
         [](CImage& image, IFilterRowObserver* o) {
             CMedianFilter f;
             f.rowObserver = o;
             return f.Run(&image, 3, nullptr);
         }},
        {"contour",
         [](CImage& image, IFilterRowObserver* o) {
             CContourFilter f;
             f.rowObserver = o;
             return f.Run(&image, nullptr);
         }},
        {"convolve",
         [&kernel](CImage& image, IFilterRowObserver* o) {
             CConvolveFilter f;
             f.rowObserver = o;
             return f.Run(&image, kernel, 3, 9, 0, nullptr);
         }},
        {"jitter",
         [](CImage& image, IFilterRowObserver* o) {
             CJitterFilter f;
             f.rowObserver = o;
             CRandom r(1);
             return f.Run(&image, 2, nullptr, r);
         }},
    };
    for (const auto& c : cases) {
        for (Depth depth : {Depth::Palette, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << c.first << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 6, 7, depth));
            const std::vector<uint8_t> before = filter_pictures::Bytes(image);
            filter_pictures::CCancelAtRow observer(image, 3);
            std::thread canceller([&observer] { observer.CancelWhenReached(); });
            const bool result = c.second(image, &observer);
            observer.Finished();
            canceller.join();
            EXPECT_FALSE(result);
            EXPECT_EQ(observer.rows, (std::vector<int>{0, 1, 2, 3}));
            EXPECT_EQ(filter_pictures::Bytes(image), before);
        }
    }
}

TEST(NeighbourhoodFiltersTest, NoImageOrAnEmptyOneAnswersFalseAndOnePixelWorks)
{
    CDilateFilter dilate;
    CErodeFilter erode;
    CEdgeFilter edge;
    CMedianFilter median;
    CContourFilter contour;
    CBlockFilter block;
    CJitterFilter jitter;
    CRandom generator(8);
    jitter.random = &generator;
    IImageFilter* filters[] = {&dilate, &erode, &edge, &median, &contour, &block, &jitter};
    for (IImageFilter* filter : filters) {
        CImage empty;
        EXPECT_FALSE(filter->Apply(nullptr));
        EXPECT_FALSE(filter->Apply(&empty));
        for (Depth depth : filter_pictures::kAllDepths) {
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 1, 1, depth));
            const int bits = image.GetBitCount();
            EXPECT_TRUE(filter->Apply(&image)) << filter_pictures::DepthName(depth);
            EXPECT_EQ(image.GetBitCount(), bits);
        }
    }
}

} // namespace neighbourhood_filter_tests
