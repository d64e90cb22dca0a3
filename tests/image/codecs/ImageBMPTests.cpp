#include "base/core/Platform.h"

#include "image/codecs/ImageBMP.h"

#include "base/streams/MemoryStream.h"
#include "base/core/Result.h"
#include "support/TestStreams.h"
#include "image/codecs/CodecTestFiles.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using test::Bytes;
using test::GetLe32;
using test::PutLe16;
using test::PutLe32;
// A picture as colours 0x00RRGGBB, top row first.
using Picture = std::vector<std::vector<uint32_t>>;

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// One stored row: its bytes padded to a multiple of four.
Bytes Row(Bytes bytes)
{
    while (bytes.size() % 4 != 0)
        bytes.push_back(0);
    return bytes;
}

Bytes Row16(std::initializer_list<uint16_t> pixels)
{
    Bytes out;
    for (uint16_t p : pixels)
        PutLe16(out, p);
    return Row(out);
}

// Colours 0x00RRGGBB stored blue, green, red.
Bytes Row24(std::initializer_list<uint32_t> pixels)
{
    Bytes out;
    for (uint32_t p : pixels) {
        out.push_back(static_cast<uint8_t>(p));
        out.push_back(static_cast<uint8_t>(p >> 8));
        out.push_back(static_cast<uint8_t>(p >> 16));
    }
    return Row(out);
}

// Raw 32-bit little-endian values.
Bytes Row32(std::initializer_list<uint32_t> pixels)
{
    Bytes out;
    for (uint32_t p : pixels)
        PutLe32(out, p);
    return out;
}

// A bitmap file (or bare DIB) put together field by field, so that every
// field can be made to lie.
struct Bmp
{
    uint32_t headerSize = 40; // 12 writes a core header
    int32_t width = 1;
    int32_t height = 1;
    uint16_t planes = 1;
    uint16_t bits = 24;
    uint32_t compression = BI_RGB;
    int64_t imageSize = -1; // -1: stride × |height|, as writers fill it in
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t colorsUsed = 0;
    std::vector<uint32_t> masks = {};   // red, green, blue, right after the header
    std::vector<uint32_t> palette = {}; // 0x00RRGGBB; 3 bytes each after a core header
    Bytes pixels = {};
    bool fileHeader = true;
    int64_t pixelOffset = -1; // -1: where the pixels are
};

int64_t StrideOf(uint32_t bits, int64_t width)
{
    return (bits * width + 31) / 32 * 4;
}

Bytes Build(const Bmp& bmp)
{
    Bytes dib;
    PutLe32(dib, bmp.headerSize);
    if (bmp.headerSize == 12) {
        PutLe16(dib, static_cast<uint16_t>(bmp.width));
        PutLe16(dib, static_cast<uint16_t>(bmp.height));
        PutLe16(dib, bmp.planes);
        PutLe16(dib, bmp.bits);
    } else {
        const int64_t rows = bmp.height < 0 ? -static_cast<int64_t>(bmp.height) : bmp.height;
        PutLe32(dib, static_cast<uint32_t>(bmp.width));
        PutLe32(dib, static_cast<uint32_t>(bmp.height));
        PutLe16(dib, bmp.planes);
        PutLe16(dib, bmp.bits);
        PutLe32(dib, bmp.compression);
        PutLe32(dib, static_cast<uint32_t>(bmp.imageSize >= 0 ? bmp.imageSize
                                                              : StrideOf(bmp.bits, bmp.width) * rows));
        PutLe32(dib, static_cast<uint32_t>(bmp.xPelsPerMeter));
        PutLe32(dib, static_cast<uint32_t>(bmp.yPelsPerMeter));
        PutLe32(dib, bmp.colorsUsed);
        PutLe32(dib, 0);
        // The fields of v4 and v5 headers are not read; zeros will do.
        while (dib.size() < bmp.headerSize && bmp.headerSize <= 124)
            dib.push_back(0);
    }
    for (uint32_t mask : bmp.masks)
        PutLe32(dib, mask);
    for (uint32_t color : bmp.palette) {
        dib.push_back(static_cast<uint8_t>(color));
        dib.push_back(static_cast<uint8_t>(color >> 8));
        dib.push_back(static_cast<uint8_t>(color >> 16));
        if (bmp.headerSize != 12)
            dib.push_back(0);
    }
    const size_t pixelsAt = dib.size();
    dib.insert(dib.end(), bmp.pixels.begin(), bmp.pixels.end());
    if (!bmp.fileHeader)
        return dib;

    Bytes file = {'B', 'M'};
    PutLe32(file, static_cast<uint32_t>(14 + dib.size()));
    PutLe32(file, 0);
    PutLe32(file, static_cast<uint32_t>(bmp.pixelOffset >= 0 ? bmp.pixelOffset : 14 + pixelsAt));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

// Reads bytes placed at offset `start` of a stream positioned there.
int ReadBmp(CImageBMP& image, const Bytes& bytes, uint32_t flags = 0, bool keepAlpha = false,
            size_t start = 0)
{
    Bytes block(start, 0xEE);
    block.insert(block.end(), bytes.begin(), bytes.end());
    CMemoryStream stream(block.empty() ? nullptr : block.data(), static_cast<uint32_t>(block.size()));
    if (!stream.Seek(static_cast<int64_t>(start), 0, nullptr))
        return INT_MIN;
    return image.Read(&stream, flags, keepAlpha);
}

uint32_t ColorAt(const CImage& image, int x, int y)
{
    return image.GetPixelColor(x, image.GetHeight() - 1 - y, false) & 0xFFFFFF;
}

void ExpectPicture(const CImage& image, const Picture& picture, uint32_t compareMask = 0xFFFFFF)
{
    ASSERT_EQ(image.GetHeight(), static_cast<int>(picture.size()));
    for (size_t y = 0; y < picture.size(); ++y) {
        ASSERT_EQ(image.GetWidth(), static_cast<int>(picture[y].size()));
        for (size_t x = 0; x < picture[y].size(); ++x) {
            EXPECT_EQ(ColorAt(image, static_cast<int>(x), static_cast<int>(y)) & compareMask,
                      picture[y][x] & compareMask)
                << "at x " << x << ", y " << y << " (top row 0)";
        }
    }
}

// Indices of the stored rows, bottom row first.
void ExpectIndices(const CImage& image, const std::vector<std::vector<int>>& rows)
{
    ASSERT_EQ(image.GetHeight(), static_cast<int>(rows.size()));
    for (size_t row = 0; row < rows.size(); ++row) {
        ASSERT_EQ(image.GetWidth(), static_cast<int>(rows[row].size()));
        for (size_t x = 0; x < rows[row].size(); ++x) {
            EXPECT_EQ(image.GetPixelIndex(static_cast<int>(x), static_cast<int>(row)), rows[row][x])
                << "at x " << x << ", stored row " << row;
        }
    }
}

// What GDI draws for a bitmap file onto a 32-bit DIB section: an independent
// reading of the same bytes. Empty when GDI refuses the file.
Picture GdiPicture(const Bytes& file)
{
    const Bytes dib(file.begin() + 14, file.end()); // aligned for GDI
    const auto* info = reinterpret_cast<const BITMAPINFO*>(dib.data());
    int width;
    int height;
    if (info->bmiHeader.biSize == 12) {
        const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(dib.data());
        width = core->bcWidth;
        height = core->bcHeight;
    } else {
        width = info->bmiHeader.biWidth;
        height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    }

    BITMAPINFO target = {};
    target.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    target.bmiHeader.biWidth = width;
    target.bmiHeader.biHeight = -height; // top row first in memory
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    target.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
    Picture picture;
    if (section) {
        HGDIOBJ old = SelectObject(dc, section);
        const int lines = StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height,
                                        dib.data() + (GetLe32(file, 10) - 14), info, DIB_RGB_COLORS, SRCCOPY);
        GdiFlush();
        if (lines > 0 && lines != static_cast<int>(GDI_ERROR)) {
            const uint32_t* pixels = static_cast<const uint32_t*>(bits);
            for (int y = 0; y < height; ++y)
                picture.emplace_back(pixels + static_cast<size_t>(y) * width,
                                     pixels + static_cast<size_t>(y + 1) * width);
            for (auto& row : picture)
                for (uint32_t& p : row)
                    p &= 0xFFFFFF;
        }
        SelectObject(dc, old);
        DeleteObject(section);
    }
    DeleteDC(dc);
    return picture;
}

std::vector<uint32_t> Ramp(int count)
{
    std::vector<uint32_t> colors;
    for (int i = 0; i < count; ++i)
        colors.push_back((static_cast<uint32_t>(i * 16 + 8) << 16) |
                         (static_cast<uint32_t>(255 - i * 9) << 8) | static_cast<uint32_t>(i * 5));
    return colors;
}

std::vector<uint32_t> GreyPalette()
{
    std::vector<uint32_t> colors;
    for (uint32_t i = 0; i < 256; ++i)
        colors.push_back(i * 0x010101u);
    return colors;
}

Bytes StreamBytes(CMemoryStream& stream)
{
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

// ---------------------------------------------------------------------------
// Depths and header kinds

const std::vector<uint32_t> kTwoColors = {0x102030, 0xF0E0D0};
const std::vector<uint32_t> kFourColors = {0x000000, 0xC04020, 0x20C040, 0x4020C0};

TEST(ImageBMPDecode, ReadsEveryDepthAndHeaderKind)
{
    struct Case
    {
        const char* name;
        Bmp bmp;
        int bits;        // of the decoded image
        Picture picture; // expected, exactly
        // Channels compared with GDI's reading (0: no comparison). GDI widens
        // 5- and 6-bit fields by repeating their top bits, we take the bits
        // as they are, so only the bits the file stores are compared.
        uint32_t gdiMask;
    };
    const uint32_t a = kTwoColors[0], b = kTwoColors[1];
    const auto ramp16 = Ramp(16);
    const Case cases[] = {
        {"1 bit",
         {.width = 3,
          .height = 2,
          .bits = 1,
          .palette = kTwoColors,
          .pixels = Concat({Row({0xA0}), Row({0x60})})},
         1,
         {{a, b, b}, {b, a, b}},
         0xFFFFFF},
        {"1 bit, core header",
         {.headerSize = 12,
          .width = 3,
          .height = 2,
          .bits = 1,
          .palette = kTwoColors,
          .pixels = Concat({Row({0xA0}), Row({0x60})})},
         1,
         {{a, b, b}, {b, a, b}},
         0xFFFFFF},
        {"4 bits, 3 colours used",
         {.width = 3,
          .height = 2,
          .bits = 4,
          .colorsUsed = 3,
          .palette = {kFourColors[0], kFourColors[1], kFourColors[2]},
          .pixels = Concat({Row({0x12, 0x00}), Row({0x22, 0x10})})},
         4,
         {{kFourColors[2], kFourColors[2], kFourColors[1]}, {kFourColors[1], kFourColors[2], kFourColors[0]}},
         0xFFFFFF},
        {"4 bits, core header",
         {.headerSize = 12,
          .width = 3,
          .height = 1,
          .bits = 4,
          .palette = ramp16,
          .pixels = Row({0xF0, 0x70})},
         4,
         {{ramp16[15], ramp16[0], ramp16[7]}},
         0xFFFFFF},
        {"8 bits",
         {.width = 3,
          .height = 2,
          .bits = 8,
          .colorsUsed = 4,
          .palette = kFourColors,
          .pixels = Concat({Row({3, 2, 1}), Row({0, 1, 3})})},
         8,
         {{kFourColors[0], kFourColors[1], kFourColors[3]}, {kFourColors[3], kFourColors[2], kFourColors[1]}},
         0xFFFFFF},
        {"8 bits, top-down",
         {.width = 3,
          .height = -2,
          .bits = 8,
          .colorsUsed = 4,
          .palette = kFourColors,
          .pixels = Concat({Row({3, 2, 1}), Row({0, 1, 3})})},
         8,
         {{kFourColors[3], kFourColors[2], kFourColors[1]}, {kFourColors[0], kFourColors[1], kFourColors[3]}},
         0xFFFFFF},
        {"16 bits, no masks: 5-5-5",
         {.width = 3,
          .height = 2,
          .bits = 16,
          .pixels = Concat({Row16({0x7FFF, 0x7C00, 0x03E0}), Row16({0x001F, 0x4210, 0x0000})})},
         24,
         {{0x0000F8, 0x808080, 0x000000}, {0xF8F8F8, 0xF80000, 0x00F800}},
         0xF8F8F8},
        {"16 bits, masks 5-6-5",
         {.width = 3,
          .height = 2,
          .bits = 16,
          .compression = BI_BITFIELDS,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = Concat({Row16({0xFFFF, 0xF800, 0x07E0}), Row16({0x001F, 0x8410, 0x0000})})},
         24,
         {{0x0000F8, 0x808080, 0x000000}, {0xF8FCF8, 0xF80000, 0x00FC00}},
         0xF8FCF8},
        {"16 bits, masks 4-4-4",
         {.width = 2,
          .height = 1,
          .bits = 16,
          .compression = BI_BITFIELDS,
          .masks = {0x0F00, 0x00F0, 0x000F},
          .pixels = Row16({0x0FFF, 0x0A50})},
         24,
         {{0xF0F0F0, 0xA05000}},
         0xF0F0F0},
        // Fields narrower than the shifts that place them: every shift is
        // to the left.
        {"16 bits, masks 2-2-2",
         {.width = 4,
          .height = 1,
          .bits = 16,
          .compression = BI_BITFIELDS,
          .masks = {0x0030, 0x000C, 0x0003},
          .pixels = Row16({0x003F, 0x0030, 0x000C, 0x0015})},
         24,
         {{0xC0C0C0, 0xC00000, 0x00C000, 0x404040}},
         0xC0C0C0},
        {"24 bits",
         {.width = 3,
          .height = 2,
          .bits = 24,
          .pixels = Concat({Row24({0x010203, 0xFF0000, 0x00FF00}), Row24({0x0000FF, 0xFFFFFF, 0x804020})})},
         24,
         {{0x0000FF, 0xFFFFFF, 0x804020}, {0x010203, 0xFF0000, 0x00FF00}},
         0xFFFFFF},
        {"24 bits, top-down",
         {.width = 3,
          .height = -2,
          .bits = 24,
          .pixels = Concat({Row24({0x010203, 0xFF0000, 0x00FF00}), Row24({0x0000FF, 0xFFFFFF, 0x804020})})},
         24,
         {{0x010203, 0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF, 0x804020}},
         0xFFFFFF},
        {"24 bits, v5 header",
         {.headerSize = 124, .width = 2, .height = 1, .bits = 24, .pixels = Row24({0x123456, 0xABCDEF})},
         24,
         {{0x123456, 0xABCDEF}},
         0xFFFFFF},
        {"24 bits, v4 header",
         {.headerSize = 108, .width = 2, .height = 1, .bits = 24, .pixels = Row24({0x123456, 0xABCDEF})},
         24,
         {{0x123456, 0xABCDEF}},
         0xFFFFFF},
        {"8 bits, OS/2 2.x header",
         {.headerSize = 64,
          .width = 2,
          .height = 1,
          .bits = 8,
          .colorsUsed = 2,
          .palette = kTwoColors,
          .pixels = Row({1, 0})},
         8,
         {{b, a}},
         0},
        {"32 bits read without alpha",
         {.width = 2,
          .height = 2,
          .bits = 32,
          .pixels = Concat({Row32({0x80112233, 0x00445566}), Row32({0xFF778899, 0x12AABBCC})})},
         24,
         {{0x778899, 0xAABBCC}, {0x112233, 0x445566}},
         0xFFFFFF},
        {"32 bits, standard masks",
         {.width = 2,
          .height = 1,
          .bits = 32,
          .compression = BI_BITFIELDS,
          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF},
          .pixels = Row32({0x00112233, 0xFF445566})},
         24,
         {{0x112233, 0x445566}},
         0xFFFFFF},
        // Each channel by its mask's shift and width, as for 16 bits.
        {"32 bits, masks 10-10-10",
         {.width = 2,
          .height = 1,
          .bits = 32,
          .compression = BI_BITFIELDS,
          .masks = {0x3FF00000, 0x000FFC00, 0x000003FF},
          .pixels = Row32({0x3FC80004, 0xC0000000 | (0x155u << 20) | (0x0AAu << 10) | 0x3FF})},
         24,
         {{0xFF8001, 0x552AFF}},
         0xFFFFFF},
        {"32 bits, masks 5-6-5 in the low word",
         {.width = 2,
          .height = 1,
          .bits = 32,
          .compression = BI_BITFIELDS,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = Row32({0xFFFF, 0x8410})},
         24,
         {{0xF8FCF8, 0x808080}},
         0xF8FCF8},
        {"32 bits, byte-wide masks off the byte boundaries",
         {.width = 1,
          .height = 1,
          .bits = 32,
          .compression = BI_BITFIELDS,
          .masks = {0x0FF00000, 0x000FF000, 0x00000FF0},
          .pixels = Row32({0x0ABCDEF0})},
         24,
         {{0xABCDEF}},
         0xFFFFFF},
        {"32 bits, red and blue masks exchanged",
         {.width = 2,
          .height = 1,
          .bits = 32,
          .compression = BI_BITFIELDS,
          .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
          .pixels = Row32({0x00112233, 0xFF445566})},
         24,
         {{0x332211, 0x665544}},
         0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Build(c.bmp);
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, file), kResultOk);
        EXPECT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(image.GetTransparentIndex(), -1);
        ExpectPicture(image, c.picture);
        if (c.gdiMask != 0) {
            const Picture gdi = GdiPicture(file);
            ASSERT_FALSE(gdi.empty()) << "GDI refused the fixture";
            ExpectPicture(image, gdi, c.gdiMask);
        }
    }
}

TEST(ImageBMPDecode, KeepsAlphaOnlyForUncompressed32BitsWhenAsked)
{
    struct Case
    {
        const char* name;
        uint32_t compression;
        bool keepAlpha;
        int bits;
    };
    const Case cases[] = {
        {"kept", BI_RGB, true, 32},
        {"not asked", BI_RGB, false, 24},
        {"bit fields", BI_BITFIELDS, true, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bmp bmp{.width = 2,
                .height = 1,
                .bits = 32,
                .compression = c.compression,
                .pixels = Row32({0x80112233, 0x00445566})};
        if (c.compression == BI_BITFIELDS)
            bmp.masks = {0x00FF0000, 0x0000FF00, 0x000000FF};
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, Build(bmp), 0, c.keepAlpha), kResultOk);
        ASSERT_EQ(image.GetBitCount(), c.bits);
        EXPECT_EQ(image.GetPixelColor(0, 0, c.bits == 32), c.bits == 32 ? 0x80112233u : 0x00112233u);
        EXPECT_EQ(image.GetPixelColor(1, 0, c.bits == 32), 0x00445566u);
    }
}

// ---------------------------------------------------------------------------
// RLE

TEST(ImageBMPDecode, DecodesRle8)
{
    struct Case
    {
        const char* name;
        int32_t height;
        Bytes data;
        std::vector<std::vector<int>> rows; // bottom row first
        bool gdi;                           // a well-formed stream GDI reads too
    };
    const Case cases[] = {
        {"encoded runs and line ends",
         3,
         {3, 5, 0, 0, 2, 7, 0, 0, 4, 9, 0, 1},
         {{5, 5, 5, 0}, {7, 7, 0, 0}, {9, 9, 9, 9}},
         true},
        {"absolute runs, odd one padded",
         2,
         {0, 3, 1, 2, 3, 0, 0, 0, 0, 4, 4, 5, 6, 7, 0, 1},
         {{1, 2, 3, 0}, {4, 5, 6, 7}},
         true},
        {"delta", 2, {1, 1, 0, 2, 2, 1, 1, 3, 0, 1}, {{1, 0, 0, 0}, {0, 0, 0, 3}}, true},
        {"end of bitmap leaves the rest zero", 2, {4, 1, 0, 1, 4, 2}, {{1, 1, 1, 1}, {0, 0, 0, 0}}, true},
        {"top-down",
         -3,
         {3, 5, 0, 0, 2, 7, 0, 0, 4, 9, 0, 1},
         {{9, 9, 9, 9}, {7, 7, 0, 0}, {5, 5, 5, 0}},
         false},
        {"encoded run past the row end stops the decode",
         3,
         {2, 1, 0, 0, 6, 2, 0, 0, 4, 3},
         {{1, 1, 0, 0}, {2, 2, 2, 2}, {0, 0, 0, 0}},
         false},
        {"absolute run past the row end is cut there",
         2,
         {0, 6, 1, 2, 3, 4, 5, 6, 0, 0, 1, 7},
         {{1, 2, 3, 4}, {7, 0, 0, 0}},
         false},
        {"delta past the row end drops the run",
         2,
         {0, 2, 5, 0, 0, 3, 1, 2, 3, 0, 0, 0, 1, 4},
         {{0, 0, 0, 0}, {4, 0, 0, 0}},
         false},
        {"delta past the last row drops later runs",
         2,
         {1, 1, 0, 2, 0, 5, 0, 3, 1, 2, 3, 0, 3, 9},
         {{1, 0, 0, 0}, {0, 0, 0, 0}},
         false},
        {"line ends past the last row keep the top row",
         2,
         {4, 1, 0, 0, 4, 2, 0, 0, 4, 3, 0, 0, 0, 3, 4, 4, 4, 0},
         {{1, 1, 1, 1}, {2, 2, 2, 2}},
         false},
        {"file ends inside an absolute run", 1, {0, 5, 1, 2}, {{1, 2, 0, 0}}, false},
        {"file ends after a count", 1, {2, 6, 3}, {{6, 6, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bmp bmp{.width = 4,
                      .height = c.height,
                      .bits = 8,
                      .compression = BI_RLE8,
                      .imageSize = static_cast<int64_t>(c.data.size()),
                      .palette = GreyPalette(),
                      .pixels = c.data};
        const Bytes file = Build(bmp);
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, file), kResultOk);
        ASSERT_EQ(image.GetBitCount(), 8);
        ExpectIndices(image, c.rows);
        if (c.gdi) {
            const Picture gdi = GdiPicture(file);
            ASSERT_FALSE(gdi.empty());
            ExpectPicture(image, gdi);
        }
    }
}

TEST(ImageBMPDecode, DecodesRle4)
{
    struct Case
    {
        const char* name;
        int32_t height;
        Bytes data;
        std::vector<std::vector<int>> rows; // bottom row first
        bool gdi;
    };
    // Width 5: four bytes a row, three of them pixels and the last nibble of
    // the third and the fourth byte padding.
    const Case cases[] = {
        {"encoded runs alternate nibbles",
         2,
         {5, 0x12, 0, 0, 3, 0x34, 0, 1},
         {{1, 2, 1, 2, 1}, {3, 4, 3, 0, 0}},
         true},
        {"absolute runs fill whole words",
         2,
         {0, 3, 0x12, 0x30, 0, 0, 0, 5, 0x12, 0x34, 0x50, 0, 0, 1},
         {{1, 2, 3, 0, 0}, {1, 2, 3, 4, 5}},
         true},
        {"odd delta lands on the right nibble",
         1,
         {1, 0x10, 0, 2, 3, 0, 1, 0xE0, 0, 1},
         {{1, 0, 0, 0, 0xE}},
         true},
        {"top-down", -2, {5, 0x12, 0, 0, 3, 0x34, 0, 1}, {{3, 4, 3, 0, 0}, {1, 2, 1, 2, 1}}, false},
        {"run past the row end does not spill into the next row",
         2,
         {12, 0x11, 0, 0, 1, 0x20, 0, 1},
         {{1, 1, 1, 1, 1}, {2, 0, 0, 0, 0}},
         false},
        {"line ends past the last row keep the top row",
         2,
         {2, 0x11, 0, 0, 2, 0x22, 0, 0, 4, 0x33, 0, 2, 0, 0, 4, 0x55},
         {{1, 1, 0, 0, 0}, {2, 2, 0, 0, 0}},
         false},
        {"file ends inside an absolute run", 1, {0, 5, 0x12}, {{1, 2, 0, 0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bmp bmp{.width = 5,
                      .height = c.height,
                      .bits = 4,
                      .compression = BI_RLE4,
                      .imageSize = static_cast<int64_t>(c.data.size()),
                      .palette = Ramp(16),
                      .pixels = c.data};
        const Bytes file = Build(bmp);
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, file), kResultOk);
        ASSERT_EQ(image.GetBitCount(), 4);
        ExpectIndices(image, c.rows);
        if (c.gdi) {
            // GDI leaves skipped pixels alone; ours are index 0. Compare the
            // pixels GDI drew.
            const Picture gdi = GdiPicture(file);
            ASSERT_FALSE(gdi.empty());
            for (size_t y = 0; y < gdi.size(); ++y) {
                for (size_t x = 0; x < gdi[y].size(); ++x) {
                    if (gdi[y][x] != 0) {
                        EXPECT_EQ(ColorAt(image, static_cast<int>(x), static_cast<int>(y)), gdi[y][x])
                            << "x " << x << " y " << y;
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Palettes, bare DIBs, resolution, header-only reads

TEST(ImageBMPDecode, ReadsAtMostThePaletteAndFindsThePixelsBehindTheTable)
{
    struct Case
    {
        const char* name;
        uint16_t bits;
        uint32_t colorsUsed;
        Bytes row;                // three pixels
        std::vector<int> indices; // what they hold
    };
    const Case cases[] = {
        {"8 bits, 16 of 256 entries", 8, 16, Row({0, 15, 7}), {0, 15, 7}},
        {"8 bits, 300 entries", 8, 300, Row({0, 255, 7}), {0, 255, 7}},
        {"4 bits, 20 entries", 4, 20, Row({0x0F, 0x70}), {0, 15, 7}},
        {"1 bit, 3 entries", 1, 3, Row({0x40}), {0, 1, 0}},
    };
    for (const Case& c : cases) {
        for (bool fileHeader : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (fileHeader ? "" : ", bare DIB"));
            std::vector<uint32_t> table;
            for (uint32_t i = 0; i < c.colorsUsed; ++i)
                table.push_back(0x010000u * (i & 0xFF) + 0x0101u + i);
            const Bmp bmp{.width = 3,
                          .height = 1,
                          .bits = c.bits,
                          .colorsUsed = c.colorsUsed,
                          .palette = table,
                          .pixels = c.row,
                          .fileHeader = fileHeader};
            CImageBMP image;
            ASSERT_EQ(ReadBmp(image, Build(bmp)), kResultOk);
            const uint32_t count = 1u << c.bits;
            ASSERT_EQ(image.GetPaletteCount(), count);
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t expected = i < c.colorsUsed ? table[i] : 0;
                ASSERT_EQ(image.GetPaletteEntry(static_cast<uint8_t>(i)), expected) << "entry " << i;
            }
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(image.GetPixelIndex(x, 0), c.indices[x]) << "x " << x;

            // Without rows nothing may show up where they would be, such as
            // colour-table entries stored past the palette.
            Bmp noRows = bmp;
            noRows.pixels.clear();
            CImageBMP empty;
            ASSERT_EQ(ReadBmp(empty, Build(noRows)), kResultOk);
            for (uint32_t i = 0; i < empty.GetImageSize(); ++i)
                EXPECT_EQ(empty.GetBits()[i], 0) << "byte " << i;
        }
    }
}

TEST(ImageBMPDecode, BareDibsOfEveryKindStartAtTheStreamPosition)
{
    struct Case
    {
        const char* name;
        Bmp bmp;
        uint32_t pixel; // colour of the one pixel
    };
    const Case cases[] = {
        {"8 bits", {.bits = 8, .colorsUsed = 2, .palette = kTwoColors, .pixels = Row({1})}, kTwoColors[1]},
        {"core header",
         {.headerSize = 12, .bits = 1, .palette = kTwoColors, .pixels = Row({0x80})},
         kTwoColors[1]},
        {"24 bits", {.bits = 24, .pixels = Row24({0x345678})}, 0x345678},
        // A colour table on a 24-bit DIB lies between the header and the rows.
        {"24 bits with a colour table",
         {.bits = 24, .colorsUsed = 2, .palette = kTwoColors, .pixels = Row24({0x345678})},
         0x345678},
        {"16-bit masks",
         {.bits = 16,
          .compression = BI_BITFIELDS,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = Row16({0xF800})},
         0xF80000},
    };
    for (const Case& c : cases) {
        for (size_t start : {0, 5}) {
            SCOPED_TRACE(testing::Message() << c.name << ", at " << start);
            Bmp bmp = c.bmp;
            bmp.fileHeader = false;
            CImageBMP image;
            ASSERT_EQ(ReadBmp(image, Build(bmp), 0, false, start), kResultOk);
            EXPECT_EQ(ColorAt(image, 0, 0), c.pixel);
            // With a file header the pixel offset counts from the same start.
            bmp.fileHeader = true;
            CImageBMP withHeader;
            ASSERT_EQ(ReadBmp(withHeader, Build(bmp), 0, false, start), kResultOk);
            EXPECT_EQ(ColorAt(withHeader, 0, 0), c.pixel);
        }
    }
}

TEST(ImageBMPDecode, TakesTheResolutionOnlyWhenBothAxesHaveOne)
{
    struct Case
    {
        int32_t x;
        int32_t y;
        int xDpi;
        int yDpi;
    };
    const Case cases[] = {
        {3780, 3780, 96, 96}, {11811, 2835, 300, 72}, {3780, 0, 96, 96},
        {0, 11811, 96, 96},   {-5, 11811, 96, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
        const Bmp bmp{.bits = 24, .xPelsPerMeter = c.x, .yPelsPerMeter = c.y, .pixels = Row24({0})};
        for (uint32_t flags : {0u, kDecodeHeaderOnly}) {
            CImageBMP image;
            image.SetXDpi(150); // a value left from before must not survive
            image.SetYDpi(150);
            ASSERT_EQ(ReadBmp(image, Build(bmp), flags), kResultOk);
            EXPECT_EQ(image.GetXDpi(), c.xDpi);
            EXPECT_EQ(image.GetYDpi(), c.yDpi);
        }
    }
}

TEST(ImageBMPDecode, HeaderOnlyGivesTheDeclaredSizeWithoutPixels)
{
    struct Case
    {
        const char* name;
        Bmp bmp;
        int width;
        int height;
    };
    const Case cases[] = {
        {"bottom-up", {.width = 640, .height = 480, .bits = 24}, 640, 480},
        {"top-down", {.width = 640, .height = -480, .bits = 8}, 640, 480},
        {"core header", {.headerSize = 12, .width = 65535, .height = 40000, .bits = 1}, 65535, 40000},
        // Far too big to decode, but the header alone is fine to report.
        {"huge", {.width = 100000, .height = 100000, .bits = 32}, 100000, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, Build(c.bmp), kDecodeHeaderOnly), kResultOk);
        EXPECT_FALSE(image.IsValid());
        EXPECT_EQ(image.GetDeclaredWidth(), c.width);
        EXPECT_EQ(image.GetDeclaredHeight(), c.height);
    }
}

TEST(ImageBMPDecode, MissingStreamAndDecodeDefaults)
{
    CImageBMP image;
    EXPECT_EQ(image.Read(nullptr, 0, false), kResultMissingArgument);
    EXPECT_EQ(image.Decode(nullptr, 0), kResultMissingArgument);
    // Decode never keeps alpha.
    const Bytes file = Build({.bits = 32, .pixels = Row32({0x80112233})});
    CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
    ASSERT_EQ(image.Decode(&stream, 0), kResultOk);
    EXPECT_EQ(image.GetBitCount(), 24);
}

TEST(ImageBMPDecode, BitCountsOutsideTheListGiveAnEmptyImageOfTheRoundedDepth)
{
    struct Case
    {
        uint16_t bits;
        int imageBits;
    };
    const Case cases[] = {{0, 1}, {2, 4}, {7, 8}, {12, 24}, {33, 32}, {64, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const Bmp bmp{.width = 4, .height = 2, .bits = c.bits, .pixels = Bytes(64, 0xAB)};
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, Build(bmp)), kResultOk);
        ASSERT_EQ(image.GetBitCount(), c.imageBits);
        for (uint32_t i = 0; i < image.GetImageSize(); ++i)
            ASSERT_EQ(image.GetBits()[i], 0) << "byte " << i;
    }
}

// ---------------------------------------------------------------------------
// Hostile files

struct HostileCase
{
    const char* name;
    Bytes file;
    int result;
    size_t start = 0;
    bool keepAlpha = false;
};

Bytes WithByte(Bytes bytes, size_t at, uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

Bytes Truncated(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

std::vector<HostileCase> HostileCases()
{
    const Bytes small24 =
        Build({.width = 2, .height = 2, .bits = 24, .pixels = Concat({Row24({1, 2}), Row24({3, 4})})});
    std::vector<HostileCase> cases = {
        {"empty", {}, kResultUnreadable},
        {"13 bytes", Truncated(small24, 13), kResultUnreadable},
        {"file header only", Truncated(small24, 14), kResultUnreadable},
        {"header cut short", Truncated(small24, 30), kResultUnreadable},
        {"header size 0", WithByte(small24, 14, 0), kResultUnreadable},
        {"header size 11", WithByte(small24, 14, 11), kResultUnreadable},
        {"header size 39", WithByte(small24, 14, 39), kResultUnreadable},
        {"v5 header with bit fields",
         Build({.headerSize = 124, .bits = 32, .compression = BI_BITFIELDS, .pixels = Row32({0})}),
         kResultUnreadable},
        {"v4 header with a wrong image size",
         Build({.headerSize = 108, .bits = 24, .imageSize = 8, .pixels = Row24({0})}), kResultUnreadable},
        {"v5 header with two planes",
         Build({.headerSize = 124, .planes = 2, .bits = 24, .pixels = Row24({0})}), kResultUnreadable},
        {"v5 header with colours used",
         Build({.headerSize = 124, .bits = 24, .colorsUsed = 1, .palette = {0}, .pixels = Row24({0})}),
         kResultUnreadable},
        {"zero width", Build({.width = 0, .height = 1, .bits = 24}), kResultOutOfMemory},
        {"zero height", Build({.width = 1, .height = 0, .bits = 24}), kResultOutOfMemory},
        {"negative width", Build({.width = -4, .height = 1, .bits = 24, .imageSize = 0}), kResultOutOfMemory},
        {"height INT_MIN", Build({.width = 1, .height = INT_MIN, .bits = 24, .imageSize = 0}),
         kResultOutOfMemory},
        // Pictures far larger than the few bytes that follow are refused
        // before anything is made for them, whether or not they could be.
        {"100000 x 100000 x 32", Build({.width = 100000, .height = 100000, .bits = 32}), kResultUnreadable},
        {"100000 x 100000 x 32 kept with alpha", Build({.width = 100000, .height = 100000, .bits = 32}),
         kResultUnreadable, 0, true},
        {"0x7FFFFFFF square", Build({.width = 0x7FFFFFFF, .height = 0x7FFFFFFF, .bits = 1}),
         kResultUnreadable},
        {"0x7FFFFFFF wide at 24 bits", Build({.width = 0x7FFFFFFF, .height = 1, .bits = 24}),
         kResultUnreadable},
        {"32768 x 33000 x 32", Build({.width = 32768, .height = 33000, .bits = 32}), kResultUnreadable},
        // The one row the conversion needs cannot be had.
        {"32-bit row past 4 GiB", Build({.width = 0x40000000, .height = 1, .bits = 32}), kResultOutOfMemory},
        {"8 bits with compression 4", Build({.bits = 8, .compression = 4, .pixels = Row({0})}),
         kResultUnreadable},
        {"1 bit with bit fields", Build({.bits = 1, .compression = BI_BITFIELDS, .pixels = Row({0})}),
         kResultUnreadable},
        {"24 bits with RLE8", Build({.bits = 24, .compression = BI_RLE8, .pixels = {1, 0, 0, 1}}),
         kResultUnreadable},
        {"32 bits with RLE8", Build({.bits = 32, .compression = BI_RLE8, .pixels = {1, 0, 0, 1}}),
         kResultUnreadable},
        {"24-bit pixel offset past the end", Build({.bits = 24, .pixels = Row24({0}), .pixelOffset = 5000}),
         kResultUnreadable},
        {"8-bit pixel offset past the end", Build({.bits = 8, .pixels = Row({0}), .pixelOffset = 5000}),
         kResultOk},
        {"pixel offset beyond 4 GiB of the stream",
         Build({.bits = 8, .pixels = Row({0}), .pixelOffset = 0xFFFFFFFF}), kResultUnreadable, 16},
        {"colour table beyond 4 GiB in a bare DIB",
         Build({.bits = 8, .colorsUsed = 0xFFFFFFFF, .pixels = Row({0}), .fileHeader = false}),
         kResultUnreadable},
        {"colour table longer than the file", Build({.bits = 8, .colorsUsed = 256, .palette = Ramp(10)}),
         kResultOk},
        {"24-bit rows cut short", Truncated(small24, small24.size() - 1), kResultUnreadable},
        {"16-bit rows cut short",
         Truncated(Build({.width = 4, .height = 4, .bits = 16, .pixels = Bytes(32, 0x55)}), 14 + 40 + 10),
         kResultOk},
    };
    return cases;
}

TEST(ImageBMPDecode, HostileFilesFailCleanly)
{
    for (const HostileCase& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        CImageBMP image;
        EXPECT_EQ(ReadBmp(image, c.file, 0, c.keepAlpha, c.start), c.result);
    }
}

// Every prefix of a set of small files of each kind must give a clean answer,
// and a truncated file that is not refused must come out with its missing
// rows zero.
TEST(ImageBMPDecode, EveryTruncationAnswersCleanly)
{
    struct Sample
    {
        const char* name;
        Bytes file;
        bool keepAlpha;
    };
    const Sample samples[] = {
        {"1 bit",
         Build({.width = 9,
                .height = 3,
                .bits = 1,
                .palette = kTwoColors,
                .pixels = Concat({Row({0xFF, 0x80}), Row({0xAA, 0x00}), Row({0x55, 0x80})})}),
         false},
        {"4-bit core",
         Build({.headerSize = 12,
                .width = 3,
                .height = 2,
                .bits = 4,
                .palette = Ramp(16),
                .pixels = Concat({Row({0x12, 0x30}), Row({0x45, 0x60})})}),
         false},
        {"8 bits",
         Build({.width = 3,
                .height = 3,
                .bits = 8,
                .colorsUsed = 4,
                .palette = kFourColors,
                .pixels = Concat({Row({1, 2, 3}), Row({3, 2, 1}), Row({1, 1, 1})})}),
         false},
        {"RLE8",
         Build({.width = 4,
                .height = 3,
                .bits = 8,
                .compression = BI_RLE8,
                .colorsUsed = 4,
                .palette = kFourColors,
                .pixels = {3, 1, 0, 0, 0, 4, 1, 2, 3, 1, 0, 0, 0, 2, 1, 0, 2, 3, 0, 1}}),
         false},
        {"RLE4",
         Build({.width = 5,
                .height = 2,
                .bits = 4,
                .compression = BI_RLE4,
                .colorsUsed = 4,
                .palette = kFourColors,
                .pixels = {5, 0x12, 0, 0, 0, 3, 0x12, 0x30, 0, 1}}),
         false},
        {"16-bit masks",
         Build({.width = 3,
                .height = 2,
                .bits = 16,
                .compression = BI_BITFIELDS,
                .masks = {0xF800, 0x07E0, 0x001F},
                .pixels = Concat({Row16({1, 2, 3}), Row16({4, 5, 6})})}),
         false},
        {"24 bits",
         Build({.width = 3, .height = 2, .bits = 24, .pixels = Concat({Row24({1, 2, 3}), Row24({4, 5, 6})})}),
         false},
        {"32 bits kept", Build({.width = 2, .height = 2, .bits = 32, .pixels = Row32({1, 2, 3, 4})}), true},
        {"32 bits converted",
         Build({.width = 2,
                .height = 2,
                .bits = 32,
                .compression = BI_BITFIELDS,
                .masks = {0xFF0000, 0xFF00, 0xFF},
                .pixels = Row32({1, 2, 3, 4})}),
         false},
        {"v5 header",
         Build({.headerSize = 124, .width = 2, .height = 1, .bits = 24, .pixels = Row24({1, 2})}), false},
    };
    for (const Sample& s : samples) {
        CImageBMP whole;
        ASSERT_EQ(ReadBmp(whole, s.file, 0, s.keepAlpha), kResultOk) << s.name;
        for (size_t length = 0; length < s.file.size(); ++length) {
            SCOPED_TRACE(testing::Message() << s.name << ", first " << length << " bytes");
            CImageBMP image;
            const int result = ReadBmp(image, Truncated(s.file, length), 0, s.keepAlpha);
            ASSERT_TRUE(result == kResultOk || result == kResultUnreadable) << result;
            if (result != kResultOk || !image.IsValid())
                continue;
            // Whatever was decoded matches the whole file; the rest is zero.
            ASSERT_EQ(image.GetImageSize(), whole.GetImageSize());
            for (uint32_t i = 0; i < image.GetImageSize(); ++i) {
                const uint8_t byte = image.GetBits()[i];
                ASSERT_TRUE(byte == 0 || byte == whole.GetBits()[i]) << "byte " << i;
            }
        }
    }
}

// Decoders that stop early must not hand out what the heap held before. The
// blocks of the sizes the decoder will ask for are filled with a marker and
// freed first, so a reused block would show it.
TEST(ImageBMPDecode, RowsNotDecodedAreZeroNotStaleHeap)
{
    struct Case
    {
        const char* name;
        Bmp bmp;
        size_t keep; // bytes of the file kept
        int result;
    };
    const int w = 64, h = 64;
    const Case cases[] = {
        {"8 bits cut short",
         {.width = w,
          .height = h,
          .bits = 8,
          .colorsUsed = 2,
          .palette = kTwoColors,
          .pixels = Bytes(w * h, 1)},
         14 + 40 + 8 + w * 4,
         kResultOk},
        {"RLE8 ended early",
         {.width = w,
          .height = h,
          .bits = 8,
          .compression = BI_RLE8,
          .colorsUsed = 2,
          .palette = kTwoColors,
          .pixels = {64, 1, 0, 1}},
         SIZE_MAX,
         kResultOk},
        {"16 bits cut short",
         {.width = w, .height = h, .bits = 16, .pixels = Bytes(w * h * 2, 0xFF)},
         14 + 40 + w * 2 * 4,
         kResultOk},
        {"24 bits cut short",
         {.width = w, .height = h, .bits = 24, .pixels = Bytes(w * h * 3, 0xFF)},
         14 + 40 + w * 3 * 4,
         kResultUnreadable},
        {"32 bits converted, cut short",
         {.width = w, .height = h, .bits = 32, .pixels = Bytes(w * h * 4, 0xFF)},
         14 + 40 + w * 4 * 4,
         kResultOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = Build(c.bmp);
        if (c.keep < file.size())
            file.resize(c.keep);
        const uint32_t bits = c.bmp.bits == 32 || c.bmp.bits == 16 ? 24 : c.bmp.bits;
        const size_t stride = (bits * w + 31) / 32 * 4;
        const size_t dibSize = 40 + (bits <= 8 ? 4u << bits : 0) + stride * h;
        for (size_t size : {dibSize, static_cast<size_t>(w) * h * 4}) {
            void* stale = std::malloc(size);
            std::memset(stale, 0xA5, size);
            std::free(stale);
        }
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, file), c.result);
        ASSERT_TRUE(image.IsValid());
        // The top rows were never in the file (or never reached).
        for (int row = 8; row < h; ++row) {
            const uint8_t* bytes = image.GetRow(row);
            for (size_t i = 0; i < stride; ++i)
                ASSERT_EQ(bytes[i], 0) << "row " << row << ", byte " << i;
        }
    }
}

// RLE delta escapes that each move 255 columns and 255 rows.
Bytes Deltas(int count)
{
    Bytes out;
    for (int i = 0; i < count; ++i)
        out.insert(out.end(), {0, 2, 255, 255});
    return out;
}

// A few hundred bytes declaring a picture of 20 million pixels, of every
// kind: refused before the picture is made, cleared or converted.
TEST(ImageBMPDecode, HugePicturesInTinyFilesAreRefused)
{
    struct Case
    {
        const char* name;
        Bmp bmp;
        bool keepAlpha;
    };
    const int w = 5000, h = 4000;
    const Case cases[] = {
        {"1 bit",
         {.width = w, .height = h, .bits = 1, .palette = kTwoColors, .pixels = Bytes(200, 0xAA)},
         false},
        {"8 bits",
         {.width = w, .height = h, .bits = 8, .palette = GreyPalette(), .pixels = Bytes(200, 7)},
         false},
        {"16 bits", {.width = w, .height = h, .bits = 16, .pixels = Bytes(126, 0x55)}, false},
        {"16-bit masks",
         {.width = w,
          .height = h,
          .bits = 16,
          .compression = BI_BITFIELDS,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = Bytes(126, 0x55)},
         false},
        {"24 bits", {.width = w, .height = h, .bits = 24, .pixels = Bytes(126, 0x55)}, false},
        {"32 bits", {.width = w, .height = h, .bits = 32, .pixels = Bytes(126, 0x55)}, false},
        {"32-bit masks",
         {.width = w,
          .height = h,
          .bits = 32,
          .compression = BI_BITFIELDS,
          .masks = {0xFF0000, 0xFF00, 0xFF},
          .pixels = Bytes(126, 0x55)},
         false},
        {"32 bits kept with alpha", {.width = w, .height = h, .bits = 32, .pixels = Bytes(126, 0x55)}, true},
        {"top-down 32 bits", {.width = w, .height = -h, .bits = 32, .pixels = Bytes(126, 0x55)}, false},
        {"bit count 12", {.width = w, .height = h, .bits = 12, .pixels = Bytes(126, 0x55)}, false},
        {"RLE8, end of bitmap at once",
         {.width = w,
          .height = h,
          .bits = 8,
          .compression = BI_RLE8,
          .colorsUsed = 2,
          .palette = kTwoColors,
          .pixels = {0, 1}},
         false},
        {"RLE8, deltas down the picture",
         {.width = w,
          .height = h,
          .bits = 8,
          .compression = BI_RLE8,
          .colorsUsed = 2,
          .palette = kTwoColors,
          .pixels = Concat({Deltas(64), {1, 1, 0, 1}})},
         false},
        {"RLE4, one run",
         {.width = w,
          .height = h,
          .bits = 4,
          .compression = BI_RLE4,
          .colorsUsed = 2,
          .palette = kTwoColors,
          .pixels = {255, 0x12, 0, 1}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageBMP image;
        EXPECT_EQ(ReadBmp(image, Build(c.bmp), 0, c.keepAlpha), kResultUnreadable);
        EXPECT_FALSE(image.IsValid());
    }
}

// Above 2^24 pixels a file must hold a sixteenth of its uncompressed rows; a
// photo cut short after that still shows what it has.
TEST(ImageBMPDecode, LargePicturesCutShortShowTheRowsTheyHave)
{
    const int w = 5000, h = 4000;
    const size_t stride = (w + 31) / 32 * 4;
    Bytes rows(stride * h);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = static_cast<uint8_t>(i * 7 + i / stride);
    const Bytes file = Build({.width = w, .height = h, .bits = 1, .palette = kTwoColors, .pixels = rows});
    const size_t pixelsAt = 14 + 40 + 8;
    struct Case
    {
        const char* name;
        size_t rowsKept;
        int result;
    };
    const Case cases[] = {
        {"whole", h, kResultOk},
        {"an eighth", h / 8, kResultOk},
        {"a sixteenth", h / 16, kResultOk},
        {"less than a sixteenth", h / 16 - 10, kResultUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, Truncated(file, pixelsAt + c.rowsKept * stride)), c.result);
        if (c.result != kResultOk)
            continue;
        ASSERT_EQ(image.GetWidth(), w);
        ASSERT_EQ(image.GetHeight(), h);
        for (size_t row = 0; row < static_cast<size_t>(h); row += 97) {
            const uint8_t* bits = image.GetRow(static_cast<int>(row));
            for (size_t i = 0; i < stride; i += 13)
                ASSERT_EQ(bits[i], row < c.rowsKept ? rows[row * stride + i] : 0)
                    << "row " << row << " byte " << i;
        }
    }
}

// Real run-length files above 2^24 pixels: every pixel written in runs of
// 255, and blank rows left to their line ends.
TEST(ImageBMPDecode, LargeRunLengthFilesAreRead)
{
    const int w = 4200, h = 4200;
    Bytes runs;
    Bytes sparse;
    for (int y = 0; y < h; ++y) {
        const uint8_t index = static_cast<uint8_t>(y % 200 + 1);
        for (int x = 0; x < w; x += 255) {
            runs.push_back(static_cast<uint8_t>(std::min(255, w - x)));
            runs.push_back(index);
        }
        runs.insert(runs.end(), {0, 0});
        if (y % 100 == 0)
            sparse.insert(sparse.end(), {3, index});
        sparse.insert(sparse.end(), {0, 0});
    }
    runs.insert(runs.end(), {0, 1});
    sparse.insert(sparse.end(), {0, 1});

    struct Case
    {
        const char* name;
        const Bytes& data;
        bool sparse;
    };
    const Case cases[] = {{"runs", runs, false}, {"blank rows left to line ends", sparse, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bmp bmp{.width = w,
                      .height = h,
                      .bits = 8,
                      .compression = BI_RLE8,
                      .imageSize = static_cast<int64_t>(c.data.size()),
                      .palette = GreyPalette(),
                      .pixels = c.data};
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, Build(bmp)), kResultOk);
        ASSERT_EQ(image.GetWidth(), w);
        ASSERT_EQ(image.GetHeight(), h);
        for (int y = 0; y < h; y += 50) {
            const int index = y % 200 + 1;
            EXPECT_EQ(image.GetPixelIndex(0, y), c.sparse && y % 100 != 0 ? 0 : index) << "row " << y;
            EXPECT_EQ(image.GetPixelIndex(w - 1, y), c.sparse ? 0 : index) << "row " << y;
        }
    }
}

TEST(ImageBMPDecode, CancelStopsTheBitFieldConversion)
{
    const Bmp cases[] = {
        {.width = 2, .height = 2, .bits = 16, .pixels = Concat({Row16({1, 2}), Row16({3, 4})})},
        {.width = 2, .height = 2, .bits = 32, .pixels = Row32({1, 2, 3, 4})},
    };
    for (const Bmp& bmp : cases) {
        SCOPED_TRACE(bmp.bits);
        CImageBMP image;
        image.SetCancelled(true);
        EXPECT_EQ(ReadBmp(image, Build(bmp)), kResultCancelled);
        image.SetCancelled(false);
        EXPECT_EQ(ReadBmp(image, Build(bmp)), kResultOk);
    }
}

// ---------------------------------------------------------------------------
// Real files

std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

TEST(ImageBMPDecode, RealFilesMatchWhatGdiReads)
{
    const char* names[] = {"jpeg/vgl_5674_0098.bmp", "jpeg/vgl_6434_0018a.bmp", "jpeg/vgl_6548_0026a.bmp",
                           "jpeg/nightshot_iso_100.bmp"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const std::string path = test::ReferenceImage(name);
        const Bytes file = test::ReadFileBytes(path);
        ASSERT_FALSE(file.empty());
        CImageBMP image;
        ASSERT_EQ(ReadBmp(image, file), kResultOk);
        ASSERT_EQ(image.GetBitCount(), 24);

        HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, Widen(path).c_str(), IMAGE_BITMAP, 0, 0,
                                                         LR_LOADFROMFILE | LR_CREATEDIBSECTION));
        ASSERT_NE(bitmap, nullptr);
        BITMAP info = {};
        ASSERT_NE(GetObjectW(bitmap, sizeof info, &info), 0);
        EXPECT_EQ(image.GetWidth(), info.bmWidth);
        EXPECT_EQ(image.GetHeight(), info.bmHeight);

        BITMAPINFO request = {};
        request.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        request.bmiHeader.biWidth = info.bmWidth;
        request.bmiHeader.biHeight = info.bmHeight;
        request.bmiHeader.biPlanes = 1;
        request.bmiHeader.biBitCount = 24;
        request.bmiHeader.biCompression = BI_RGB;
        std::vector<uint8_t> rows(image.GetImageSize());
        HDC dc = CreateCompatibleDC(nullptr);
        const int lines = GetDIBits(dc, bitmap, 0, info.bmHeight, rows.data(), &request, DIB_RGB_COLORS);
        DeleteDC(dc);
        DeleteObject(bitmap);
        ASSERT_EQ(lines, info.bmHeight);
        EXPECT_EQ(std::memcmp(rows.data(), image.GetBits(), rows.size()), 0);
    }
}

// ---------------------------------------------------------------------------
// Writing

uint32_t PatternColor(int x, int row, bool alpha)
{
    const uint32_t v = static_cast<uint32_t>(x * 7 + row * 13 + 1);
    const uint32_t rgb = (v * 0x0B0503u) & 0xFFFFFF;
    return alpha ? rgb | ((v * 37u & 0xFF) << 24) : rgb;
}

void FillPattern(CImage& image)
{
    const int bits = image.GetBitCount();
    if (bits <= 8) {
        const std::vector<uint32_t> ramp = Ramp(16);
        for (uint32_t i = 0; i < image.GetPaletteCount(); ++i)
            image.SetPaletteColor(i, i < 16 ? ramp[i] : (i * 0x010203u) & 0xFFFFFF);
    }
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (bits <= 8)
                image.SetPixelIndex(x, row, static_cast<uint8_t>((x * 7 + row * 3) & ((1 << bits) - 1)));
            else
                image.SetPixelColor(x, row, PatternColor(x, row, bits == 32), true);
        }
    }
}

Bytes DibBytes(const CImage& image)
{
    const uint8_t* dib = reinterpret_cast<const uint8_t*>(image.GetDib());
    return Bytes(dib, dib + image.GetDibSize());
}

TEST(ImageBMPEncode, RoundTripsEveryDepth)
{
    for (uint32_t bits : {1u, 4u, 8u, 24u, 32u}) {
        SCOPED_TRACE(bits);
        CImageBMP image;
        ASSERT_TRUE(image.Create(13, 5, bits));
        FillPattern(image);
        image.SetXDpi(300);
        image.SetYDpi(72);
        const Bytes before = DibBytes(image);

        CMemoryStream stream(nullptr, 0);
        ASSERT_EQ(image.Encode(&stream, true), kResultOk);
        EXPECT_EQ(DibBytes(image), before);
        const Bytes file = StreamBytes(stream);

        // The file header and the header the image keeps.
        const uint32_t palette = image.GetPaletteSize();
        ASSERT_EQ(file.size(), 14 + image.GetDibSize());
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(GetLe32(file, 2), file.size());
        EXPECT_EQ(GetLe32(file, 6), 0u);
        EXPECT_EQ(GetLe32(file, 10), 14 + 40 + palette);
        EXPECT_EQ(GetLe32(file, 14), 40u);
        EXPECT_EQ(GetLe32(file, 14 + 16), static_cast<uint32_t>(BI_RGB));
        EXPECT_EQ(GetLe32(file, 14 + 24), 11811u);
        EXPECT_EQ(GetLe32(file, 14 + 28), 2835u);
        EXPECT_EQ(GetLe32(file, 14 + 32), palette / 4);

        CImageBMP back;
        ASSERT_EQ(ReadBmp(back, file, 0, true), kResultOk);
        ASSERT_EQ(back.GetBitCount(), image.GetBitCount());
        EXPECT_EQ(back.GetXDpi(), 300);
        EXPECT_EQ(back.GetYDpi(), 72);
        for (uint32_t i = 0; i < image.GetPaletteCount(); ++i)
            ASSERT_EQ(back.GetPaletteEntry(static_cast<uint8_t>(i)),
                      image.GetPaletteEntry(static_cast<uint8_t>(i)) & 0xFFFFFF);
        EXPECT_EQ(std::memcmp(back.GetBits(), image.GetBits(), image.GetImageSize()), 0);

        // GDI reads the file to the same colours.
        const Picture gdi = GdiPicture(file);
        ASSERT_FALSE(gdi.empty());
        ExpectPicture(image, gdi);
    }
}

TEST(ImageBMPEncode, TransparencyIsFlattenedOrKeptAsAlpha)
{
    struct Case
    {
        const char* name;
        uint32_t bits;
        bool keepAlpha;
        uint32_t background;
        int fileBits;
    };
    const Case cases[] = {
        {"palette, flattened on white", 8, false, CImageBMP::kWhite, 8},
        {"palette, flattened on a colour", 8, false, 0x00336699, 8},
        {"palette, kept as alpha", 8, true, CImageBMP::kWhite, 32},
        {"32 bits, flattened on white", 32, false, CImageBMP::kWhite, 24},
        {"32 bits, flattened on a colour", 32, false, 0x00336699, 24},
        {"32 bits, kept", 32, true, CImageBMP::kWhite, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageBMP image;
        ASSERT_TRUE(image.Create(4, 2, c.bits));
        if (c.bits == 8) {
            image.SetPaletteColor(0, 0x00102030);
            image.SetPaletteColor(1, 0x00A0B0C0);
            image.SetTransparentIndex(1);
            for (int row = 0; row < 2; ++row)
                for (int x = 0; x < 4; ++x)
                    image.SetPixelIndex(x, row, static_cast<uint8_t>(x == 3 ? 1 : 0));
        } else {
            for (int row = 0; row < 2; ++row)
                for (int x = 0; x < 4; ++x)
                    image.SetPixelColor(x, row, x == 3 ? 0x00A0B0C0 : x == 2 ? 0x80FF0000 : 0xFF102030, true);
        }
        const Bytes before = DibBytes(image);

        CMemoryStream stream(nullptr, 0);
        ASSERT_TRUE(image.Write(&stream, c.keepAlpha, c.background));
        EXPECT_EQ(DibBytes(image), before) << "the writer changed the image";
        const Bytes file = StreamBytes(stream);
        EXPECT_EQ(GetLe32(file, 14 + 14) & 0xFFFF, static_cast<uint32_t>(c.fileBits));

        CImageBMP back;
        ASSERT_EQ(ReadBmp(back, file, 0, true), kResultOk);
        ASSERT_EQ(back.GetBitCount(), c.fileBits);
        const uint32_t bg = c.background & 0xFFFFFF;
        const uint32_t opaque = back.GetPixelColor(0, 0, true);
        const uint32_t clear = back.GetPixelColor(3, 1, true);
        if (c.fileBits == 32) {
            EXPECT_EQ(opaque, 0xFF102030u);
            EXPECT_EQ(clear >> 24, 0u);
        } else {
            EXPECT_EQ(opaque & 0xFFFFFF, 0x102030u);
            EXPECT_EQ(clear & 0xFFFFFF, bg);
        }
        if (c.bits == 8 && !c.keepAlpha) {
            EXPECT_EQ(back.GetPaletteEntry(1), bg);
        }
        if (c.bits == 32 && !c.keepAlpha) {
            // Half-covered red over the background, channel by channel.
            const uint32_t half = back.GetPixelColor(2, 0, false);
            for (int shift : {0, 8, 16}) {
                const uint32_t fg = (0xFF0000u >> shift) & 0xFF;
                const uint32_t under = (bg >> shift) & 0xFF;
                EXPECT_EQ((half >> shift) & 0xFF, (fg * 0x80 + under * (255 - 0x80)) / 255)
                    << "shift " << shift;
            }
        }
    }
}

TEST(ImageBMPEncode, FailsWithoutStreamPixelsOrRoom)
{
    CImageBMP empty;
    CMemoryStream stream(nullptr, 0);
    EXPECT_FALSE(empty.Write(&stream, false));
    EXPECT_EQ(empty.Encode(&stream, false), kResultFail);

    CImageBMP image;
    ASSERT_TRUE(image.Create(8, 8, 8));
    FillPattern(image);
    EXPECT_FALSE(image.Write(nullptr, false));
    EXPECT_EQ(image.Encode(nullptr, false), kResultFail);

    // Every short write is a failure, wherever the room runs out.
    const uint32_t total = 14 + image.GetDibSize();
    for (uint32_t budget : {0u, 13u, 14u, 53u, 54u, total - 1}) {
        SCOPED_TRACE(budget);
        test::CShortStream full(budget);
        EXPECT_FALSE(image.Write(&full, false));
    }
    test::CShortStream enough(total);
    EXPECT_TRUE(image.Write(&enough, false));
}

} // namespace
