#include "base/core/Platform.h"

#include "image/codecs/ImagePCX.h"

#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"
#include "base/core/Result.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using test::Bytes;
using test::SetLe16;

// A 128-byte header; the palette and the rest stay 0.
Bytes Header(int width, int height, int bits, int planes, int bytesPerLine)
{
    Bytes h(128, 0);
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = static_cast<uint8_t>(bits);
    SetLe16(h, 8, width - 1);
    SetLe16(h, 10, height - 1);
    SetLe16(h, 12, 72);
    SetLe16(h, 14, 72);
    h[65] = static_cast<uint8_t>(planes);
    SetLe16(h, 66, bytesPerLine);
    return h;
}

void Append(Bytes& out, const Bytes& more)
{
    out.insert(out.end(), more.begin(), more.end());
}

int DecodeBytes(CImagePCX& image, const Bytes& bytes, uint32_t flags = 0)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    return image.Decode(&stream, flags);
}

Bytes Encode(const CImage& image)
{
    CMemoryStream stream;
    EXPECT_TRUE(static_cast<const CImagePCX&>(image).Write(&stream));
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

uint32_t Rgb(int x, int row)
{
    return static_cast<uint32_t>((x * 37 + row * 11) & 0xFF) << 16 |
           static_cast<uint32_t>((x * 5) & 0xFF) << 8 | static_cast<uint32_t>((row * 70) & 0xFF);
}

// Picture with a gradient, runs (the left half of row 0 repeats) and values of
// 0xC0 and above that must be escaped.
void Fill(CImagePCX& image, int width, int height, int bits)
{
    ASSERT_TRUE(image.Create(width, height, bits));
    if (bits == 1) {
        // The format's two colours are always black and white.
        image.SetPaletteEntry(0, 0, 0, 0, 0);
        image.SetPaletteEntry(1, 255, 255, 255, 0);
    } else if (bits <= 8) {
        const int colours = 1 << bits;
        for (int i = 0; i < colours; ++i)
            image.SetPaletteEntry(i, static_cast<BYTE>(i * 255 / (colours - 1)),
                                  static_cast<BYTE>(200 - i % 7), static_cast<BYTE>(i ^ 0x5A), 0);
    }
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const bool run = row == 0 && x < width / 2;
            if (bits <= 8)
                image.SetPixelIndex(x, row,
                                    static_cast<uint8_t>(run ? 1 : (x * 3 + row * 7 + 0xC0) % (1 << bits)));
            else
                image.SetPixelColor(
                    x, row, (run ? 0xC1C2C3u : Rgb(x, row)) | (uint32_t((x * 40 + row) & 0xFF) << 24), true);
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

TEST(ImagePCX, RoundTripsEveryDepthAndOddWidths)
{
    struct Case
    {
        int bits;
        int planes;
        int bitsPerPlane;
    };
    const Case cases[] = {{1, 1, 1}, {4, 4, 1}, {8, 1, 8}, {24, 3, 8}, {32, 4, 8}};
    for (const Case& c : cases)
        for (int width : {1, 7, 9, 70, 130}) {
            SCOPED_TRACE(testing::Message() << "bits " << c.bits << " width " << width);
            CImagePCX source;
            Fill(source, width, 5, c.bits);
            source.SetXDpi(300);
            source.SetYDpi(150);
            const Bytes file = Encode(source);
            ASSERT_GE(file.size(), 128u);
            EXPECT_EQ(c.bitsPerPlane, file[3]);
            EXPECT_EQ(c.planes, file[65]);
            const int bytesPerLine = file[66] | (file[67] << 8);
            const int needed = c.bitsPerPlane == 1 ? (width + 7) / 8 : width;
            EXPECT_EQ(needed + needed % 2, bytesPerLine);

            CImagePCX read;
            ASSERT_EQ(kResultOk, DecodeBytes(read, file));
            EXPECT_EQ(c.bits, read.GetBitCount());
            EXPECT_EQ(300, read.GetXDpi());
            EXPECT_EQ(150, read.GetYDpi());
            ExpectSamePicture(source, read, c.bits == 32);
        }
}

TEST(ImagePCX, LightOnDarkOneBitImageIsWrittenInverted)
{
    CImagePCX source;
    ASSERT_TRUE(source.Create(8, 1, 1));
    source.SetPaletteEntry(0, 255, 255, 255, 0);
    source.SetPaletteEntry(1, 0, 0, 0, 0);
    for (int x = 0; x < 8; ++x)
        source.SetPixelIndex(x, 0, x < 3 ? 1 : 0); // three black pixels, then white
    const Bytes file = Encode(source);
    EXPECT_EQ(Bytes({0, 0, 0, 255, 255, 255}), Bytes(file.begin() + 16, file.begin() + 22));
    // Packed line 0x1F: the black pixels are 0 in the file.
    EXPECT_EQ(0x1F, file[128]);
    CImagePCX read;
    ASSERT_EQ(kResultOk, DecodeBytes(read, file));
    ExpectSamePicture(source, read, false);
}

TEST(ImagePCX, TransparentPaletteImageIsWrittenWithAlphaPlane)
{
    CImagePCX source;
    Fill(source, 6, 3, 8);
    source.SetTransparentIndex(1);
    const Bytes file = Encode(source);
    EXPECT_EQ(4, file[65]);
    EXPECT_EQ(1, source.GetTransparentIndex()); // the image itself is unchanged
    EXPECT_EQ(8, source.GetBitCount());
    CImagePCX read;
    ASSERT_EQ(kResultOk, DecodeBytes(read, file));
    ASSERT_EQ(32, read.GetBitCount());
    EXPECT_EQ(0, read.GetPixelColor(0, 0, true) >> 24); // index 1 was transparent
    EXPECT_EQ(255u, read.GetPixelColor(5, 0, true) >> 24);
}

TEST(ImagePCX, DecodesHandBuiltFiles)
{
    // 24 bits: 2x1, planes red, green, blue; 0xC2 0x10 is a run of two 0x10.
    Bytes rgb = Header(2, 1, 8, 3, 2);
    Append(rgb, {0xC2, 0x10, 0x20, 0x21, 0xC1, 0xC8, 0x30});
    CImagePCX image;
    ASSERT_EQ(kResultOk, DecodeBytes(image, rgb));
    ASSERT_EQ(24, image.GetBitCount());
    EXPECT_EQ(0x1020C8u, image.GetPixelColor(0, 0, false) & 0xFFFFFF);
    EXPECT_EQ(0x102130u, image.GetPixelColor(1, 0, false) & 0xFFFFFF);

    // 16 colours: 4 planes of 1 bit, palette in the header; 2 rows of 8
    // pixels, top row first. Top: pixel 0 has index 0b0101 = 5, pixel 7 index 0b1000 = 8.
    Bytes planar = Header(8, 2, 1, 4, 2);
    for (int i = 0; i < 16; ++i) {
        planar[16 + 3 * i] = static_cast<uint8_t>(i * 16);
        planar[17 + 3 * i] = static_cast<uint8_t>(i);
        planar[18 + 3 * i] = 7;
    }
    Append(planar, {0x80, 0, 0, 0, 0x80, 0, 0x01, 0});                            // top line, planes 0..3
    Append(planar, {0xC1, 0xFF, 0, 0xC1, 0xFF, 0, 0xC1, 0xFF, 0, 0xC1, 0xFF, 0}); // bottom line: all 15
    ASSERT_EQ(kResultOk, DecodeBytes(image, planar));
    ASSERT_EQ(4, image.GetBitCount());
    EXPECT_EQ(5, image.GetPixelIndex(0, 1));
    EXPECT_EQ(8, image.GetPixelIndex(7, 1));
    EXPECT_EQ(0, image.GetPixelIndex(3, 1));
    EXPECT_EQ(15, image.GetPixelIndex(4, 0));
    EXPECT_EQ(0x500507u, image.GetPaletteEntry(5) & 0xFFFFFF);

    // 256 colours with the trailing palette; 2 bits in one plane.
    Bytes indexed = Header(3, 1, 8, 1, 4);
    Append(indexed, {0, 1, 0xC1, 0xFE, 0});
    indexed.push_back(12);
    for (int i = 0; i < 256; ++i)
        Append(indexed, {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 9});
    ASSERT_EQ(kResultOk, DecodeBytes(image, indexed));
    ASSERT_EQ(8, image.GetBitCount());
    EXPECT_EQ(0xFE, image.GetPixelIndex(2, 0));
    EXPECT_EQ(0xFE0109u, image.GetPaletteEntry(0xFE) & 0xFFFFFF);

    Bytes twoBit = Header(4, 1, 2, 1, 2);
    Append(twoBit, {0x1B, 0});
    ASSERT_EQ(kResultOk, DecodeBytes(image, twoBit));
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(x, image.GetPixelIndex(x, 0));
}

TEST(ImagePCX, HeaderOnlyReadsSizeAndResolution)
{
    Bytes file = Header(640, 480, 8, 3, 640);
    SetLe16(file, 12, 0);
    SetLe16(file, 14, 200);
    CImagePCX image;
    ASSERT_EQ(kResultOk, DecodeBytes(image, file, kDecodeHeaderOnly));
    EXPECT_EQ(640, image.GetDeclaredWidth());
    EXPECT_EQ(480, image.GetDeclaredHeight());
    EXPECT_EQ(200, image.GetYDpi());
    EXPECT_FALSE(image.IsValid());
}

TEST(ImagePCX, RefusesHostileFiles)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
    };
    auto with = [](Bytes header, const Bytes& data) {
        Append(header, data);
        return header;
    };
    Bytes notPcx = Header(2, 1, 8, 3, 2);
    notPcx[0] = 11;
    Bytes rawEncoding = Header(2, 1, 8, 3, 2);
    rawEncoding[2] = 0;
    Bytes inverted = Header(2, 1, 8, 1, 2);
    SetLe16(inverted, 4, 5);
    Bytes badMarker = with(Header(2, 1, 8, 1, 2), {1, 2, 11});
    badMarker.resize(badMarker.size() + 768, 0);
    const Case cases[] = {
        {"empty", {}},
        {"not pcx", with(notPcx, {0, 0, 0, 0, 0, 0})},
        {"unknown encoding", with(rawEncoding, {0, 0, 0, 0, 0, 0})},
        {"five planes", with(Header(2, 1, 8, 5, 2), Bytes(10, 0))},
        {"huge", with(Header(65535, 65535, 8, 4, 65535), {0xFF, 1, 0xFF, 1})},
        {"inverted window", with(inverted, Bytes(10, 0))},
        {"run past the image", with(Header(2, 1, 8, 3, 2), {0, 0, 0, 0xC5, 7})},
        {"bad palette marker", badMarker},
        {"two planes of 8 bits", with(Header(2, 1, 8, 2, 2), Bytes(4, 0))},
        {"truncated data", with(Header(4, 4, 8, 3, 4), {0xC8, 1})},
        // Lines too short for their pixels: 3 and 4 planes, and one plane.
        {"short lines, 3 planes", with(Header(9, 2, 8, 3, 2), Bytes(12, 0x40))},
        {"short lines, 4 planes", with(Header(9, 2, 8, 4, 2), Bytes(16, 0x40))},
        {"short lines, 1 bit", with(Header(17, 2, 1, 1, 2), Bytes(4, 0x40))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImagePCX image;
        EXPECT_EQ(kResultUnreadable, DecodeBytes(image, c.bytes));
    }
    CImagePCX image;
    EXPECT_EQ(kResultMissingArgument, image.Decode(nullptr, 0));
}

TEST(ImagePCX, EveryTruncationFailsCleanly)
{
    for (int bits : {1, 4, 8, 24, 32}) {
        CImagePCX source;
        Fill(source, 5, 3, bits);
        const Bytes file = Encode(source);
        for (size_t size = 0; size < file.size(); ++size) {
            SCOPED_TRACE(testing::Message() << "bits " << bits << " size " << size);
            CImagePCX image;
            EXPECT_EQ(kResultUnreadable, DecodeBytes(image, Bytes(file.begin(), file.begin() + size)));
        }
    }
}

TEST(ImagePCX, ShortWritesFail)
{
    for (int bits : {1, 4, 8, 24, 32}) {
        CImagePCX source;
        Fill(source, 5, 3, bits);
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
    CImagePCX empty;
    CMemoryStream stream;
    EXPECT_FALSE(empty.Write(&stream));
}

// Bytes per line is a 16-bit field: lines of 65,535 bytes and more would be
// stored as 0 (or cut), so they are refused before anything is written.
TEST(ImagePCX, WidthsWhoseLineDoesNotFitAreRefused)
{
    struct Case
    {
        int width;
        int bits;
        bool written;
    };
    const Case cases[] = {
        {65535, 8, false}, {65536, 8, false}, {65535, 24, false}, {65536, 32, false},
        {65534, 8, true},  {65534, 24, true}, {65536, 1, true},   {65536, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "width " << c.width << " bits " << c.bits);
        CImagePCX source;
        ASSERT_TRUE(source.Create(c.width, 1, c.bits));
        for (int i = 0; c.bits <= 8 && i < (1 << c.bits); ++i) {
            const BYTE grey = static_cast<BYTE>(i);
            source.SetPaletteEntry(i, grey, grey, grey, 0);
        }
        CMemoryStream stream;
        if (!c.written) {
            EXPECT_EQ(kResultFail, source.Encode(&stream));
            EXPECT_EQ(stream.GetSize(), 0u);
            continue;
        }
        ASSERT_EQ(kResultOk, source.Encode(&stream));
        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CImagePCX read;
        ASSERT_EQ(kResultOk, read.Decode(&stream, 0));
        EXPECT_EQ(read.GetWidth(), c.width);
    }
}

TEST(ImagePCX, CancelledDecodeLeavesZeroedRows)
{
    Bytes file = Header(4, 3, 8, 3, 4);
    Append(file, {0xC0 | 36, 0x77});
    CImagePCX image;
    ASSERT_EQ(kResultOk, DecodeBytes(image, file));
    EXPECT_EQ(0x777777u, image.GetPixelColor(3, 2, false) & 0xFFFFFF);

    CImagePCX cancelled;
    cancelled.SetCancelled(true);
    ASSERT_EQ(kResultCancelled, DecodeBytes(cancelled, file));
    ASSERT_TRUE(cancelled.IsValid());
    for (uint32_t i = 0; i < cancelled.GetImageSize(); ++i)
        ASSERT_EQ(0, cancelled.GetBits()[i]) << i;
}

} // namespace
