#include "base/core/Platform.h"

#include "controls/skins/SkinFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Filter = CSkinImage::Filter;

struct SKernelCase
{
    int kind;
    double x;
    double expected;
};

TEST(SkinFilterTest, KernelsFollowTheirClosedForms)
{
    const double s = std::sqrt(6.283185307179586);
    const double pi = 3.141592653589793;
    const SKernelCase cases[] = {
        {Filter::kBox, 0.5, 1},
        {Filter::kBox, 0.5000001, 0},
        {Filter::kLinear, -0.25, 0.75},
        {Filter::kLinear, 0.25, 0.75},
        {Filter::kLinear, 1, 0},
        {Filter::kBilinear, 0.25, 0.75},
        {Filter::kBilinear, 1, 0},
        {Filter::kHermite, 0.5, 0.5},
        {Filter::kHermite, -0.25, (2 * 0.25 - 3) * 0.0625 + 1},
        {Filter::kSinc, 0, 1},
        {Filter::kSinc, 0.5, 1 / (pi * 0.5)},
        {Filter::kSinc, 2, 0},
        {Filter::kCatmullRom, 0, 1},
        {Filter::kCatmullRom, 1, 0},
        {Filter::kCatmullRom, 0.5, 0.5625},
        {Filter::kCatmullRom, -1.5, -0.0625},
        {Filter::kCatmullRom, 2, 0},
        {Filter::kBSpline, 0, 4.0 / 6},
        {Filter::kBSpline, 1, 1.0 / 6},
        {Filter::kBSpline, -1.5, 0.125 / 6},
        {Filter::kBlackman, 0, 1},
        {Filter::kBlackman, 0.5, 0.42 - 0.5 + 0.08},
        {Filter::kBlackman, 0.6, 0},
        {Filter::kLanczos, 0, 1},
        {Filter::kLanczos, 1.5, (std::sin(1.5 * pi) / (1.5 * pi)) * (std::sin(0.5 * pi) / (0.5 * pi))},
        {Filter::kLanczos, 3, 0},
        {Filter::kQuadratic, 0, 0.75},
        {Filter::kQuadratic, 1, 0.125},
        {Filter::kQuadratic, -1, 0.125},
        {Filter::kQuadratic, 1.5, 0},
        {Filter::kGaussian, 0, 1 / s},
        {Filter::kGaussian, 3, std::exp(-4.5) / s},
        {Filter::kGaussian, 3.01, 0},
        {Filter::kHamming, 0, 1},
        {Filter::kHamming, 0.25, (0.54 + 0.46 * std::cos(pi / 2)) * std::sin(pi / 4) / (pi / 4)},
        {Filter::kHamming, 0.51, 0},
        {Filter::kBicubic, 0, (6 - 2.0 / 3) / 6},
        {Filter::kBicubic, 1, 1.0 / 18},
        {Filter::kBicubic, 2, 0},
        {13, 0, 0},
        {-1, 0.5, 0},
    };
    for (const SKernelCase& c : cases) {
        const Filter filter(c.kind);
        EXPECT_NEAR(c.expected, filter.Evaluate(c.x), 1e-12) << "kind " << c.kind << " at " << c.x;
    }
    EXPECT_NEAR(0.00443, Filter(Filter::kGaussian).Evaluate(3), 1e-5);
}

TEST(SkinFilterTest, KindsHaveNamesWidthsAndParameters)
{
    const struct
    {
        int kind;
        const wchar_t* name;
        double width;
        bool usesWidth;
    } kinds[] = {
        {0, L"Box", 0.5, true},      {1, L"Linear", 1, false},    {2, L"Bilinear", 1, true},
        {3, L"Hermite", 1, false},   {4, L"Sinc", 1, false},      {5, L"Catmull-Rom", 2, false},
        {6, L"B-Spline", 2, false},  {7, L"Blackman", 0.5, true}, {8, L"Lanczos", 3, true},
        {9, L"Quadratic", 1, false}, {10, L"Gaussian", 3, true},  {11, L"Hamming", 0.5, true},
        {12, L"Bicubic", 2, false},  {13, L"", 1, true},
    };
    for (const auto& k : kinds) {
        Filter filter(k.kind);
        EXPECT_STREQ(k.name, filter.GetName());
        EXPECT_EQ(k.width, filter.GetWidth()) << k.kind;
        EXPECT_EQ(k.usesWidth, filter.UsesWidth()) << k.kind;
        filter.SetWidth(7);
        filter.SetKind(Filter::kLanczos);
        EXPECT_EQ(7, filter.GetWidth());
        filter.ResetWidth();
        EXPECT_EQ(3, filter.GetWidth());
    }

    const double given[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Filter box(Filter::kBox, given, 12);
    EXPECT_EQ(10, box.GetParamCount());
    EXPECT_EQ(10, box.GetParam(9));
    EXPECT_EQ(0, box.GetParam(10));
    box.SetParam(10, 5);
    box.SetParam(-1, 5);
    box.SetParam(2, 0.5);
    EXPECT_EQ(0.5, box.GetParam(2));

    const Filter bicubic(Filter::kBicubic);
    EXPECT_DOUBLE_EQ(1.0 / 3, bicubic.GetParam(0));
    EXPECT_DOUBLE_EQ(1.0 / 3, bicubic.GetParam(1));
    // B = 0, C = 0.5: the Catmull-Rom curve.
    const double catmull[2] = {0, 0.5};
    const Filter shaped(Filter::kBicubic, catmull, 2);
    const Filter reference(Filter::kCatmullRom);
    for (double x : {0.0, 0.3, 0.9, 1.2, 1.7, 2.5})
        EXPECT_NEAR(reference.Evaluate(x), shaped.Evaluate(x), 1e-12) << x;
}

TEST(SkinFilterTest, WeightTablesMapPixelCentresAndNormalise)
{
    // Halving with Box: each output pixel takes two inputs at 0.5 (and keeps
    // a zero third weight because the sum is exactly 1).
    const CResampleWeights half(Filter(Filter::kBox), 4, 8);
    ASSERT_TRUE(half.IsValid());
    EXPECT_EQ(3, half.GetWindow());
    for (unsigned j = 0; j < 4; ++j) {
        const int first = half.GetFirst(j);
        const double* w = half.GetWeights(j);
        double sum = 0;
        for (int m = first; m <= half.GetLast(j); ++m) {
            sum += w[m - first];
            if (w[m - first] != 0) {
                EXPECT_TRUE(m == int(2 * j) || m == int(2 * j + 1)) << j << " " << m;
            }
        }
        EXPECT_DOUBLE_EQ(1, sum);
    }
    EXPECT_EQ(0, half.GetFirst(0));
    EXPECT_EQ(2, half.GetLast(0));
    EXPECT_EQ(0, half.GetWeights(0)[2]);

    // A window never wider than the source.
    Filter wide(Filter::kGaussian);
    wide.SetWidth(1e9);
    const CResampleWeights capped(wide, 3, 10);
    ASSERT_TRUE(capped.IsValid());
    EXPECT_EQ(10, capped.GetWindow());
}

// A block whose pixel (x, y), top-down, is colour(x, y) as 0xAARRGGBB.
template <typename Color> CDIBPtr MakeBlock(int width, int height, int bits, Color colour)
{
    CDIBPtr block = bits == 32 ? AllocDIB(width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0)
                               : AllocDIB(width, height, 24, 0, 0, 0, 0, 0);
    const int64_t stride = GetRowStride(width, bits);
    for (int y = 0; y < height; ++y) {
        BYTE* row = GetRowPointer(block.get(), height - 1 - y, stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colour(x, y);
            std::memcpy(row + x * (bits / 8), &c, size_t(bits / 8));
        }
    }
    return block;
}

uint32_t PixelAt(const BITMAPINFOHEADER* block, int x, int y)
{
    const int bits = block->biBitCount;
    const int64_t stride = GetRowStride(block->biWidth, bits);
    uint32_t c = 0;
    std::memcpy(&c, GetRowPointer(block, block->biHeight - 1 - y, stride) + x * (bits / 8), size_t(bits / 8));
    return c;
}

// The weights of one axis straight from the kernel, for the reference.
std::vector<std::vector<double>> ReferenceWeights(const Filter& filter, int destination, int source)
{
    const double scale = double(destination) / source;
    const double factor = scale < 1 ? scale : 1;
    const double support = filter.GetWidth() / factor;
    std::vector<std::vector<double>> table(size_t(destination), std::vector<double>(size_t(source), 0.0));
    for (int j = 0; j < destination; ++j) {
        const double centre = (j + 0.5) / scale - 0.5;
        double sum = 0;
        for (int m = 0; m < source; ++m) {
            if (m < std::floor(centre - support) || m > std::ceil(centre + support))
                continue;
            table[j][m] = filter.Evaluate((centre - m) * factor) * factor;
            sum += table[j][m];
        }
        for (int m = 0; m < source && sum > 0; ++m)
            table[j][m] /= sum;
    }
    return table;
}

TEST(SkinFilterTest, ResizesMatchADirectPerPixelReference)
{
    const struct
    {
        int kind;
        int width;
        int height;
    } cases[] = {
        {Filter::kBox, 3, 9},      {Filter::kBilinear, 11, 4},  {Filter::kHermite, 5, 5},
        {Filter::kBSpline, 13, 3}, {Filter::kGaussian, 4, 12},  {Filter::kQuadratic, 8, 6},
        {Filter::kLanczos, 9, 5},  {Filter::kCatmullRom, 3, 3},
    };
    // A smooth picture, so rounding between the passes stays within one step.
    auto colour = [](int x, int y) {
        return uint32_t((x * 20 + 10) << 16 | (y * 25 + 5) << 8 | (x * 9 + y * 11));
    };
    const int sw = 7;
    const int sh = 7;
    CDIBPtr source = MakeBlock(sw, sh, 24, colour);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " to " << c.width << "x" << c.height);
        const Filter filter(c.kind);
        CDIBPtr out = ResampleDIB(source.get(), c.width, c.height, filter, false);
        ASSERT_TRUE(out);
        ASSERT_EQ(c.width, out->biWidth);
        ASSERT_EQ(c.height, out->biHeight);
        const auto wx = ReferenceWeights(filter, c.width, sw);
        const auto wy = ReferenceWeights(filter, c.height, sh);
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                for (int channel = 0; channel < 3; ++channel) {
                    double sum = 0;
                    for (int j = 0; j < sh; ++j) {
                        for (int i = 0; i < sw; ++i)
                            sum += wx[x][i] * wy[y][j] * ((colour(i, j) >> (8 * channel)) & 0xFF);
                    }
                    const int got = int((PixelAt(out.get(), x, y) >> (8 * channel)) & 0xFF);
                    EXPECT_NEAR(std::min(255.0, std::max(0.0, sum)), got, 1.01)
                        << x << "," << y << " " << channel;
                }
            }
        }
    }
}

TEST(SkinFilterTest, AnUnchangedAxisIsCopiedAndEnlargingBoxRepeatsPixels)
{
    CDIBPtr source = MakeBlock(2, 1, 32, [](int x, int) { return x == 0 ? 0xFF102030u : 0xFF405060u; });
    CDIBPtr out = ResampleDIB(source.get(), 4, 1, Filter(Filter::kBox), true);
    ASSERT_TRUE(out);
    const uint32_t expected[4] = {0xFF102030u, 0xFF102030u, 0xFF405060u, 0xFF405060u};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(expected[x], PixelAt(out.get(), x, 0)) << x;
}

TEST(SkinFilterTest, AlphaWeightingKeepsColoursStraight)
{
    const struct
    {
        const char* name;
        uint32_t left;
        uint32_t right;
        int width;
        uint32_t expected;
    } cases[] = {
        // An opaque red beside a transparent black: the red stays red.
        {"edge", 0xFFC80000u, 0x00000000u, 1, 0x80C80000u},
        // A half-transparent grey stretched keeps its colour.
        {"flat", 0x80646464u, 0x80646464u, 3, 0x80646464u},
        // Two transparent pixels average their colours plainly.
        {"clear", 0x00100000u, 0x00300000u, 1, 0x00200000u},
    };
    for (const auto& c : cases) {
        CDIBPtr source = MakeBlock(2, 1, 32, [&](int x, int) { return x == 0 ? c.left : c.right; });
        CDIBPtr out = ResampleDIB(source.get(), c.width, 1, Filter(Filter::kBox), true);
        ASSERT_TRUE(out) << c.name;
        EXPECT_EQ(c.expected, PixelAt(out.get(), 0, 0)) << c.name;
    }
}

TEST(SkinFilterTest, SixteenBitPixelsAreResampledPerChannel)
{
    const struct
    {
        uint32_t red;
        uint32_t green;
        uint32_t blue;
        uint16_t left;
        uint16_t right;
        uint16_t expected;
    } cases[] = {
        // 5-6-5: red and blue average to 16 each; no bits cross channels.
        {0xF800, 0x7E0, 0x1F, 0xF800, 0x001F, (16 << 11) | 16},
        {0xF800, 0x7E0, 0x1F, 0x07E0, 0x0000, 32 << 5},
        // 5-5-5.
        {0x7C00, 0x3E0, 0x1F, 0x7C00, 0x03E0, (16 << 10) | (16 << 5)},
    };
    for (const auto& c : cases) {
        CDIBPtr source = AllocDIB(2, 1, 16, c.red, c.green, c.blue, 0, 0);
        auto* pixels = reinterpret_cast<uint16_t*>(GetBits(source.get()));
        pixels[0] = c.left;
        pixels[1] = c.right;
        CDIBPtr out = ResampleDIB(source.get(), 1, 1, Filter(Filter::kBox), true);
        ASSERT_TRUE(out);
        EXPECT_EQ(c.expected, *reinterpret_cast<const uint16_t*>(GetBits(out.get()))) << std::hex << c.left;
    }
}

class CCountingImage : public CSkinImage
{
public:
    using CSkinImage::TakeBlock;
    void OnChanged() override { ++changes; }
    int changes = 0;
};

TEST(SkinFilterTest, AWeightTableThatCannotBeMadeFailsTheResize)
{
    CDIBPtr source = MakeBlock(4, 4, 32, [](int x, int y) { return 0xFF000000u | uint32_t(x * 40 + y); });
    // Either pass first: rows (4x4 to 2x8) or columns (4x4 to 8x2).
    for (const SIZE size : {SIZE{2, 8}, SIZE{8, 2}, SIZE{2, 4}}) {
        CResampleWeights::FailNextAllocations(1);
        EXPECT_FALSE(ResampleDIB(source.get(), size.cx, size.cy, Filter(Filter::kBox), true)) << size.cx;
    }
    CResampleWeights::FailNextAllocations(0);
    EXPECT_TRUE(ResampleDIB(source.get(), 2, 3, Filter(Filter::kBox), true));

    CCountingImage image;
    image.TakeBlock(MakeBlock(4, 4, 32, [](int, int) { return 0xFF112233u; }));
    image.changes = 0;
    CResampleWeights::FailNextAllocations(1);
    EXPECT_FALSE(image.ResizeBox(2, 2));
    EXPECT_EQ(4, image.GetSize().cx);
    EXPECT_EQ(0, image.changes);
    CResampleWeights::FailNextAllocations(0);
}

TEST(SkinFilterTest, ResizeRefusesWhatItCannotDoAndSkipsTheCurrentSize)
{
    CCountingImage image;
    EXPECT_FALSE(image.ResizeBox(2, 2));
    image.TakeBlock(AllocDIB(2, 2, 8, 0, 0, 0, 0, 0));
    EXPECT_FALSE(image.ResizeBox(4, 4));

    image.TakeBlock(MakeBlock(4, 2, 32, [](int, int) { return 0x80402010u; }));
    image.Premultiply(true);
    image.SetPremultipliedFlag(true);
    image.changes = 0;
    EXPECT_TRUE(image.ResizeBox(4, 2));
    EXPECT_EQ(0, image.changes);
    EXPECT_FALSE(image.ResizeBox(0, 2));
    EXPECT_TRUE(image.ResizeBox(2, 4));
    EXPECT_GT(image.changes, 0);
    EXPECT_FALSE(image.IsPremultiplied());
    EXPECT_EQ(2, image.GetSize().cx);
    EXPECT_EQ(4, image.GetSize().cy);
    // Straight colours back, within the premultiply round trip.
    BYTE bgra[4];
    ASSERT_TRUE(image.GetPixel(1, 1, bgra));
    EXPECT_NEAR(0x10, bgra[0], 1);
    EXPECT_NEAR(0x20, bgra[1], 1);
    EXPECT_NEAR(0x40, bgra[2], 1);
    EXPECT_EQ(0x80, bgra[3]);
}

} // namespace
