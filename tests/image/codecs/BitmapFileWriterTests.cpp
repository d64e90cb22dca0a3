#include "base/core/Platform.h"

#include "image/codecs/BitmapFileWriter.h"

#include "base/streams/MemoryStream.h"
#include "base/core/Result.h"
#include "image/codecs/ImageBMP.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test::Bytes;

uint32_t Get32(const Bytes& bytes, size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

Bytes StreamBytes(CMemoryStream& stream)
{
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

BITMAPINFOHEADER Header(int width, int height, int bits, uint32_t compression = BI_RGB,
                        uint32_t imageSize = 0, uint32_t colorsUsed = 0)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(bits);
    header.biCompression = compression;
    header.biSizeImage = imageSize;
    header.biClrUsed = colorsUsed;
    return header;
}

std::vector<uint32_t> Words(size_t count, uint32_t step)
{
    std::vector<uint32_t> words;
    for (size_t i = 0; i < count; ++i)
        words.push_back(static_cast<uint32_t>(i) * step & 0xFFFFFF);
    return words;
}

// A packed DIB: the header (padded with zeros to its biSize), the 32-bit
// words of its colour table or masks, then the pixel bytes.
Bytes PackedDib(const BITMAPINFOHEADER& header, const std::vector<uint32_t>& table, const Bytes& pixels)
{
    Bytes dib(reinterpret_cast<const uint8_t*>(&header),
              reinterpret_cast<const uint8_t*>(&header) + sizeof header);
    while (dib.size() < header.biSize && header.biSize <= 124)
        dib.push_back(0);
    for (uint32_t word : table)
        for (int i = 0; i < 4; ++i)
            dib.push_back(static_cast<uint8_t>(word >> (8 * i)));
    dib.insert(dib.end(), pixels.begin(), pixels.end());
    return dib;
}

void ExpectFileHeader(const Bytes& file, uint32_t fileSize, uint32_t pixelOffset)
{
    ASSERT_GE(file.size(), 14u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Get32(file, 2), fileSize);
    EXPECT_EQ(Get32(file, 6), 0u);
    EXPECT_EQ(Get32(file, 10), pixelOffset);
    EXPECT_EQ(file.size(), fileSize);
}

TEST(BitmapFileWriter, WritesOnlyWhileAStreamIsAttached)
{
    const Bytes dib = PackedDib(Header(1, 1, 24), {}, Bytes(4, 0x11));
    const BYTE pixels[4] = {};
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, dib.size());
    std::memcpy(GlobalLock(global), dib.data(), dib.size());
    GlobalUnlock(global);

    CBitmapFileWriter writer;
    const auto writeAll = [&](bool expected) {
        EXPECT_EQ(writer.WritePackedDib(dib.data(), dib.size()), expected);
        EXPECT_EQ(writer.WriteDib(dib.data(), pixels, 4), expected);
        EXPECT_EQ(writer.WriteGlobal(global), expected);
        EXPECT_EQ(writer.WriteBitmap(dc, bitmap), expected);
    };
    writeAll(false);
    EXPECT_FALSE(writer.Attach(nullptr));
    writeAll(false);

    CMemoryStream stream(nullptr, 0);
    EXPECT_TRUE(writer.Attach(&stream));
    writeAll(true);
    const uint32_t written = stream.GetSize();
    EXPECT_GT(written, 0u);

    EXPECT_TRUE(writer.Detach());
    writeAll(false);
    EXPECT_EQ(stream.GetSize(), written);

    GlobalFree(global);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST(BitmapFileWriter, WritesPackedDibsWithTheirTablesAndMasks)
{
    const std::vector<uint32_t> grey = Words(256, 0x010101);
    const Bytes rows24 = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0, 0};
    struct Case
    {
        const char* name;
        Bytes dib;
        uint32_t tableBytes; // colour table and masks
        uint32_t imageSize;
        // Colour (0x00RRGGBB) of picture pixel (0, 0) and (1, 1), top row first.
        uint32_t topLeft;
        uint32_t bottomRight;
    };
    const Case cases[] = {
        {"8 bits, colours used left 0",
         PackedDib(Header(2, 2, 8), grey, {0x10, 0x20, 0, 0, 0x30, 0x40, 0, 0}), 1024, 8, 0x303030, 0x202020},
        {"8 bits, 2 colours used",
         PackedDib(Header(2, 2, 8, BI_RGB, 0, 2), {0x112233, 0x445566}, {1, 0, 0, 0, 0, 1, 0, 0}), 8, 8,
         0x112233, 0x112233},
        {"24 bits, image size left 0", PackedDib(Header(2, 2, 24), {}, rows24), 0, 16, 0x090807, 0x060504},
        // Rows top first; the size must still come out positive.
        {"24 bits top-down, image size left 0", PackedDib(Header(2, -2, 24), {}, rows24), 0, 16, 0x030201,
         0x0C0B0A},
        {"32-bit bit fields from the clipboard",
         PackedDib(Header(2, 1, 32, BI_BITFIELDS), {0xFF0000, 0xFF00, 0xFF}, {1, 2, 3, 0, 4, 5, 6, 0}), 12, 8,
         0x030201, 0x060504},
        {"16-bit bit fields 5-6-5",
         PackedDib(Header(2, 1, 16, BI_BITFIELDS), {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07}), 12, 4,
         0xF80000, 0x00FC00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const uint32_t dibSize = 40 + c.tableBytes + c.imageSize;
        ASSERT_EQ(c.dib.size(), dibSize);
        Bytes block = c.dib;
        block.resize(block.size() + 7, 0xEE); // a block larger than the DIB

        CMemoryStream stream(nullptr, 0);
        CBitmapFileWriter writer;
        ASSERT_TRUE(writer.Attach(&stream));
        ASSERT_TRUE(writer.WritePackedDib(block.data(), block.size()));
        const Bytes file = StreamBytes(stream);
        ExpectFileHeader(file, 14 + dibSize, 14 + 40 + c.tableBytes);
        EXPECT_TRUE(std::equal(c.dib.begin(), c.dib.end(), file.begin() + 14));

        CImageBMP image;
        CMemoryStream in(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
        ASSERT_EQ(image.Read(&in, 0, false), kResultOk);
        const int h = image.GetHeight();
        const int w = image.GetWidth();
        EXPECT_EQ(image.GetPixelColor(0, h - 1, false), c.topLeft);
        EXPECT_EQ(image.GetPixelColor(w - 1, 0, false), c.bottomRight);

        // The header and table from one pointer, the rows from another.
        const uint32_t prefix = 40 + c.tableBytes;
        CMemoryStream split(nullptr, 0);
        ASSERT_TRUE(writer.Attach(&split));
        ASSERT_TRUE(writer.WriteDib(c.dib.data(), c.dib.data() + prefix, static_cast<int>(c.imageSize)));
        EXPECT_EQ(StreamBytes(split), file);

        // The same DIB handed over in global memory, as the clipboard does.
        HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, c.dib.size());
        ASSERT_NE(global, nullptr);
        std::memcpy(GlobalLock(global), c.dib.data(), c.dib.size());
        GlobalUnlock(global);
        CMemoryStream fromGlobal(nullptr, 0);
        ASSERT_TRUE(writer.Attach(&fromGlobal));
        EXPECT_TRUE(writer.WriteGlobal(global));
        EXPECT_EQ(StreamBytes(fromGlobal), file);
        GlobalFree(global);
    }
}

TEST(BitmapFileWriter, WritesAV5HeaderAsItIs)
{
    BITMAPINFOHEADER header = Header(1, 1, 24, BI_RGB, 4);
    header.biSize = 124;
    const Bytes dib = PackedDib(header, {}, {0x33, 0x22, 0x11, 0});
    ASSERT_EQ(dib.size(), 128u);
    CMemoryStream stream(nullptr, 0);
    CBitmapFileWriter writer;
    writer.Attach(&stream);
    ASSERT_TRUE(writer.WritePackedDib(dib.data(), dib.size()));
    const Bytes file = StreamBytes(stream);
    ExpectFileHeader(file, 14 + 128, 14 + 124);

    CImageBMP image;
    CMemoryStream in(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
    ASSERT_EQ(image.Read(&in, 0, false), kResultOk);
    EXPECT_EQ(image.GetPixelColor(0, 0, false), 0x112233u);
}

TEST(BitmapFileWriter, RefusesDibsItCannotMeasure)
{
    BITMAPINFOHEADER core = Header(2, 2, 24);
    core.biSize = 12;
    BITMAPINFOHEADER negativeWidth = Header(-2, 2, 24);
    struct Case
    {
        const char* name;
        Bytes dib;
        size_t size; // given to WritePackedDib
    };
    const Bytes whole = PackedDib(Header(2, 2, 24), {}, Bytes(16, 1));
    const Case cases[] = {
        {"below 40 bytes", whole, 39},
        {"shorter than its rows", whole, whole.size() - 1},
        {"shorter than its colour table", PackedDib(Header(1, 1, 8), Words(200, 1), Bytes(4, 0)),
         40 + 800 + 4},
        {"core header", PackedDib(core, {}, Bytes(16, 1)), 56},
        {"negative width, size left 0", PackedDib(negativeWidth, {}, Bytes(16, 1)), 56},
        {"colours used past 4 GiB", PackedDib(Header(1, 1, 24, BI_RGB, 4, 0x40000000), {}, Bytes(4, 1)), 48},
        {"image size past 4 GiB", PackedDib(Header(1, 1, 24, BI_RGB, 0xFFFFFFF8), {}, Bytes(4, 1)), 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemoryStream stream(nullptr, 0);
        CBitmapFileWriter writer;
        writer.Attach(&stream);
        EXPECT_FALSE(writer.WritePackedDib(c.dib.data(), c.size));
        EXPECT_EQ(stream.GetSize(), 0u);
    }
    CBitmapFileWriter writer;
    CMemoryStream stream(nullptr, 0);
    writer.Attach(&stream);
    EXPECT_FALSE(writer.WritePackedDib(nullptr, 100));
    EXPECT_FALSE(writer.WriteGlobal(nullptr));
}

TEST(BitmapFileWriter, WriteDibWantsAllTheRows)
{
    const Bytes dib = PackedDib(Header(2, 2, 24), {}, Bytes(16, 1));
    const uint8_t* pixels = dib.data() + 40;
    const int counts[] = {-1, 0, 15};
    for (int count : counts) {
        SCOPED_TRACE(count);
        CMemoryStream stream(nullptr, 0);
        CBitmapFileWriter writer;
        writer.Attach(&stream);
        EXPECT_FALSE(writer.WriteDib(dib.data(), pixels, count));
        EXPECT_EQ(stream.GetSize(), 0u);
    }
    CMemoryStream stream(nullptr, 0);
    CBitmapFileWriter writer;
    writer.Attach(&stream);
    EXPECT_FALSE(writer.WriteDib(nullptr, pixels, 16));
    EXPECT_FALSE(writer.WriteDib(dib.data(), nullptr, 16));
    EXPECT_TRUE(writer.WriteDib(dib.data(), pixels, 17)); // more than enough
    EXPECT_EQ(stream.GetSize(), 14u + 40 + 16);
}

TEST(BitmapFileWriter, ShortWritesFail)
{
    const Bytes dib = PackedDib(Header(2, 2, 8, BI_RGB, 0, 2), {0x112233, 0x445566}, Bytes(8, 1));
    const uint32_t total = static_cast<uint32_t>(14 + dib.size());
    for (uint32_t budget : {0u, 13u, 14u, 14u + 47u, total - 1}) {
        SCOPED_TRACE(budget);
        test::CShortStream stream(budget);
        CBitmapFileWriter writer;
        writer.Attach(&stream);
        EXPECT_FALSE(writer.WritePackedDib(dib.data(), dib.size()));
        test::CShortStream split(budget);
        writer.Attach(&split);
        EXPECT_FALSE(writer.WriteDib(dib.data(), dib.data() + 48, 8));
    }
    test::CShortStream enough(total);
    CBitmapFileWriter writer;
    writer.Attach(&enough);
    EXPECT_TRUE(writer.WritePackedDib(dib.data(), dib.size()));
}

// A DIB section of each depth, filled with a byte pattern, goes through
// GetDIBits into a file that reads back to the same rows and palette.
TEST(BitmapFileWriter, WritesBitmapHandlesOfEveryDepth)
{
    const int width = 32; // whole bytes and no padding at every depth
    const int height = 3;
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bits);
        struct
        {
            BITMAPINFOHEADER header;
            RGBQUAD colors[256];
        } info = {};
        info.header = Header(width, height, bits);
        const int colors = bits <= 8 ? 1 << bits : 0;
        for (int i = 0; i < colors; ++i)
            info.colors[i] =
                RGBQUAD{static_cast<BYTE>(i * 3), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7), 0};

        HDC dc = CreateCompatibleDC(nullptr);
        void* bitsPointer = nullptr;
        HBITMAP section = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                           &bitsPointer, nullptr, 0);
        ASSERT_NE(section, nullptr);
        const size_t stride = static_cast<size_t>(width) * bits / 8;
        Bytes rows(stride * height);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<uint8_t>(i * 29 + 7);
        if (bits == 16)
            for (size_t i = 1; i < rows.size(); i += 2)
                rows[i] &= 0x7F; // 5-5-5 leaves the top bit unused
        std::memcpy(bitsPointer, rows.data(), rows.size());
        GdiFlush();

        CMemoryStream stream(nullptr, 0);
        CBitmapFileWriter writer;
        writer.Attach(&stream);
        EXPECT_FALSE(writer.WriteBitmap(nullptr, section));
        EXPECT_FALSE(writer.WriteBitmap(dc, nullptr));
        ASSERT_TRUE(writer.WriteBitmap(dc, section));
        DeleteObject(section);
        DeleteDC(dc);

        const Bytes file = StreamBytes(stream);
        const uint32_t table = 4u * colors;
        ExpectFileHeader(file, static_cast<uint32_t>(14 + 40 + table + rows.size()), 14 + 40 + table);
        EXPECT_EQ(Get32(file, 14 + 16), static_cast<uint32_t>(BI_RGB));
        EXPECT_EQ(Get32(file, 14 + 24), 3780u);
        EXPECT_EQ(Get32(file, 14 + 28), 3780u);

        CImageBMP image;
        CMemoryStream in(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
        ASSERT_EQ(image.Read(&in, 0, true), kResultOk);
        for (int i = 0; i < colors; ++i) {
            const RGBQUAD& c = info.colors[i];
            ASSERT_EQ(image.GetPaletteEntry(static_cast<uint8_t>(i)),
                      static_cast<uint32_t>(c.rgbBlue | (c.rgbGreen << 8) | (c.rgbRed << 16)));
        }
        if (bits == 16) {
            // 5-5-5 widened to the top bits of each channel.
            for (int x = 0; x < width; ++x) {
                const uint32_t p = rows[2 * x] | (rows[2 * x + 1] << 8);
                const uint32_t expected = ((p >> 10 & 31) << 19) | ((p >> 5 & 31) << 11) | ((p & 31) << 3);
                ASSERT_EQ(image.GetPixelColor(x, 0, false), expected) << x;
            }
        } else {
            EXPECT_EQ(std::memcmp(image.GetBits(), rows.data(), rows.size()), 0);
        }
    }
}

} // namespace
