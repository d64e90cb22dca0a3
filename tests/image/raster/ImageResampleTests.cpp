#include "base/core/Platform.h"

#include "support/PreviousBicubic.h"
#include "image/raster/Image.h"
#include "image/raster/ResampleKernels.h"
#include "image/data/SharedBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

const uint32_t kDepths[] = {1, 4, 8, 24, 32};

uint32_t Bgr(uint32_t blue, uint32_t green, uint32_t red, uint32_t alpha = 255)
{
    return blue | (green << 8) | (red << 16) | (alpha << 24);
}

uint32_t Grey(uint32_t value, uint32_t alpha = 255)
{
    return Bgr(value, value, value, alpha);
}

// An image whose pixel (x, row) gets color(x, row); palette images get a grey
// palette and the index color(x, row) & 255.
void Make(CImage& image, int width, int height, uint32_t bits, const std::function<uint32_t(int, int)>& color)
{
    ASSERT_TRUE(image.Create(width, height, bits));
    if (bits <= 8)
        image.SetGrayPalette();
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            if (bits <= 8)
                image.SetPixelIndex(x, row, static_cast<uint8_t>(color(x, row)));
            else
                image.SetPixelColor(x, row, color(x, row), true);
        }
    }
}

// Grey 24-bit image from rows given top-down as a picture would be written.
void MakeGrey(CImage& image, const std::vector<std::vector<int>>& pictureRows)
{
    const int height = static_cast<int>(pictureRows.size());
    const int width = static_cast<int>(pictureRows[0].size());
    Make(image, width, height, 24,
         [&](int x, int row) { return Grey(static_cast<uint32_t>(pictureRows[height - 1 - row][x])); });
}

// The blue channel of every pixel, top-down like MakeGrey's input.
std::vector<std::vector<int>> Blues(const CImage& image)
{
    std::vector<std::vector<int>> rows;
    for (int row = image.GetHeight() - 1; row >= 0; --row) {
        std::vector<int> line;
        for (int x = 0; x < image.GetWidth(); ++x)
            line.push_back(static_cast<int>(image.GetPixelColor(x, row, true) & 0xFF));
        rows.push_back(line);
    }
    return rows;
}

uint32_t Pixel(const CImage& image, int x, int row)
{
    return image.GetPixelColor(x, row, true);
}

std::vector<BYTE> ExtraBlock(uint16_t length)
{
    std::vector<BYTE> block(length);
    block[0] = static_cast<BYTE>(length >> 8);
    block[1] = static_cast<BYTE>(length);
    for (size_t i = 2; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 5);
    return block;
}

bool SameDib(const CImage& a, const CImage& b)
{
    return a.IsValid() && b.IsValid() && a.GetDibSize() == b.GetDibSize() &&
           std::memcmp(a.GetDib(), b.GetDib(), a.GetDibSize()) == 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Resample: the resampler each mode chooses, checked by hand-computed pixels

TEST(ImageResample, TwoByTwoToFourByFourIsBilinearWithoutInterpolatingPastTheEdges)
{
    // Storage (0,0)=0, (1,0)=100, (0,1)=200, (1,1)=40. Result pixel (j, i)
    // samples (j/2, i/2); columns 2 and 3 and rows 2 and 3 have no right or
    // upper neighbour inside and interpolate the other way only.
    CImage image;
    MakeGrey(image, {{200, 40}, {0, 100}});
    ASSERT_TRUE(image.Resample(4, 4, 0));
    EXPECT_EQ(24, image.GetBitCount());
    const std::vector<std::vector<int>> expected = {
        {200, 120, 40, 40},
        {200, 120, 40, 40},
        {100, 85, 70, 70},
        {0, 50, 100, 100},
    };
    EXPECT_EQ(expected, Blues(image));
}

TEST(ImageResample, FourByFourToOneByOneIsTheBlockAverageRoundedDown)
{
    // 17 * (0 + ... + 15) / 16 = 127.5.
    CImage grey;
    Make(grey, 4, 4, 24, [](int x, int row) { return Grey(17u * (row * 4 + x)); });
    ASSERT_TRUE(grey.Resample(1, 1, 0));
    EXPECT_EQ(Grey(127), Pixel(grey, 0, 0));

    // 32 bits average alpha like the colours: (4 * 255 + 12 * 0) / 16.
    CImage alpha;
    Make(alpha, 4, 4, 32,
         [](int x, int row) { return row == 0 ? Bgr(16, 32, 64, 255) : Bgr(16, 32, 64, 0); });
    ASSERT_TRUE(alpha.Resample(1, 1, 0));
    EXPECT_EQ(Bgr(16, 32, 64, 63), Pixel(alpha, 0, 0));
}

TEST(ImageResample, HalfSizeIsAreaAveragedAndAFifthIsBoxAveraged)
{
    CImage half;
    MakeGrey(half, {{255, 255}, {0, 0}});
    ASSERT_TRUE(half.Resample(1, 1, 0));
    EXPECT_EQ(Grey(127), Pixel(half, 0, 0));

    // 3 -> 2: column 1 is split half and half. A bright left column gives
    // 255 * 1024 / 1536 = 170 on the left and nothing on the right.
    CImage thirds;
    Make(thirds, 3, 3, 24, [](int x, int) { return x == 0 ? Grey(255) : Grey(0); });
    ASSERT_TRUE(thirds.Resample(2, 2, 0));
    EXPECT_EQ((std::vector<std::vector<int>>{{170, 0}, {170, 0}}), Blues(thirds));

    // Only the centre lit: a quarter of it in each result pixel, 255 / 9.
    CImage centre;
    Make(centre, 3, 3, 24, [](int x, int row) { return x == 1 && row == 1 ? Grey(255) : Grey(0); });
    ASSERT_TRUE(centre.Resample(2, 2, 0));
    EXPECT_EQ((std::vector<std::vector<int>>{{28, 28}, {28, 28}}), Blues(centre));

    // 10 -> 2: blocks of 5 x 5 whole pixels, plain averages.
    CImage fifth;
    Make(fifth, 10, 10, 24, [](int x, int) { return x == 4 ? Grey(250) : Grey(0); });
    ASSERT_TRUE(fifth.Resample(2, 2, 0));
    EXPECT_EQ((std::vector<std::vector<int>>{{50, 0}, {50, 0}}), Blues(fifth));
}

TEST(ImageResample, ModeFourBoxAveragesFromAThirdWhereAutomaticWouldSplitColumns)
{
    // 7 -> 2: the box takes columns 0-3 and 4-6 whole; area averaging splits
    // column 3 half and half (255 * 512 / 3584 = 36 on each side).
    CImage box;
    Make(box, 7, 7, 24, [](int x, int) { return x == 3 ? Grey(255) : Grey(0); });
    CImage area(box, true, false);
    ASSERT_TRUE(box.Resample(2, 2, 4));
    ASSERT_TRUE(area.Resample(2, 2, 0));
    EXPECT_EQ((std::vector<std::vector<int>>{{63, 0}, {63, 0}}), Blues(box));
    EXPECT_EQ((std::vector<std::vector<int>>{{36, 36}, {36, 36}}), Blues(area));
}

TEST(ImageResample, NearestNeighbourMapsExactly)
{
    // 4 x 2 -> 3 x 5: columns floor(j * 4 / 3) = 0, 1, 2; rows
    // floor(i * 2 / 5) = 0, 0, 0, 1, 1.
    for (uint32_t bits : {8u, 24u, 32u}) {
        SCOPED_TRACE(bits);
        CImage image;
        Make(image, 4, 2, bits, [bits](int x, int row) {
            const uint32_t v = static_cast<uint32_t>(10 + x * 20 + row * 100);
            return bits == 32 ? Bgr(v, v + 1, v + 2, 200) : bits == 24 ? Bgr(v, v + 1, v + 2) : v;
        });
        CImage source(image, true, false);
        ASSERT_TRUE(image.Resample(3, 5, 1));
        ASSERT_EQ(3, image.GetWidth());
        ASSERT_EQ(5, image.GetHeight());
        const int columns[] = {0, 1, 2};
        const int rows[] = {0, 0, 0, 1, 1};
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(Pixel(source, columns[j], rows[i]), Pixel(image, j, i)) << j << "," << i;
        }
    }
}

TEST(ImageResample, BicubicBSplineWeightsAcrossAnImpulse)
{
    // 4 x 1 -> 8 x 1: x = j / 2 - 0.5; at fraction 0.5 the weights are
    // 1/48, 23/48, 23/48, 1/48, at fraction 0 they are 1/6, 2/3, 1/6, 0, with
    // columns clamped to the image.
    CImage image;
    MakeGrey(image, {{0, 0, 255, 0}});
    ASSERT_TRUE(image.Resample(8, 1, 2));
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 0, 5, 42, 122, 170, 122, 42}}), Blues(image));
}

TEST(ImageResample, ModeFiveIsBicubicEnlargingOpaqueImagesAndAutomaticOtherwise)
{
    CImage opaque;
    MakeGrey(opaque, {{0, 0, 255, 0}});
    ASSERT_TRUE(opaque.Resample(8, 1, 5));
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 0, 5, 42, 122, 170, 122, 42}}), Blues(opaque));

    // 32 bits: bilinear, x = j / 2, the last column copied.
    CImage alpha;
    Make(alpha, 4, 1, 32, [](int x, int) { return x == 2 ? Grey(255) : Grey(0); });
    ASSERT_TRUE(alpha.Resample(8, 1, 5));
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 0, 0, 127, 255, 127, 0, 0}}), Blues(alpha));

    // Shrinking a 24-bit image is automatic (area); shrinking a palette image
    // is bicubic (x = j * 2 - 0.5: result column 1 weighs columns 0..3 by
    // 1/48, 23/48, 23/48, 1/48, so the lit column 2 gives 255 * 23 / 48).
    CImage shrink;
    MakeGrey(shrink, {{0, 0, 255, 0}, {0, 0, 255, 0}});
    ASSERT_TRUE(shrink.Resample(2, 1, 5));
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 127}}), Blues(shrink));
    CImage palette;
    Make(palette, 4, 2, 8, [](int x, int) { return x == 2 ? 255u : 0u; });
    ASSERT_TRUE(palette.Resample(2, 1, 5));
    EXPECT_EQ(24, palette.GetBitCount());
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 122}}), Blues(palette));
}

TEST(ImageResample, PaletteResultDepthFollowsTransparencyAndTheKeepFlag)
{
    struct Case
    {
        int transparent;
        uint32_t flags;
        int mode;
        int width, height;
        int expectedBits;
    };
    const Case cases[] = {
        {-1, 0, 0, 8, 8, 24}, {5, 0, 0, 8, 8, 32},  {5, CImage::kResampleKeepBitCount, 0, 8, 8, 8},
        {-1, 0, 1, 3, 3, 24}, {5, 0, 1, 3, 3, 32},  {-1, CImage::kResampleKeepBitCount, 1, 3, 3, 8},
        {5, 0, 2, 5, 7, 32},  {-1, 0, 4, 2, 2, 24}, {5, CImage::kResampleKeepBitCount, 4, 2, 2, 8},
        {-1, 0, 0, 1, 1, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " transparent " << c.transparent);
        CImage image;
        Make(image, 6, 6, 8, [](int x, int row) { return static_cast<uint32_t>(x * 40 + row); });
        image.SetTransparentIndex(c.transparent);
        ASSERT_TRUE(image.Resample(c.width, c.height, c.mode, c.flags));
        EXPECT_EQ(c.expectedBits, image.GetBitCount());
        EXPECT_EQ(c.expectedBits == 8 ? c.transparent : -1, image.GetTransparentIndex());
    }
}

TEST(ImageResample, TransparencyIsCarriedAndDoesNotBleed)
{
    // An 8-bit image whose left half is the transparent index: the 32-bit
    // result is clear there and opaque elsewhere.
    CImage palette;
    Make(palette, 4, 2, 8, [](int x, int) { return x < 2 ? 7u : 200u; });
    palette.SetTransparentIndex(7);
    ASSERT_TRUE(palette.Resample(8, 4, 1));
    ASSERT_EQ(32, palette.GetBitCount());
    for (int j = 0; j < 8; ++j) {
        if (j < 4)
            EXPECT_EQ(0u, Pixel(palette, j, 2) >> 24) << j;
        else
            EXPECT_EQ(Grey(200), Pixel(palette, j, 2)) << j;
    }

    // With the keep flag the transparent pixels stay the transparent index.
    CImage kept;
    Make(kept, 4, 2, 8, [](int x, int) { return x < 2 ? 7u : 200u; });
    kept.SetTransparentIndex(7);
    ASSERT_TRUE(kept.Resample(8, 4, 1, CImage::kResampleKeepBitCount));
    ASSERT_EQ(8, kept.GetBitCount());
    EXPECT_EQ(7, kept.GetPixelIndex(0, 0));
    EXPECT_EQ(200, kept.GetPixelIndex(7, 0));

    // 32 bits, enlarged: between an opaque red and a clear green pixel the
    // colour stays red and only the alpha falls (128 * 255 >> 8 = 127).
    CImage edge;
    Make(edge, 2, 1, 32, [](int x, int) { return x == 0 ? Bgr(0, 0, 255, 255) : Bgr(0, 255, 0, 0); });
    ASSERT_TRUE(edge.Resample(4, 1, 0));
    EXPECT_EQ(Bgr(0, 0, 255, 255), Pixel(edge, 0, 0));
    EXPECT_EQ(Bgr(0, 0, 255, 127), Pixel(edge, 1, 0));
    // The last columns copy the clear pixel: transparent black.
    EXPECT_EQ(0u, Pixel(edge, 2, 0));
    EXPECT_EQ(0u, Pixel(edge, 3, 0));

    // All four neighbours clear: transparent black.
    CImage clear;
    Make(clear, 2, 2, 32, [](int, int) { return Bgr(90, 90, 90, 0); });
    clear.SetPixelColor(1, 1, Bgr(90, 90, 90, 255), true);
    ASSERT_TRUE(clear.Resample(4, 4, 0));
    EXPECT_EQ(0u, Pixel(clear, 0, 0));
}

// A flat colour stays exactly that colour at every mode, depth and scale,
// including semi-transparent colours and scales that are not whole numbers.
TEST(ImageResample, FlatImagesKeepTheirColourExactlyAtEveryModeAndDepth)
{
    struct Size
    {
        int width;
        int height;
    };
    const Size sizes[] = {{3, 2}, {1, 1}, {16, 11}, {2, 9}, {5, 5}, {13, 1}, {24, 17}};
    for (uint32_t bits : kDepths) {
        CImage source;
        ASSERT_TRUE(source.Create(7, 5, bits));
        uint32_t expected = 0;
        if (bits <= 8) {
            const uint32_t index = bits == 1 ? 1 : 3;
            source.SetPaletteColor(index, Bgr(31, 97, 203, 255));
            source.Clear(static_cast<uint8_t>(bits == 1 ? 255 : bits == 4 ? 0x33 : 3));
            expected = Bgr(31, 97, 203);
        } else {
            expected = bits == 32 ? Bgr(31, 97, 203, 131) : Bgr(31, 97, 203);
            source.FillRect(0, 0, 7, 5, expected);
        }
        for (int mode = 0; mode <= 6; ++mode) {
            for (const Size& size : sizes) {
                SCOPED_TRACE(testing::Message()
                             << bits << " bits, mode " << mode << ", " << size.width << "x" << size.height);
                CImage result;
                ASSERT_TRUE(source.Resample(size.width, size.height, mode, 0, &result));
                for (int row = 0; row < size.height; ++row) {
                    for (int x = 0; x < size.width; ++x) {
                        const uint32_t mask = result.GetBitCount() == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
                        ASSERT_EQ(expected & mask, Pixel(result, x, row) & mask) << x << "," << row;
                    }
                }
            }
        }
    }
}

TEST(ImageResample, ExtremeRatiosKeepFlatColoursAndSizes)
{
    // Very wide and very tall reductions take area averaging in one
    // direction and box averaging in both.
    struct Case
    {
        int sourceWidth, sourceHeight, width, height;
    };
    const Case cases[] = {{3000, 3, 7, 2}, {3000, 10, 29, 9}, {3, 2500, 2, 7}, {1000, 1, 3, 1}};
    for (const Case& c : cases) {
        for (uint32_t bits : {24u, 32u}) {
            CImage image;
            ASSERT_TRUE(image.Create(c.sourceWidth, c.sourceHeight, bits));
            image.FillRect(0, 0, c.sourceWidth, c.sourceHeight, Bgr(1, 128, 254, 77));
            ASSERT_TRUE(image.Resample(c.width, c.height, 0));
            ASSERT_EQ(c.width, image.GetWidth());
            for (int row = 0; row < c.height; ++row) {
                for (int x = 0; x < c.width; ++x) {
                    const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
                    ASSERT_EQ(Bgr(1, 128, 254, 77) & mask, Pixel(image, x, row) & mask);
                }
            }
        }
    }
}

TEST(ImageResample, ResultKeepsInfoAndDestinationLeavesTheSourceAlone)
{
    CImage image;
    Make(image, 6, 4, 8, [](int x, int row) { return static_cast<uint32_t>(x + row * 6); });
    image.SetTransparentIndex(3);
    image.SetXDpi(300);
    image.SetYDpi(150);
    image.SetReservedByte(7);
    image.SetOpacity(99);
    image.SetFrameCount(4);
    image.SetFrameIndex(2);
    const std::vector<BYTE> extra = ExtraBlock(12);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    CImage before(image, true, true);

    CImage destination;
    ASSERT_TRUE(image.Resample(3, 2, 0, CImage::kResampleKeepBitCount, &destination));
    EXPECT_TRUE(SameDib(before, image));
    for (const CImage* result : {&destination}) {
        EXPECT_EQ(3, result->GetWidth());
        EXPECT_EQ(8, result->GetBitCount());
        EXPECT_EQ(3, result->GetTransparentIndex());
        EXPECT_EQ(300, result->GetXDpi());
        EXPECT_EQ(150, result->GetYDpi());
        EXPECT_EQ(7, result->GetReservedByte());
        EXPECT_EQ(99, result->GetOpacity());
        EXPECT_EQ(4, result->GetFrameCount());
        EXPECT_EQ(2, result->GetFrameIndex());
        EXPECT_EQ(11811, result->GetDib()->bmiHeader.biXPelsPerMeter);
        ASSERT_EQ(12u, result->GetExtraBlockSize());
        EXPECT_EQ(0, std::memcmp(extra.data(), result->GetExtraBlock(), 12));
        EXPECT_EQ(0, std::memcmp(before.GetPalette(), result->GetPalette(), before.GetPaletteSize()));
    }

    // Without a destination the image takes the result and keeps its block.
    ASSERT_TRUE(image.Resample(3, 2, 0));
    EXPECT_EQ(32, image.GetBitCount());
    EXPECT_EQ(-1, image.GetTransparentIndex());
    EXPECT_EQ(300, image.GetXDpi());
    ASSERT_EQ(12u, image.GetExtraBlockSize());

    // The own size copies into the destination, or does nothing.
    CImage copy;
    ASSERT_TRUE(before.Resample(6, 4, 2, 0, &copy));
    EXPECT_TRUE(SameDib(before, copy));
    EXPECT_EQ(12u, copy.GetExtraBlockSize());
    CImage same(before, true, true);
    ASSERT_TRUE(same.Resample(6, 4, 2));
    EXPECT_TRUE(SameDib(before, same));
}

namespace {

// Noise over gradients with runs of 0 and 255, so that the clamping ends of
// the byte conversion are reached too.
void MakeNoisy(CImage& image, int width, int height, uint32_t bits, uint32_t seed)
{
    ASSERT_TRUE(image.Create(width, height, bits));
    const int bytes = static_cast<int>(bits / 8);
    uint32_t state = seed;
    for (int row = 0; row < height; ++row) {
        BYTE* pixel = image.GetRow(row);
        for (int x = 0; x < width * bytes; ++x) {
            state = state * 1664525u + 1013904223u;
            const uint32_t noise = state >> 24;
            pixel[x] = static_cast<BYTE>((x / 7) % 5 == 0 ? ((row / 3) % 2 ? 255 : 0) : noise);
        }
    }
}

} // namespace

TEST(ImageResample, SeparableBicubicGivesTheBytesOfTheFullKernel)
{
    struct Size
    {
        int sourceWidth, sourceHeight, width, height;
    };
    // Halves, odd reductions, enlargements, one-pixel sides and mixed
    // directions; the odd widths leave three-channel rows whose length is not
    // a multiple of four values.
    const Size kSizes[] = {{64, 48, 32, 24}, {101, 77, 50, 38}, {37, 29, 13, 11}, {9, 7, 31, 23},
                           {5, 5, 6, 17},    {1, 9, 3, 4},      {17, 1, 5, 2},    {40, 30, 41, 7},
                           {3, 60, 19, 20},  {250, 3, 127, 9}};
    for (uint32_t bits : {24u, 32u}) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message()
                         << bits << " bits " << size.sourceWidth << "x" << size.sourceHeight << " to "
                         << size.width << "x" << size.height);
            CImage source;
            MakeNoisy(source, size.sourceWidth, size.sourceHeight, bits, static_cast<uint32_t>(size.width));
            CImage expected;
            ASSERT_TRUE(test::PreviousBicubic(source, expected, size.width, size.height));
            CImage result;
            ASSERT_TRUE(source.Resample(size.width, size.height, 2, 0, &result));
            ASSERT_EQ(expected.GetImageSize(), result.GetImageSize());
            for (int row = 0; row < size.height; ++row) {
                ASSERT_EQ(0, std::memcmp(expected.GetRow(row), result.GetRow(row),
                                         static_cast<size_t>(size.width) * bits / 8))
                    << "row " << row;
            }
        }
    }
}

TEST(ImageResample, DestinationOfTheResultSizeIsWrittenInPlaceLikeAFreshResult)
{
    // Every resampler family, into a destination that already has the
    // result's geometry: same DIB as a fresh result, same pixel block, and
    // a scratch holder that keeps its memory from one call to the next.
    struct Case
    {
        uint32_t bits;
        int mode;
        int width, height;
    };
    const Case kCases[] = {{24, 2, 20, 15}, {32, 2, 20, 15}, {24, 0, 20, 15}, {32, 0, 25, 17},
                           {24, 4, 10, 7},  {24, 0, 80, 61}, {32, 1, 33, 9},  {8, 2, 20, 15}};
    CSharedBufferHolder scratch;
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits mode " << c.mode);
        CImage source;
        if (c.bits <= 8) {
            Make(source, 40, 30, 8, [](int x, int row) { return static_cast<uint32_t>(x * 3 + row); });
            source.SetTransparentIndex(4);
        } else {
            MakeNoisy(source, 40, 30, c.bits, 5);
        }
        source.SetXDpi(200);
        const std::vector<BYTE> extra = ExtraBlock(6);
        ASSERT_TRUE(source.SetExtraBlock(extra.data()));

        CImage fresh;
        ASSERT_TRUE(source.Resample(c.width, c.height, c.mode, 0, &fresh));
        CImage reused;
        ASSERT_TRUE(source.Resample(c.width, c.height, c.mode, 0, &reused, &scratch));
        const BYTE* block = reused.GetBits();
        // Dirty it, as the previous frame would have.
        std::memset(reused.GetBits(), 0x5A, reused.GetImageSize());
        reused.SetXDpi(72);
        ASSERT_TRUE(source.Resample(c.width, c.height, c.mode, 0, &reused, &scratch));
        EXPECT_EQ(block, reused.GetBits());
        EXPECT_TRUE(SameDib(fresh, reused));
        EXPECT_EQ(fresh.GetTransparentIndex(), reused.GetTransparentIndex());
        EXPECT_EQ(200, reused.GetXDpi());
        ASSERT_EQ(6u, reused.GetExtraBlockSize());
        EXPECT_EQ(0, std::memcmp(extra.data(), reused.GetExtraBlock(), 6));

        // Resize reaches the same path.
        std::memset(reused.GetBits(), 0, reused.GetImageSize());
        ASSERT_TRUE(source.Resize(c.width, c.height, c.mode, false, true, &reused, &scratch));
        EXPECT_EQ(block, reused.GetBits());
        EXPECT_TRUE(SameDib(fresh, reused));
    }
    EXPECT_NE(nullptr, scratch.GetData());

    // Another size or depth is replaced by a new result.
    CImage source;
    MakeNoisy(source, 40, 30, 24, 9);
    CImage other(20, 15, 32);
    ASSERT_TRUE(source.Resample(20, 15, 2, 0, &other, &scratch));
    EXPECT_EQ(24, other.GetBitCount());
    CImage expected;
    ASSERT_TRUE(source.Resample(20, 15, 2, 0, &expected));
    EXPECT_TRUE(SameDib(expected, other));
}

TEST(ImageResample, CancelledResamplesAnswerFalseAndKeepTheImage)
{
    for (uint32_t bits : kDepths) {
        for (int mode : {0, 1, 2, 4}) {
            for (int size : {2, 5, 40}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, mode " << mode << ", size " << size);
                CImage image;
                Make(image, 12, 12, bits, [](int x, int row) { return static_cast<uint32_t>(x * 9 + row); });
                CImage before(image, true, false);
                image.SetCancelled(true);
                EXPECT_FALSE(image.Resample(size, size, mode));
                EXPECT_FALSE(image.ResampleInterpolated(size, size, 15, 5));
                EXPECT_TRUE(SameDib(before, image));
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Resize

TEST(ImageResample, ResizeFitsTheBoxWhenKeepingTheAspect)
{
    struct Case
    {
        int sourceWidth, sourceHeight;
        int width, height;
        bool keepAspect;
        int expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {400, 200, 0, 100, true, 200, 100},
        {400, 200, 300, 300, true, 300, 150},
        {400, 200, 300, 300, false, 300, 300},
        {400, 200, 100, 0, true, 100, 50},
        {200, 400, 300, 300, true, 150, 300},
        {400, 200, 100, 100, true, 100, 50},
        // Very thin images keep at least one pixel on the short side.
        {10000, 1, 100, 100, true, 100, 1},
        {1, 10000, 100, 100, true, 1, 100},
        {3000, 2, 10, 0, true, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.sourceWidth << "x" << c.sourceHeight << " -> " << c.width << "x" << c.height);
        CImage image;
        ASSERT_TRUE(image.CreateZeroed(c.sourceWidth, c.sourceHeight, 24));
        ASSERT_TRUE(image.Resize(c.width, c.height, 0, c.keepAspect, false));
        EXPECT_EQ(c.expectedWidth, image.GetWidth());
        EXPECT_EQ(c.expectedHeight, image.GetHeight());
    }
}

TEST(ImageResample, ResizeDoesNotEnlargeUnlessAllowed)
{
    CImage image;
    Make(image, 40, 20, 24, [](int x, int row) { return Grey(static_cast<uint32_t>(x + row)); });
    const std::vector<BYTE> extra = ExtraBlock(6);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    CImage before(image, true, true);

    ASSERT_TRUE(image.Resize(100, 100, 0, true, false));
    EXPECT_TRUE(SameDib(before, image));

    CImage destination;
    ASSERT_TRUE(image.Resize(100, 100, 0, true, false, &destination));
    EXPECT_TRUE(SameDib(before, destination));
    EXPECT_EQ(6u, destination.GetExtraBlockSize());

    ASSERT_TRUE(image.Resize(100, 100, 0, true, true));
    EXPECT_EQ(100, image.GetWidth());
    EXPECT_EQ(50, image.GetHeight());
}

TEST(ImageResample, BadSizesFailAndLeaveTheImageAsItWas)
{
    CImage empty;
    EXPECT_FALSE(empty.Resize(10, 10, 0, false, true));
    EXPECT_FALSE(empty.Resample(10, 10, 0));
    EXPECT_FALSE(empty.ResampleInterpolated(10, 10, 2, 0));
    EXPECT_EQ(0u, empty.GetPixelColorInterpolated(0, 0, 15, 5));
    EXPECT_EQ(0u, empty.GetAreaColorInterpolated(0, 0, 4, 4, 2, 5));
    EXPECT_EQ(0u, empty.GetPixelColorWithOverflow(0, 0, 5));
    EXPECT_FALSE(empty.IsValid());

    for (uint32_t bits : kDepths) {
        SCOPED_TRACE(bits);
        CImage image;
        Make(image, 5, 3, bits, [](int x, int row) { return static_cast<uint32_t>(x * 3 + row); });
        CImage before(image, true, false);
        EXPECT_FALSE(image.Resize(0, 0, 0, true, true));
        EXPECT_FALSE(image.Resize(0, 7, 0, false, true));
        EXPECT_FALSE(image.Resize(-1, 7, 0, true, true));
        EXPECT_FALSE(image.Resample(0, 0, 0));
        EXPECT_FALSE(image.Resample(-4, 2, 0));
        EXPECT_FALSE(image.ResampleInterpolated(0, 3, 2, 0));
        // More than memory allows: 100000 x 100000 x 32 bits, and a fitted
        // side far past what an int holds.
        EXPECT_FALSE(image.Resize(100000, 100000, 0, false, true));
        EXPECT_FALSE(image.Resample(100000, 100000, 1));
        EXPECT_FALSE(image.ResampleInterpolated(200000, 200000, 2, 0));
        EXPECT_FALSE(image.Resize(0, INT_MAX, 0, true, true));
        EXPECT_TRUE(SameDib(before, image));
    }
}

// ---------------------------------------------------------------------------
// Interpolation kernels and overflow rules

TEST(ImageResampleInterpolation, KernelsAtHandComputedPoints)
{
    struct Case
    {
        int mode;
        float x;
        float expected;
    };
    const Case cases[] = {
        {3, 0.0f, 2.0f / 3},    {3, 1.0f, 1.0f / 6},    {3, -1.0f, 1.0f / 6},   {3, 0.5f, 23.0f / 48},
        {3, 2.0f, 0.0f},        {3, 2.5f, 0.0f},        {3, -2.5f, 0.0f},       {4, 0.0f, 1.0f},
        {4, 0.5f, 0.625f},      {4, 1.5f, -0.125f},     {4, 1.0f, 0.0f},        {4, 2.0f, 0.0f},
        {5, 0.5f, 0.5625f},     {5, -1.5f, -0.0625f},   {5, 2.5f, 0.0f},        {6, -0.5f, 1.0f},
        {6, 0.49f, 1.0f},       {6, 0.5f, 0.0f},        {7, 0.5f, 0.5f},        {7, -1.0f, 0.0f},
        {7, 1.0f, 0.0f},        {8, 0.5f, 0.54f},       {8, -1.0f, 0.08f},      {8, 1.0f, 0.0f},
        {9, 0.0f, 1.0f},        {9, 0.5f, 0.6366198f},  {9, 1.0f, 0.0f},        {10, 0.0f, 1.0f},
        {10, 1.0f, 0.0f},       {10, 0.5f, 0.34f},      {10, 2.0f, 1.0f},       {11, 0.0f, 0.7853982f},
        {12, 0.0f, 0.7978846f}, {12, 1.0f, 0.1079819f}, {13, 0.0f, 0.75f},      {13, 1.0f, 0.125f},
        {13, 0.5f, 0.5f},       {13, 1.5f, 0.0f},       {14, 0.0f, 8.0f / 9},   {14, 1.0f, 1.0f / 18},
        {14, 2.0f, 0.0f},       {15, 0.0f, 1.0f},       {15, 1.0f, 0.0f},       {15, 0.5f, 0.5625f},
        {15, -1.5f, -0.0625f},  {16, 0.0f, 1.0f},       {16, 0.5f, 0.3183099f}, {16, 1.5f, 0.0f},
        {17, 0.5f, 0.75f},      {17, 1.0f, 0.0f},       {17, 1.2f, 0.0f},       {1, 0.0f, 0.0f},
        {2, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.expected, InterpolationKernel(c.mode, c.x), 2e-6) << "mode " << c.mode << " at " << c.x;

    // Bessel: J1(pi x) / (2x) on both sides of the switch to the asymptotic
    // form at pi x = 8 (J1 from its power series).
    EXPECT_NEAR(0.5668241, InterpolationKernel(11, 0.5f), 1e-6); // J1(pi / 2) / 1
    EXPECT_NEAR(0.1423077, InterpolationKernel(11, 1.0f), 1e-6); // J1(pi) / 2
    EXPECT_NEAR(0.0490333, InterpolationKernel(11, 2.6f), 1e-6); // J1(2.6 pi) / 5.2
    EXPECT_NEAR(0.0294542, InterpolationKernel(11, 3.0f), 1e-6); // J1(3 pi) / 6
    EXPECT_FLOAT_EQ(InterpolationKernel(11, 3.0f), InterpolationKernel(11, -3.0f));
}

TEST(ImageResampleInterpolation, KernelSamplesSumSixteenWeightedTaps)
{
    // A lit centre in a 5 x 5 image sampled at (2.5, 2): Catmull-Rom weights
    // the centre column by K(-0.5) = 0.5625 and the centre row by K(0) = 1.
    CImage impulse;
    Make(impulse, 5, 5, 24, [](int x, int row) { return x == 2 && row == 2 ? Grey(255) : Grey(0); });
    EXPECT_EQ(Grey(143), impulse.GetPixelColorInterpolated(2.5f, 2.0f, 15, 5));
    // B-spline at the centre itself: (2/3)^2 of 255.
    EXPECT_EQ(Grey(113), impulse.GetPixelColorInterpolated(2.0f, 2.0f, 3, 5));

    // Kernels are not normalised: a Gaussian brightens a flat grey 100 by
    // (0.7978846 (1 + 2e^-2 + e^-8))^2 = 1.028425 and alpha is clamped.
    CImage flat;
    Make(flat, 5, 5, 24, [](int, int) { return Grey(100); });
    EXPECT_EQ(Grey(102), flat.GetPixelColorInterpolated(2.0f, 2.0f, 12, 5));

    // The Hanning-windowed sinc is 1 at 0 and 0 at distances 1 and 2, so an
    // integer position answers the pixel's own colour, alpha included.
    CImage pattern;
    Make(pattern, 6, 5, 32, [](int x, int row) {
        return Bgr(static_cast<uint32_t>(x * 40), static_cast<uint32_t>(row * 50), 77, 50u + x * 30u);
    });
    for (int row = 0; row < 5; ++row) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(Pixel(pattern, x, row), pattern.GetPixelColorInterpolated(
                                                  static_cast<float>(x), static_cast<float>(row), 16, 0))
                << x << "," << row;
        }
    }
}

TEST(ImageResampleInterpolation, PartitionOfUnityKernelsKeepFlatColours)
{
    CImage flat;
    Make(flat, 6, 5, 32, [](int, int) { return Bgr(3, 130, 252, 200); });
    const float positions[][2] = {{0.0f, 0.0f}, {2.3f, 1.7f}, {5.0f, 4.0f}, {4.9f, 0.1f}, {2.5f, 2.5f}};
    for (int mode : {0, 1, 2, 3, 4, 5, 6, 7, 13, 14, 15, 18}) {
        for (const auto& p : positions) {
            EXPECT_EQ(Bgr(3, 130, 252, 200), flat.GetPixelColorInterpolated(p[0], p[1], mode, 5))
                << "mode " << mode << " at " << p[0] << "," << p[1];
        }
    }
}

TEST(ImageResampleInterpolation, BilinearAndNearestSamples)
{
    // Storage (0,0)=0, (1,0)=100, (0,1)=200, (1,1)=40 sampled at (0.25, 0.5):
    // weights 96, 32, 96, 32 of 256: (3200 + 19200 + 1280) >> 8 = 92.
    CImage image;
    MakeGrey(image, {{200, 40}, {0, 100}});
    EXPECT_EQ(Grey(92), image.GetPixelColorInterpolated(0.25f, 0.5f, 2, 5));
    EXPECT_EQ(Grey(92), image.GetPixelColorInterpolated(0.25f, 0.5f, 0, 5));
    EXPECT_EQ(Grey(92), image.GetPixelColorInterpolated(0.25f, 0.5f, 99, 5));
    // Half outside with the background rule: the white background has alpha
    // 0, so it adds no colour and only halves the alpha.
    EXPECT_EQ(Grey(100, 127), image.GetPixelColorInterpolated(1.5f, 0.0f, 2, 0));

    // Alpha weighting divides by the total weight: an opaque 200 beside a
    // clear pixel stays 200 (not 199) at half alpha.
    CImage alpha;
    Make(alpha, 2, 1, 32, [](int x, int) { return x == 0 ? Grey(200, 255) : Grey(0, 0); });
    EXPECT_EQ(Grey(200, 127), alpha.GetPixelColorInterpolated(0.5f, 0.0f, 2, 5));
    EXPECT_EQ(0u, alpha.GetPixelColorInterpolated(1.0f, 0.0f, 2, 5));

    // Nearest rounds by adding 0.5 and truncating toward zero.
    EXPECT_EQ(Grey(200), image.GetPixelColorInterpolated(0.4f, 0.6f, 1, 0));
    EXPECT_EQ(Grey(0), image.GetPixelColorInterpolated(-0.7f, 0.0f, 1, 0));
    EXPECT_EQ(Grey(40), image.GetPixelColorInterpolated(1.4f, 1.49f, 1, 0));
    EXPECT_EQ(0x00FFFFFFu, image.GetPixelColorInterpolated(1.6f, 0.0f, 1, 0));
}

TEST(ImageResampleInterpolation, OverflowRulesForEachMode)
{
    // Columns 0, 1, 2 hold 10, 20, 30 plus 100 per row.
    CImage image;
    Make(image, 3, 2, 24,
         [](int x, int row) { return Grey(static_cast<uint32_t>(10 + x * 10 + row * 100)); });
    const uint32_t background = Bgr(1, 2, 3, 4);
    struct Case
    {
        int mode;
        int x, y;
        uint32_t expected;
    };
    const Case cases[] = {
        {4, -1, 0, Grey(30)},
        {4, 3, 1, Grey(110)},
        {4, -4, -1, Grey(130)},
        {4, INT_MIN, 0, Grey(20)},
        {5, -1, 0, Grey(10)},
        {5, 10, 5, Grey(130)},
        {5, INT_MIN, INT_MAX, Grey(110)},
        {6, -1, 0, Grey(20)},
        {6, 3, 0, Grey(30)},
        {6, 4, -1, Grey(120)},
        {6, INT_MIN, 0, Grey(30)},
        {6, INT_MAX, 0, Grey(20)},
        {0, -1, 0, background},
        {1, 3, 0, background},
        {7, 0, 2, background},
        {99, 0, -1, background},
        {2, -1, 0, background},
        {3, -1, 0, Bgr(1, 2, 3, 0)},
        {4, 1, 1, Grey(120)},
        {6, 2, 1, Grey(130)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, image.GetPixelColorWithOverflow(c.x, c.y, c.mode, &background))
            << "mode " << c.mode << " at " << c.x << "," << c.y;
    }
    // No background: white with alpha 0.
    EXPECT_EQ(0x00FFFFFFu, image.GetPixelColorWithOverflow(-1, 0, 0));
    EXPECT_EQ(0x00FFFFFFu, image.GetPixelColorWithOverflow(-1, 0, 3));

    // Palette images with a transparent index.
    CImage palette;
    Make(palette, 2, 2, 8, [](int x, int) { return x == 0 ? 9u : 60u; });
    palette.SetPaletteEntry(9, 11, 22, 33, 44);
    palette.SetTransparentIndex(9);
    EXPECT_EQ(Bgr(33, 22, 11, 44), palette.GetPixelColorWithOverflow(-1, 0, 2, &background));
    EXPECT_EQ(Bgr(33, 22, 11, 0), palette.GetPixelColorWithOverflow(-1, 0, 3, &background));
    EXPECT_EQ(Bgr(33, 22, 11, 0), palette.GetPixelColorWithOverflow(0, 0, 3, &background));
    EXPECT_EQ(Grey(60), palette.GetPixelColorWithOverflow(1, 0, 3, &background));
    // A transparent index without a palette reads 0 under rule 2.
    CImage opaque;
    Make(opaque, 2, 2, 24, [](int, int) { return Grey(5); });
    opaque.SetTransparentIndex(4);
    EXPECT_EQ(0u, opaque.GetPixelColorWithOverflow(5, 0, 2, &background));

    // The interpolating sampler reads outside taps through the same rules:
    // a box kernel at x = -1 lands on the tap at -1.
    EXPECT_EQ(Grey(30), image.GetPixelColorInterpolated(-1.0f, 0.0f, 6, 4));
    EXPECT_EQ(Grey(20), image.GetPixelColorInterpolated(-1.0f, 0.0f, 6, 6));
    EXPECT_EQ(Grey(10), image.GetPixelColorInterpolated(-1.0f, 0.0f, 6, 5));
}

TEST(ImageResampleInterpolation, FarOutsidePositions)
{
    CImage image;
    Make(image, 3, 2, 24,
         [](int x, int row) { return Grey(static_cast<uint32_t>(10 + x * 10 + row * 100)); });
    const uint32_t background = Grey(77);
    // Rules 1 to 3 answer the outside colour at once.
    EXPECT_EQ(Grey(77), image.GetPixelColorInterpolated(-50.0f, 0.0f, 15, 1, &background));
    EXPECT_EQ(Grey(77, 0), image.GetPixelColorInterpolated(0.0f, 1e30f, 2, 3, &background));
    // The folding rules move the position back first: 3 columns wrap, so
    // x = 30 reads column 0, and clamping reads the last column.
    EXPECT_EQ(Grey(10), image.GetPixelColorInterpolated(30.0f, 0.0f, 6, 4));
    EXPECT_EQ(Grey(30), image.GetPixelColorInterpolated(1e30f, 0.0f, 6, 5));
    EXPECT_EQ(Grey(110), image.GetPixelColorInterpolated(-1e30f, 1e30f, 2, 5)) << "clamped to (0, 1)";
    // Other rules keep reading the background through every tap.
    EXPECT_EQ(Grey(77), image.GetPixelColorInterpolated(-1e30f, 0.5f, 6, 0, &background));
    EXPECT_EQ(Grey(77), image.GetPixelColorInterpolated(1e9f, 1e9f, 2, 7, &background));
    // Not a number lies nowhere.
    EXPECT_EQ(Grey(77), image.GetPixelColorInterpolated(NAN, 0.0f, 15, 5, &background));
    EXPECT_EQ(Grey(77), image.GetAreaColorInterpolated(INFINITY, 0.0f, 3.0f, 3.0f, 2, 5, &background));
}

TEST(ImageResampleInterpolation, AreaSamplesWeighEveryCoveredPixel)
{
    // Columns 0..3 hold 0, 40, 80, 120 plus 10 per row.
    CImage image;
    Make(image, 4, 4, 24, [](int x, int row) { return Grey(static_cast<uint32_t>(x * 40 + row * 10)); });

    // Footprints of a pixel or less are point samples.
    EXPECT_EQ(image.GetPixelColorInterpolated(1.3f, 1.6f, 2, 5),
              image.GetAreaColorInterpolated(1.3f, 1.6f, 1.0f, 0.5f, 2, 5));

    // 2 x 2 centred on a pixel corner: exactly four whole pixels,
    // (50 + 90 + 60 + 100) / 4.
    EXPECT_EQ(Grey(75), image.GetAreaColorInterpolated(1.5f, 1.5f, 2.0f, 2.0f, 2, 5));
    // 2 x 2 centred on pixel (1, 1): quarter, half, quarter in each
    // direction: columns 0.25 * 0 + 0.5 * 40 + 0.25 * 80 = 40, rows add 10.
    EXPECT_EQ(Grey(50), image.GetAreaColorInterpolated(1.0f, 1.0f, 2.0f, 2.0f, 2, 5));

    // One side at most a pixel: every covered part is sampled at its centre.
    // 0.5 wide at x = 2, 3 high at y = 1.5: rows 0..3 cover 0.5, 1, 1, 0.5
    // and sample column 2 (80) nearest, rows 10 apart: 80 + 15 = 95.
    EXPECT_EQ(Grey(95), image.GetAreaColorInterpolated(2.0f, 1.5f, 0.5f, 3.0f, 1, 5));

    // A footprint past the left edge still counts the pixels it covers
    // there: x = -0.2, 2.4 wide covers 0.9 of column -1 (clamped to column
    // 0), all of column 0 and half of column 1.
    CImage edge;
    Make(edge, 2, 1, 24, [](int x, int) { return x == 0 ? Grey(240) : Grey(0); });
    EXPECT_EQ(Grey(190), edge.GetAreaColorInterpolated(-0.2f, 0.0f, 2.4f, 2.0f, 2, 5));

    // Alpha is averaged for images with transparency, else opaque.
    CImage alpha;
    Make(alpha, 2, 2, 32, [](int x, int) { return x == 0 ? Grey(100, 255) : Grey(100, 0); });
    EXPECT_EQ(Grey(100, 127), alpha.GetAreaColorInterpolated(0.5f, 0.5f, 2.0f, 2.0f, 2, 5));
}

// ---------------------------------------------------------------------------
// ResampleInterpolated

TEST(ImageResampleInterpolation, ResampleInterpolatedPointAndAreaSampling)
{
    CImage source;
    Make(source, 4, 4, 24, [](int x, int row) { return Grey(static_cast<uint32_t>(x * 40 + row * 10)); });

    // Enlarging samples points: nearest at (j + 0.5) / 2 - 0.5 doubles every
    // pixel.
    CImage doubled;
    ASSERT_TRUE(source.ResampleInterpolated(8, 8, 1, 5, 0, &doubled));
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(Pixel(source, x / 2, row / 2), Pixel(doubled, x, row)) << x << "," << row;
    }

    // Shrinking averages the 2 x 2 footprints; flag 2 point-samples instead
    // (nearest at 0.5 rounds to pixel 1).
    CImage area;
    ASSERT_TRUE(source.ResampleInterpolated(2, 2, 1, 5, 0, &area));
    EXPECT_EQ(Grey(25), Pixel(area, 0, 0));  // (0 + 40 + 10 + 50) / 4
    EXPECT_EQ(Grey(125), Pixel(area, 1, 1)); // (100 + 140 + 110 + 150) / 4
    CImage point;
    ASSERT_TRUE(source.ResampleInterpolated(2, 2, 1, 5, CImage::kResamplePointSample, &point));
    EXPECT_EQ(Pixel(source, 1, 1), Pixel(point, 0, 0));
    EXPECT_EQ(Pixel(source, 3, 3), Pixel(point, 1, 1));
}

TEST(ImageResampleInterpolation, ResampleInterpolatedKeepsDepthPaletteAndFlatColours)
{
    for (uint32_t bits : kDepths) {
        CImage source;
        ASSERT_TRUE(source.Create(6, 4, bits));
        uint32_t expected;
        if (bits <= 8) {
            source.SetPaletteColor(1, Bgr(10, 20, 30, 255));
            source.Clear(bits == 1 ? 255 : bits == 4 ? 0x11 : 1);
            expected = Bgr(10, 20, 30);
        } else {
            expected = Bgr(10, 20, 30, bits == 32 ? 140 : 255);
            source.FillRect(0, 0, 6, 4, expected);
        }
        for (int mode : {1, 2, 3, 5, 6, 13, 14, 15}) {
            for (int size : {3, 11}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, mode " << mode << ", size " << size);
                CImage result;
                ASSERT_TRUE(source.ResampleInterpolated(size, size - 1, mode, 5, 0, &result));
                EXPECT_EQ(static_cast<int>(bits), result.GetBitCount());
                if (bits <= 8) {
                    EXPECT_EQ(0,
                              std::memcmp(source.GetPalette(), result.GetPalette(), source.GetPaletteSize()));
                }
                for (int row = 0; row < size - 1; ++row) {
                    for (int x = 0; x < size; ++x) {
                        const uint32_t mask = bits == 32 ? 0xFFFFFFFFu : 0x00FFFFFFu;
                        ASSERT_EQ(expected & mask, Pixel(result, x, row) & mask) << x << "," << row;
                    }
                }
            }
        }
    }

    // A palette result written with alpha keeps the transparent index.
    CImage palette;
    Make(palette, 4, 4, 8, [](int x, int) { return x < 2 ? 5u : 90u; });
    palette.SetTransparentIndex(5);
    ASSERT_TRUE(palette.ResampleInterpolated(8, 8, 1, 5));
    EXPECT_EQ(5, palette.GetPixelIndex(0, 0));
    EXPECT_EQ(90, palette.GetPixelIndex(7, 7));
}

// ---------------------------------------------------------------------------
// The scaling kernels shared with drawing

namespace {

ResampleSource SourceOf(const CImage& image, int left, int bottom, int width, int height)
{
    ResampleSource source;
    source.image = &image;
    source.left = left;
    source.bottom = bottom;
    source.width = width;
    source.height = height;
    return source;
}

struct Rows
{
    int width, height, bytes;
    std::vector<uint8_t> data;

    Rows(int w, int h, int bitCount, uint8_t fill = 0)
        : width(w), height(h), bytes(bitCount / 8), data(static_cast<size_t>(w) * h * (bitCount / 8), fill)
    {}
    ResampleTarget Whole(int targetWidth, int targetHeight)
    {
        ResampleTarget target;
        target.width = targetWidth;
        target.height = targetHeight;
        target.windowWidth = width;
        target.windowHeight = height;
        target.bitCount = bytes * 8;
        target.bits = data.data();
        target.stride = static_cast<ptrdiff_t>(width) * bytes;
        return target;
    }
    const uint8_t* At(int x, int row) const { return &data[(static_cast<size_t>(row) * width + x) * bytes]; }
};

using Kernel = bool (*)(const ResampleSource&, const ResampleTarget&, CSharedBufferHolder*, bool);

} // namespace

TEST(ImageResampleKernels, WindowsMatchTheWholeDestination)
{
    CImage image;
    Make(image, 23, 17, 32, [](int x, int row) {
        return Bgr(static_cast<uint32_t>(x * 11), static_cast<uint32_t>(row * 15), 99,
                   (x * 37 + row * 5) & 255);
    });
    struct Case
    {
        Kernel kernel;
        int width, height;
    };
    const Case cases[] = {{ScaleBilinear, 50, 31},   {ScaleBilinear, 9, 40},  {ScaleAreaAverage, 10, 7},
                          {ScaleAreaAverage, 20, 5}, {ScaleBoxAverage, 6, 4}, {ScaleBoxAverage, 11, 15}};
    CSharedBufferHolder scratch;
    for (const Case& c : cases) {
        for (int bits : {24, 32}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << bits);
            CImage source(image, true, false);
            if (bits == 24) {
                ASSERT_TRUE(source.DropAlpha());
            }
            const ResampleSource whole = SourceOf(source, 2, 1, 20, 15);
            Rows full(c.width, c.height, bits);
            ASSERT_TRUE(c.kernel(whole, full.Whole(c.width, c.height), &scratch, false));
            Rows window(3, 2, bits);
            ResampleTarget target = window.Whole(c.width, c.height);
            target.windowLeft = c.width - 4;
            target.windowBottom = c.height / 2;
            ASSERT_TRUE(c.kernel(whole, target, nullptr, false));
            for (int row = 0; row < 2; ++row) {
                for (int x = 0; x < 3; ++x) {
                    EXPECT_EQ(0, std::memcmp(full.At(target.windowLeft + x, target.windowBottom + row),
                                             window.At(x, row), bits / 8));
                }
            }
        }
    }
    EXPECT_GT(scratch.GetSize(), 0u);
}

namespace {

// The area average written out pixel by pixel from its definition: each
// destination step covers [c * s * 1024 / d, (c + 1) * s * 1024 / d) in
// 1/1024 source pixels, and a pixel is the covered sum over the covered area,
// rounded down.
uint64_t Boundary(int64_t c, int sourceSize, int targetSize)
{
    const uint64_t product = static_cast<uint64_t>(c) * static_cast<uint64_t>(sourceSize);
    return product / static_cast<uint64_t>(targetSize) * 1024 +
           product % static_cast<uint64_t>(targetSize) * 1024 / static_cast<uint64_t>(targetSize);
}

uint64_t Covered(uint64_t index, uint64_t start, uint64_t end)
{
    const uint64_t from = std::max(start, index * 1024);
    const uint64_t to = std::min(end, index * 1024 + 1024);
    return to > from ? to - from : 0;
}

uint8_t AreaReference(const CImage& image, int bytes, int channel, int x, int row, int sourceWidth,
                      int sourceHeight, int width, int height)
{
    const uint64_t left = Boundary(x, sourceWidth, width), right = Boundary(x + 1, sourceWidth, width);
    const uint64_t bottom = Boundary(row, sourceHeight, height),
                   top = Boundary(row + 1, sourceHeight, height);
    uint64_t sum = 0;
    for (uint64_t r = bottom / 1024; r * 1024 < top; ++r) {
        const uint64_t rowWeight = Covered(r, bottom, top);
        const BYTE* line = image.GetRow(static_cast<int>(r));
        for (uint64_t c = left / 1024; c * 1024 < right; ++c)
            sum += rowWeight * Covered(c, left, right) * line[c * static_cast<uint64_t>(bytes) + channel];
    }
    return static_cast<uint8_t>(std::min<uint64_t>(sum / ((right - left) * (top - bottom)), 255));
}

} // namespace

// Against the definition, at a photo's ratio and at a reduction so steep that
// the rows' sums need 64 bits.
TEST(ImageResampleKernels, AreaAveragesAreTheCoveredSumsOverTheCoveredArea)
{
    struct Case
    {
        int sourceWidth, sourceHeight, width, height;
    };
    const Case cases[] = {{370, 247, 100, 67}, {45, 41000, 7, 2}, {41000, 3, 2, 2}};
    for (const Case& c : cases) {
        for (int bits : {24, 32}) {
            SCOPED_TRACE(testing::Message() << c.sourceWidth << "x" << c.sourceHeight << " at " << bits);
            CImage image;
            MakeNoisy(image, c.sourceWidth, c.sourceHeight, static_cast<uint32_t>(bits), 11);
            Rows rows(c.width, c.height, bits);
            ASSERT_TRUE(ScaleAreaAverage(SourceOf(image, 0, 0, c.sourceWidth, c.sourceHeight),
                                         rows.Whole(c.width, c.height), nullptr, false));
            for (int row = 0; row < c.height; ++row) {
                for (int x = 0; x < c.width; ++x) {
                    for (int channel = 0; channel < bits / 8; ++channel) {
                        ASSERT_EQ(AreaReference(image, bits / 8, channel, x, row, c.sourceWidth,
                                                c.sourceHeight, c.width, c.height),
                                  rows.At(x, row)[channel])
                            << x << "," << row << " channel " << channel;
                    }
                }
            }
        }
    }
}

// A full-size photo drawn at screen size is scaled in bands on several
// threads; the bytes must be those of one call, band edges included, for
// whole destinations and for windows whose height the bands do not divide.
TEST(ImageResampleKernels, BandsOnSeveralThreadsGiveTheBytesOfOneCall)
{
    for (int bits : {24, 32}) {
        CImage image;
        MakeNoisy(image, 2500, 1700, static_cast<uint32_t>(bits), 7);
        const ResampleSource whole = SourceOf(image, 3, 2, 2490, 1690);
        struct Case
        {
            Kernel kernel;
            int width, height;
            int windowLeft, windowBottom, windowWidth, windowHeight;
        };
        const Case cases[] = {{ScaleAreaAverage, 700, 475, 0, 0, 700, 475},
                              {ScaleAreaAverage, 900, 611, 17, 40, 500, 301},
                              {ScaleBoxAverage, 300, 200, 0, 0, 300, 200},
                              {ScaleBilinear, 1800, 1300, 100, 77, 1200, 1003},
                              {ScaleBilinear, 3000, 2100, 2000, 1000, 900, 1100}};
        CSharedBufferHolder scratch;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << bits << " bits into " << c.width << "x" << c.height);
            Rows one(c.windowWidth, c.windowHeight, bits, 9);
            ResampleTarget target = one.Whole(c.width, c.height);
            target.windowLeft = c.windowLeft;
            target.windowBottom = c.windowBottom;
            ASSERT_TRUE(c.kernel(whole, target, nullptr, false));

            Rows banded(c.windowWidth, c.windowHeight, bits, 9);
            ResampleTarget bandedTarget = banded.Whole(c.width, c.height);
            bandedTarget.windowLeft = c.windowLeft;
            bandedTarget.windowBottom = c.windowBottom;
            if (std::thread::hardware_concurrency() > 1) {
                EXPECT_GT(ResampleBandCount(whole, bandedTarget), 1);
            }
            ASSERT_TRUE(ScaleInBands(c.kernel, whole, bandedTarget, &scratch, false));
            EXPECT_TRUE(one.data == banded.data);
        }
    }
}

// Small pictures are not worth threads, nor are windows of a few rows; a
// failing band fails the whole draw.
TEST(ImageResampleKernels, SmallScalesRunInOneCallAndAFailedBandFailsTheScale)
{
    CImage small;
    MakeNoisy(small, 1000, 800, 24, 3);
    Rows rows(400, 300, 24);
    EXPECT_EQ(1, ResampleBandCount(SourceOf(small, 0, 0, 1000, 800), rows.Whole(400, 300)));

    CImage large;
    MakeNoisy(large, 2500, 1700, 24, 3);
    Rows thin(400, 20, 24);
    EXPECT_EQ(1, ResampleBandCount(SourceOf(large, 0, 0, 2500, 1700), thin.Whole(400, 300)));

    // Enlarging with area averaging is refused in every band.
    Rows big(3000, 2000, 24);
    EXPECT_FALSE(ScaleInBands(ScaleAreaAverage, SourceOf(large, 0, 0, 2500, 1700), big.Whole(3000, 2000),
                              nullptr, false));
    // A cancelled source stops every band that polls it.
    large.SetCancelled(true);
    Rows fitted(800, 544, 24);
    EXPECT_FALSE(ScaleInBands(ScaleAreaAverage, SourceOf(large, 0, 0, 2500, 1700), fitted.Whole(800, 544),
                              nullptr, true));
}

TEST(ImageResampleKernels, NothingOutsideTheSourceRectangleIsRead)
{
    // A 255 border around a black 4 x 3 rectangle: whatever the scale, no
    // result pixel may pick up the border.
    CImage image;
    Make(image, 8, 7, 24,
         [](int x, int row) { return x >= 2 && x < 6 && row >= 2 && row < 5 ? 0u : Grey(255); });
    const ResampleSource inner = SourceOf(image, 2, 2, 4, 3);
    const struct
    {
        Kernel kernel;
        int width, height;
    } cases[] = {{ScaleBilinear, 13, 11},  {ScaleBilinear, 1, 1},    {ScaleBilinear, 4, 3},
                 {ScaleAreaAverage, 3, 2}, {ScaleAreaAverage, 4, 3}, {ScaleBoxAverage, 1, 1},
                 {ScaleBoxAverage, 3, 3}};
    for (const auto& c : cases) {
        Rows rows(c.width, c.height, 24, 7);
        ASSERT_TRUE(c.kernel(inner, rows.Whole(c.width, c.height), nullptr, false));
        for (uint8_t value : rows.data)
            ASSERT_EQ(0, value) << c.width << "x" << c.height;
    }
}

TEST(ImageResampleKernels, ThirtyTwoBitsCompositeOverTwentyFourBitRows)
{
    // Per pixel: alpha 0 keeps the background, 255 writes the colour, others
    // blend (c * a + bg * (255 - a)) >> 8. A 1:1 box keeps pixels apart.
    CImage image;
    const uint32_t alphas[] = {0, 255, 128, 64};
    Make(image, 4, 1, 32, [&](int x, int) { return Bgr(200, 100, 0, alphas[x]); });
    for (Kernel kernel : {ScaleBoxAverage, ScaleAreaAverage, ScaleBilinear}) {
        Rows rows(4, 1, 24, 50);
        ASSERT_TRUE(kernel(SourceOf(image, 0, 0, 4, 1), rows.Whole(4, 1), nullptr, false));
        const uint8_t expected[4][3] = {
            {50, 50, 50},
            {200, 100, 0},
            {(200 * 128 + 50 * 127) >> 8, (100 * 128 + 50 * 127) >> 8, (50 * 127) >> 8},
            {(200 * 64 + 50 * 191) >> 8, (100 * 64 + 50 * 191) >> 8, (50 * 191) >> 8}};
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(0, std::memcmp(expected[x], rows.At(x, 0), 3)) << x;
    }
}

TEST(ImageResampleKernels, RefuseWhatTheyCannotDo)
{
    CImage rgb;
    Make(rgb, 8, 8, 24, [](int, int) { return Grey(9); });
    CImage palette;
    Make(palette, 8, 8, 8, [](int, int) { return 9u; });
    Rows rows(4, 4, 24);
    Rows wide(4, 4, 32);
    const ResampleTarget target = rows.Whole(4, 4);
    ResampleTarget outside = target;
    outside.windowLeft = 1;
    ResampleTarget tooWide = target;
    tooWide.width = 3;
    for (Kernel kernel : {ScaleBilinear, ScaleAreaAverage, ScaleBoxAverage}) {
        EXPECT_FALSE(kernel(SourceOf(palette, 0, 0, 8, 8), target, nullptr, false));
        EXPECT_FALSE(kernel(SourceOf(rgb, 0, 0, 8, 8), wide.Whole(4, 4), nullptr, false)) << "24 into 32";
        EXPECT_FALSE(kernel(SourceOf(rgb, 1, 0, 8, 8), target, nullptr, false)) << "source past the image";
        EXPECT_FALSE(kernel(SourceOf(rgb, 0, -1, 4, 4), target, nullptr, false));
        EXPECT_FALSE(kernel(SourceOf(rgb, 0, 0, 0, 4), target, nullptr, false));
        EXPECT_FALSE(kernel(SourceOf(rgb, 0, 0, 8, 8), outside, nullptr, false)) << "window past the target";
        EXPECT_FALSE(kernel(SourceOf(rgb, 0, 0, 8, 8), tooWide, nullptr, false));
        CImage empty;
        EXPECT_FALSE(kernel(SourceOf(empty, 0, 0, 1, 1), target, nullptr, false));
    }
    // The averaging kernels only reduce.
    Rows big(16, 4, 24);
    EXPECT_FALSE(ScaleAreaAverage(SourceOf(rgb, 0, 0, 8, 8), big.Whole(16, 4), nullptr, false));
    EXPECT_FALSE(ScaleBoxAverage(SourceOf(rgb, 0, 0, 8, 8), big.Whole(16, 4), nullptr, false));
    EXPECT_TRUE(ScaleBilinear(SourceOf(rgb, 0, 0, 8, 8), big.Whole(16, 4), nullptr, false));
    // The cancel flag is polled only when asked.
    rgb.SetCancelled(true);
    EXPECT_FALSE(ScaleBilinear(SourceOf(rgb, 0, 0, 8, 8), target, nullptr, true));
    EXPECT_TRUE(ScaleBilinear(SourceOf(rgb, 0, 0, 8, 8), target, nullptr, false));
}
