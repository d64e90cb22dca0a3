#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

namespace {

const uint32_t kDepths[] = {1, 4, 8, 24, 32};

uint32_t Grey(uint32_t blue, uint32_t green, uint32_t red)
{
    return (117 * blue + 601 * green + 306 * red) >> 10;
}

uint32_t R255(uint32_t x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

uint32_t Bgr(uint32_t blue, uint32_t green, uint32_t red, uint32_t alpha = 255)
{
    return blue | (green << 8) | (red << 16) | (alpha << 24);
}

// A value per pixel: an index masked to the depth, or a colour (alpha varying
// at 32 bits).
uint32_t PatternValue(uint32_t bits, int x, int row)
{
    const uint32_t v = static_cast<uint32_t>(x * 7 + row * 13 + 1);
    switch (bits) {
    case 1:
        return (v ^ (v >> 2)) & 1;
    case 4:
        return v & 15;
    case 8:
        return v & 255;
    case 24:
        return 0xFF000000u | ((v * 0x010305u) & 0xFFFFFF);
    default:
        return ((v * 37u) << 24) | ((v * 0x070503u) & 0xFFFFFF);
    }
}

uint32_t RawPixel(const CImage& image, int x, int row)
{
    if (image.GetBitCount() <= 8)
        return image.GetPixelIndex(x, row);
    return image.GetPixelColor(x, row, true);
}

// A patterned image; palette images get a palette of distinct colours with
// distinct fourth bytes.
void MakePattern(CImage& image, int width, int height, uint32_t bits)
{
    ASSERT_TRUE(image.Create(width, height, bits));
    for (uint32_t i = 0; i < image.GetPaletteCount(); ++i)
        image.SetPaletteColor(i, ((i * 0x0B0D11u) & 0xFFFFFF) | ((i * 5u & 255) << 24));
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const uint32_t value = PatternValue(bits, x, row);
            if (bits <= 8) {
                image.SetPixelIndex(x, row, static_cast<uint8_t>(value));
            } else {
                image.SetPixelColor(x, row, value, true);
            }
        }
    }
}

std::vector<BYTE> PaletteBytes(const CImage& image)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(image.GetPalette());
    return p ? std::vector<BYTE>(p, p + image.GetPaletteSize()) : std::vector<BYTE>();
}

// Every pixel of the row's padding is zero (bits past the last pixel
// included).
bool PaddingIsZero(const CImage& image)
{
    const size_t usedBits = static_cast<size_t>(image.GetWidth()) * image.GetBitCount();
    for (int row = 0; row < image.GetHeight(); ++row) {
        const BYTE* p = image.GetRow(row);
        for (size_t bit = usedBits; bit < static_cast<size_t>(image.GetStride()) * 8; ++bit) {
            if (p[bit / 8] & (0x80 >> (bit % 8)))
                return false;
        }
    }
    return true;
}

std::vector<BYTE> ExtraBlock(uint16_t length)
{
    std::vector<BYTE> block(length);
    block[0] = static_cast<BYTE>(length >> 8);
    block[1] = static_cast<BYTE>(length);
    for (size_t i = 2; i < block.size(); ++i)
        block[i] = static_cast<BYTE>(i * 3);
    return block;
}

struct Size
{
    int width;
    int height;
};

// Odd sizes, one crossing the 64-pixel tiles in both directions.
const Size kSizes[] = {{1, 1}, {2, 1}, {1, 9}, {7, 5}, {13, 3}, {33, 17}, {67, 70}};

} // namespace

// ---------------------------------------------------------------------------
// Rotations and flips

TEST(ImageRotate, QuarterTurnsMovePixelsAtEveryDepthAndOddSize)
{
    for (uint32_t bits : kDepths) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message() << bits << " bits " << size.width << "x" << size.height);
            const int w = size.width;
            const int h = size.height;
            CImage source;
            MakePattern(source, w, h, bits);

            CImage left(source, true, false);
            ASSERT_TRUE(left.RotateLeft());
            ASSERT_EQ(left.GetWidth(), h);
            ASSERT_EQ(left.GetHeight(), w);
            ASSERT_EQ(left.GetBitCount(), static_cast<int>(bits));
            EXPECT_EQ(PaletteBytes(left), PaletteBytes(source));
            EXPECT_TRUE(PaddingIsZero(left));

            CImage right(source, true, false);
            ASSERT_TRUE(right.RotateRight());
            ASSERT_EQ(right.GetWidth(), h);
            ASSERT_EQ(right.GetHeight(), w);
            EXPECT_TRUE(PaddingIsZero(right));

            CImage half(source, true, false);
            ASSERT_TRUE(half.Rotate180());
            ASSERT_EQ(half.GetWidth(), w);
            ASSERT_EQ(half.GetHeight(), h);

            for (int row = 0; row < h; ++row) {
                for (int x = 0; x < w; ++x) {
                    const uint32_t v = RawPixel(source, x, row);
                    // Picture (x, y) -> (y, W-1-x): storage (x, row) -> (H-1-row, x).
                    ASSERT_EQ(RawPixel(left, h - 1 - row, x), v) << x << "," << row;
                    // Picture (x, y) -> (H-1-y, x): storage (x, row) -> (row, W-1-x).
                    ASSERT_EQ(RawPixel(right, row, w - 1 - x), v) << x << "," << row;
                    ASSERT_EQ(RawPixel(half, w - 1 - x, h - 1 - row), v) << x << "," << row;
                }
            }
        }
    }
}

TEST(ImageRotate, FlipsMovePixelsAtEveryDepthAndOddSize)
{
    for (uint32_t bits : kDepths) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message() << bits << " bits " << size.width << "x" << size.height);
            const int w = size.width;
            const int h = size.height;
            CImage source;
            MakePattern(source, w, h, bits);

            CImage flipped(source, true, false);
            ASSERT_TRUE(flipped.FlipVertical());
            CImage mirrored(source, true, false);
            ASSERT_TRUE(mirrored.Mirror());
            EXPECT_EQ(PaletteBytes(mirrored), PaletteBytes(source));
            EXPECT_TRUE(PaddingIsZero(mirrored));
            for (int row = 0; row < h; ++row) {
                for (int x = 0; x < w; ++x) {
                    const uint32_t v = RawPixel(source, x, row);
                    ASSERT_EQ(RawPixel(flipped, x, h - 1 - row), v);
                    ASSERT_EQ(RawPixel(mirrored, w - 1 - x, row), v);
                }
            }
        }
    }
}

TEST(ImageRotate, TwoByOneEdgeCase)
{
    const uint32_t a = Bgr(1, 2, 3);
    const uint32_t b = Bgr(4, 5, 6);
    CImage image(2, 1, 24);
    image.SetPixelColor(0, 0, a, true);
    image.SetPixelColor(1, 0, b, true);

    CImage left;
    ASSERT_TRUE(image.RotateLeft(&left));
    ASSERT_EQ(left.GetWidth(), 1);
    ASSERT_EQ(left.GetHeight(), 2);
    // Storage row 1 is the top of the picture.
    EXPECT_EQ(left.GetPixelColor(0, 1, true), b);
    EXPECT_EQ(left.GetPixelColor(0, 0, true), a);

    CImage right;
    ASSERT_TRUE(image.RotateRight(&right));
    EXPECT_EQ(right.GetPixelColor(0, 1, true), a);
    EXPECT_EQ(right.GetPixelColor(0, 0, true), b);

    // The source stayed as it was.
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetPixelColor(0, 0, true), a);
}

TEST(ImageRotate, RoundTripsGiveTheSameImage)
{
    for (uint32_t bits : kDepths) {
        SCOPED_TRACE(bits);
        CImage source;
        MakePattern(source, 67, 13, bits);
        CImage image(source, true, false);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(image.RotateLeft());
        ASSERT_TRUE(image.RotateRight());
        ASSERT_TRUE(image.RotateLeft());
        ASSERT_TRUE(image.Rotate180());
        ASSERT_TRUE(image.Rotate180());
        ASSERT_TRUE(image.Mirror());
        ASSERT_TRUE(image.Mirror());
        ASSERT_TRUE(image.FlipVertical());
        ASSERT_TRUE(image.FlipVertical());
        ASSERT_EQ(image.GetWidth(), 67);
        ASSERT_EQ(image.GetHeight(), 13);
        for (int row = 0; row < 13; ++row) {
            for (int x = 0; x < 67; ++x)
                ASSERT_EQ(RawPixel(image, x, row), RawPixel(source, x, row));
        }
    }
}

TEST(ImageRotate, KeepsInfoPaletteTransparencyAndExtraBlock)
{
    const std::vector<BYTE> extra = ExtraBlock(9);
    auto make = [&](CImage& image) {
        MakePattern(image, 5, 3, 8);
        image.SetXDpi(300);
        image.SetYDpi(150);
        image.SetTransparentIndex(7);
        image.SetReservedByte(12);
        image.SetOpacity(99);
        image.SetFrameCount(4);
        image.SetFrameIndex(2);
        ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    };
    CImage image;
    make(image);
    const std::vector<BYTE> palette = PaletteBytes(image);

    using Op = bool (*)(CImage&);
    const Op ops[] = {
        [](CImage& i) { return i.RotateLeft(); }, [](CImage& i) { return i.RotateRight(); },
        [](CImage& i) { return i.Rotate180(); },  [](CImage& i) { return i.FlipVertical(); },
        [](CImage& i) { return i.Mirror(); },
    };
    for (Op op : ops) {
        CImage copy;
        make(copy);
        ASSERT_TRUE(op(copy));
        // The 90-degree turns do not exchange the resolutions.
        EXPECT_EQ(copy.GetXDpi(), 300);
        EXPECT_EQ(copy.GetYDpi(), 150);
        EXPECT_EQ(copy.GetDib()->bmiHeader.biXPelsPerMeter, 11811);
        EXPECT_EQ(copy.GetTransparentIndex(), 7);
        EXPECT_EQ(copy.GetReservedByte(), 12);
        EXPECT_EQ(copy.GetOpacity(), 99);
        EXPECT_EQ(copy.GetFrameCount(), 4);
        EXPECT_EQ(copy.GetFrameIndex(), 2);
        EXPECT_EQ(PaletteBytes(copy), palette);
        ASSERT_EQ(copy.GetExtraBlockSize(), 9u);
        EXPECT_EQ(std::memcmp(copy.GetExtraBlock(), extra.data(), 9), 0);
    }

    // With a destination: the destination gets the result and a copy of the
    // extra block; this image is untouched.
    CImage destination;
    ASSERT_TRUE(image.RotateLeft(&destination));
    EXPECT_EQ(destination.GetWidth(), 3);
    EXPECT_EQ(destination.GetHeight(), 5);
    ASSERT_EQ(destination.GetExtraBlockSize(), 9u);
    EXPECT_NE(destination.GetExtraBlock(), image.GetExtraBlock());
    EXPECT_EQ(image.GetWidth(), 5);
    EXPECT_EQ(image.GetHeight(), 3);
}

// Everything a caller can see of a result: geometry, fields, the DIB header
// as stored, palette and every pixel byte (padding included).
struct Seen
{
    std::vector<BYTE> header;
    std::vector<BYTE> palette;
    std::vector<BYTE> pixels;
    int transparent;
    int xDpi;
    int frameCount;
    uint32_t important;
    uint32_t extraSize;

    bool operator==(const Seen&) const = default;
};

Seen SeenOf(const CImage& image)
{
    const BYTE* header = reinterpret_cast<const BYTE*>(image.GetDib());
    return Seen{std::vector<BYTE>(header, header + sizeof(BITMAPINFOHEADER)),
                PaletteBytes(image),
                std::vector<BYTE>(image.GetBits(), image.GetBits() + image.GetImageSize()),
                image.GetTransparentIndex(),
                image.GetXDpi(),
                image.GetFrameCount(),
                image.GetImportantColors(),
                image.GetExtraBlockSize()};
}

// A destination that held another picture (in a larger block, every byte
// set, with its own palette, fields and extra block) gets exactly what a new
// destination gets, written into its own block; so does one that already
// has the result's geometry.
TEST(ImageRotate, ADestinationThatHeldAPictureGetsTheSameResultInItsOwnBlock)
{
    using Op = bool (*)(CImage&, CImage*);
    struct Case
    {
        const char* name;
        Op op;
    };
    const Case ops[] = {
        {"left", [](CImage& i, CImage* d) { return i.RotateLeft(d); }},
        {"right", [](CImage& i, CImage* d) { return i.RotateRight(d); }},
        {"180", [](CImage& i, CImage* d) { return i.Rotate180(d); }},
        {"to 8 bits", [](CImage& i, CImage* d) { return i.IncreaseBitCount(8, d); }},
        {"to 24 bits", [](CImage& i, CImage* d) { return i.IncreaseBitCount(24, d); }},
        {"to 32 bits", [](CImage& i, CImage* d) { return i.IncreaseBitCount(32, d); }},
    };
    const std::vector<BYTE> extra = ExtraBlock(7);
    const std::vector<BYTE> otherExtra = ExtraBlock(30);
    for (uint32_t bits : kDepths) {
        for (const Size& size : {Size{13, 3}, Size{33, 17}}) {
            CImage image;
            MakePattern(image, size.width, size.height, bits);
            image.SetXDpi(300);
            image.SetFrameCount(3);
            if (image.HasPalette())
                image.SetTransparentIndex(1);
            ASSERT_TRUE(image.SetExtraBlock(extra.data()));
            for (const Case& c : ops) {
                SCOPED_TRACE(testing::Message()
                             << c.name << " from " << bits << " bits, " << size.width << "x" << size.height);
                CImage fresh;
                ASSERT_TRUE(c.op(image, &fresh));
                if (!fresh.IsValid())
                    continue; // already at that depth: nothing is delivered
                const Seen expected = SeenOf(fresh);
                EXPECT_TRUE(PaddingIsZero(fresh));

                CImage used;
                MakePattern(used, 90, 40, 8);
                used.Clear(0xAB);
                used.SetTransparentIndex(250);
                used.SetImportantColors(77);
                used.SetXDpi(72);
                ASSERT_TRUE(used.SetExtraBlock(otherExtra.data()));
                const BITMAPINFO* block = used.GetDib();
                ASSERT_TRUE(c.op(image, &used));
                EXPECT_EQ(used.GetDib(), block);
                EXPECT_TRUE(SeenOf(used) == expected);

                // Again into the same destination, which now has the result's
                // geometry, after its pixels were spoilt.
                used.Clear(0x5C);
                used.SetImportantColors(3);
                ASSERT_TRUE(c.op(image, &used));
                EXPECT_EQ(used.GetDib(), block);
                EXPECT_TRUE(SeenOf(used) == expected);
            }
        }
    }
}

TEST(ImageRotate, EmptyImagesAnswerFalse)
{
    CImage image;
    EXPECT_FALSE(image.RotateLeft());
    EXPECT_FALSE(image.RotateRight());
    EXPECT_FALSE(image.Rotate180());
    EXPECT_FALSE(image.FlipVertical());
    EXPECT_FALSE(image.Mirror());
    EXPECT_FALSE(image.IncreaseBitCount(24));
    EXPECT_FALSE(image.DecreaseBitCount(8, false));
    EXPECT_FALSE(image.ReduceColors(8, false, 256));
    EXPECT_FALSE(image.ConvertToGray(8));
    EXPECT_FALSE(image.Negative());
    EXPECT_FALSE(image.EnsureAlpha());
    EXPECT_FALSE(image.SetAlpha(3));
    EXPECT_FALSE(image.RemoveTransparency());
    CImage other(3, 3, 24);
    EXPECT_FALSE(image.BlendImage(other, 0, 0, 255));
    EXPECT_FALSE(other.BlendImage(image, 0, 0, 255));
    EXPECT_FALSE(image.IsValid());
}

// ---------------------------------------------------------------------------
// IncreaseBitCount

TEST(ImageIncreaseBitCount, WidensPaletteDepthsKeepingIndicesAndPalette)
{
    const struct
    {
        uint32_t from, to;
    } cases[] = {{1, 4}, {1, 8}, {4, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        CImage source;
        MakePattern(source, 11, 5, c.from);
        source.SetTransparentIndex(1);
        CImage image(source, true, false);
        ASSERT_TRUE(image.IncreaseBitCount(c.to));
        ASSERT_EQ(image.GetBitCount(), static_cast<int>(c.to));
        EXPECT_EQ(image.GetTransparentIndex(), 1);
        for (uint32_t i = 0; i < image.GetPaletteCount(); ++i) {
            const uint32_t expected = i < source.GetPaletteCount() ? source.GetPaletteEntry(i) : 0u;
            EXPECT_EQ(image.GetPaletteEntry(i), expected) << i;
        }
        for (int row = 0; row < 5; ++row) {
            for (int x = 0; x < 11; ++x)
                ASSERT_EQ(image.GetPixelIndex(x, row), source.GetPixelIndex(x, row));
        }
    }
}

TEST(ImageIncreaseBitCount, TransparentIndexBecomesAlpha)
{
    CImage image;
    MakePattern(image, 9, 4, 8);
    image.SetTransparentIndex(PatternValue(8, 3, 2));
    CImage source(image, true, false);
    ASSERT_TRUE(image.IncreaseBitCount(24));
    ASSERT_EQ(image.GetBitCount(), 32);
    EXPECT_EQ(image.GetTransparentIndex(), -1);
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 9; ++x) {
            const uint8_t index = source.GetPixelIndex(x, row);
            const uint32_t rgb = source.GetPaletteEntry(index) & 0xFFFFFF;
            const uint32_t alpha = index == source.GetTransparentIndex() ? 0 : 255;
            ASSERT_EQ(image.GetPixelColor(x, row, true), rgb | (alpha << 24)) << x << "," << row;
        }
    }
}

TEST(ImageIncreaseBitCount, PaletteWithoutTransparencyAndTwentyFourToThirtyTwo)
{
    CImage image;
    MakePattern(image, 5, 3, 4);
    CImage source(image, true, false);
    ASSERT_TRUE(image.IncreaseBitCount(24));
    ASSERT_EQ(image.GetBitCount(), 24);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x) {
            ASSERT_EQ(image.GetPixelColor(x, row, false),
                      source.GetPaletteEntry(source.GetPixelIndex(x, row)) & 0xFFFFFF);
        }
    }
    ASSERT_TRUE(image.IncreaseBitCount(32));
    ASSERT_EQ(image.GetBitCount(), 32);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(image.GetAlphaByte(x, row), 255);
    }
}

TEST(ImageIncreaseBitCount, NoOpsAndRefusals)
{
    CImage image;
    MakePattern(image, 5, 3, 24);
    const std::vector<BYTE> before(image.GetBits(), image.GetBits() + image.GetImageSize());
    EXPECT_TRUE(image.IncreaseBitCount(8));
    EXPECT_TRUE(image.IncreaseBitCount(4));
    EXPECT_TRUE(image.IncreaseBitCount(24));
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(std::vector<BYTE>(image.GetBits(), image.GetBits() + image.GetImageSize()), before);
    EXPECT_FALSE(image.IncreaseBitCount(16));
    EXPECT_FALSE(image.IncreaseBitCount(2));

    CImage destination;
    ASSERT_TRUE(image.IncreaseBitCount(32, &destination));
    EXPECT_EQ(destination.GetBitCount(), 32);
    EXPECT_EQ(image.GetBitCount(), 24);

    CImage alpha(2, 2, 32);
    EXPECT_TRUE(alpha.EnsureAlpha());
    EXPECT_TRUE(alpha.EnsureNoPalette());
    CImage palette(2, 2, 1);
    EXPECT_TRUE(palette.EnsureNoPalette());
    EXPECT_EQ(palette.GetBitCount(), 24);
    CImage transparent(2, 2, 8);
    transparent.SetTransparentIndex(0);
    EXPECT_TRUE(transparent.EnsureNoPalette());
    EXPECT_EQ(transparent.GetBitCount(), 32);
}

// ---------------------------------------------------------------------------
// DecreaseBitCount and ReduceColors

TEST(ImageDecreaseBitCount, HalfGreyToOneBit)
{
    CImage grey(16, 16, 24);
    grey.FillRect(0, 0, 16, 16, Bgr(128, 128, 128));

    CImage plain(grey, true, false);
    ASSERT_TRUE(plain.DecreaseBitCount(1, false));
    ASSERT_EQ(plain.GetBitCount(), 1);
    EXPECT_EQ(plain.GetPaletteEntry(0) & 0xFFFFFF, 0u);
    EXPECT_EQ(plain.GetPaletteEntry(1) & 0xFFFFFF, 0xFFFFFFu);
    // 128 is nearer white (127 away) than black.
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(plain.GetPixelIndex(x, row), 1);
    }

    CImage dithered(grey, true, false);
    ASSERT_TRUE(dithered.DecreaseBitCount(1, true));
    int white = 0;
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x)
            white += dithered.GetPixelIndex(x, row);
    }
    EXPECT_GT(white, 40);
    EXPECT_LT(white, 256 - 40);
}

TEST(ImageDecreaseBitCount, TiesGoToTheLowerIndex)
{
    CImage image(3, 2, 24);
    image.FillRect(0, 0, 3, 2, Bgr(100, 100, 100));
    const RGBQUAD palette[2] = {{0, 0, 0, 0}, {200, 200, 200, 0}};
    ASSERT_TRUE(image.DecreaseBitCount(1, false, palette, 0));
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(image.GetPixelIndex(x, row), 0);
    }
}

// Hand-computed: a 2 x 2 image of grey 100 to black and white.
//   (0,0): 100 -> black, error +100: (1,0) 100+43 = 143, (0,1) 100+25 = 125,
//          (1,1) 100+6 = 106.
//   (1,0): 143 -> white, error -112: (0,1) 125-14 = 111, (1,1) 106-28 = 78.
//   (0,1): 111 -> black, error +111: (1,1) 78+48 = 126.
//   (1,1): 126 -> black.
TEST(ImageDecreaseBitCount, DitherOneBitHandComputed)
{
    CImage image(2, 2, 24);
    image.FillRect(0, 0, 2, 2, Bgr(100, 100, 100));
    ASSERT_TRUE(image.DecreaseBitCount(1, true));
    EXPECT_EQ(image.GetPixelIndex(0, 0), 0);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 1);
    EXPECT_EQ(image.GetPixelIndex(0, 1), 0);
    EXPECT_EQ(image.GetPixelIndex(1, 1), 0);
}

// The weights 7, 2, 4, 1 (sixteenths; 14/16 in all) made visible: the source
// pixel (1,0) holds the transparent index, whose colour differs between the
// source palette and the target palette by a known error E; every other
// colour is exact in both palettes, so the target indices show the diffused
// values exactly.
TEST(ImageDecreaseBitCount, ErrorDiffusionWeightsAreSevenTwoFourOneSixteenths)
{
    struct Case
    {
        BYTE sourceColor; // source palette entry 255
        BYTE targetColor; // target palette entry 255
        BYTE base;        // every other pixel's grey
        BYTE right, before, under, after;
    };
    const Case cases[] = {
        // E = +160: 160*7/16 = 70, *2/16 = 20, *4/16 = 40, *1/16 = 10.
        {160, 0, 100, 170, 120, 140, 110},
        // E = -100, truncating toward zero: -43, -12, -25, -6.
        {0, 100, 200, 157, 188, 175, 194},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sourceColor));
        CImage image(3, 2, 8);
        image.SetGrayPalette();
        image.SetPaletteEntry(255, c.sourceColor, c.sourceColor, c.sourceColor, 255);
        image.SetTransparentIndex(255);
        std::memset(image.GetBits(), c.base, image.GetImageSize());
        image.SetPixelIndex(1, 0, 255);

        RGBQUAD palette[256];
        for (int i = 0; i < 256; ++i)
            palette[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
        palette[255] = RGBQUAD{c.targetColor, c.targetColor, c.targetColor, 0};

        ASSERT_TRUE(image.DecreaseBitCount(8, true, palette, 256));
        EXPECT_EQ(image.GetTransparentIndex(), 255);
        EXPECT_EQ(image.GetPixelIndex(0, 0), c.base);
        EXPECT_EQ(image.GetPixelIndex(1, 0), 255);
        EXPECT_EQ(image.GetPixelIndex(2, 0), c.right);
        EXPECT_EQ(image.GetPixelIndex(0, 1), c.before);
        EXPECT_EQ(image.GetPixelIndex(1, 1), c.under);
        EXPECT_EQ(image.GetPixelIndex(2, 1), c.after);
    }
}

TEST(ImageDecreaseBitCount, DiffusionStaysInsideTheRows)
{
    // A one-column and a one-row image with large errors: the neighbours
    // past the row ends and past the last row are never written (a write
    // there would land in the padding or outside the block).
    for (const Size& size : {Size{1, 7}, Size{7, 1}, Size{5, 5}}) {
        CImage image(size.width, size.height, 24);
        std::memset(image.GetBits(), 0xAB, image.GetImageSize());
        image.FillRect(0, 0, size.width, size.height, Bgr(120, 120, 120));
        ASSERT_TRUE(image.DecreaseBitCount(1, true));
        EXPECT_TRUE(PaddingIsZero(image));
    }
}

TEST(ImageDecreaseBitCount, ThirtyTwoBitsGetTheLeastUsedIndexAsTransparent)
{
    CImage image(6, 4, 32);
    // Opaque pixels in four standard-palette colours, three transparent.
    const uint32_t colors[4] = {Bgr(0, 0, 0), Bgr(255, 255, 255), Bgr(0, 0, 255), Bgr(0, 255, 0)};
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 6; ++x)
            image.SetPixelColor(x, row, colors[(x + row) % 4], true);
    }
    image.SetPixelColor(1, 1, Bgr(0, 0, 255, 0), true);
    image.SetPixelColor(4, 2, Bgr(9, 9, 9, 100), true);
    image.SetPixelColor(5, 3, Bgr(255, 255, 255, 0), true);
    CImage source(image, true, false);

    ASSERT_TRUE(image.DecreaseBitCount(8, false));
    ASSERT_EQ(image.GetBitCount(), 8);
    // Entries 0 (black) and 255 (white) and the others used are taken; the
    // least used entry, lowest first, is 1 (never used by an opaque pixel).
    EXPECT_EQ(image.GetTransparentIndex(), 1);
    for (int row = 0; row < 4; ++row) {
        for (int x = 0; x < 6; ++x) {
            const bool transparent = source.GetAlphaByte(x, row) < 128;
            EXPECT_EQ(image.GetPixelIndex(x, row) == 1, transparent) << x << "," << row;
            if (!transparent) {
                EXPECT_EQ(image.GetPixelColor(x, row, false), source.GetPixelColor(x, row, false));
            }
        }
    }
}

TEST(ImageDecreaseBitCount, NoOps)
{
    CImage image;
    MakePattern(image, 4, 4, 8);
    const std::vector<BYTE> before(image.GetBits(), image.GetBits() + image.GetImageSize());
    EXPECT_TRUE(image.DecreaseBitCount(24, false));
    EXPECT_TRUE(image.DecreaseBitCount(8, false, nullptr, 0));
    image.SetImportantColors(20);
    EXPECT_TRUE(image.DecreaseBitCount(8, false, nullptr, 50));
    EXPECT_EQ(std::vector<BYTE>(image.GetBits(), image.GetBits() + image.GetImageSize()), before);
}

TEST(ImageReduceColors, FewColorsAreKeptExactly)
{
    CImage image(10, 3, 24);
    std::set<uint32_t> colors;
    for (int x = 0; x < 10; ++x) {
        const uint32_t c = Bgr(x * 25, 255 - x * 20, (x * 77) & 255) & 0xFFFFFF;
        colors.insert(c);
        for (int row = 0; row < 3; ++row)
            image.SetPixelColor(x, row, c, false);
    }
    CImage source(image, true, false);
    ASSERT_TRUE(image.ReduceColors(8, false, 256));
    ASSERT_EQ(image.GetBitCount(), 8);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(image.GetPixelColor(x, row, false), source.GetPixelColor(x, row, false));
    }
    std::set<uint32_t> palette;
    for (uint32_t i = 0; i < 10; ++i)
        palette.insert(image.GetPaletteEntry(i) & 0xFFFFFF);
    EXPECT_EQ(palette, colors);
}

TEST(ImageReduceColors, ManyColorsToSixteenAndToOneBit)
{
    CImage source;
    MakePattern(source, 40, 30, 24);
    {
        CImage image(source, true, false);
        ASSERT_TRUE(image.ReduceColors(4, true, 16));
        EXPECT_EQ(image.GetBitCount(), 4);
        EXPECT_EQ(image.GetWidth(), 40);
    }
    {
        // More colours than the depth holds: kept to 16, no overrun.
        CImage image(source, true, false);
        ASSERT_TRUE(image.ReduceColors(4, false, 256));
        EXPECT_EQ(image.GetBitCount(), 4);
    }
    {
        CImage image(source, true, false);
        ASSERT_TRUE(image.ReduceColors(8, true, 100));
        EXPECT_EQ(image.GetBitCount(), 8);
        EXPECT_EQ(image.GetImportantColors(), 100u);
        for (int row = 0; row < 30; ++row) {
            for (int x = 0; x < 40; ++x)
                ASSERT_LT(image.GetPixelIndex(x, row), 100);
        }
    }
    {
        CImage image(source, true, false);
        ASSERT_TRUE(image.ReduceColors(1, false, 0));
        EXPECT_EQ(image.GetBitCount(), 1);
    }
    {
        CImage image(4, 4, 32);
        ASSERT_TRUE(image.ReduceColors(24, false, 0));
        EXPECT_EQ(image.GetBitCount(), 24);
        CImage palette(4, 4, 8);
        EXPECT_TRUE(palette.ReduceColors(24, false, 0));
        EXPECT_EQ(palette.GetBitCount(), 8);
        EXPECT_FALSE(palette.ReduceColors(16, false, 0));
    }
}

TEST(ImageReduceColors, EightBitsUseDepthSevenAboveSixteenColours)
{
    // Two colours differing only in their lowest bits: with more than 16
    // colours wanted the tree is 7 levels deep and merges them into their
    // average; with 16 or fewer it is 8 deep and keeps both.
    CImage source(4, 1, 24);
    source.SetPixelColor(0, 0, Bgr(100, 50, 200), false);
    source.SetPixelColor(1, 0, Bgr(101, 51, 201), false);
    source.SetPixelColor(2, 0, Bgr(101, 51, 201), false);
    source.SetPixelColor(3, 0, Bgr(101, 51, 201), false);

    CImage seven(source, true, false);
    ASSERT_TRUE(seven.ReduceColors(8, false, 256));
    const uint32_t average = Bgr((100 + 3 * 101) / 4, (50 + 3 * 51) / 4, (200 + 3 * 201) / 4) & 0xFFFFFF;
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(seven.GetPixelColor(x, 0, false), average) << x;

    CImage eight(source, true, false);
    ASSERT_TRUE(eight.ReduceColors(8, false, 16));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(eight.GetPixelColor(x, 0, false), source.GetPixelColor(x, 0, false)) << x;
}

// ---------------------------------------------------------------------------
// Alpha drop, grey conversion

TEST(ImageDropAlpha, KeepsColoursAndRefusesOtherDepths)
{
    CImage image;
    MakePattern(image, 5, 3, 32);
    CImage source(image, true, false);
    ASSERT_TRUE(image.DropAlpha());
    ASSERT_EQ(image.GetBitCount(), 24);
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x)
            ASSERT_EQ(image.GetPixelColor(x, row, false), source.GetPixelColor(x, row, false));
    }
    EXPECT_FALSE(image.DropAlpha());
}

TEST(ImageConvertToGray, TwentyFourBitsUseTheWeights)
{
    CImage image(2, 1, 24);
    image.SetPixelColor(0, 0, Bgr(10, 200, 50), false);
    image.SetPixelColor(1, 0, Bgr(255, 255, 255), false);
    ASSERT_TRUE(image.ConvertToGray(0));
    ASSERT_EQ(image.GetBitCount(), 8);
    EXPECT_TRUE(image.IsGrayPalette(8));
    EXPECT_EQ(image.GetPixelIndex(0, 0), 133);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 255);
    EXPECT_EQ(image.GetTransparentIndex(), -1);
}

TEST(ImageConvertToGray, ThirtyTwoBitsInPlaceOrToEightBits)
{
    CImage image(2, 1, 32);
    image.SetPixelColor(0, 0, Bgr(10, 200, 50, 77), true);
    image.SetPixelColor(1, 0, Bgr(1, 2, 3, 0), true);
    CImage copy(image, true, false);
    ASSERT_TRUE(copy.ConvertToGray(0));
    ASSERT_EQ(copy.GetBitCount(), 32);
    EXPECT_EQ(copy.GetPixelColor(0, 0, true), Bgr(133, 133, 133, 77));

    // Grey 0 is used by no opaque pixel: it becomes the transparent index.
    ASSERT_TRUE(image.ConvertToGray(8));
    ASSERT_EQ(image.GetBitCount(), 8);
    EXPECT_TRUE(image.IsGrayPalette(8));
    EXPECT_EQ(image.GetTransparentIndex(), 0);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 0); // alpha 77 < 128
    EXPECT_EQ(image.GetPixelIndex(1, 0), 0);
}

TEST(ImageConvertToGray, LeastUsedGreyAndItsSubstitute)
{
    // Every grey level used twice by opaque pixels, except 5 (once) and 255.
    CImage image(256, 3, 32);
    for (int x = 0; x < 256; ++x) {
        const BYTE v = static_cast<BYTE>(x);
        image.SetPixelColor(x, 0, Bgr(v, v, v), true);
        image.SetPixelColor(x, 1, x == 5 ? Bgr(7, 7, 7, 0) : Bgr(v, v, v), true);
        image.SetPixelColor(x, 2, Bgr(0, 0, 0, 10), true);
    }
    ASSERT_TRUE(image.ConvertToGray(8));
    EXPECT_EQ(image.GetTransparentIndex(), 5);
    EXPECT_EQ(image.GetPixelIndex(5, 0), 6); // opaque grey 5 moves to 6
    EXPECT_EQ(image.GetPixelIndex(5, 1), 5); // transparent
    EXPECT_EQ(image.GetPixelIndex(6, 0), 6);
    EXPECT_EQ(image.GetPixelIndex(200, 2), 5);

    // Transparent index 255: an opaque grey 255 becomes 254.
    CImage palette(4, 1, 8);
    palette.SetGrayPalette();
    palette.SetTransparentIndex(255);
    palette.SetPixelIndex(0, 0, 255);
    palette.SetPixelIndex(1, 0, 254);
    palette.SetPaletteEntry(10, 255, 255, 255, 255); // grey 255, not transparent
    palette.SetPixelIndex(2, 0, 10);
    palette.SetPixelIndex(3, 0, 3);
    ASSERT_TRUE(palette.ConvertToGray(8));
    EXPECT_EQ(palette.GetTransparentIndex(), 255);
    EXPECT_EQ(palette.GetPixelIndex(0, 0), 255);
    EXPECT_EQ(palette.GetPixelIndex(1, 0), 254);
    EXPECT_EQ(palette.GetPixelIndex(2, 0), 254);
    EXPECT_EQ(palette.GetPixelIndex(3, 0), 3);
}

TEST(ImageConvertToGray, PaletteImages)
{
    // 8 bits without transparency: in place.
    CImage eight(3, 1, 8);
    eight.SetPaletteEntry(0, 50, 200, 10, 255); // red, green, blue
    eight.SetPaletteEntry(1, 255, 0, 0, 255);
    eight.SetPixelIndex(0, 0, 0);
    eight.SetPixelIndex(1, 0, 1);
    eight.SetPixelIndex(2, 0, 2);
    ASSERT_TRUE(eight.ConvertToGray(8));
    EXPECT_TRUE(eight.IsGrayPalette(8));
    EXPECT_EQ(eight.GetPixelIndex(0, 0), 133);
    EXPECT_EQ(eight.GetPixelIndex(1, 0), Grey(0, 0, 255));
    EXPECT_EQ(eight.GetPixelIndex(2, 0), 0);

    // 4 bits with transparent index 3: a pixel whose grey is 3 moves to 4.
    CImage four(4, 1, 4);
    four.SetPaletteEntry(1, 3, 3, 3, 255);
    four.SetPaletteEntry(2, 50, 200, 10, 255);
    four.SetTransparentIndex(3);
    four.SetPixelIndex(0, 0, 1);
    four.SetPixelIndex(1, 0, 2);
    four.SetPixelIndex(2, 0, 3);
    four.SetPixelIndex(3, 0, 0);
    ASSERT_TRUE(four.ConvertToGray(8));
    ASSERT_EQ(four.GetBitCount(), 8);
    EXPECT_TRUE(four.IsGrayPalette(8));
    EXPECT_EQ(four.GetTransparentIndex(), 3);
    EXPECT_EQ(four.GetPixelIndex(0, 0), 4);
    EXPECT_EQ(four.GetPixelIndex(1, 0), 133);
    EXPECT_EQ(four.GetPixelIndex(2, 0), 3);
    EXPECT_EQ(four.GetPixelIndex(3, 0), 0);

    // 1 bit without transparency.
    CImage one(9, 2, 1);
    one.Clear(0);
    one.SetPaletteEntry(1, 255, 255, 255, 0);
    one.SetPixelIndex(8, 1, 1);
    ASSERT_TRUE(one.ConvertToGray(8));
    EXPECT_EQ(one.GetBitCount(), 8);
    EXPECT_EQ(one.GetPixelIndex(8, 1), 255);
    EXPECT_EQ(one.GetPixelIndex(0, 0), 0);
}

// ---------------------------------------------------------------------------
// Histogram, Negative, SwapRedBlue

TEST(ImageHistogram, CountsChannels)
{
    uint32_t counters[256];
    CImage image(3, 1, 24);
    image.SetPixelColor(0, 0, Bgr(10, 200, 50), false);
    image.SetPixelColor(1, 0, Bgr(10, 20, 30), false);
    image.SetPixelColor(2, 0, Bgr(1, 20, 30), false);
    EXPECT_FALSE(image.Histogram(4, counters));
    EXPECT_FALSE(image.Histogram(-1, counters));
    EXPECT_FALSE(image.Histogram(0, nullptr));
    ASSERT_TRUE(image.Histogram(1, counters));
    EXPECT_EQ(counters[10], 2u);
    EXPECT_EQ(counters[1], 1u);
    ASSERT_TRUE(image.Histogram(3, counters));
    EXPECT_EQ(counters[30], 2u);
    EXPECT_EQ(counters[50], 1u);
    ASSERT_TRUE(image.Histogram(0, counters));
    EXPECT_EQ(counters[133], 1u);

    CImage palette(5, 1, 4);
    palette.Clear(0);
    palette.SetPaletteEntry(2, 7, 8, 9, 0);
    palette.SetPixelIndex(1, 0, 2);
    ASSERT_TRUE(palette.Histogram(2, counters));
    EXPECT_EQ(counters[8], 1u);
    EXPECT_EQ(counters[0], 4u);
}

// The counting runs four pixels at a time: every width around a multiple of
// four, both pixel sizes and every channel must match a count pixel by pixel.
TEST(ImageHistogram, MatchesAPixelByPixelCountAtEveryWidth)
{
    for (const int bits : {24, 32}) {
        for (int width = 1; width <= 9; ++width) {
            CImage image(width, 3, bits);
            uint32_t seed = 12345u + static_cast<uint32_t>(width * bits);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x) {
                    seed = seed * 1103515245u + 12345u;
                    // Few distinct values, so that repeats land in one bin.
                    image.SetPixelColor(x, y, Bgr((seed >> 8) & 3, (seed >> 12) & 0xFF, (seed >> 20) & 7),
                                        false);
                }
            for (int channel = 0; channel < 4; ++channel) {
                uint32_t expected[256] = {};
                for (int y = 0; y < 3; ++y)
                    for (int x = 0; x < width; ++x) {
                        const uint32_t c = image.GetPixelColor(x, y, false);
                        const uint32_t blue = c & 0xFF, green = (c >> 8) & 0xFF, red = (c >> 16) & 0xFF;
                        const uint32_t value = channel == 0   ? (117 * blue + 601 * green + 306 * red) >> 10
                                               : channel == 1 ? blue
                                               : channel == 2 ? green
                                                              : red;
                        ++expected[value];
                    }
                uint32_t counters[256];
                ASSERT_TRUE(image.Histogram(channel, counters));
                for (int value = 0; value < 256; ++value)
                    ASSERT_EQ(counters[value], expected[value])
                        << "bits " << bits << " width " << width << " channel " << channel << " value "
                        << value;
            }
        }
    }
}

TEST(ImageNegative, ColourPaletteAndRamp)
{
    CImage color(2, 1, 32);
    color.SetPixelColor(0, 0, Bgr(10, 20, 30, 40), true);
    ASSERT_TRUE(color.Negative());
    EXPECT_EQ(color.GetPixelColor(0, 0, true), Bgr(245, 235, 225, 40));

    CImage ramp(3, 1, 8);
    for (int i = 0; i < 256; ++i)
        ramp.SetPaletteEntry(i, i, i, i, 255);
    ramp.SetPixelIndex(0, 0, 0);
    ramp.SetPixelIndex(1, 0, 100);
    const std::vector<BYTE> palette = PaletteBytes(ramp);
    ASSERT_TRUE(ramp.Negative());
    EXPECT_EQ(ramp.GetPixelIndex(0, 0), 255);
    EXPECT_EQ(ramp.GetPixelIndex(1, 0), 155);
    EXPECT_EQ(PaletteBytes(ramp), palette);

    CImage four(3, 1, 4);
    four.Clear(0);
    for (int i = 0; i < 16; ++i)
        four.SetPaletteEntry(i, i, i, i, 255);
    four.SetPixelIndex(2, 0, 3);
    ASSERT_TRUE(four.Negative());
    EXPECT_EQ(four.GetPixelIndex(2, 0), 12);
    EXPECT_EQ(four.GetPixelIndex(0, 0), 15);

    // Inverting the indices of a ramp keeps the same pixels transparent.
    CImage masked(2, 1, 8);
    masked.SetGrayPalette();
    masked.SetPixelIndex(0, 0, 10);
    masked.SetPixelIndex(1, 0, 20);
    masked.SetTransparentIndex(10);
    ASSERT_TRUE(masked.Negative());
    EXPECT_EQ(masked.GetTransparentIndex(), 245);
    EXPECT_TRUE(masked.IsTransparentPixel(0, 0));
    EXPECT_FALSE(masked.IsTransparentPixel(1, 0));

    CImage other(2, 1, 1);
    other.Clear(0);
    other.SetPaletteEntry(1, 255, 128, 0, 9);
    ASSERT_TRUE(other.Negative());
    EXPECT_EQ(other.GetPaletteEntry(1), 0x09007FFFu);
    EXPECT_EQ(other.GetPaletteEntry(0), 0x00FFFFFFu);
    EXPECT_EQ(other.GetPixelIndex(0, 0), 0);
}

TEST(ImageSwapRedBlue, TwentyFourAndThirtyTwoBitsOnly)
{
    CImage image(3, 1, 24);
    image.SetPixelColor(2, 0, Bgr(1, 2, 3), false);
    ASSERT_TRUE(image.SwapRedBlue());
    EXPECT_EQ(image.GetPixelColor(2, 0, false), Bgr(3, 2, 1) & 0xFFFFFF);
    CImage alpha(1, 1, 32);
    alpha.SetPixelColor(0, 0, Bgr(1, 2, 3, 4), true);
    ASSERT_TRUE(alpha.SwapRedBlue());
    EXPECT_EQ(alpha.GetPixelColor(0, 0, true), Bgr(3, 2, 1, 4));
    CImage palette(1, 1, 8);
    EXPECT_FALSE(palette.SwapRedBlue());
}

TEST(ImageCompareLuma, GreyDifference)
{
    const BYTE a[3] = {10, 200, 50};
    const BYTE b[3] = {0, 0, 0};
    EXPECT_EQ(CompareLuma(a, b), 133);
    EXPECT_EQ(CompareLuma(b, a), -133);
    EXPECT_EQ(CompareLuma(a, a), 0);
}

// ---------------------------------------------------------------------------
// Alpha operations

TEST(ImageAlpha, ScaleSetClear)
{
    CImage image(2, 1, 24);
    EXPECT_TRUE(image.ScaleAlpha(255));
    EXPECT_EQ(image.GetBitCount(), 24);
    EXPECT_FALSE(image.ClearAlpha());
    ASSERT_TRUE(image.SetAlpha(200));
    ASSERT_EQ(image.GetBitCount(), 32);
    EXPECT_EQ(image.GetAlphaByte(1, 0), 200);
    ASSERT_TRUE(image.ScaleAlpha(100));
    EXPECT_EQ(image.GetAlphaByte(0, 0), R255(200 * 100));
    EXPECT_EQ(image.GetAlphaByte(0, 0), 78);
    ASSERT_TRUE(image.ClearAlpha());
    EXPECT_EQ(image.GetAlphaByte(1, 0), 0);
}

TEST(ImageAlpha, FromGreyAndPlane)
{
    CImage image(3, 2, 24);
    CImage grey(3, 2, 8);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 3; ++x)
            grey.SetPixelIndex(x, row, static_cast<uint8_t>(x * 10 + row * 100));
    }
    CImage wrong(3, 3, 8);
    EXPECT_FALSE(image.SetAlphaFromGrey8(wrong));
    EXPECT_EQ(image.GetBitCount(), 24);
    ASSERT_TRUE(image.SetAlphaFromGrey8(grey));
    EXPECT_EQ(image.GetAlphaByte(2, 1), 120);

    const BYTE plane[6] = {255, 128, 0, 50, 51, 52};
    EXPECT_FALSE(image.MultiplyAlphaByPlane(nullptr, 3, 2));
    EXPECT_FALSE(image.MultiplyAlphaByPlane(plane, 2, 3));
    ASSERT_TRUE(image.MultiplyAlphaByPlane(plane, 3, 2));
    EXPECT_EQ(image.GetAlphaByte(0, 0), 0); // 0 * 255
    EXPECT_EQ(image.GetAlphaByte(1, 0), R255(10 * 128));
    EXPECT_EQ(image.GetAlphaByte(0, 1), R255(100 * 50));
    EXPECT_EQ(image.GetAlphaByte(2, 1), R255(120 * 52));
}

TEST(ImageAlpha, SetColorTransparent)
{
    CImage image(2, 1, 24);
    image.SetPixelColor(0, 0, 0x123456, false);
    image.SetPixelColor(1, 0, 0x123457, false);
    ASSERT_TRUE(image.SetColorTransparent(0xFF123456));
    EXPECT_EQ(image.GetAlphaByte(0, 0), 0);
    EXPECT_EQ(image.GetAlphaByte(1, 0), 255);
    CImage palette(2, 1, 8);
    EXPECT_FALSE(palette.SetColorTransparent(0));
}

TEST(ImageAlpha, PaletteToRGBA)
{
    CImage image(3, 1, 4);
    image.Clear(0);
    image.SetPaletteEntry(1, 10, 20, 30, 200);
    image.SetPaletteEntry(2, 40, 50, 60, 255);
    image.SetTransparentIndex(2);
    image.SetPixelIndex(0, 0, 1);
    image.SetPixelIndex(1, 0, 2);
    ASSERT_TRUE(image.PaletteToRGBA());
    ASSERT_EQ(image.GetBitCount(), 32);
    EXPECT_EQ(image.GetTransparentIndex(), -1);
    EXPECT_EQ(image.GetPixelColor(0, 0, true), Bgr(30, 20, 10, 200));
    EXPECT_EQ(image.GetPixelColor(1, 0, true), Bgr(60, 50, 40, 0));
    EXPECT_EQ(image.GetPixelColor(2, 0, true), 0u);
    EXPECT_FALSE(image.PaletteToRGBA());
}

TEST(ImageAlpha, FlattenAndRemoveTransparency)
{
    CImage image(3, 1, 32);
    image.SetPixelColor(0, 0, Bgr(200, 100, 0, 255), true);
    image.SetPixelColor(1, 0, Bgr(200, 100, 0, 0), true);
    image.SetPixelColor(2, 0, Bgr(200, 100, 0, 100), true);
    CImage copy(image, true, false);
    ASSERT_TRUE(image.FlattenAlpha(Bgr(10, 20, 30, 0)));
    ASSERT_EQ(image.GetBitCount(), 24);
    EXPECT_EQ(image.GetPixelColor(0, 0, false), Bgr(200, 100, 0) & 0xFFFFFF);
    EXPECT_EQ(image.GetPixelColor(1, 0, false), Bgr(10, 20, 30) & 0xFFFFFF);
    EXPECT_EQ(image.GetPixelColor(2, 0, false),
              Bgr((200 * 100 + 10 * 155) / 255, (100 * 100 + 20 * 155) / 255, (0 + 30 * 155) / 255) &
                  0xFFFFFF);
    EXPECT_TRUE(image.FlattenAlpha(0));

    ASSERT_TRUE(copy.RemoveTransparency());
    ASSERT_EQ(copy.GetBitCount(), 24);
    EXPECT_EQ(copy.GetPixelColor(1, 0, false), 0xFFFFFFu);

    CImage palette(2, 1, 8);
    palette.SetPaletteEntry(4, 1, 2, 3, 255);
    palette.SetTransparentIndex(4);
    ASSERT_TRUE(palette.RemoveTransparency());
    EXPECT_EQ(palette.GetTransparentIndex(), -1);
    EXPECT_EQ(palette.GetPaletteEntry(4), 0x00FFFFFFu);
    EXPECT_EQ(palette.GetBitCount(), 8);

    CImage plain(2, 1, 24);
    EXPECT_TRUE(plain.RemoveTransparency(0));
    EXPECT_EQ(plain.GetBitCount(), 24);
}

TEST(ImageAlpha, AlphaToTransparentIndex)
{
    CImage image(4, 1, 1);
    image.SetStandardPalette();
    CImage alpha(4, 1, 32);
    image.SetPixelIndex(0, 0, 1);
    image.SetPixelIndex(1, 0, 1);
    image.SetPixelIndex(2, 0, 0);
    image.SetPixelIndex(3, 0, 0);
    alpha.SetAlpha(255);
    alpha.SetPixelColor(3, 0, 0, true);
    alpha.SetPixelColor(1, 0, 0, true);
    // Opaque pixels: index 1 once, index 0 once -> f = 0 (lowest), g = 1.
    ASSERT_TRUE(image.AlphaToTransparentIndex(alpha));
    EXPECT_EQ(image.GetTransparentIndex(), 0);
    EXPECT_EQ(image.GetPixelIndex(0, 0), 1);
    EXPECT_EQ(image.GetPixelIndex(1, 0), 0);
    EXPECT_EQ(image.GetPixelIndex(2, 0), 1);
    EXPECT_EQ(image.GetPixelIndex(3, 0), 0);

    CImage wrong(3, 1, 32);
    EXPECT_FALSE(image.AlphaToTransparentIndex(wrong));
    CImage notAlpha(4, 1, 24);
    EXPECT_FALSE(image.AlphaToTransparentIndex(notAlpha));
}

// ---------------------------------------------------------------------------
// BlendImage

TEST(ImageBlend, OpacityZeroAndFullCopy)
{
    CImage target;
    MakePattern(target, 7, 5, 24);
    const std::vector<BYTE> before(target.GetBits(), target.GetBits() + target.GetImageSize());
    CImage source(3, 2, 24);
    source.FillRect(0, 0, 3, 2, Bgr(1, 2, 3));
    ASSERT_TRUE(target.BlendImage(source, 1, 1, 0));
    EXPECT_EQ(std::vector<BYTE>(target.GetBits(), target.GetBits() + target.GetImageSize()), before);

    // Partly outside: the top-left column and row are clipped away.
    CImage copy(target, true, false);
    ASSERT_TRUE(copy.BlendImage(source, -1, -1, 255));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            const int row = 4 - y;
            const bool covered = x < 2 && y < 1;
            const uint32_t expected =
                covered ? (Bgr(1, 2, 3) & 0xFFFFFF) : target.GetPixelColor(x, row, false);
            EXPECT_EQ(copy.GetPixelColor(x, row, false), expected) << x << "," << y;
        }
    }
    // Wholly outside: true, nothing changes.
    EXPECT_TRUE(copy.BlendImage(source, 7, 0, 255));
    EXPECT_TRUE(copy.BlendImage(source, 0, -2, 255));
}

TEST(ImageBlend, MixesTwentyFourBitRows)
{
    CImage target(2, 1, 24);
    target.Clear(0);
    target.SetPixelColor(0, 0, Bgr(100, 0, 255), false);
    CImage source(1, 1, 32);
    source.SetPixelColor(0, 0, Bgr(200, 255, 0, 128), true);
    ASSERT_TRUE(target.BlendImage(source, 0, 0, 200));
    const uint32_t c = R255(128 * 200);
    EXPECT_EQ(target.GetPixelColor(0, 0, false),
              Bgr((200 * c + 100 * (255 - c)) >> 8, (255 * c) >> 8, (255 * (255 - c)) >> 8) & 0xFFFFFF);
    EXPECT_EQ(target.GetPixelColor(1, 0, false), 0u);
}

TEST(ImageBlend, OverCompositingIntoAlpha)
{
    CImage target(1, 1, 32);
    target.SetPixelColor(0, 0, Bgr(100, 50, 0, 128), true);
    CImage source(1, 1, 32);
    source.SetPixelColor(0, 0, Bgr(200, 250, 10, 200), true);
    ASSERT_TRUE(target.BlendImage(source, 0, 0, 255));
    const uint32_t w = R255(200 * 255);
    const uint32_t ad = 128;
    const uint32_t b = w + ad - R255(ad * w);
    // The three-byte product is divided with exact rounding.
    auto channel = [&](uint32_t d, uint32_t s) { return ((d * ad * (255 - w) + 127) / 255 + w * s) / b; };
    EXPECT_EQ(target.GetPixelColor(0, 0, true), Bgr(channel(100, 200), channel(50, 250), channel(0, 10), b));

    // A transparent source over an opaque pixel leaves every colour exactly
    // as it was.
    for (uint32_t value : {1u, 127u, 128u, 171u, 254u, 255u}) {
        CImage opaque(1, 1, 32);
        opaque.SetPixelColor(0, 0, Bgr(value, value / 2, 255 - value, 255), true);
        CImage invisible(1, 1, 32);
        invisible.SetPixelColor(0, 0, Bgr(7, 7, 7, 0), true);
        ASSERT_TRUE(opaque.BlendImage(invisible, 0, 0, 255));
        EXPECT_EQ(opaque.GetPixelColor(0, 0, true), Bgr(value, value / 2, 255 - value, 255)) << value;
    }

    // Both transparent: 0 with alpha 0.
    CImage clear(1, 1, 32);
    clear.SetPixelColor(0, 0, Bgr(9, 9, 9, 0), true);
    CImage none(1, 1, 32);
    none.SetPixelColor(0, 0, Bgr(5, 5, 5, 0), true);
    ASSERT_TRUE(clear.BlendImage(none, 0, 0, 255));
    EXPECT_EQ(clear.GetPixelColor(0, 0, true), 0u);
}

TEST(ImageBlend, PaletteTargetStoresNearestIndex)
{
    CImage target(2, 1, 8);
    target.Clear(0);
    target.SetStandardPalette();
    CImage source(1, 1, 24);
    source.SetPixelColor(0, 0, Bgr(255, 0, 0), false); // pure blue
    ASSERT_TRUE(target.BlendImage(source, 1, 0, 255));
    EXPECT_EQ(target.GetPixelColor(1, 0, false), Bgr(255, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(target.GetPixelIndex(0, 0), 0);
}

TEST(ImageBlend, CancelFlagAnswersFalse)
{
    CImage target;
    MakePattern(target, 4, 4, 24);
    const std::vector<BYTE> before(target.GetBits(), target.GetBits() + target.GetImageSize());
    CImage source(4, 4, 24);
    source.FillRect(0, 0, 4, 4, 0);
    target.SetCancelled(true);
    EXPECT_FALSE(target.BlendImage(source, 0, 0, 255));
    EXPECT_EQ(std::vector<BYTE>(target.GetBits(), target.GetBits() + target.GetImageSize()), before);
    target.SetCancelled(false);
    EXPECT_TRUE(target.BlendImage(source, 0, 0, 255));
}
