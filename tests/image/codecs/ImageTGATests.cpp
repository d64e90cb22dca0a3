#include "base/core/Platform.h"

#include "image/codecs/ImageTGA.h"

#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"
#include "base/core/Result.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test::Bytes;

Bytes Header(int type, int width, int height, int depth, int descriptor = 0, int mapLength = 0)
{
    Bytes h(18, 0);
    h[1] = mapLength ? 1 : 0;
    h[2] = static_cast<uint8_t>(type);
    h[5] = static_cast<uint8_t>(mapLength);
    h[6] = static_cast<uint8_t>(mapLength >> 8);
    h[7] = mapLength ? 24 : 0;
    h[12] = static_cast<uint8_t>(width);
    h[13] = static_cast<uint8_t>(width >> 8);
    h[14] = static_cast<uint8_t>(height);
    h[15] = static_cast<uint8_t>(height >> 8);
    h[16] = static_cast<uint8_t>(depth);
    h[17] = static_cast<uint8_t>(descriptor);
    return h;
}

Bytes With(Bytes out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

int DecodeBytes(CImageTGA& image, const Bytes& bytes, uint32_t flags = 0)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return image.Decode(&stream, flags);
}

Bytes Encode(const CImageTGA& image)
{
    CMemoryStream stream;
    EXPECT_TRUE(image.Write(&stream));
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

void Fill(CImageTGA& image, int width, int height, int bits)
{
    ASSERT_TRUE(image.Create(width, height, bits));
    if (bits <= 8) {
        const int colours = 1 << bits;
        for (int i = 0; i < colours; ++i)
            image.SetPaletteEntry(i, static_cast<BYTE>(i * 255 / (colours - 1)), static_cast<BYTE>(i ^ 0x33),
                                  static_cast<BYTE>(90 + i % 5), 0);
    }
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            if (bits <= 8)
                image.SetPixelIndex(x, row, static_cast<uint8_t>((x * 3 + row * 5) % (1 << bits)));
            else
                image.SetPixelColor(x, row,
                                    static_cast<uint32_t>(x * 40 + row) << 24 |
                                        static_cast<uint32_t>(x * 9) << 16 |
                                        static_cast<uint32_t>(row * 31) << 8 | static_cast<uint32_t>(x ^ row),
                                    true);
        }
}

void ExpectSamePicture(const CImage& expected, const CImage& actual, bool alpha)
{
    ASSERT_EQ(expected.GetWidth(), actual.GetWidth());
    ASSERT_EQ(expected.GetHeight(), actual.GetHeight());
    for (int row = 0; row < expected.GetHeight(); ++row)
        for (int x = 0; x < expected.GetWidth(); ++x)
            ASSERT_EQ(expected.GetPixelColor(x, row, alpha), actual.GetPixelColor(x, row, alpha))
                << "x " << x << " row " << row;
}

// Three rows of four 24-bit pixels, bottom row first, every pixel distinct.
Bytes RawRows()
{
    Bytes rows;
    for (int i = 0; i < 12; ++i)
        rows.insert(rows.end(),
                    {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 2), static_cast<uint8_t>(200 + i)});
    return rows;
}

TEST(ImageTGA, RoundTripsEveryDepth)
{
    struct Case
    {
        int bits;
        int writtenDepth;
        int readBits;
    };
    const Case cases[] = {{1, 8, 8}, {4, 8, 8}, {8, 8, 8}, {24, 24, 24}, {32, 32, 32}};
    for (const Case& c : cases)
        for (int width : {1, 5, 33}) {
            SCOPED_TRACE(testing::Message() << "bits " << c.bits << " width " << width);
            CImageTGA source;
            Fill(source, width, 4, c.bits);
            const Bytes file = Encode(source);
            ASSERT_GE(file.size(), 18u);
            EXPECT_EQ(c.writtenDepth, file[16]);
            EXPECT_EQ(c.bits, source.GetBitCount()); // the image itself is unchanged
            CImageTGA read;
            ASSERT_EQ(kResultOk, DecodeBytes(read, file));
            EXPECT_EQ(c.readBits, read.GetBitCount());
            ExpectSamePicture(source, read, c.bits == 32);
        }
}

TEST(ImageTGA, TransparentPaletteImageIsWrittenWithAlpha)
{
    CImageTGA source;
    Fill(source, 4, 2, 8);
    source.SetTransparentIndex(0);
    const Bytes file = Encode(source);
    EXPECT_EQ(32, file[16]);
    EXPECT_EQ(2, file[2]);
    CImageTGA read;
    ASSERT_EQ(kResultOk, DecodeBytes(read, file));
    EXPECT_EQ(0u, read.GetPixelColor(0, 0, true) >> 24);
    EXPECT_EQ(255u, read.GetPixelColor(1, 0, true) >> 24);
}

TEST(ImageTGA, RunLengthFileMatchesItsUncompressedTwin)
{
    CImageTGA raw;
    ASSERT_EQ(kResultOk, DecodeBytes(raw, With(Header(2, 4, 3, 24), RawRows())));
    EXPECT_EQ(0xC80000u | 0x00 | 0, raw.GetPixelColor(0, 0, false) & 0xFFFFFF);

    // Packets that cross row ends: raw 6 (rows 0 and 1), raw 6 (rows 1 and 2).
    const Bytes rows = RawRows();
    Bytes rle = Header(10, 4, 3, 24);
    rle.push_back(5);
    rle.insert(rle.end(), rows.begin(), rows.begin() + 18);
    rle.push_back(5);
    rle.insert(rle.end(), rows.begin() + 18, rows.end());
    CImageTGA packed;
    ASSERT_EQ(kResultOk, DecodeBytes(packed, rle));
    ExpectSamePicture(raw, packed, false);

    // A run of 128 on rows 50 wide fills the first row and the next ones.
    Bytes run = With(Header(10, 50, 3, 24), {0xFF, 1, 2, 3, 0x95, 9, 9, 9});
    CImageTGA image;
    ASSERT_EQ(kResultOk, DecodeBytes(image, run));
    EXPECT_EQ(0x030201u, image.GetPixelColor(0, 0, false) & 0xFFFFFF);
    EXPECT_EQ(0x030201u, image.GetPixelColor(49, 1, false) & 0xFFFFFF);
    EXPECT_EQ(0x030201u, image.GetPixelColor(27, 2, false) & 0xFFFFFF);
    EXPECT_EQ(0x090909u, image.GetPixelColor(28, 2, false) & 0xFFFFFF);
    EXPECT_EQ(0x090909u, image.GetPixelColor(49, 2, false) & 0xFFFFFF);
}

TEST(ImageTGA, OriginCornersGiveTheSamePicture)
{
    CImageTGA bottomLeft;
    ASSERT_EQ(kResultOk, DecodeBytes(bottomLeft, With(Header(2, 4, 3, 24), RawRows())));

    // The same picture stored top row first, and stored right to left.
    const Bytes rows = RawRows();
    Bytes topDown;
    for (int r = 2; r >= 0; --r)
        topDown.insert(topDown.end(), rows.begin() + r * 12, rows.begin() + r * 12 + 12);
    Bytes mirrored;
    for (int r = 0; r < 3; ++r)
        for (int x = 3; x >= 0; --x)
            mirrored.insert(mirrored.end(), rows.begin() + r * 12 + x * 3, rows.begin() + r * 12 + x * 3 + 3);
    struct Case
    {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"top left", With(Header(2, 4, 3, 24, 0x20), topDown)},
        {"bottom right", With(Header(2, 4, 3, 24, 0x10), mirrored)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageTGA image;
        ASSERT_EQ(kResultOk, DecodeBytes(image, c.file));
        ExpectSamePicture(bottomLeft, image, false);
    }
}

TEST(ImageTGA, DecodesPixelFormats)
{
    CImageTGA image;
    ASSERT_EQ(kResultOk, DecodeBytes(image, With(Header(2, 2, 1, 16), {0xFF, 0x7F, 0x1F, 0x80})));
    ASSERT_EQ(24, image.GetBitCount());
    EXPECT_EQ(0xF8F8F8u, image.GetPixelColor(0, 0, false) & 0xFFFFFF);
    EXPECT_EQ(0x0000F8u, image.GetPixelColor(1, 0, false) & 0xFFFFFF);

    ASSERT_EQ(kResultOk, DecodeBytes(image, With(Header(11, 3, 1, 8), {0x82, 0x40})));
    ASSERT_EQ(8, image.GetBitCount());
    EXPECT_EQ(0x404040u, image.GetPixelColor(2, 0, false) & 0xFFFFFF);

    ASSERT_EQ(kResultOk, DecodeBytes(image, With(Header(2, 1, 1, 32), {1, 2, 3, 0x44})));
    EXPECT_EQ(0x44030201u, image.GetPixelColor(0, 0, true));

    // Colour map of two entries (blue, green, red), an ID field to skip, and
    // an index past the map, which reads as black.
    Bytes mapped = Header(1, 3, 1, 8, 0, 2);
    mapped[0] = 3;
    mapped = With(mapped, {'i', 'd', '!', 10, 20, 30, 40, 50, 60, 1, 0, 200});
    ASSERT_EQ(kResultOk, DecodeBytes(image, mapped));
    EXPECT_EQ(0x3C3228u, image.GetPixelColor(0, 0, false) & 0xFFFFFF);
    EXPECT_EQ(0x1E140Au, image.GetPixelColor(1, 0, false) & 0xFFFFFF);
    EXPECT_EQ(0u, image.GetPixelColor(2, 0, false) & 0xFFFFFF);

    ASSERT_EQ(kResultOk, DecodeBytes(image, Header(2, 300, 200, 24), kDecodeHeaderOnly));
    EXPECT_EQ(300, image.GetDeclaredWidth());
    EXPECT_EQ(200, image.GetDeclaredHeight());

    // Runs past the end of the image are dropped.
    ASSERT_EQ(kResultOk, DecodeBytes(image, With(Header(9, 2, 2, 8), {0xFF, 7})));
    EXPECT_EQ(7, image.GetPixelIndex(1, 1));
}

TEST(ImageTGA, SixteenBitGreyIsGreyWithAlpha)
{
    struct Case
    {
        const char* name;
        Bytes file;
    };
    // Two pixels, grey byte then alpha byte: 0x40 at alpha 0x80, 0xC0 opaque.
    const Case cases[] = {
        {"uncompressed", With(Header(3, 2, 1, 16), {0x40, 0x80, 0xC0, 0xFF})},
        {"run-length", With(Header(11, 2, 1, 16), {0x01, 0x40, 0x80, 0xC0, 0xFF})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageTGA image;
        ASSERT_EQ(kResultOk, DecodeBytes(image, c.file));
        ASSERT_EQ(32, image.GetBitCount());
        EXPECT_EQ(0x80404040u, image.GetPixelColor(0, 0, true));
        EXPECT_EQ(0xFFC0C0C0u, image.GetPixelColor(1, 0, true));
    }
}

TEST(ImageTGA, ColourMapEntriesAreReadAtTheirDeclaredSize)
{
    struct Case
    {
        int entryBits;
        Bytes map; // two entries: red-ish, then blue-ish
        uint32_t first;
        uint32_t second;
    };
    const Case cases[] = {
        {15, {0x00, 0x7C, 0x1F, 0x00}, 0xF80000, 0x0000F8},
        {16, {0x00, 0xFC, 0x1F, 0x80}, 0xF80000, 0x0000F8},
        {24, {10, 20, 200, 250, 30, 40}, 0xC8140A, 0x281EFA},
        {32, {10, 20, 200, 0x80, 250, 30, 40, 0xFF}, 0xC8140A, 0x281EFA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entryBits);
        Bytes file = Header(1, 3, 1, 8, 0, 2);
        file[7] = static_cast<uint8_t>(c.entryBits);
        file = With(With(file, c.map), {1, 0, 1});
        CImageTGA image;
        ASSERT_EQ(kResultOk, DecodeBytes(image, file));
        ASSERT_EQ(8, image.GetBitCount());
        EXPECT_EQ(c.first, image.GetPaletteEntry(0) & 0xFFFFFF);
        EXPECT_EQ(c.second, image.GetPaletteEntry(1) & 0xFFFFFF);
        EXPECT_EQ(c.second, image.GetPixelColor(0, 0, false) & 0xFFFFFF);
        EXPECT_EQ(c.first, image.GetPixelColor(1, 0, false) & 0xFFFFFF);
        EXPECT_EQ(c.second, image.GetPixelColor(2, 0, false) & 0xFFFFFF);
    }
}

TEST(ImageTGA, RefusesHostileFiles)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"short header", Bytes(17, 0)},
        {"unknown type", With(Header(4, 1, 1, 8), {0})},
        {"zero width", With(Header(2, 0, 1, 24), {0, 0, 0})},
        {"zero height", With(Header(2, 1, 0, 24), {0, 0, 0})},
        {"depth 12", With(Header(2, 1, 1, 12), {0, 0})},
        {"map of 257", With(Header(1, 1, 1, 8, 0, 257), Bytes(800, 0))},
        {"huge raw", With(Header(2, 65535, 65535, 32), Bytes(64, 0))},
        {"huge run-length", With(Header(10, 65535, 65535, 24), {0xFF, 1, 2, 3, 0xFF, 1, 2, 3})},
        {"truncated map", With(Header(1, 1, 1, 8, 0, 4), {1, 2, 3})},
        {"raw packet past the data", With(Header(9, 4, 1, 8), {0x7F, 1, 2})},
        {"data end at a row boundary", With(Header(2, 2, 3, 8), {1, 2, 3, 4})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageTGA image;
        EXPECT_EQ(kResultUnreadable, DecodeBytes(image, c.bytes));
    }
    CImageTGA image;
    EXPECT_EQ(kResultMissingArgument, image.Decode(nullptr, 0));
}

TEST(ImageTGA, EveryTruncationFailsCleanly)
{
    const Bytes rows = RawRows();
    Bytes rle = Header(10, 4, 3, 24);
    rle = With(rle, {0x82, 1, 2, 3, 2});
    rle.insert(rle.end(), rows.begin(), rows.begin() + 9);
    rle = With(rle, {0x85, 4, 5, 6});
    const Bytes files[] = {With(Header(2, 4, 3, 24), rows), rle,
                           With(Header(1, 2, 2, 8, 0, 3), {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 0})};
    for (const Bytes& file : files) {
        CImageTGA whole;
        ASSERT_EQ(kResultOk, DecodeBytes(whole, file));
        for (size_t size = 0; size < file.size(); ++size) {
            SCOPED_TRACE(size);
            CImageTGA image;
            EXPECT_EQ(kResultUnreadable, DecodeBytes(image, Bytes(file.begin(), file.begin() + size)));
        }
    }
}

TEST(ImageTGA, ShortWritesFail)
{
    for (int bits : {4, 8, 24, 32}) {
        CImageTGA source;
        Fill(source, 3, 2, bits);
        const size_t full = Encode(source).size();
        for (uint32_t budget = 0; budget < full; ++budget) {
            SCOPED_TRACE(testing::Message() << "bits " << bits << " budget " << budget);
            test::CShortStream stream(budget);
            EXPECT_FALSE(source.Write(&stream));
            EXPECT_EQ(kResultFail, source.Encode(&stream));
        }
        test::CShortStream stream(static_cast<uint32_t>(full));
        EXPECT_TRUE(source.Write(&stream));
    }
    CImageTGA empty;
    CMemoryStream stream;
    EXPECT_FALSE(empty.Write(&stream));
}

TEST(ImageTGA, RowsNotDecodedAreZero)
{
    // The run-length data stop after the first of three rows of 0xFF.
    CImageTGA truncated;
    ASSERT_EQ(kResultUnreadable, DecodeBytes(truncated, With(Header(9, 4, 3, 8), {0x83, 0xFF})));
    ASSERT_TRUE(truncated.IsValid());
    EXPECT_EQ(0xFF, truncated.GetPixelIndex(3, 0));
    for (int row = 1; row < 3; ++row)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(0, truncated.GetPixelIndex(x, row));

    CImageTGA cancelled;
    cancelled.SetCancelled(true);
    ASSERT_EQ(kResultCancelled, DecodeBytes(cancelled, With(Header(2, 4, 3, 24), RawRows())));
    ASSERT_TRUE(cancelled.IsValid());
    for (uint32_t i = 0; i < cancelled.GetImageSize(); ++i)
        ASSERT_EQ(0, cancelled.GetBits()[i]) << i;
}

} // namespace
