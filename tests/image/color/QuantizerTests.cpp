#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/color/Quantizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

struct Rgb
{
    BYTE red, green, blue;
};

// The octree's visiting order: the colour bits interleaved red, green, blue
// from the most significant bit down.
uint32_t TreeKey(const Rgb& c, int depth = 8)
{
    uint32_t key = 0;
    for (int level = 0; level < depth; ++level) {
        const int shift = 7 - level;
        key = (key << 3) | (((c.red >> shift) & 1) << 2) | (((c.green >> shift) & 1) << 1) |
              ((c.blue >> shift) & 1);
    }
    return key;
}

// A 24-bit image with one pixel per entry of colors, in storage order.
void MakeImage(CImage& image, const std::vector<Rgb>& colors)
{
    ASSERT_TRUE(image.Create(static_cast<uint32_t>(colors.size()), 1, 24));
    for (size_t i = 0; i < colors.size(); ++i) {
        const Rgb& c = colors[i];
        image.SetPixelColor(static_cast<int>(i), 0, c.blue | (c.green << 8) | (c.red << 16), false);
    }
}

std::vector<RGBQUAD> Table(const CQuantizer& quantizer, size_t size)
{
    std::vector<RGBQUAD> table(size, RGBQUAD{0x5A, 0x5A, 0x5A, 0x5A});
    quantizer.GetColorTable(table.data());
    return table;
}

bool Same(const RGBQUAD& entry, const Rgb& c)
{
    return entry.rgbRed == c.red && entry.rgbGreen == c.green && entry.rgbBlue == c.blue;
}

} // namespace

TEST(Quantizer, FewColorsAreExactAndInTreeOrder)
{
    const std::vector<Rgb> colors = {
        {200, 10, 30}, {0, 0, 0},     {255, 255, 255}, {17, 99, 201}, {128, 128, 128},
        {1, 2, 3},     {90, 180, 45}, {250, 5, 130},   {60, 60, 61},  {33, 222, 111},
    };
    // Repeat them so counts above 1 are averaged too.
    std::vector<Rgb> pixels = colors;
    pixels.insert(pixels.end(), colors.begin(), colors.end());
    CImage image;
    MakeImage(image, pixels);

    CQuantizer quantizer(256, 8);
    ASSERT_TRUE(quantizer.ProcessImage(image.GetDib()));
    ASSERT_EQ(quantizer.GetColorCount(), 10u);
    const std::vector<RGBQUAD> table = Table(quantizer, 256);

    std::vector<Rgb> expected = colors;
    std::sort(expected.begin(), expected.end(),
              [](const Rgb& a, const Rgb& b) { return TreeKey(a) < TreeKey(b); });
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Same(table[i], expected[i])) << i;
        EXPECT_EQ(table[i].rgbReserved, 0); // 24-bit pixels add alpha 0
    }
    // Nothing past the colours is written.
    EXPECT_EQ(table[10].rgbRed, 0x5A);
}

TEST(Quantizer, FewerWantedMergesLeafGroupsByPixelCount)
{
    // 16 distinct colours (the tree may hold 16 leaves, so nothing is
    // reduced) with different pixel counts; 4 wanted: each entry is the
    // pixel-weighted average of four consecutive leaves in tree order.
    std::vector<Rgb> colors;
    for (int i = 0; i < 16; ++i)
        colors.push_back(
            Rgb{static_cast<BYTE>(i * 16 + 3), static_cast<BYTE>(255 - i * 13), static_cast<BYTE>(i * i)});
    std::vector<Rgb> pixels;
    std::vector<uint32_t> counts;
    for (int i = 0; i < 16; ++i) {
        counts.push_back(static_cast<uint32_t>(i % 3 + 1));
        for (uint32_t k = 0; k < counts.back(); ++k)
            pixels.push_back(colors[i]);
    }
    CImage image;
    MakeImage(image, pixels);
    CQuantizer quantizer(4, 8);
    ASSERT_TRUE(quantizer.ProcessImage(image.GetDib()));
    ASSERT_EQ(quantizer.GetColorCount(), 16u);
    const std::vector<RGBQUAD> table = Table(quantizer, 16);

    std::vector<int> order(16);
    for (int i = 0; i < 16; ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return TreeKey(colors[a]) < TreeKey(colors[b]); });
    for (int group = 0; group < 4; ++group) {
        uint32_t r = 0, g = 0, b = 0, n = 0;
        for (int j = group * 4; j < group * 4 + 4; ++j) {
            const Rgb& c = colors[order[j]];
            const uint32_t count = counts[order[j]];
            r += c.red * count;
            g += c.green * count;
            b += c.blue * count;
            n += count;
        }
        EXPECT_EQ(table[group].rgbRed, r / n) << group;
        EXPECT_EQ(table[group].rgbGreen, g / n) << group;
        EXPECT_EQ(table[group].rgbBlue, b / n) << group;
    }
    EXPECT_EQ(table[4].rgbRed, 0x5A);
}

TEST(Quantizer, MoreColorsThanTheLimitReduceTheNewestDeepestNodes)
{
    // 16 colours far apart, then a 17th that shares its level-7 parent with
    // the first. Reducing takes the level-7 nodes newest first: those of the
    // colours 16 down to 2 have one child each (the count stays at 17),
    // until the first colour's parent merges the two leaves.
    std::vector<Rgb> colors;
    for (int i = 0; i < 16; ++i)
        colors.push_back(Rgb{static_cast<BYTE>((i & 1) * 128 + i * 4),
                             static_cast<BYTE>((i >> 1 & 1) * 128 + 2),
                             static_cast<BYTE>((i >> 2) * 64 + 8)});
    std::vector<Rgb> pixels = colors;
    pixels.push_back(colors[0]);
    pixels.push_back(colors[0]);
    Rgb neighbour = colors[0];
    neighbour.blue ^= 1;
    pixels.push_back(neighbour);

    CImage image;
    MakeImage(image, pixels);
    CQuantizer quantizer(16, 8);
    ASSERT_TRUE(quantizer.ProcessImage(image.GetDib()));
    ASSERT_EQ(quantizer.GetColorCount(), 16u);
    const std::vector<RGBQUAD> table = Table(quantizer, 16);

    std::vector<Rgb> expected = colors;
    // Three pixels of colour 0 and one of its neighbour: blue (3b + b^1) / 4.
    expected[0].blue = static_cast<BYTE>((3 * colors[0].blue + neighbour.blue) / 4);
    std::sort(expected.begin(), expected.end(),
              [](const Rgb& a, const Rgb& b) { return TreeKey(a, 7) < TreeKey(b, 7); });
    for (size_t i = 0; i < 16; ++i)
        EXPECT_TRUE(Same(table[i], expected[i])) << i;

    // A large spread of colours stays within the limit.
    CImage many(64, 64, 24);
    for (int row = 0; row < 64; ++row) {
        for (int x = 0; x < 64; ++x)
            many.SetPixelColor(x, row, static_cast<uint32_t>(x * 4 | (row * 4) << 8 | ((x ^ row) * 4) << 16),
                               false);
    }
    CQuantizer limited(100, 7);
    ASSERT_TRUE(limited.ProcessImage(many.GetDib()));
    EXPECT_LE(limited.GetColorCount(), 100u);
    EXPECT_GT(limited.GetColorCount(), 50u);
}

TEST(Quantizer, DepthSevenMergesTheLowestBit)
{
    const std::vector<Rgb> pixels = {{100, 50, 200}, {101, 51, 201}, {100, 50, 201}};
    CImage image;
    MakeImage(image, pixels);

    CQuantizer seven(256, 7);
    ASSERT_TRUE(seven.ProcessImage(image.GetDib()));
    EXPECT_EQ(seven.GetColorCount(), 1u);
    const std::vector<RGBQUAD> merged = Table(seven, 256);
    EXPECT_EQ(merged[0].rgbRed, (100 + 101 + 100) / 3);
    EXPECT_EQ(merged[0].rgbGreen, (50 + 51 + 50) / 3);
    EXPECT_EQ(merged[0].rgbBlue, (200 + 201 + 201) / 3);

    CQuantizer eight(256, 8);
    ASSERT_TRUE(eight.ProcessImage(image.GetDib()));
    EXPECT_EQ(eight.GetColorCount(), 3u);
}

TEST(Quantizer, PaletteImagesCarryTheFourthByte)
{
    // 4 bits: high nibble first; 1 bit: most significant bit first.
    CImage four(3, 2, 4);
    four.Clear(0);
    four.SetPaletteEntry(0, 10, 20, 30, 100);
    four.SetPaletteEntry(5, 10, 20, 30, 200);
    four.SetPaletteEntry(9, 240, 0, 0, 7);
    four.SetPixelIndex(1, 0, 5);
    four.SetPixelIndex(2, 1, 9);
    CQuantizer quantizer(256, 8);
    ASSERT_TRUE(quantizer.ProcessImage(four.GetDib()));
    ASSERT_EQ(quantizer.GetColorCount(), 2u);
    const std::vector<RGBQUAD> table = Table(quantizer, 256);
    // Tree order: (10,20,30) before (240,0,0). Alpha (4 x 100 + 200) / 5.
    EXPECT_EQ(table[0].rgbRed, 10);
    EXPECT_EQ(table[0].rgbReserved, 120);
    EXPECT_EQ(table[1].rgbRed, 240);
    EXPECT_EQ(table[1].rgbReserved, 7);

    CImage one(10, 1, 1);
    one.Clear(0);
    one.SetPaletteEntry(0, 0, 0, 0, 0);
    one.SetPaletteEntry(1, 255, 255, 255, 255);
    one.SetPixelIndex(9, 0, 1);
    CQuantizer bits(256, 8);
    ASSERT_TRUE(bits.ProcessImage(one.GetDib()));
    ASSERT_EQ(bits.GetColorCount(), 2u);
    const std::vector<RGBQUAD> bw = Table(bits, 256);
    EXPECT_EQ(bw[1].rgbBlue, 255);
    EXPECT_EQ(bw[1].rgbReserved, 255);

    // 32-bit pixels add alpha 0.
    CImage alpha(1, 1, 32);
    alpha.SetPixelColor(0, 0, 0x80102030, true);
    CQuantizer thirtyTwo(256, 8);
    ASSERT_TRUE(thirtyTwo.ProcessImage(alpha.GetDib()));
    const std::vector<RGBQUAD> a = Table(thirtyTwo, 256);
    EXPECT_EQ(a[0].rgbRed, 0x10);
    EXPECT_EQ(a[0].rgbReserved, 0);
}

TEST(Quantizer, OtherBitCountsAddNothing)
{
    CImage image(4, 4, 24);
    std::vector<BYTE> dib(reinterpret_cast<const BYTE*>(image.GetDib()),
                          reinterpret_cast<const BYTE*>(image.GetDib()) + image.GetDibSize());
    reinterpret_cast<BITMAPINFOHEADER*>(dib.data())->biBitCount = 16;
    CQuantizer quantizer(256, 8);
    EXPECT_FALSE(quantizer.ProcessImage(reinterpret_cast<const BITMAPINFO*>(dib.data())));
    EXPECT_EQ(quantizer.GetColorCount(), 0u);
    EXPECT_FALSE(quantizer.ProcessImage(nullptr));
}

TEST(Quantizer, ShortPaletteIsNotReadPastItsEnd)
{
    // An 8-bit DIB that declares 2 palette entries and uses index 200: the
    // index is outside the palette and counts as black.
    struct
    {
        BITMAPINFOHEADER header;
        RGBQUAD palette[2];
        BYTE pixels[4];
    } dib = {};
    dib.header.biSize = sizeof(BITMAPINFOHEADER);
    dib.header.biWidth = 2;
    dib.header.biHeight = 1;
    dib.header.biPlanes = 1;
    dib.header.biBitCount = 8;
    dib.header.biClrUsed = 2;
    dib.palette[1] = RGBQUAD{50, 60, 70, 0};
    dib.pixels[0] = 1;
    dib.pixels[1] = 200;
    CQuantizer quantizer(256, 8);
    ASSERT_TRUE(quantizer.ProcessImage(reinterpret_cast<const BITMAPINFO*>(&dib)));
    EXPECT_EQ(quantizer.GetColorCount(), 2u);
    const std::vector<RGBQUAD> table = Table(quantizer, 256);
    EXPECT_EQ(table[0].rgbRed, 0);
    EXPECT_EQ(table[1].rgbRed, 70);
}

TEST(Quantizer, LargeLeafSumsDoNotWrap)
{
    // 4112 x 4097 white pixels: 255 x 16,846,864 exceeds 32 bits, so 32-bit
    // sums would wrap and give a dark average.
    const int width = 4112;
    const int height = 4097;
    const size_t pixelBytes = static_cast<size_t>(width) * height;
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 4 * 256 + pixelBytes, 0);
    BITMAPINFOHEADER* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 8;
    header->biClrUsed = 256;
    RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(dib.data() + sizeof(BITMAPINFOHEADER));
    palette[0] = RGBQUAD{255, 255, 255, 255};
    CQuantizer quantizer(256, 8);
    ASSERT_TRUE(quantizer.ProcessImage(reinterpret_cast<const BITMAPINFO*>(dib.data())));
    ASSERT_EQ(quantizer.GetColorCount(), 1u);
    const std::vector<RGBQUAD> table = Table(quantizer, 256);
    EXPECT_EQ(table[0].rgbRed, 255);
    EXPECT_EQ(table[0].rgbGreen, 255);
    EXPECT_EQ(table[0].rgbBlue, 255);
    EXPECT_EQ(table[0].rgbReserved, 255);
}
