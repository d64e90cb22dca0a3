// BMP streams in and out of the DIB block: every depth, bit fields, RLE8 and
// RLE4, larger headers and pixel offsets, the writer's round trip and its
// short writes, and hostile files that must give null without writing past
// a row or the block.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "controls/skins/DIBStream.h"
#include "support/ByteWriter.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using test::Bytes;
using test::PutLe16;
using test::PutLe32;

struct Bmp
{
    int width = 2;
    int height = 2;
    int bits = 24;
    uint32_t compression = BI_RGB;
    uint32_t headerSize = 40;
    uint32_t colorsUsed = 0;
    std::vector<uint32_t> table; // BGRA entries
    std::vector<uint32_t> masks; // written after a 40-byte header or inside a larger one
    Bytes rows;                  // as stored in the file
    bool fileHeader = true;
    uint32_t gap = 0;         // bytes between the tables and the rows
    int64_t pixelOffset = -1; // -1: where the rows are
};

Bytes Build(const Bmp& bmp)
{
    Bytes dib;
    PutLe32(dib, bmp.headerSize);
    PutLe32(dib, static_cast<uint32_t>(bmp.width));
    PutLe32(dib, static_cast<uint32_t>(bmp.height));
    PutLe16(dib, 1);
    PutLe16(dib, static_cast<uint32_t>(bmp.bits));
    PutLe32(dib, bmp.compression);
    PutLe32(dib, 0);
    PutLe32(dib, 2835);
    PutLe32(dib, 2835);
    PutLe32(dib, bmp.colorsUsed);
    PutLe32(dib, 0);
    if (bmp.headerSize > 40) {
        for (size_t i = 0; i < 4; ++i)
            PutLe32(dib, i < bmp.masks.size() ? bmp.masks[i] : 0);
        // Headers beyond any known size are only claimed, not written.
        while (dib.size() < bmp.headerSize && bmp.headerSize <= 1024)
            dib.push_back(0);
    } else {
        for (uint32_t mask : bmp.masks)
            PutLe32(dib, mask);
    }
    for (uint32_t entry : bmp.table)
        PutLe32(dib, entry);
    dib.insert(dib.end(), bmp.gap, 0xEE);
    const uint32_t rowsAt = 14 + static_cast<uint32_t>(dib.size());
    dib.insert(dib.end(), bmp.rows.begin(), bmp.rows.end());
    if (!bmp.fileHeader)
        return dib;
    Bytes file = {'B', 'M'};
    PutLe32(file, static_cast<uint32_t>(14 + dib.size()));
    PutLe32(file, 0);
    PutLe32(file, bmp.pixelOffset >= 0 ? static_cast<uint32_t>(bmp.pixelOffset) : rowsAt);
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

CDIBPtr Read(const Bytes& bytes, bool noFileHeader = false)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return ReadDIB(&stream, noFileHeader);
}

// Stored row r (0 = bottom) as bytes, stride included.
Bytes Row(const BITMAPINFOHEADER* header, int storedRow)
{
    const int64_t stride = GetRowStride(header->biWidth, header->biBitCount);
    const BYTE* at = GetRowPointer(header, storedRow, stride);
    return Bytes(at, at + stride);
}

Bytes AllRows(const BITMAPINFOHEADER* header)
{
    const BYTE* bits = GetBits(header);
    return Bytes(bits, bits + GetRowStride(header->biWidth, header->biBitCount) * header->biHeight);
}

std::vector<uint32_t> GrayTable(int count)
{
    std::vector<uint32_t> table;
    for (int i = 0; i < count; ++i)
        table.push_back(0x010101u * static_cast<uint32_t>(i * 255 / (count - 1)));
    return table;
}

TEST(DIBStreamTest, TheBlockIsAlignedAndZeroed)
{
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        CDIBPtr block = AllocDIB(3, 5, bits, 1, 2, 3, 4, 5);
        ASSERT_TRUE(block);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(GetBits(block.get())) % 16, 0u) << bits;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.get()) % 16, 0u) << bits;
        EXPECT_EQ(block->biClrUsed, bits <= 8 ? 1u << bits : 0u);
        EXPECT_EQ(GetDIBMask(block.get(), 3), 4u);
        EXPECT_EQ(GetDIBFlags(block.get()), 5u);
        const Bytes rows = AllRows(block.get());
        EXPECT_EQ(rows, Bytes(rows.size(), 0));
    }
    EXPECT_EQ(AllocDIB(2, 2, 7, 0, 0, 0, 0, 0)->biBitCount, 8) << "an unknown depth becomes 8";
    for (auto size :
         {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 1}, std::pair{32768, 1}, std::pair{1, 32768}})
        EXPECT_FALSE(AllocDIB(size.first, size.second, 32, 0, 0, 0, 0, 0))
            << size.first << "x" << size.second;
}

TEST(DIBStreamTest, PlainRowsOfEveryDepthReadWithTheirMasks)
{
    struct Case
    {
        int bits;
        uint32_t compression;
        std::vector<uint32_t> fileMasks;
        uint32_t red, green, blue, alpha;
    };
    const Case cases[] = {
        {16, BI_RGB, {}, 0x7C00, 0x3E0, 0x1F, 0},
        {16, BI_BITFIELDS, {0xF800, 0x7E0, 0x1F}, 0xF800, 0x7E0, 0x1F, 0},
        {24, BI_RGB, {}, 0xFF0000, 0xFF00, 0xFF, 0},
        {32, BI_RGB, {}, 0xFF0000, 0xFF00, 0xFF, 0xFF000000},
        {32, BI_BITFIELDS, {0xFF, 0xFF00, 0xFF0000}, 0xFF, 0xFF00, 0xFF0000, 0},
    };
    for (const Case& c : cases) {
        Bmp bmp;
        bmp.width = 3;
        bmp.height = 2;
        bmp.bits = c.bits;
        bmp.compression = c.compression;
        bmp.masks = c.fileMasks;
        bmp.rows = test::Pattern(static_cast<size_t>(GetRowStride(3, c.bits) * 2), 7);
        for (bool withHeader : {true, false}) {
            bmp.fileHeader = withHeader;
            CDIBPtr block = Read(Build(bmp), !withHeader);
            ASSERT_TRUE(block) << c.bits;
            EXPECT_EQ(block->biBitCount, c.bits);
            EXPECT_EQ(block->biCompression, static_cast<DWORD>(BI_RGB));
            EXPECT_EQ(GetDIBMask(block.get(), 0), c.red) << c.bits;
            EXPECT_EQ(GetDIBMask(block.get(), 1), c.green);
            EXPECT_EQ(GetDIBMask(block.get(), 2), c.blue);
            EXPECT_EQ(GetDIBMask(block.get(), 3), c.alpha);
            EXPECT_EQ(AllRows(block.get()), bmp.rows) << c.bits << " header " << withHeader;
        }
    }
}

TEST(DIBStreamTest, PaletteImagesTakeTheirTableAndColoursUsed)
{
    for (int bits : {1, 4, 8}) {
        Bmp bmp;
        bmp.width = 5;
        bmp.height = 2;
        bmp.bits = bits;
        bmp.colorsUsed = 2;
        bmp.table = {0x00102030, 0x00405060};
        bmp.rows = test::Pattern(static_cast<size_t>(GetRowStride(5, bits) * 2));
        CDIBPtr block = Read(Build(bmp));
        ASSERT_TRUE(block) << bits;
        const RGBQUAD* table = GetColorTable(block.get());
        EXPECT_EQ(table[1].rgbRed, 0x40);
        EXPECT_EQ(table[1].rgbBlue, 0x60);
        if (bits > 1) {
            EXPECT_EQ(table[2].rgbRed, 0) << "the entries the file did not give stay zero";
        }
        EXPECT_EQ(block->biXPelsPerMeter, 2835);
        EXPECT_EQ(AllRows(block.get()), bmp.rows);
    }
}

TEST(DIBStreamTest, TopDownRowsAreStoredBottomUp)
{
    for (int bits : {8, 24, 32}) {
        Bmp bmp;
        bmp.width = 2;
        bmp.height = -3;
        bmp.bits = bits;
        if (bits == 8)
            bmp.table = GrayTable(256);
        const int64_t stride = GetRowStride(2, bits);
        for (int row = 0; row < 3; ++row)
            bmp.rows.insert(bmp.rows.end(), static_cast<size_t>(stride), static_cast<uint8_t>(10 + row));
        CDIBPtr block = Read(Build(bmp));
        ASSERT_TRUE(block) << bits;
        EXPECT_EQ(block->biHeight, 3);
        // The file's first row is the top: stored row 2.
        EXPECT_EQ(Row(block.get(), 2)[0], 10) << bits;
        EXPECT_EQ(Row(block.get(), 0)[0], 12) << bits;
    }
}

TEST(DIBStreamTest, LargerHeadersAreSkippedAndCarryTheirMasks)
{
    for (uint32_t headerSize : {52u, 56u, 108u, 124u, 200u}) {
        Bmp bmp;
        bmp.width = 2;
        bmp.height = 1;
        bmp.bits = 32;
        bmp.headerSize = headerSize;
        bmp.compression = BI_BITFIELDS;
        bmp.masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
        bmp.rows = {1, 2, 3, 4, 5, 6, 7, 8};
        CDIBPtr block = Read(Build(bmp));
        ASSERT_TRUE(block) << headerSize;
        EXPECT_EQ(AllRows(block.get()), bmp.rows) << headerSize;
        EXPECT_EQ(GetDIBMask(block.get(), 0), 0xFF0000u);
        EXPECT_EQ(GetDIBMask(block.get(), 3), headerSize >= 56 ? 0xFF000000u : 0u) << headerSize;
    }
    // A version 4 header without bit fields keeps the default masks.
    Bmp plain;
    plain.bits = 24;
    plain.headerSize = 108;
    plain.masks = {0xFF, 0xFF00, 0xFF0000};
    plain.rows = test::Pattern(16);
    CDIBPtr block = Read(Build(plain));
    ASSERT_TRUE(block);
    EXPECT_EQ(GetDIBMask(block.get(), 0), 0xFF0000u);
    EXPECT_EQ(AllRows(block.get()), plain.rows);
}

TEST(DIBStreamTest, APlausiblePixelOffsetIsHonoured)
{
    Bmp bmp;
    bmp.bits = 24;
    bmp.rows = test::Pattern(16, 3);
    bmp.gap = 10;
    CDIBPtr block = Read(Build(bmp));
    ASSERT_TRUE(block);
    EXPECT_EQ(AllRows(block.get()), bmp.rows) << "the gap before the rows is skipped";

    // Offsets inside the headers or beyond the file are not believed.
    for (int64_t offset : {0, 20, 100000}) {
        Bmp wrong = bmp;
        wrong.gap = 0;
        wrong.pixelOffset = offset;
        block = Read(Build(wrong));
        ASSERT_TRUE(block) << offset;
        EXPECT_EQ(AllRows(block.get()), bmp.rows) << offset;
    }
    // An RLE image with a gap before its data.
    Bmp rle;
    rle.width = 4;
    rle.height = 1;
    rle.bits = 8;
    rle.compression = BI_RLE8;
    rle.table = GrayTable(256);
    rle.gap = 6;
    rle.rows = {4, 9, 0, 1};
    block = Read(Build(rle));
    ASSERT_TRUE(block);
    EXPECT_EQ(Row(block.get(), 0), (Bytes{9, 9, 9, 9}));
}

Bmp Rle8(int width, int height, Bytes data)
{
    Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bits = 8;
    bmp.compression = BI_RLE8;
    bmp.table = GrayTable(256);
    bmp.rows = std::move(data);
    return bmp;
}

TEST(DIBStreamTest, Rle8Decodes)
{
    struct Case
    {
        const char* name;
        Bytes data;
        Bytes bottom;
        Bytes top;
    };
    // 6 x 2 images; rows padded to 8 bytes.
    const Case cases[] = {
        {"runs and end of line",
         {3, 7, 3, 8, 0, 0, 6, 1, 0, 1},
         {7, 7, 7, 8, 8, 8, 0, 0},
         {1, 1, 1, 1, 1, 1, 0, 0}},
        {"absolute run with its pad", {0, 3, 4, 5, 6, 0, 1, 9, 0, 1}, {4, 5, 6, 9, 0, 0, 0, 0}, Bytes(8, 0)},
        {"delta", {0, 2, 2, 1, 2, 5, 0, 1}, Bytes(8, 0), {0, 0, 5, 5, 0, 0, 0, 0}},
        {"end of bitmap first", {0, 1, 5, 5}, Bytes(8, 0), Bytes(8, 0)},
        {"a run longer than the row is cut",
         {200, 3, 0, 0, 2, 4, 0, 1},
         {3, 3, 3, 3, 3, 3, 0, 0},
         {4, 4, 0, 0, 0, 0, 0, 0}},
        // After a delta past the row end, runs write nothing.
        {"runs after a delta past the row",
         {0, 2, 9, 0, 3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 1, 5, 0, 1},
         Bytes(8, 0),
         {5, 0, 0, 0, 0, 0, 0, 0}},
        {"rows beyond the height end decoding", {0, 0, 0, 0, 3, 1, 0, 1}, Bytes(8, 0), Bytes(8, 0)},
        {"an absolute run past the row is consumed whole",
         {0, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 9, 0, 1},
         {1, 2, 3, 4, 5, 6, 0, 0},
         Bytes(8, 0)},
    };
    for (const Case& c : cases) {
        CDIBPtr block = Read(Build(Rle8(6, 2, c.data)));
        ASSERT_TRUE(block) << c.name;
        EXPECT_EQ(Row(block.get(), 0), c.bottom) << c.name;
        EXPECT_EQ(Row(block.get(), 1), c.top) << c.name;
    }
}

TEST(DIBStreamTest, Rle4Decodes)
{
    struct Case
    {
        const char* name;
        Bytes data;
        Bytes bottom;
    };
    // 5 x 1 images: three bytes of nibbles and one of padding.
    const Case cases[] = {
        {"encoded runs alternate the nibbles", {3, 0x12, 2, 0x34, 0, 1}, {0x12, 0x13, 0x40, 0}},
        {"absolute run with its pad", {0, 5, 0xAB, 0xCD, 0xE0, 0, 0, 1}, {0xAB, 0xCD, 0xE0, 0}},
        {"a run past the width is cut", {9, 0x56, 0, 1}, {0x56, 0x56, 0x50, 0}},
        {"a delta past the row writes nothing", {0, 2, 8, 0, 4, 0x77, 0, 3, 0x12, 0x34, 0, 0}, {0, 0, 0, 0}},
        {"delta then run", {0, 2, 2, 0, 2, 0x9A, 0, 1}, {0x00, 0x9A, 0, 0}},
    };
    for (const Case& c : cases) {
        Bmp bmp;
        bmp.width = 5;
        bmp.height = 1;
        bmp.bits = 4;
        bmp.compression = BI_RLE4;
        bmp.table = GrayTable(16);
        bmp.rows = c.data;
        CDIBPtr block = Read(Build(bmp));
        ASSERT_TRUE(block) << c.name;
        EXPECT_EQ(Row(block.get(), 0), c.bottom) << c.name;
    }
}

TEST(DIBStreamTest, RunLengthFormsOfTheWrongDepthLeaveTheRowsZero)
{
    // RLE8 bytes in a 1-bit row would run far past it.
    Bmp bmp = Rle8(8, 1, {200, 0xFF, 0, 1});
    bmp.bits = 1;
    bmp.table = {0, 0xFFFFFF};
    CDIBPtr block = Read(Build(bmp));
    ASSERT_TRUE(block);
    EXPECT_EQ(AllRows(block.get()), Bytes(4, 0));
}

TEST(DIBStreamTest, WrittenFilesReadBackEqual)
{
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        for (bool rle : {false, true}) {
            CDIBPtr block = AllocDIB(37, 5, bits, bits == 16 ? 0xF800 : 0, bits == 16 ? 0x7E0 : 0,
                                     bits == 16 ? 0x1F : 0, 0, 0);
            ASSERT_TRUE(block);
            const int64_t stride = GetRowStride(37, bits);
            const int rowBytes = (37 * bits + 7) / 8;
            for (int row = 0; row < 5; ++row) {
                BYTE* at = GetRowPointer(block.get(), row, stride);
                for (int i = 0; i < rowBytes; ++i)
                    at[i] = static_cast<BYTE>(row < 2 ? 0x42 : (i * 7 + row) & 0xFF);
            }
            if (bits <= 8) {
                RGBQUAD* table = GetColorTable(block.get());
                for (int i = 0; i < (1 << bits); ++i)
                    table[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7, 0};
            }
            test::CFailingStream stream;
            ASSERT_TRUE(WriteDIB(block.get(), &stream, rle)) << bits;
            const Bytes file = stream.Contents();
            EXPECT_EQ(file[0], 'B');
            EXPECT_EQ(file[2] | file[3] << 8 | file[4] << 16, static_cast<int>(file.size()))
                << "the file's size";
            CDIBPtr back = Read(file);
            ASSERT_TRUE(back) << bits << " rle " << rle;
            EXPECT_EQ(AllRows(back.get()), AllRows(block.get())) << bits << " rle " << rle;
            if (bits == 16) {
                EXPECT_EQ(GetDIBMask(back.get(), 0), 0xF800u);
                EXPECT_EQ(GetDIBMask(back.get(), 1), 0x7E0u);
            }
            if (bits <= 8) {
                EXPECT_EQ(std::memcmp(GetColorTable(back.get()), GetColorTable(block.get()), 4u << bits), 0);
            }
        }
    }
}

TEST(DIBStreamTest, Rle8WritesLongRunsAs255AndTheRest)
{
    CDIBPtr block = AllocDIB(300, 1, 8, 0, 0, 0, 0, 0);
    ASSERT_TRUE(block);
    std::memset(GetBits(block.get()), 9, 300);
    test::CFailingStream stream;
    ASSERT_TRUE(WriteDIB(block.get(), &stream, true));
    const Bytes file = stream.Contents();
    const Bytes data(file.begin() + 54 + 1024, file.end());
    EXPECT_EQ(data, (Bytes{255, 9, 45, 9, 0, 0, 0, 1}));

    // Literal bytes: three or more as an absolute run padded to even, one or
    // two as pairs.
    CDIBPtr mixed = AllocDIB(9, 1, 8, 0, 0, 0, 0, 0);
    const BYTE row[] = {1, 2, 3, 5, 5, 5, 5, 8, 9};
    std::memcpy(GetBits(mixed.get()), row, sizeof(row));
    test::CFailingStream second;
    ASSERT_TRUE(WriteDIB(mixed.get(), &second, true));
    const Bytes out = second.Contents();
    EXPECT_EQ(Bytes(out.begin() + 54 + 1024, out.end()),
              (Bytes{0, 3, 1, 2, 3, 0, 4, 5, 1, 8, 1, 9, 0, 0, 0, 1}));
}

TEST(DIBStreamTest, ShortWritesAnswerFalse)
{
    CDIBPtr block = AllocDIB(16, 16, 24, 0xFF0000, 0xFF00, 0xFF, 0, 0);
    test::CFailingStream full;
    ASSERT_TRUE(WriteDIB(block.get(), &full, false));
    const uint32_t size = static_cast<uint32_t>(full.Contents().size());
    for (uint32_t budget : {0u, 1u, 13u, 14u, 53u, 54u, 100u, size - 1}) {
        test::CShortStream stream(budget);
        EXPECT_FALSE(WriteDIB(block.get(), &stream, false)) << budget;
    }
    CDIBPtr rle = AllocDIB(16, 16, 8, 0, 0, 0, 0, 0);
    test::CShortStream stream(54 + 1024 + 3);
    EXPECT_FALSE(WriteDIB(rle.get(), &stream, true));
}

TEST(DIBStreamTest, ConvertDIBTo32ExpandsEveryDepth)
{
    CDIBPtr mono = AllocDIB(9, 1, 1, 0, 0, 0, 0, 0);
    GetColorTable(mono.get())[1] = RGBQUAD{255, 255, 255, 0};
    GetBits(mono.get())[0] = 0xA0;
    GetBits(mono.get())[1] = 0x80;
    CDIBPtr converted = ConvertDIBTo32(mono.get());
    ASSERT_TRUE(converted);
    const auto* pixels = reinterpret_cast<const uint32_t*>(GetBits(converted.get()));
    const uint32_t expected[] = {0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFF000000,
                                 0xFF000000, 0xFF000000, 0xFF000000, 0xFFFFFFFF};
    for (int x = 0; x < 9; ++x)
        EXPECT_EQ(pixels[x], expected[x]) << x;
    EXPECT_EQ(GetDIBMask(converted.get(), 3), 0xFF000000u);

    CDIBPtr nibbles = AllocDIB(2, 1, 4, 0, 0, 0, 0, 0);
    GetColorTable(nibbles.get())[3] = RGBQUAD{1, 2, 3, 0};
    GetColorTable(nibbles.get())[12] = RGBQUAD{4, 5, 6, 0};
    GetBits(nibbles.get())[0] = 0xC3;
    converted = ConvertDIBTo32(nibbles.get());
    pixels = reinterpret_cast<const uint32_t*>(GetBits(converted.get()));
    EXPECT_EQ(pixels[0], 0xFF060504u);
    EXPECT_EQ(pixels[1], 0xFF030201u);

    struct Case
    {
        uint32_t red, green, blue;
        uint16_t word;
        uint32_t expected;
    };
    const Case words[] = {
        {0xF800, 0x7E0, 0x1F, 0xFFFF, 0xFFFFFFFF},
        {0xF800, 0x7E0, 0x1F, 0x0821, 0xFF080408}, // 1, 1, 1 in 5-6-5
        {0x7C00, 0x3E0, 0x1F, 0x0421, 0xFF080808}, // 1, 1, 1 in 5-5-5
    };
    for (const Case& c : words) {
        CDIBPtr word = AllocDIB(1, 1, 16, c.red, c.green, c.blue, 0, 0);
        std::memcpy(GetBits(word.get()), &c.word, 2);
        converted = ConvertDIBTo32(word.get());
        EXPECT_EQ(*reinterpret_cast<const uint32_t*>(GetBits(converted.get())), c.expected) << c.word;
    }
    CDIBPtr rgb = AllocDIB(1, 1, 24, 0xFF0000, 0xFF00, 0xFF, 0, 0);
    GetBits(rgb.get())[0] = 1;
    GetBits(rgb.get())[2] = 3;
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(GetBits(ConvertDIBTo32(rgb.get()).get())), 0xFF030001u);
    EXPECT_FALSE(ConvertDIBTo32(AllocDIB(1, 1, 32, 0, 0, 0, 0, 0).get()));
    EXPECT_FALSE(ConvertDIBTo32(nullptr));
}

TEST(DIBStreamTest, TheReferenceBitmapsReadAsTheImageLibraryDecodesThem)
{
    for (const char* name : {"jpeg/vgl_6434_0018a.bmp", "jpeg/nightshot_iso_100.bmp"}) {
        std::ifstream in(std::string(PIXAVON_REFERENCE_IMAGES) + "/" + name, std::ios::binary);
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GT(file.size(), 54u) << name;
        CDIBPtr block = Read(file);
        ASSERT_TRUE(block) << name;
        EXPECT_EQ(block->biBitCount, 24);
        EXPECT_EQ(AllRows(block.get()), Bytes(file.begin() + 54, file.end())) << name;
        // The same bytes without their file header, as a resource holds them.
        CDIBPtr resource = Read(Bytes(file.begin() + 14, file.end()), true);
        ASSERT_TRUE(resource);
        EXPECT_EQ(AllRows(resource.get()), AllRows(block.get()));
    }
}

// Hostile files.

Bytes Sample()
{
    Bmp bmp;
    bmp.width = 3;
    bmp.height = 2;
    bmp.bits = 8;
    bmp.colorsUsed = 4;
    bmp.table = {1, 2, 3, 4};
    bmp.rows = test::Pattern(8, 1);
    return Build(bmp);
}

TEST(DIBStreamTest, EveryCutOfASmallFileGivesNullOrZeroRows)
{
    const Bytes file = Sample();
    const size_t rowsAt = 14 + 40 + 16;
    for (size_t length = 0; length < file.size(); ++length) {
        const Bytes cut(file.begin(), file.begin() + length);
        CDIBPtr block = Read(cut);
        if (length < rowsAt) {
            EXPECT_FALSE(block) << "cut at " << length;
            continue;
        }
        ASSERT_TRUE(block) << "cut at " << length;
        // The row bytes that arrived are kept; the rest stay zero.
        for (int row = 0; row < 2; ++row) {
            Bytes expected(4, 0);
            for (size_t i = 0; i < 4; ++i) {
                const size_t at = rowsAt + 4 * row + i;
                if (at < length)
                    expected[i] = file[at];
            }
            EXPECT_EQ(Row(block.get(), row), expected) << "cut at " << length << " row " << row;
        }
    }
}

TEST(DIBStreamTest, HostileHeadersGiveNull)
{
    struct Case
    {
        const char* name;
        Bmp bmp;
    };
    auto with = [](auto change) {
        Bmp bmp;
        bmp.bits = 8;
        bmp.table = GrayTable(256);
        bmp.rows = Bytes(8, 1);
        change(bmp);
        return bmp;
    };
    const Case cases[] = {
        {"width 0", with([](Bmp& b) { b.width = 0; })},
        {"negative width", with([](Bmp& b) { b.width = -5; })},
        {"height 0", with([](Bmp& b) { b.height = 0; })},
        {"width beyond 32767", with([](Bmp& b) { b.width = 32768; })},
        {"height beyond 32767", with([](Bmp& b) { b.height = 40000; })},
        {"top-down height beyond 32767", with([](Bmp& b) { b.height = -40000; })},
        {"smallest height", with([](Bmp& b) { b.height = INT32_MIN; })},
        {"huge width", with([](Bmp& b) { b.width = 0x7FFFFFFF; })},
        {"colour count beyond the table", with([](Bmp& b) { b.colorsUsed = 257; })},
        {"colour count far beyond the table", with([](Bmp& b) { b.colorsUsed = 0xFFFFFFFF; })},
        {"bit count 2", with([](Bmp& b) { b.bits = 2; })},
        {"bit count 0", with([](Bmp& b) { b.bits = 0; })},
        {"core header", with([](Bmp& b) { b.headerSize = 12; })},
        {"header size beyond the file", with([](Bmp& b) { b.headerSize = 0x7FFFFFF0; })},
        {"colour table cut", with([](Bmp& b) {
             b.table.resize(10);
             b.rows.clear();
         })},
        {"masks cut", with([](Bmp& b) {
             b.bits = 16;
             b.compression = BI_BITFIELDS;
             b.table.clear();
             b.masks = {0xF800};
             b.rows.clear();
         })},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(Read(Build(c.bmp))) << c.name;
    EXPECT_FALSE(ReadDIB(nullptr, false));
}

TEST(DIBStreamTest, RunsNeverWriteOutsideTheirRow)
{
    // Every run and delta aimed past the row end and past the last row of a
    // 3 x 2 image: the row's padding and the other row stay zero.
    const Bytes attacks[] = {
        {255, 1, 0, 0, 255, 2, 0, 1},
        {0, 2, 255, 0, 255, 1, 0, 255, 1, 2, 3, 4, 5, 6},
        {0, 2, 2, 0, 0, 200, 1, 2, 3, 4, 5, 6, 7, 8},
        {0, 2, 0, 255, 5, 1, 0, 1},
        {0, 0, 0, 2, 254, 0, 3, 1, 0, 0, 0, 0, 9, 9},
    };
    for (const Bytes& data : attacks) {
        CDIBPtr block = Read(Build(Rle8(3, 2, data)));
        ASSERT_TRUE(block);
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(Row(block.get(), row)[3], 0) << "padding of row " << row;
    }
    Bmp rle4;
    rle4.width = 3;
    rle4.height = 1;
    rle4.bits = 4;
    rle4.compression = BI_RLE4;
    rle4.table = GrayTable(16);
    rle4.rows = {255, 0x11, 0, 2, 255, 0, 255, 0x22, 0, 255};
    for (int i = 0; i < 128; ++i)
        rle4.rows.push_back(0x33);
    CDIBPtr block = Read(Build(rle4));
    ASSERT_TRUE(block);
    EXPECT_EQ(Row(block.get(), 0), (Bytes{0x11, 0x10, 0, 0}));
}

} // namespace
