// CImage::Draw into memory device contexts, read back pixel by pixel, and the
// GDI interchange (bitmaps, icons, DIB sections, clipboard DIBs, text).
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"

#include "image/raster/Image.h"

#include "image/raster/DrawCache.h"
#include "image/raster/ResampleKernels.h"
#include "image/data/SharedBuffer.h"

#include "support/TestCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

// Colours in these tests are 0xRRGGBB (blue in the low byte), as the image
// stores them.
uint32_t Rgb(uint32_t color)
{
    return color & 0xFFFFFF;
}

uint32_t Channel(uint32_t color, int index)
{
    return (color >> (8 * index)) & 0xFF;
}

// A deterministic, irregular value per position.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed)
{
    uint32_t h = x * 0x9E3779B1u ^ (y + seed) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}

using test::Canvas;

// An image whose picture pixel (x, y) (top-down) is color(x, y). Palette
// images get a palette of irregular colours and index color(x, y) modulo the
// palette size. A class, so that the helpers below can return one without a
// copy.
class Painted : public CImage
{
public:
    Painted(int width, int height, uint32_t bits, const std::function<uint32_t(int, int)>& color)
        : CImage(width, height, bits)
    {
        if (HasPalette()) {
            for (uint32_t i = 0; i < GetPaletteCount(); ++i)
                SetPaletteColor(i, Hash(i, 7, 99) & 0xFFFFFF);
        }
        for (int y = 0; y < height; ++y) {
            const int row = height - 1 - y;
            for (int x = 0; x < width; ++x) {
                if (HasPalette())
                    SetPixelIndex(x, row, static_cast<uint8_t>(color(x, y) % GetPaletteCount()));
                else
                    SetPixelColor(x, row, color(x, y), true);
            }
        }
    }
};

Painted MakeImage(int width, int height, uint32_t bits, const std::function<uint32_t(int, int)>& color)
{
    return Painted(width, height, bits, color);
}

// Random colours; at 32 bits random alpha as well.
Painted NoiseImage(int width, int height, uint32_t bits, uint32_t seed = 1)
{
    return Painted(width, height, bits, [seed](int x, int y) { return Hash(x, y, seed); });
}

Painted OpaqueNoise(int width, int height, uint32_t bits, uint32_t seed = 1)
{
    return Painted(width, height, bits, [seed](int x, int y) { return 0xFF000000u | Hash(x, y, seed); });
}

// The colour the image shows at picture position (x, y), without alpha.
uint32_t ImageAt(const CImage& image, int x, int y)
{
    return Rgb(image.GetPixelColor(x, image.GetHeight() - 1 - y, false));
}

// The picture the chosen kernel makes of the whole image at (width, height),
// as top-down 0xRRGGBB values; composited over background for 32-bit images.
using Kernel = bool (*)(const ResampleSource&, const ResampleTarget&, CSharedBufferHolder*, bool);
std::vector<uint32_t> KernelPicture(Kernel kernel, const CImage& image, int width, int height,
                                    uint32_t background = 0)
{
    const int stride = (width * 3 + 3) & ~3;
    std::vector<uint8_t> rows(static_cast<size_t>(stride) * height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c)
                rows[row * stride + x * 3 + c] = static_cast<uint8_t>(Channel(background, c));
        }
    }
    ResampleSource source{&image, 0, 0, image.GetWidth(), image.GetHeight()};
    ResampleTarget target;
    target.width = width;
    target.height = height;
    target.windowWidth = width;
    target.windowHeight = height;
    target.bitCount = 24;
    target.bits = rows.data();
    target.stride = stride;
    std::vector<uint32_t> picture;
    if (!kernel(source, target, nullptr, false))
        return picture;
    for (int y = 0; y < height; ++y) {
        const uint8_t* in = rows.data() + (height - 1 - y) * stride;
        for (int x = 0; x < width; ++x, in += 3)
            picture.push_back(in[0] | (in[1] << 8) | (in[2] << 16));
    }
    return picture;
}

std::vector<uint32_t> CanvasBlock(const Canvas& canvas, int left, int top, int width, int height)
{
    std::vector<uint32_t> block;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x)
            block.push_back(canvas.At(x, y));
    }
    return block;
}

// ---------------------------------------------------------------- arguments

TEST(ImageDraw, RefusesBadArgumentsWithoutTouchingTheDevice)
{
    Canvas canvas(20, 20, 32, 0x445566);
    ASSERT_TRUE(canvas.IsValid());
    const auto image = OpaqueNoise(8, 8, 24);
    const CImage empty;
    const RECT outside = {100, 100, 200, 200};
    const RECT inverted = {6, 6, 2, 2};
    const RECT straddling = {-10, -10, 0, 0};
    struct Case
    {
        const char* name;
        const CImage* image;
        HDC dc;
        int width;
        int height;
        const RECT* source;
    };
    const Case cases[] = {
        {"empty image", &empty, canvas.Dc(), 8, 8, nullptr},
        {"null device context", &image, nullptr, 8, 8, nullptr},
        {"zero width", &image, canvas.Dc(), 0, 8, nullptr},
        {"zero height", &image, canvas.Dc(), 8, 0, nullptr},
        {"source outside the image", &image, canvas.Dc(), 8, 8, &outside},
        {"inverted source", &image, canvas.Dc(), 8, 8, &inverted},
        {"source touching the image only at a corner", &image, canvas.Dc(), 8, 8, &straddling},
        {"handle that is no device context", &image, reinterpret_cast<HDC>(static_cast<intptr_t>(0x5A5A)), 8,
         8, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.image->Draw(c.dc, 2, 2, c.width, c.height, c.source));
        EXPECT_FALSE(
            c.image->Draw(c.dc, 2, 2, c.width, c.height, c.source, nullptr, 0, CImage::kDrawNearest));
    }
    for (uint32_t pixel : canvas.Pixels())
        ASSERT_EQ(pixel, 0x445566u);
}

TEST(ImageDraw, NothingVisibleAnswersTrueAndDrawsNothing)
{
    Canvas canvas(20, 20, 32, 0x445566);
    const auto opaque = OpaqueNoise(8, 8, 24);
    const auto transparent = NoiseImage(8, 8, 32);
    const uint32_t background = 0x112233;
    for (const CImage* image : {&opaque, &transparent}) {
        EXPECT_TRUE(image->Draw(canvas.Dc(), 30, 0, 8, 8));
        EXPECT_TRUE(image->Draw(canvas.Dc(), -50, -50, 16, 16, nullptr, &background));
        EXPECT_TRUE(image->Draw(canvas.Dc(), 0, 20, 40, 40, nullptr, nullptr, 0, CImage::kDrawHalftone));
    }
    for (uint32_t pixel : canvas.Pixels())
        ASSERT_EQ(pixel, 0x445566u);
}

TEST(ImageDraw, NegativeSizeMeansTheImageSizeAndDrawInRectUsesTheRectangle)
{
    const auto image = OpaqueNoise(9, 7, 24);
    Canvas canvas(20, 20);
    EXPECT_TRUE(image.Draw(canvas.Dc(), 3, 2, -1, -5));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 3 && x < 12 && y >= 2 && y < 9;
            ASSERT_EQ(canvas.At(x, y), inside ? ImageAt(image, x - 3, y - 2) : 0u) << x << "," << y;
        }
    }

    Canvas byRect(30, 30);
    Canvas byDraw(30, 30);
    const RECT rect = {4, 5, 22, 19};
    EXPECT_TRUE(image.DrawInRect(byRect.Dc(), rect));
    EXPECT_TRUE(image.Draw(byDraw.Dc(), 4, 5, 18, 14));
    EXPECT_EQ(byRect.Pixels(), byDraw.Pixels());
    const RECT flat = {4, 5, 4, 19};
    EXPECT_FALSE(image.DrawInRect(byRect.Dc(), flat));
    const RECT huge = {INT_MIN, 0, INT_MAX, 10};
    EXPECT_FALSE(image.DrawInRect(byRect.Dc(), huge));
}

// ---------------------------------------------------------------- 1:1 copies

TEST(ImageDraw, OneToOneCopiesAreExactAtEveryDepth)
{
    const RECT part = {3, 2, 14, 9};
    for (uint32_t bits : {1u, 4u, 8u, 24u, 32u}) {
        // Odd widths give every depth row padding.
        const auto image = OpaqueNoise(17, 11, bits, bits);
        for (int canvasBits : {24, 32}) {
            SCOPED_TRACE(testing::Message() << bits << "-bit image on a " << canvasBits << "-bit device");
            Canvas whole(24, 16, canvasBits, 0x010203);
            ASSERT_TRUE(image.Draw(whole.Dc(), 2, 3, 17, 11));
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 24; ++x) {
                    const bool inside = x >= 2 && x < 19 && y >= 3 && y < 14;
                    ASSERT_EQ(whole.At(x, y), inside ? ImageAt(image, x - 2, y - 3) : 0x010203u)
                        << x << "," << y;
                }
            }
            // A source rectangle at its own size: the same pixels, shifted.
            Canvas cut(24, 16, canvasBits, 0x010203);
            ASSERT_TRUE(image.Draw(cut.Dc(), 5, 4, 11, 7, &part));
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 24; ++x) {
                    const bool inside = x >= 5 && x < 16 && y >= 4 && y < 11;
                    ASSERT_EQ(cut.At(x, y), inside ? ImageAt(image, x - 5 + 3, y - 4 + 2) : 0x010203u)
                        << x << "," << y;
                }
            }
        }
    }
}

TEST(ImageDraw, OneToOneCopiesAreClippedToTheDevice)
{
    const auto image = OpaqueNoise(12, 10, 24);
    const auto transparent = OpaqueNoise(12, 10, 32);
    for (const CImage* source : {&image, &transparent}) {
        Canvas canvas(8, 6);
        ASSERT_TRUE(source->Draw(canvas.Dc(), -3, -2, 12, 10));
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(canvas.At(x, y), ImageAt(*source, x + 3, y + 2)) << x << "," << y;
        }
    }
}

// ---------------------------------------------------------------- scaling

TEST(ImageDraw, NearestNeighbourPicksTheDocumentedSourcePixels)
{
    // Every source pixel is distinct, so the picked column and row show.
    const auto image = MakeImage(4, 4, 24, [](int x, int y) { return 0xFF000000u | (x * 0x40) | (y << 16); });
    struct Case
    {
        int width;
        int height;
        std::vector<int> columns;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {2, 2, {0, 2}, {1, 3}},
        {8, 8, {0, 0, 1, 1, 2, 2, 3, 3}, {0, 0, 0, 1, 1, 2, 2, 3}},
        {3, 5, {0, 1, 2}, {0, 0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Canvas canvas(c.width, c.height);
        ASSERT_TRUE(
            image.Draw(canvas.Dc(), 0, 0, c.width, c.height, nullptr, nullptr, 0, CImage::kDrawNearest));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x)
                ASSERT_EQ(canvas.At(x, y), ImageAt(image, c.columns[x], c.rows[y])) << x << "," << y;
        }
    }
}

TEST(ImageDraw, NearestNeighbourReadsPaletteImagesDirectly)
{
    for (uint32_t bits : {1u, 4u, 8u}) {
        SCOPED_TRACE(bits);
        const auto image = OpaqueNoise(6, 6, bits, 3);
        Canvas canvas(12, 12);
        ASSERT_TRUE(image.Draw(canvas.Dc(), 0, 0, 12, 12, nullptr, nullptr, 0, CImage::kDrawNearest));
        // Doubling: column x / 2; rows by max(1, floor((t + 1) / 2)) - 1.
        for (int y = 0; y < 12; ++y) {
            const int row = std::max(1, (y + 1) / 2) - 1;
            for (int x = 0; x < 12; ++x)
                ASSERT_EQ(canvas.At(x, y), ImageAt(image, x / 2, row)) << x << "," << y;
        }
    }
}

TEST(ImageDraw, BilinearEnlargementSamplesLowerLeftCorners)
{
    // Columns 0 and 200, rows 0 and 100 (top-down: row 0 on top).
    const auto image =
        MakeImage(2, 2, 24, [](int x, int y) { return 0xFF000000u | (x ? 200 : 0) | ((y ? 0 : 100) << 8); });
    Canvas canvas(4, 4);
    ASSERT_TRUE(image.Draw(canvas.Dc(), 0, 0, 4, 4));
    // Across: 0, halfway, then the last column is copied, not blended with
    // what lies beyond the image.
    const uint32_t blue[4] = {0, 100, 200, 200};
    // Upwards from the bottom row (green 0): 0, halfway, then copied.
    const uint32_t green[4] = {100, 100, 50, 0};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(canvas.At(x, y), blue[x] | (green[y] << 8)) << x << "," << y;
    }
}

TEST(ImageDraw, TheScaleFactorChoosesTheKernel)
{
    const auto image = OpaqueNoise(50, 40, 24);
    struct Case
    {
        int width;
        int height;
        Kernel expected;
        const char* name;
    };
    const Case cases[] = {
        {100, 80, ScaleBilinear, "twice the size"},
        {100, 20, ScaleBilinear, "wider, lower"},
        {30, 24, ScaleBilinear, "60 %"},
        {26, 21, ScaleBilinear, "just above half"},
        {22, 18, ScaleAreaAverage, "45 %"},
        {25, 39, ScaleAreaAverage, "half as wide"},
        {12, 10, ScaleBoxAverage, "area factor 16.7"},
        {13, 10, ScaleAreaAverage, "area factor 15.4"},
        {10, 8, ScaleBoxAverage, "a fifth"},
        {9, 7, ScaleBoxAverage, "area factor 31.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint32_t> expected = KernelPicture(c.expected, image, c.width, c.height);
        ASSERT_EQ(expected.size(), static_cast<size_t>(c.width * c.height));
        // The kernels must disagree on this image, or the check proves
        // nothing. At an exact integer ratio area and box averaging agree.
        const bool integral = 50 % c.width == 0 && 40 % c.height == 0;
        for (Kernel other : {ScaleBilinear, ScaleAreaAverage, ScaleBoxAverage}) {
            const std::vector<uint32_t> picture = KernelPicture(other, image, c.width, c.height);
            if (other != c.expected && !picture.empty() && !(integral && other != ScaleBilinear)) {
                EXPECT_NE(picture, expected);
            }
        }
        Canvas canvas(c.width + 4, c.height + 4, 24);
        ASSERT_TRUE(image.Draw(canvas.Dc(), 2, 3, c.width, c.height));
        EXPECT_EQ(CanvasBlock(canvas, 2, 3, c.width, c.height), expected);
        // Nothing spills outside the destination.
        EXPECT_EQ(canvas.At(1, 3), 0u);
        EXPECT_EQ(canvas.At(2, 2), 0u);
        EXPECT_EQ(canvas.At(c.width + 2, c.height + 2), 0u);
    }
}

TEST(ImageDraw, AFifthIsThePlainAverageOfEachBlock)
{
    // One column of 250 in every 5 x 5 block: the block average is 50.
    const auto image =
        MakeImage(20, 20, 24, [](int x, int y) { return 0xFF000000u | (x % 5 == 2 ? 250 : 0); });
    Canvas canvas(4, 4);
    ASSERT_TRUE(image.Draw(canvas.Dc(), 0, 0, 4, 4));
    for (uint32_t pixel : canvas.Pixels())
        EXPECT_EQ(pixel, 50u);
}

TEST(ImageDraw, PaletteImagesScaleThroughTrueColour)
{
    const auto image = OpaqueNoise(30, 20, 8, 5);
    CImage widened(image, true, false);
    ASSERT_TRUE(widened.IncreaseBitCount(24));
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(image.GetDib()),
                                      reinterpret_cast<const uint8_t*>(image.GetDib()) + image.GetDibSize());
    for (const auto& size : {std::pair{60, 40}, std::pair{20, 14}, std::pair{12, 8}, std::pair{5, 4}}) {
        Canvas fromPalette(size.first, size.second);
        Canvas fromTrueColour(size.first, size.second);
        ASSERT_TRUE(image.Draw(fromPalette.Dc(), 0, 0, size.first, size.second));
        ASSERT_TRUE(widened.Draw(fromTrueColour.Dc(), 0, 0, size.first, size.second));
        EXPECT_EQ(fromPalette.Pixels(), fromTrueColour.Pixels()) << size.first;
    }
    // Drawing never changes the image.
    EXPECT_EQ(0, std::memcmp(before.data(), image.GetDib(), before.size()));
}

// Drawing a source rectangle is drawing the cropped image, at every size, for
// every strategy, opaque and transparent.
TEST(ImageDraw, SourceRectanglesDrawLikeTheCroppedImage)
{
    const RECT part = {10, 5, 50, 35};
    // Partly outside the image: clipped to it first.
    const RECT overhanging = {40, 30, 90, 70};
    const uint32_t background = 0x203040;
    for (uint32_t bits : {24u, 32u, 8u}) {
        auto image = NoiseImage(60, 40, bits, 11);
        for (const RECT* source : {&part, &overhanging}) {
            CImage cropped;
            ASSERT_TRUE(image.Crop(std::max(0L, source->left), std::max(0L, source->top),
                                   std::min(60L, source->right), std::min(40L, source->bottom), &cropped));
            for (const auto& size : {std::pair{80, 60}, std::pair{30, 22}, std::pair{18, 13}, std::pair{7, 5},
                                     std::pair{cropped.GetWidth(), cropped.GetHeight()}}) {
                for (int mode : {CImage::kDrawAuto, CImage::kDrawNearest}) {
                    SCOPED_TRACE(testing::Message() << bits << " bits, " << size.first << "x" << size.second
                                                    << ", mode " << mode << ", source " << source->left);
                    Canvas drawn(size.first, size.second, 32, 0x777777);
                    Canvas expected(size.first, size.second, 32, 0x777777);
                    ASSERT_TRUE(
                        image.Draw(drawn.Dc(), 0, 0, size.first, size.second, source, &background, 0, mode));
                    ASSERT_TRUE(cropped.Draw(expected.Dc(), 0, 0, size.first, size.second, nullptr,
                                             &background, 0, mode));
                    ASSERT_EQ(drawn.Pixels(), expected.Pixels());
                }
            }
        }
    }
}

// Only the visible block is computed, and it must be the same block that an
// unclipped draw shows there, for every strategy.
TEST(ImageDraw, ClippedDrawsShowThePartOfTheWholeDraw)
{
    const uint32_t background = 0x102030;
    for (uint32_t bits : {24u, 32u}) {
        const auto image = NoiseImage(60, 48, bits, 4);
        for (const auto& size : {std::pair{130, 100}, std::pair{40, 30}, std::pair{25, 20}, std::pair{9, 7},
                                 std::pair{60, 48}}) {
            for (uint32_t flags : {0u, CImage::kDrawChecker | CImage::kDrawTintChecker}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, " << size.first << "x" << size.second);
                Canvas whole(size.first, size.second, 24);
                ASSERT_TRUE(
                    image.Draw(whole.Dc(), 0, 0, size.first, size.second, nullptr, &background, flags));

                // A clip box in the middle of the device.
                Canvas clipped(size.first, size.second, 24, 0xABCDEF);
                const RECT box = {size.first / 4, size.second / 3, size.first * 3 / 4 + 1,
                                  size.second * 2 / 3 + 1};
                HRGN region = CreateRectRgnIndirect(&box);
                SelectClipRgn(clipped.Dc(), region);
                DeleteObject(region);
                ASSERT_TRUE(
                    image.Draw(clipped.Dc(), 0, 0, size.first, size.second, nullptr, &background, flags));
                for (int y = 0; y < size.second; ++y) {
                    for (int x = 0; x < size.first; ++x) {
                        const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
                        ASSERT_EQ(clipped.At(x, y), inside ? whole.At(x, y) : 0xABCDEFu) << x << "," << y;
                    }
                }

                // A destination that starts off the device.
                Canvas shifted(size.first, size.second, 24);
                ASSERT_TRUE(
                    image.Draw(shifted.Dc(), -7, -5, size.first, size.second, nullptr, &background, flags));
                for (int y = 0; y + 5 < size.second; ++y) {
                    for (int x = 0; x + 7 < size.first; ++x)
                        ASSERT_EQ(shifted.At(x, y), whole.At(x + 7, y + 5)) << x << "," << y;
                }
            }
        }
    }
}

TEST(ImageDraw, HalftoneModeLetsGdiStretch)
{
    // Left half red, right half blue.
    const auto image = MakeImage(20, 10, 24, [](int x, int) { return x < 10 ? 0xFFFF0000u : 0xFF0000FFu; });
    for (const auto& size : {std::pair{60, 30}, std::pair{10, 5}}) {
        Canvas canvas(size.first, size.second);
        ASSERT_TRUE(image.Draw(canvas.Dc(), 0, 0, size.first, size.second, nullptr, nullptr, 0,
                               CImage::kDrawHalftone));
        EXPECT_EQ(canvas.At(1, size.second / 2), 0xFF0000u);
        EXPECT_EQ(canvas.At(size.first - 2, size.second / 2), 0x0000FFu);
        // The device's stretch mode is left as it was.
        EXPECT_EQ(GetStretchBltMode(canvas.Dc()), BLACKONWHITE);
    }
    // With a source rectangle: only the right half, all blue.
    const RECT right = {10, 0, 20, 10};
    Canvas canvas(30, 30);
    ASSERT_TRUE(image.Draw(canvas.Dc(), 0, 0, 30, 30, &right, nullptr, 0, CImage::kDrawHalftone));
    EXPECT_EQ(canvas.At(0, 0), 0x0000FFu);
    EXPECT_EQ(canvas.At(29, 29), 0x0000FFu);
}

// ---------------------------------------------------------------- transparency

TEST(ImageDraw, FullyTransparentImagesShowOnlyTheBackground)
{
    const auto clear = MakeImage(30, 30, 32, [](int x, int y) { return Hash(x, y, 2) & 0xFFFFFF; });
    const uint32_t background = 0x3366CC;
    for (const auto& size :
         {std::pair{30, 30}, std::pair{60, 45}, std::pair{20, 20}, std::pair{10, 10}, std::pair{5, 6}}) {
        for (int mode : {CImage::kDrawAuto, CImage::kDrawNearest}) {
            Canvas canvas(size.first, size.second);
            ASSERT_TRUE(
                clear.Draw(canvas.Dc(), 0, 0, size.first, size.second, nullptr, &background, 0, mode));
            for (uint32_t pixel : canvas.Pixels())
                ASSERT_EQ(pixel, background) << size.first << " mode " << mode;
        }
    }
}

TEST(ImageDraw, CheckerboardsAreAnchoredAtTheDestination)
{
    const auto clear = MakeImage(16, 16, 32, [](int, int) { return 0x00FFFFFFu; });
    const uint32_t background = 0x1080F0; // red 0x10, green 0x80, blue 0xF0
    struct Case
    {
        uint32_t flags;
        int square;
        uint32_t dark;
        bool tinted;
    };
    const Case cases[] = {
        {CImage::kDrawChecker | CImage::kDrawSmallChecker, 4, 239, false},
        {CImage::kDrawChecker, 8, 191, false},
        {CImage::kDrawChecker | CImage::kDrawTintChecker, 8, 191, true},
        {CImage::kDrawChecker | CImage::kDrawSmallChecker | CImage::kDrawTintChecker, 4, 239, true},
    };
    for (const Case& c : cases) {
        for (const auto& at : {std::pair{0, 0}, std::pair{-3, -6}, std::pair{5, 2}}) {
            SCOPED_TRACE(testing::Message() << "flags " << c.flags << " at " << at.first << "," << at.second);
            Canvas canvas(24, 24, 32, 0x000000);
            ASSERT_TRUE(clear.Draw(canvas.Dc(), at.first, at.second, 16, 16, nullptr, &background, c.flags));
            for (int y = std::max(0, at.second); y < at.second + 16; ++y) {
                for (int x = std::max(0, at.first); x < at.first + 16; ++x) {
                    const int column = (x - at.first) / c.square;
                    const int row = (y - at.second) / c.square;
                    const uint32_t grey = ((column + row) & 1) ? 255 : c.dark;
                    uint32_t expected = grey * 0x010101u;
                    if (c.tinted) {
                        expected = 0;
                        for (int k = 0; k < 3; ++k)
                            expected |= ((Channel(background, k) * 129 + grey * 127) >> 8) << (8 * k);
                    }
                    ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
                }
            }
        }
    }
    // Without the checkerboard flag the tint and size flags mean nothing.
    Canvas plain(16, 16);
    ASSERT_TRUE(clear.Draw(plain.Dc(), 0, 0, 16, 16, nullptr, &background,
                           CImage::kDrawSmallChecker | CImage::kDrawTintChecker));
    for (uint32_t pixel : plain.Pixels())
        ASSERT_EQ(pixel, background);
}

TEST(ImageDraw, OneToOneAlphaBlendsOverTheBackground)
{
    const uint32_t background = 0x204060;
    const uint32_t alphas[] = {0, 1, 64, 128, 254, 255};
    const auto image =
        MakeImage(6, 3, 32, [&](int x, int y) { return (alphas[x] << 24) | (Hash(x, y, 5) & 0xFFFFFF); });
    for (int mode : {CImage::kDrawAuto, CImage::kDrawNearest}) {
        Canvas canvas(6, 3);
        ASSERT_TRUE(image.Draw(canvas.Dc(), 0, 0, 6, 3, nullptr, &background, 0, mode));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 6; ++x) {
                const uint32_t a = alphas[x];
                const uint32_t color = ImageAt(image, x, y);
                uint32_t expected = 0;
                for (int k = 0; k < 3; ++k) {
                    const uint32_t c = Channel(color, k);
                    const uint32_t b = Channel(background, k);
                    const uint32_t v = a == 0 ? b : a == 255 ? c : (c * a + b * (255 - a)) >> 8;
                    expected |= v << (8 * k);
                }
                ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(ImageDraw, ScaledTransparentDrawsCompositeWithTheChosenKernel)
{
    const auto image = NoiseImage(60, 45, 32, 9);
    const uint32_t background = 0x4080C0;
    struct Case
    {
        int width;
        int height;
        Kernel kernel;
    };
    // Box compositing once both sides shrink to a third or less.
    const Case cases[] = {
        {120, 90, ScaleBilinear},  {30, 22, ScaleBilinear}, {21, 15, ScaleBilinear},
        {20, 15, ScaleBoxAverage}, {7, 5, ScaleBoxAverage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Canvas canvas(c.width, c.height, 24);
        ASSERT_TRUE(image.Draw(canvas.Dc(), 0, 0, c.width, c.height, nullptr, &background));
        EXPECT_EQ(canvas.Pixels(), KernelPicture(c.kernel, image, c.width, c.height, background));
    }
}

TEST(ImageDraw, TransparentPaletteIndexShowsTheBackgroundAtEverySize)
{
    // Left half the transparent index 5, right half index 7.
    auto image = MakeImage(30, 30, 8, [](int x, int) { return x < 15 ? 5u : 7u; });
    image.SetTransparentIndex(5);
    const uint32_t colour = image.GetPaletteEntry(7) & 0xFFFFFF;
    const uint32_t background = 0x0A0B0C;
    for (const auto& size :
         {std::pair{30, 30}, std::pair{60, 60}, std::pair{20, 20}, std::pair{10, 10}, std::pair{6, 6}}) {
        for (int mode : {CImage::kDrawAuto, CImage::kDrawNearest}) {
            SCOPED_TRACE(testing::Message() << size.first << " mode " << mode);
            Canvas canvas(size.first, size.second);
            ASSERT_TRUE(
                image.Draw(canvas.Dc(), 0, 0, size.first, size.second, nullptr, &background, 0, mode));
            // Away from the seam, where the kernels mix the two halves.
            for (int y = 0; y < size.second; ++y) {
                EXPECT_EQ(canvas.At(0, y), background);
                EXPECT_EQ(canvas.At(size.first / 2 - 2, y), background);
                EXPECT_EQ(canvas.At(size.first / 2 + 2, y), colour);
                EXPECT_EQ(canvas.At(size.first - 1, y), colour);
            }
        }
    }
    EXPECT_EQ(image.GetBitCount(), 8);
    EXPECT_EQ(image.GetTransparentIndex(), 5);
}

TEST(ImageDraw, WithoutABackgroundTransparentImagesBlendIntoTheDevice)
{
    // Left half fully transparent, right half opaque white.
    const auto image = MakeImage(20, 20, 32, [](int x, int) { return x < 10 ? 0x00000000u : 0xFFFFFFFFu; });
    for (const auto& size : {std::pair{20, 20}, std::pair{40, 40}, std::pair{10, 10}, std::pair{5, 5}}) {
        for (uint32_t flags : {0u, uint32_t{CImage::kDrawChecker}}) {
            SCOPED_TRACE(testing::Message() << size.first << " flags " << flags);
            Canvas canvas(size.first + 6, size.second + 6, 32, 0x336699);
            ASSERT_TRUE(image.Draw(canvas.Dc(), 3, 3, size.first, size.second, nullptr, nullptr, flags));
            for (int y = 3; y < 3 + size.second; ++y) {
                EXPECT_EQ(canvas.At(3, y), 0x336699u);
                EXPECT_EQ(canvas.At(3 + size.first - 1, y), 0xFFFFFFu);
            }
        }
    }
}

// ---------------------------------------------------------------- the cache

TEST(ImageDraw, ACacheKeepsItsScratchAndDrawsTheSamePixels)
{
    const uint32_t background = 0x808080;
    DrawCache cache;
    for (uint32_t bits : {24u, 32u, 8u}) {
        const auto image = NoiseImage(64, 48, bits, 21);
        // Large first, then smaller blocks that sit in the corner of the
        // larger scratch DIB the cache kept.
        for (const auto& size : {std::pair{150, 110}, std::pair{40, 30}, std::pair{17, 9}, std::pair{100, 20},
                                 std::pair{12, 12}}) {
            for (int mode : {CImage::kDrawAuto, CImage::kDrawNearest}) {
                SCOPED_TRACE(testing::Message() << bits << " bits, " << size.first << "x" << size.second);
                Canvas cached(size.first, size.second, 24);
                Canvas uncached(size.first, size.second, 24);
                ASSERT_TRUE(image.Draw(cached.Dc(), 0, 0, size.first, size.second, nullptr, &background, 0,
                                       mode, &cache));
                ASSERT_TRUE(
                    image.Draw(uncached.Dc(), 0, 0, size.first, size.second, nullptr, &background, 0, mode));
                ASSERT_EQ(cached.Pixels(), uncached.Pixels());
                ASSERT_NE(*cache.GetDibSlot(), nullptr);
            }
        }
    }
    // The scratch DIB never shrinks.
    const uint32_t kept = (*cache.GetDibSlot())->GetSize();
    EXPECT_GE(kept, 40u + (150 * 3 + 2) / 4 * 4 * 110u);
    cache.Clear();
    EXPECT_EQ(*cache.GetDibSlot(), nullptr);
}

TEST(ImageDraw, ColourManagementFlagStillDraws)
{
    const auto image = OpaqueNoise(10, 10, 24);
    const auto transparent = NoiseImage(10, 10, 32);
    for (const CImage* source : {&image, &transparent}) {
        Canvas managed(20, 20, 32, 0x102030);
        Canvas plain(20, 20, 32, 0x102030);
        ASSERT_TRUE(source->Draw(managed.Dc(), 0, 0, 20, 20, nullptr, nullptr, CImage::kDrawColorManaged));
        ASSERT_TRUE(source->Draw(plain.Dc(), 0, 0, 20, 20));
        EXPECT_EQ(managed.Pixels(), plain.Pixels());
    }
}

// ---------------------------------------------------------------- interchange

// A DIB section with the image's pixels, made without CImage's own export.
HBITMAP SectionOf(const CImage& image)
{
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, image.GetDib(), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section && bits)
        std::memcpy(bits, image.GetBits(), image.GetImageSize());
    return section;
}

bool SamePixels(const CImage& a, const CImage& b, bool withAlpha)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int row = 0; row < a.GetHeight(); ++row) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            if (a.GetPixelColor(x, row, withAlpha) != b.GetPixelColor(x, row, withAlpha))
                return false;
        }
    }
    return true;
}

TEST(ImageDevice, CreateFromBitmapReadsEveryDepth)
{
    const CClientDC screen(nullptr);
    ASSERT_NE(screen.Get(), nullptr);
    struct Case
    {
        uint32_t bits;
        bool keep32;
        int expectedBits;
    };
    const Case cases[] = {{1, false, 1},  {4, false, 4},   {8, true, 8},
                          {24, true, 24}, {32, false, 24}, {32, true, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " keep32 " << c.keep32);
        const auto source = NoiseImage(13, 7, c.bits, c.bits);
        HBITMAP bitmap = SectionOf(source);
        ASSERT_NE(bitmap, nullptr);
        auto image = OpaqueNoise(3, 3, 24);
        ASSERT_TRUE(image.CreateFromBitmap(screen, bitmap, c.keep32));
        EXPECT_EQ(image.GetBitCount(), c.expectedBits);
        // GDI fills the palette of palette depths; colours come through.
        EXPECT_TRUE(SamePixels(image, source, c.expectedBits == 32));
        // The DIB's header stays a copy of the image's own.
        EXPECT_EQ(image.GetDib()->bmiHeader.biClrUsed, image.GetPaletteCount());
        EXPECT_EQ(image.GetDib()->bmiHeader.biHeight, 7);
        DeleteObject(bitmap);
    }
}

TEST(ImageDevice, CreateFromBitmapRefusesWhatIsNoBitmap)
{
    const CClientDC screen(nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    const auto source = OpaqueNoise(4, 4, 24);
    HBITMAP bitmap = SectionOf(source);
    auto image = OpaqueNoise(3, 3, 24);
    EXPECT_FALSE(image.CreateFromBitmap(screen, reinterpret_cast<HBITMAP>(brush), false));
    EXPECT_FALSE(image.IsValid());
    image.Create(3, 3, 24);
    EXPECT_FALSE(image.CreateFromBitmap(nullptr, bitmap, false));
    EXPECT_FALSE(image.IsValid());
    EXPECT_FALSE(image.CreateFromBitmap(screen, nullptr, false));
    EXPECT_FALSE(
        image.CreateFromBitmap(screen, reinterpret_cast<HBITMAP>(static_cast<intptr_t>(0x7777)), true));
    EXPECT_FALSE(image.IsValid());
    DeleteObject(bitmap);
    DeleteObject(brush);
}

// An icon from a colour image and a mask whose set bits (transparent) are
// where mask(x, y) answers true.
HICON MakeIcon(const CImage& color, const std::function<bool(int, int)>& mask)
{
    CImage maskImage(color.GetWidth(), color.GetHeight(), 1);
    maskImage.SetPaletteColor(0, 0x000000);
    maskImage.SetPaletteColor(1, 0xFFFFFF);
    for (int y = 0; y < color.GetHeight(); ++y) {
        for (int x = 0; x < color.GetWidth(); ++x)
            maskImage.SetPixelIndex(x, color.GetHeight() - 1 - y, mask(x, y) ? 1 : 0);
    }
    HBITMAP colorBitmap = SectionOf(color);
    HBITMAP maskBitmap = SectionOf(maskImage);
    ICONINFO info = {};
    info.fIcon = TRUE;
    info.hbmColor = colorBitmap;
    info.hbmMask = maskBitmap;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colorBitmap);
    DeleteObject(maskBitmap);
    return icon;
}

TEST(ImageDevice, CreateFromIconKeepsAlphaOrTakesItFromTheMask)
{
    const auto leftHalf = [](int x, int) { return x < 8; };
    {
        // Real alpha wins over the mask.
        const auto color = MakeImage(16, 16, 32, [](int x, int y) { return ((x * 16) << 24) | 0x00336699u; });
        HICON icon = MakeIcon(color, leftHalf);
        ASSERT_NE(icon, nullptr);
        CImage image;
        ASSERT_TRUE(image.CreateFromIcon(icon));
        EXPECT_EQ(image.GetBitCount(), 32);
        EXPECT_TRUE(SamePixels(image, color, true));
        DestroyIcon(icon);
    }
    for (uint32_t bits : {32u, 24u}) {
        // No alpha at all (32 bits with zero alpha bytes, or 24 bits): the
        // mask gives it, opaque where the mask is clear.
        SCOPED_TRACE(bits);
        const auto color = MakeImage(16, 16, bits, [](int x, int y) { return 0x00336699u; });
        HICON icon = MakeIcon(color, leftHalf);
        ASSERT_NE(icon, nullptr);
        CImage image;
        ASSERT_TRUE(image.CreateFromIcon(icon));
        EXPECT_EQ(image.GetBitCount(), 32);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(image.GetAlpha(x, 15 - y), x < 8 ? 0 : 255) << x << "," << y;
                ASSERT_EQ(Rgb(image.GetPixelColor(x, 15 - y, false)), 0x336699u);
            }
        }
        DestroyIcon(icon);
    }
}

TEST(ImageDevice, CreateFromIconRefusesMonochromeAndMissingIcons)
{
    // A monochrome icon: a double-height mask and no colour bitmap.
    BYTE andBits[32 * 4] = {};
    BYTE xorBits[32 * 4] = {};
    HICON mono = CreateIcon(GetModuleHandleW(nullptr), 32, 32, 1, 1, andBits, xorBits);
    ASSERT_NE(mono, nullptr);
    auto image = OpaqueNoise(2, 2, 24);
    EXPECT_FALSE(image.CreateFromIcon(mono));
    EXPECT_FALSE(image.IsValid());
    DestroyIcon(mono);
    EXPECT_FALSE(image.CreateFromIcon(nullptr));
}

TEST(ImageDevice, DibSectionsRoundTrip)
{
    const CClientDC screen(nullptr);
    const uint32_t background = 0x102040;
    for (uint32_t bits : {1u, 8u, 24u}) {
        const auto image = OpaqueNoise(11, 6, bits, bits);
        HBITMAP section = image.CreateDibSection(false);
        ASSERT_NE(section, nullptr);
        CImage back;
        ASSERT_TRUE(back.CreateFromBitmap(screen, section, true));
        EXPECT_EQ(back.GetBitCount(), static_cast<int>(bits));
        EXPECT_TRUE(SamePixels(back, image, false));
        DeleteObject(section);
    }

    const auto alpha = NoiseImage(9, 5, 32, 3);
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(alpha.GetDib()),
                                      reinterpret_cast<const uint8_t*>(alpha.GetDib()) + alpha.GetDibSize());
    {
        HBITMAP section = alpha.CreateDibSection(true);
        ASSERT_NE(section, nullptr);
        CImage back;
        ASSERT_TRUE(back.CreateFromBitmap(screen, section, true));
        EXPECT_EQ(back.GetBitCount(), 32);
        EXPECT_TRUE(SamePixels(back, alpha, true));
        DeleteObject(section);
    }
    {
        HBITMAP section = alpha.CreateDibSection(false, &background);
        ASSERT_NE(section, nullptr);
        BITMAP info = {};
        GetObjectW(section, sizeof(info), &info);
        EXPECT_EQ(info.bmBitsPixel, 24);
        CImage back;
        ASSERT_TRUE(back.CreateFromBitmap(screen, section, true));
        CImage flat(alpha, true, false);
        ASSERT_TRUE(flat.FlattenAlpha(background));
        EXPECT_TRUE(SamePixels(back, flat, false));
        DeleteObject(section);
    }
    EXPECT_EQ(0, std::memcmp(before.data(), alpha.GetDib(), before.size()));

    // A transparent index keeps its alpha as a 32-bit section.
    auto indexed = MakeImage(8, 4, 8, [](int x, int) { return x < 4 ? 3u : 9u; });
    indexed.SetTransparentIndex(3);
    HBITMAP section = indexed.CreateDibSection(true);
    ASSERT_NE(section, nullptr);
    CImage back;
    ASSERT_TRUE(back.CreateFromBitmap(screen, section, true));
    ASSERT_EQ(back.GetBitCount(), 32);
    EXPECT_EQ(back.GetAlpha(0, 0), 0);
    EXPECT_EQ(back.GetAlpha(7, 0), 255);
    EXPECT_EQ(Rgb(back.GetPixelColor(7, 0, false)), indexed.GetPaletteEntry(9) & 0xFFFFFF);
    DeleteObject(section);

    EXPECT_EQ(CImage().CreateDibSection(true), nullptr);
}

// The packed DIB in a clipboard block, as a copy of its bytes.
std::vector<uint8_t> GlobalBytes(HGLOBAL memory)
{
    std::vector<uint8_t> bytes;
    const void* p = GlobalLock(memory);
    if (p) {
        bytes.assign(static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + GlobalSize(memory));
        GlobalUnlock(memory);
    }
    return bytes;
}

TEST(ImageDevice, GlobalDibsCarryTheImageForTheClipboard)
{
    {
        // Opaque images: the whole DIB, byte for byte.
        const auto image = OpaqueNoise(7, 5, 8, 2);
        HGLOBAL memory = image.CreateGlobalDib(true);
        ASSERT_NE(memory, nullptr);
        const std::vector<uint8_t> bytes = GlobalBytes(memory);
        ASSERT_GE(bytes.size(), image.GetDibSize());
        EXPECT_EQ(0, std::memcmp(bytes.data(), image.GetDib(), image.GetDibSize()));
        GlobalFree(memory);
    }
    const auto alpha = NoiseImage(5, 3, 32, 8);
    {
        // Keeping alpha: a plain 32-bit header and the rows.
        HGLOBAL memory = alpha.CreateGlobalDib(true);
        ASSERT_NE(memory, nullptr);
        const std::vector<uint8_t> bytes = GlobalBytes(memory);
        ASSERT_GE(bytes.size(), 40u + alpha.GetImageSize());
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data(), sizeof(header));
        EXPECT_EQ(header.biSize, 40u);
        EXPECT_EQ(header.biWidth, 5);
        EXPECT_EQ(header.biHeight, 3);
        EXPECT_EQ(header.biBitCount, 32);
        EXPECT_EQ(header.biSizeImage, alpha.GetImageSize());
        EXPECT_EQ(header.biXPelsPerMeter, 0);
        EXPECT_EQ(0, std::memcmp(bytes.data() + 40, alpha.GetBits(), alpha.GetImageSize()));
        GlobalFree(memory);
    }
    {
        // Without alpha and without a background: flattened over white.
        HGLOBAL memory = alpha.CreateGlobalDib(false);
        ASSERT_NE(memory, nullptr);
        const std::vector<uint8_t> bytes = GlobalBytes(memory);
        CImage flat(alpha, true, false);
        ASSERT_TRUE(flat.FlattenAlpha(0xFFFFFF));
        ASSERT_GE(bytes.size(), flat.GetDibSize());
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data(), sizeof(header));
        EXPECT_EQ(header.biBitCount, 24);
        EXPECT_EQ(0, std::memcmp(bytes.data() + 40, flat.GetBits(), flat.GetImageSize()));
        GlobalFree(memory);
    }
    {
        // A palette image loses its transparent index to the background.
        auto indexed = MakeImage(4, 2, 8, [](int x, int) { return x < 2 ? 3u : 9u; });
        indexed.SetTransparentIndex(3);
        const uint32_t background = 0x00ABCDEF;
        HGLOBAL memory = indexed.CreateGlobalDib(false, &background);
        ASSERT_NE(memory, nullptr);
        const std::vector<uint8_t> bytes = GlobalBytes(memory);
        ASSERT_GE(bytes.size(), indexed.GetDibSize());
        uint32_t entry = 0;
        std::memcpy(&entry, bytes.data() + 40 + 4 * 3, 4);
        EXPECT_EQ(entry & 0xFFFFFF, 0xABCDEFu);
        EXPECT_EQ(indexed.GetTransparentIndex(), 3);
        GlobalFree(memory);

        HGLOBAL kept = indexed.CreateGlobalDib(true);
        ASSERT_NE(kept, nullptr);
        const std::vector<uint8_t> keptBytes = GlobalBytes(kept);
        BITMAPINFOHEADER header;
        std::memcpy(&header, keptBytes.data(), sizeof(header));
        EXPECT_EQ(header.biBitCount, 32);
        EXPECT_EQ(keptBytes[40 + 3], 0); // bottom-left pixel: index 3, transparent
        EXPECT_EQ(keptBytes[40 + 3 * 4 + 3], 255);
        GlobalFree(kept);
    }
    EXPECT_EQ(CImage().CreateGlobalDib(false), nullptr);
}

// ---------------------------------------------------------------- text

class TextFont
{
public:
    TextFont()
        : m_font(CreateFontW(-28, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma"))
    {}
    ~TextFont() { DeleteObject(m_font); }
    HFONT Get() const { return m_font; }

private:
    HFONT m_font;
};

TEST(ImageDevice, CreateFromTextLeavesAlphaOnlyUnderTheGlyphs)
{
    TextFont font;
    CImage image;
    const uint32_t red = 0xFFFF0000u;
    ASSERT_TRUE(image.CreateFromText(L"Ixl", 0, 0x00FFFFFFu, red, font.Get(), 0));
    ASSERT_EQ(image.GetBitCount(), 32);
    EXPECT_GT(image.GetWidth(), 8);
    EXPECT_GT(image.GetHeight(), 8);
    int inked = 0;
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t pixel = image.GetPixelColor(x, row, true);
            if ((pixel >> 24) == 0) {
                ASSERT_EQ(pixel, 0u) << x << "," << row;
                continue;
            }
            ++inked;
            // Full coverage is the text colour itself.
            if ((pixel >> 24) == 255) {
                ASSERT_EQ(pixel, red);
            }
        }
    }
    EXPECT_GT(inked, 20);
    // The two-pixel margin of the measured box stays clear.
    for (int x = 0; x < image.GetWidth(); ++x) {
        EXPECT_EQ(image.GetAlpha(x, 0), 0);
        EXPECT_EQ(image.GetAlpha(x, image.GetHeight() - 1), 0);
    }
}

TEST(ImageDevice, CreateFromTextOverAnOpaqueBackground)
{
    TextFont font;
    CImage image;
    const uint32_t background = 0xFF204060u;
    ASSERT_TRUE(image.CreateFromText(L"Hi\nthere", DT_CENTER, background, 0xFFFFFFFFu, font.Get(), 0));
    int inked = 0;
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t pixel = image.GetPixelColor(x, row, true);
            ASSERT_EQ(pixel >> 24, 255u);
            if (pixel != background)
                ++inked;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(image.GetPixelColor(0, 0, true), background);

    // Turned by 90 degrees the block is higher than wide.
    CImage turned;
    HFONT rotated =
        CreateFontW(-28, 0, 900, 900, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
    ASSERT_TRUE(turned.CreateFromText(L"Wide text", 0, 0, 0xFF000000u, rotated, 90));
    EXPECT_GT(turned.GetHeight(), turned.GetWidth());
    DeleteObject(rotated);
}

} // namespace
