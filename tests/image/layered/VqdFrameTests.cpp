#include "base/core/Platform.h"

#include "image/layered/VqdFrameHeader.h"

#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/data/ImageDataFile.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "base/core/Result.h"
#include "image/metadata/JpegSegments.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImageVQD.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Little-endian bytes put together field by field.
class ByteBuilder
{
public:
    ByteBuilder& U8(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    ByteBuilder& U16(uint16_t value)
    {
        return U8(static_cast<uint8_t>(value)).U8(static_cast<uint8_t>(value >> 8));
    }
    ByteBuilder& U32(uint32_t value)
    {
        return U16(static_cast<uint16_t>(value)).U16(static_cast<uint16_t>(value >> 16));
    }
    ByteBuilder& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    ByteBuilder& Raw(const std::vector<uint8_t>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    ByteBuilder& Fill(size_t count, uint8_t value)
    {
        bytes.insert(bytes.end(), count, value);
        return *this;
    }

    std::vector<uint8_t> bytes;
};

struct HeaderFields
{
    uint32_t headerLength = 60;
    int32_t frameCount = 1;
    int32_t frameIndex = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t xDpi = 96;
    int32_t yDpi = 96;
    int32_t transparentIndex = -1;
    uint8_t reservedByte = 90;
    uint16_t opacity = 255;
    uint32_t kind = 0;
    uint32_t payloadSize = 0;
    uint32_t alphaFlag = 0;
    uint32_t alphaSize = 0;
    uint32_t extraSize = 0;
};

void AppendHeader(ByteBuilder& b, const HeaderFields& h)
{
    b.U32(h.headerLength)
        .I32(h.frameCount)
        .I32(h.frameIndex)
        .I32(h.width)
        .I32(h.height)
        .I32(h.xDpi)
        .I32(h.yDpi)
        .I32(h.transparentIndex)
        .U8(h.reservedByte)
        .U8(0)
        .U16(h.opacity)
        .U32(h.kind)
        .U32(0)
        .U32(h.payloadSize)
        .U32(h.alphaFlag)
        .U32(h.alphaSize)
        .U32(h.extraSize);
}

// A packed 24-bit DIB of width x height with the given pixel bytes (rows
// already padded), ppm 3780.
void AppendDib24(ByteBuilder& b, int32_t width, int32_t height, const std::vector<uint8_t>& rows)
{
    b.U32(40).I32(width).I32(height).U16(1).U16(24).U32(0).U32(static_cast<uint32_t>(rows.size()));
    b.I32(3780).I32(3780).U32(0).U32(0).Raw(rows);
}

std::vector<uint8_t> StreamBytes(CMemoryStream& stream)
{
    const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return std::vector<uint8_t>(data, data + stream.GetSize());
}

// An extra block of the given stored size whose first two bytes say length.
std::vector<uint8_t> ExtraBlock(uint32_t size, uint32_t length)
{
    std::vector<uint8_t> block(size);
    for (uint32_t i = 0; i < size; ++i)
        block[i] = static_cast<uint8_t>(0xA0 + i);
    if (size >= 1)
        block[0] = static_cast<uint8_t>(length >> 8);
    if (size >= 2)
        block[1] = static_cast<uint8_t>(length);
    return block;
}

void FillColours(CImage& image)
{
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint32_t colour =
                0xFF000000u | static_cast<uint32_t>((x * 16) | ((row * 16) << 8) | (0x80 << 16));
            image.SetPixelColor(x, row, colour, true);
        }
    }
}

// Palette and pixel bytes of two images (everything behind the DIB header).
bool SamePixels(const CImage& a, const CImage& b)
{
    if (!a.IsValid() || !b.IsValid() || a.GetDibSize() != b.GetDibSize() ||
        a.GetBitCount() != b.GetBitCount())
        return false;
    const BYTE* pa = reinterpret_cast<const BYTE*>(a.GetDib());
    const BYTE* pb = reinterpret_cast<const BYTE*>(b.GetDib());
    return std::memcmp(pa + 40, pb + 40, a.GetDibSize() - 40) == 0;
}

// A 16x16 8-bit palette image whose top-left 8x8 block (one JPEG block) is
// the transparent index 0 and the rest index 1 to 3.
void MakeTransparentPaletteImage(CImage& image)
{
    ASSERT_TRUE(image.CreateZeroed(16, 16, 8));
    image.SetPaletteEntry(0, 0, 0, 0, 255);
    image.SetPaletteEntry(1, 200, 30, 30, 255);
    image.SetPaletteEntry(2, 30, 200, 30, 255);
    image.SetPaletteEntry(3, 30, 30, 200, 255);
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            const bool topLeft = x < 8 && row >= 8; // storage rows are bottom-up
            image.SetPixelIndex(x, row, topLeft ? 0 : static_cast<uint8_t>(1 + (x + row) % 3));
        }
    }
    image.SetTransparentIndex(0);
}

} // namespace

TEST(VqdFrame, RawFrameBytesAreTheHeaderTheDibAndTheExtraBlock)
{
    CImage image;
    ASSERT_TRUE(image.CreateZeroed(2, 2, 24));
    // Storage row 0 then row 1, each 6 pixel bytes and 2 padding bytes.
    const uint8_t rows[16] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
    std::memcpy(image.GetBits(), rows, sizeof(rows));
    image.SetFrameCount(3);
    image.SetFrameIndex(1);
    image.SetXDpi(300);
    image.SetYDpi(150);
    image.SetReservedByte(7);
    image.SetOpacity(200);
    const std::vector<uint8_t> extra = ExtraBlock(6, 6);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));

    CMemoryStream stream;
    ASSERT_TRUE(image.WriteRawFrame(&stream));

    ByteBuilder expected;
    HeaderFields h;
    h.frameCount = 3;
    h.frameIndex = 1;
    h.width = 2;
    h.height = 2;
    h.xDpi = 300;
    h.yDpi = 150;
    h.reservedByte = 7;
    h.opacity = 200;
    h.payloadSize = 56;
    h.extraSize = 6;
    AppendHeader(expected, h);
    // The DIB carries the image's own header, with the resolution setters'
    // pixels per metre.
    expected.U32(40).I32(2).I32(2).U16(1).U16(24).U32(0).U32(16).I32(11811).I32(5906).U32(0).U32(0);
    expected.Raw(std::vector<uint8_t>(rows, rows + 16)).Raw(extra);
    EXPECT_EQ(StreamBytes(stream), expected.bytes);
}

TEST(VqdFrame, RawFrameRoundTripKeepsEverything)
{
    CImage image;
    ASSERT_TRUE(image.CreateZeroed(5, 3, 8));
    image.SetStandardPalette();
    for (int row = 0; row < 3; ++row) {
        for (int x = 0; x < 5; ++x)
            image.SetPixelIndex(x, row, static_cast<uint8_t>(x * 40 + row));
    }
    image.SetTransparentIndex(41);
    image.SetFrameCount(0); // stored as it is, not as the at-least-1 reading
    image.SetFrameIndex(4);
    image.SetReservedByte(1);
    image.SetOpacity(17);
    const std::vector<uint8_t> extra = ExtraBlock(9, 9);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));

    CMemoryStream first;
    ASSERT_TRUE(image.WriteRawFrame(&first));
    ASSERT_TRUE(first.Seek(0, 0, nullptr));
    CImage read;
    ASSERT_EQ(read.Decode(&first, 0), kResultOk);

    EXPECT_TRUE(SamePixels(image, read));
    EXPECT_EQ(read.GetTransparentIndex(), 41);
    EXPECT_EQ(read.GetFrameIndex(), 4);
    EXPECT_EQ(read.GetReservedByte(), 1);
    EXPECT_EQ(read.GetOpacity(), 17);
    EXPECT_EQ(read.GetXDpi(), 96);
    EXPECT_EQ(read.GetDeclaredWidth(), 5);
    EXPECT_EQ(read.GetDeclaredHeight(), 3);
    ASSERT_EQ(read.GetExtraBlockSize(), 9u);
    EXPECT_EQ(std::memcmp(read.GetExtraBlock(), extra.data(), 9), 0);

    CMemoryStream second;
    ASSERT_TRUE(read.WriteRawFrame(&second));
    EXPECT_EQ(StreamBytes(second), StreamBytes(first));
}

TEST(VqdFrame, ReadingIntoAnImageOfTheSameSizeFixesTheTransparentIndex)
{
    // The image's block is reused; the header's transparent index is still
    // brought into range as for a new block.
    struct Case
    {
        uint32_t bits;
        int32_t stored;
        int expected;
    };
    const Case cases[] = {{8, 300, 128}, {8, 7, 7}, {4, 16, 8}, {24, 5, -1}, {32, 0, -1}};
    for (const Case& c : cases) {
        CImage source;
        ASSERT_TRUE(source.CreateZeroed(3, 2, c.bits));
        source.SetTransparentIndex(c.stored);
        CMemoryStream stream;
        ASSERT_TRUE(source.WriteRawFrame(&stream));

        CImage target;
        ASSERT_TRUE(target.Create(3, 2, c.bits));
        const BITMAPINFO* block = target.GetDib();
        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        ASSERT_TRUE(target.ReadRawFrame(&stream)) << c.bits;
        EXPECT_EQ(target.GetDib(), block);
        EXPECT_EQ(target.GetTransparentIndex(), c.expected) << c.bits << "/" << c.stored;
        EXPECT_TRUE(SamePixels(source, target));
    }
}

TEST(VqdFrame, ResolutionIsReadBackAsStored)
{
    // Stored values are taken as they are: no 96 for a 0, and the pixels per
    // metre of the image stay at their defaults.
    const std::vector<uint8_t> rows(8, 0x44);
    for (int32_t dpi : {0, 72, 600}) {
        ByteBuilder b;
        HeaderFields h;
        h.width = 2;
        h.height = 1;
        h.xDpi = dpi;
        h.yDpi = dpi + 1;
        h.payloadSize = 48;
        AppendHeader(b, h);
        AppendDib24(b, 2, 1, rows);
        CMemoryStream stream(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
        CImage image;
        ASSERT_EQ(image.Decode(&stream, 0), kResultOk) << dpi;
        EXPECT_EQ(image.GetXDpi(), dpi);
        EXPECT_EQ(image.GetYDpi(), dpi + 1);
        EXPECT_EQ(image.GetDib()->bmiHeader.biXPelsPerMeter, 3780);
    }
}

TEST(VqdFrame, LongerHeaderIsSkippedAndShorterOneRefused)
{
    const std::vector<uint8_t> rows = {10, 20, 30, 40, 50, 60, 0, 0};
    struct Case
    {
        uint32_t headerLength;
        int rawCode;
    };
    const Case cases[] = {{60, kResultOk},        {64, kResultOk},        {59, kResultUnreadable},
                          {0, kResultUnreadable}, {1, kResultUnreadable}, {0xFFFFFFFFu, kResultUnreadable}};
    for (const Case& c : cases) {
        ByteBuilder b;
        HeaderFields h;
        h.headerLength = c.headerLength;
        h.width = 2;
        h.height = 1;
        h.payloadSize = 48;
        AppendHeader(b, h);
        if (c.headerLength > 60 && c.headerLength < 1000)
            b.Fill(c.headerLength - 60, 0xEE); // what a later version put there
        AppendDib24(b, 2, 1, rows);

        CMemoryStream stream(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
        CImage raw;
        EXPECT_EQ(raw.Decode(&stream, 0), c.rawCode) << c.headerLength;
        if (c.rawCode == kResultOk) {
            EXPECT_EQ(raw.GetPixelColor(1, 0, false), 0x3C3228u);
            EXPECT_EQ(stream.GetPosition(), b.bytes.size());
        }
        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CImageVQD frame;
        EXPECT_EQ(frame.Decode(&stream, 0), c.rawCode == kResultUnreadable ? kResultUnreadable : c.rawCode)
            << c.headerLength;
        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CImage other;
        EXPECT_EQ(other.ReadRawFrame(&stream), c.rawCode == kResultOk) << c.headerLength;
    }
}

TEST(VqdFrame, HeaderLongerThanTheDataIsUnreadableOnEveryRoad)
{
    // A stated header length that runs past the stream's end: a file lets the
    // skip go beyond its end where a memory stream refuses it, and both must
    // still give the same answer.
    const std::vector<uint8_t> rows = {10, 20, 30, 40, 50, 60, 0, 0};
    struct Case
    {
        const char* what;
        uint32_t headerLength;
    };
    const Case cases[] = {
        {"one byte past the end", 60 + 48 + 1},
        {"far past the end", 100000},
        {"the largest length", 0xFFFFFFFFu},
    };
    struct Road
    {
        const char* what;
        CKnownPtr<IImageData> (*open)(const std::vector<uint8_t>& bytes, test::CTempFolder& folder);
    };
    const Road roads[] = {
        {"memory data",
         [](const std::vector<uint8_t>& bytes, test::CTempFolder&) -> CKnownPtr<IImageData> {
             CKnownPtr<IImageData> data(new CImageDataMemory());
             data->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
             data->Seek(0, 0, nullptr);
             return data;
         }},
        {"file data",
         [](const std::vector<uint8_t>& bytes, test::CTempFolder& folder) -> CKnownPtr<IImageData> {
             CKnownPtr<CImageDataFile> file(new CImageDataFile());
             const CString path = folder / L"frame.raw";
             if (!file->Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
                 return nullptr;
             file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
             file->Seek(0, 0, nullptr);
             return CKnownPtr<IImageData>(std::move(file));
         }},
    };
    for (const Case& c : cases) {
        ByteBuilder b;
        HeaderFields h;
        h.headerLength = c.headerLength;
        h.width = 2;
        h.height = 1;
        h.payloadSize = 48;
        AppendHeader(b, h);
        AppendDib24(b, 2, 1, rows);
        for (const Road& road : roads) {
            test::CTempFolder folder;
            const CKnownPtr<IImageData> data = road.open(b.bytes, folder);
            ASSERT_TRUE(data) << road.what;
            Stream* stream = data.Get();
            CImage raw;
            EXPECT_EQ(raw.Decode(stream, 0), kResultUnreadable) << c.what << " / " << road.what;
            ASSERT_TRUE(stream->Seek(0, 0, nullptr));
            CImageVQD frame;
            EXPECT_EQ(frame.Decode(stream, 0), kResultUnreadable) << c.what << " / " << road.what;
            ASSERT_TRUE(stream->Seek(0, 0, nullptr));
            CImage other;
            EXPECT_FALSE(other.ReadRawFrame(stream)) << c.what << " / " << road.what;
        }
    }
}

TEST(VqdFrame, RawPayloadMustMatchItsDeclaredSizeAndTheStream)
{
    const std::vector<uint8_t> rows(8, 1);
    struct Case
    {
        const char* what;
        int32_t width, height;
        uint16_t bits;
        uint32_t payloadSize;
        bool appendRows;
    };
    const Case cases[] = {
        {"size one too large", 2, 1, 24, 49, true},
        {"size one too small", 2, 1, 24, 47, true},
        {"rows missing", 2, 1, 24, 48, false},
        {"negative height", 2, -1, 24, 48, true},
        {"zero width", 0, 1, 24, 40, true},
        // 400,000,040 bytes announced consistently, but the stream is tiny:
        // refused before anything is allocated.
        {"huge but consistent", 10000, 10000, 32, 400000040u, true},
        // Width x bits overflows 32 bits.
        {"overflowing stride", 0x7FFFFFFF, 1, 32, 48, true},
    };
    for (const Case& c : cases) {
        ByteBuilder b;
        HeaderFields h;
        h.width = 2;
        h.height = 1;
        h.payloadSize = c.payloadSize;
        AppendHeader(b, h);
        b.U32(40).I32(c.width).I32(c.height).U16(1).U16(c.bits).U32(0).U32(8).I32(0).I32(0).U32(0).U32(0);
        if (c.appendRows)
            b.Raw(rows);
        CMemoryStream stream(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
        CImage image;
        EXPECT_EQ(image.Decode(&stream, 0), kResultOutOfMemory) << c.what;
        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CImageVQD frame;
        EXPECT_EQ(frame.Decode(&stream, 0), kResultOutOfMemory) << c.what;
    }
}

TEST(VqdFrame, RawAlphaPlaneMultipliesTheAlpha)
{
    // Two 24-bit pixels and a plane of 128 and 255: the image becomes 32-bit.
    const std::vector<uint8_t> rows = {10, 20, 30, 40, 50, 60, 0, 0};
    for (uint32_t alphaSize : {2u, 3u, 1u}) {
        ByteBuilder b;
        HeaderFields h;
        h.width = 2;
        h.height = 1;
        h.payloadSize = 48;
        h.alphaFlag = 1;
        h.alphaSize = alphaSize;
        AppendHeader(b, h);
        AppendDib24(b, 2, 1, rows);
        b.U8(128).U8(255).U8(7);
        CMemoryStream stream(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
        CImage image;
        if (alphaSize != 2) {
            EXPECT_EQ(image.Decode(&stream, 0), kResultOutOfMemory) << alphaSize;
            continue;
        }
        ASSERT_EQ(image.Decode(&stream, 0), kResultOk);
        ASSERT_EQ(image.GetBitCount(), 32);
        EXPECT_EQ(image.GetPixelColor(0, 0, true), 0x801E140Au);
        EXPECT_EQ(image.GetPixelColor(1, 0, true), 0xFF3C3228u);
    }
}

TEST(VqdFrame, ExtraBlockIsKeptOnlyWhenItsOwnLengthFitsItsStoredSize)
{
    // The block's own length is what every later copy trusts.
    struct Case
    {
        uint32_t stored;
        uint32_t ownLength;
        uint32_t kept; // 0: dropped
    };
    const Case cases[] = {{6, 6, 6},      {8, 6, 6}, {2, 2, 2}, {6, 7, 0},
                          {6, 0xFFFF, 0}, {6, 1, 0}, {6, 0, 0}, {1, 0, 0}};
    const std::vector<uint8_t> rows(8, 3);
    for (const Case& c : cases) {
        ByteBuilder b;
        HeaderFields h;
        h.width = 2;
        h.height = 1;
        h.payloadSize = 48;
        h.extraSize = c.stored;
        AppendHeader(b, h);
        AppendDib24(b, 2, 1, rows);
        b.Raw(ExtraBlock(c.stored, c.ownLength));
        CMemoryStream stream(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));

        CImage raw;
        ASSERT_EQ(raw.Decode(&stream, 0), kResultOk) << c.stored << "/" << c.ownLength;
        EXPECT_EQ(raw.GetExtraBlockSize(), c.kept) << c.stored << "/" << c.ownLength;
        EXPECT_EQ(raw.GetExtraBlock() != nullptr, c.kept != 0);
        EXPECT_EQ(stream.GetPosition(), b.bytes.size());

        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CImageVQD frame;
        ASSERT_EQ(frame.Decode(&stream, 0), kResultOk);
        EXPECT_EQ(frame.GetExtraBlockSize(), c.kept);
        if (c.kept) {
            // A copy now reads only what was stored.
            CImage copy(frame, true, true);
            EXPECT_EQ(copy.GetExtraBlockSize(), c.kept);
        }
    }
}

TEST(VqdFrame, ExtraBlockOfTheFrameIsTheLastPartForEveryKind)
{
    CImage image;
    ASSERT_TRUE(image.Create(12, 9, 24));
    FillColours(image);
    const std::vector<uint8_t> extra = ExtraBlock(200, 200);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    for (int kind : {0, 1, 2}) {
        CMemoryStream stream;
        ASSERT_EQ(EncodeVQDFrame(&image, &stream, kind, 90), kResultOk) << kind;
        const std::vector<uint8_t> bytes = StreamBytes(stream);
        ASSERT_GT(bytes.size(), 260u);
        VqdFrameHeader header;
        UnpackFrameHeader(bytes.data(), &header);
        EXPECT_EQ(header.extraSize, 200u);
        EXPECT_EQ(header.payloadKind, static_cast<uint32_t>(kind));
        EXPECT_EQ(bytes.size(), 60u + header.payloadSize + header.alphaSize + 200u);
        EXPECT_TRUE(std::equal(extra.begin(), extra.end(), bytes.end() - 200)) << kind;

        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CImageVQD frame;
        ASSERT_EQ(frame.Decode(&stream, 0), kResultOk) << kind;
        ASSERT_EQ(frame.GetExtraBlockSize(), 200u);
        EXPECT_EQ(std::memcmp(frame.GetExtraBlock(), extra.data(), 200), 0);
        EXPECT_EQ(stream.GetPosition(), bytes.size());
    }
}

TEST(VqdFrame, ExifBlockTravelsWithTheFrame)
{
    ExifInfo info{};
    std::strcpy(info.make, "Pixavon");
    std::strcpy(info.model, "Frame test");
    CJpegSegments segments;
    *segments.GetExifInfo() = info;
    ASSERT_GT(segments.UpdateExifSegment(), 0);

    CImage image;
    ASSERT_TRUE(image.Create(8, 8, 24));
    FillColours(image);
    ASSERT_TRUE(image.SetExtraBlock(segments.GetExifSegment()));

    for (int kind : {0, 1, 2}) {
        CMemoryStream stream;
        ASSERT_EQ(EncodeVQDFrame(&image, &stream, kind, 80), kResultOk);
        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CImageVQD frame;
        ASSERT_EQ(frame.Decode(&stream, 0), kResultOk);
        CJpegSegments read;
        ASSERT_TRUE(read.SetExifSegmentFromBlock(frame.GetExtraBlock(), frame.GetExtraBlockSize())) << kind;
        ASSERT_TRUE(read.ParseExifSegment()) << kind;
        EXPECT_STREQ(read.GetExifInfo()->make, "Pixavon");
        EXPECT_STREQ(read.GetExifInfo()->model, "Frame test");
    }
}

TEST(VqdFrame, PngFrameHeaderAndTransparency)
{
    CImage image;
    MakeTransparentPaletteImage(image);
    image.SetFrameCount(2);
    image.SetFrameIndex(1);
    image.SetXDpi(72);
    image.SetYDpi(72);
    image.SetOpacity(99);
    CImage before(image, true, true);

    CMemoryStream stream;
    ASSERT_EQ(EncodeVQDFrame(&image, &stream, kVqdPayloadPng, 0), kResultOk);
    EXPECT_TRUE(SamePixels(image, before));
    EXPECT_EQ(image.GetTransparentIndex(), 0);

    const std::vector<uint8_t> bytes = StreamBytes(stream);
    ByteBuilder expected;
    HeaderFields h;
    h.frameCount = 2;
    h.frameIndex = 1;
    h.width = 16;
    h.height = 16;
    h.xDpi = 72;
    h.yDpi = 72;
    h.transparentIndex = -1; // transparency travels inside the PNG
    h.opacity = 99;
    h.kind = 1;
    h.payloadSize = static_cast<uint32_t>(bytes.size() - 60);
    AppendHeader(expected, h);
    ASSERT_GT(bytes.size(), 68u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 60), expected.bytes);
    const uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_EQ(std::memcmp(bytes.data() + 60, pngSignature, 8), 0);

    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    CImageVQD frame;
    ASSERT_EQ(frame.Decode(&stream, 0), kResultOk);
    EXPECT_EQ(frame.GetWidth(), 16);
    EXPECT_EQ(frame.GetFrameCount(), 2);
    EXPECT_EQ(frame.GetFrameIndex(), 1);
    EXPECT_EQ(frame.GetOpacity(), 99);
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(frame.GetPixelColor(x, row, true), image.GetPixelColor(x, row, true))
                << x << "," << row;
        }
    }
}

TEST(VqdFrame, OpaqueJpegFrameHasNoAlphaJpeg)
{
    CImage image;
    ASSERT_TRUE(image.Create(16, 16, 24));
    FillColours(image);
    CMemoryStream stream;
    ASSERT_EQ(EncodeVQDFrame(&image, &stream, kVqdPayloadJpeg, 90), kResultOk);
    const std::vector<uint8_t> bytes = StreamBytes(stream);
    VqdFrameHeader header;
    UnpackFrameHeader(bytes.data(), &header);
    EXPECT_EQ(header.payloadKind, kVqdPayloadJpeg);
    EXPECT_EQ(header.transparentIndex, -1);
    EXPECT_EQ(header.alphaFlag, 0u);
    EXPECT_EQ(header.alphaSize, 0u);
    EXPECT_EQ(header.payloadSize, bytes.size() - 60);
    EXPECT_EQ(bytes[60], 0xFF);
    EXPECT_EQ(bytes[61], 0xD8);

    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    CImageVQD frame;
    ASSERT_EQ(frame.Decode(&stream, 0), kResultOk);
    EXPECT_EQ(frame.GetBitCount(), 24);
}

TEST(VqdFrame, AlphaImageJpegCarriesTheAlpha)
{
    // Top-left 8x8 block opaque, the others translucent to transparent.
    CImage image;
    ASSERT_TRUE(image.Create(16, 16, 32));
    FillColours(image);
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            uint8_t alpha = 255;
            if (!(x < 8 && row >= 8))
                alpha = static_cast<uint8_t>(x < 8 ? 0 : 64 + x * 8);
            image.GetPixelAddress(x, row)[3] = alpha;
        }
    }
    CImage before(image, true, true);

    CMemoryStream stream;
    ASSERT_EQ(EncodeVQDFrame(&image, &stream, kVqdPayloadJpeg, 90), kResultOk);
    EXPECT_TRUE(SamePixels(image, before));
    const std::vector<uint8_t> bytes = StreamBytes(stream);
    VqdFrameHeader header;
    UnpackFrameHeader(bytes.data(), &header);
    EXPECT_EQ(header.alphaFlag, 1u);
    ASSERT_GT(header.alphaSize, 0u);
    EXPECT_EQ(bytes.size(), 60u + header.payloadSize + header.alphaSize);

    // The second JPEG is a grey image of the same size.
    CMemoryStream alphaStream(const_cast<uint8_t*>(bytes.data()) + 60 + header.payloadSize, header.alphaSize);
    CImageJPG alphaJpeg;
    ASSERT_EQ(alphaJpeg.Decode(&alphaStream, 0), kResultOk);
    EXPECT_EQ(alphaJpeg.GetBitCount(), 8);
    EXPECT_TRUE(alphaJpeg.IsGrayPalette(8));
    EXPECT_EQ(alphaJpeg.GetWidth(), 16);

    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    CImageVQD frame;
    ASSERT_EQ(frame.Decode(&stream, 0), kResultOk);
    ASSERT_EQ(frame.GetBitCount(), 32);
    EXPECT_EQ(stream.GetPosition(), bytes.size());
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            const int source = image.GetAlphaByte(x, row);
            const int read = frame.GetAlphaByte(x, row);
            if (source == 255)
                EXPECT_EQ(read, 255) << x << "," << row;
            else
                EXPECT_NEAR(read, source, 8) << x << "," << row;
        }
    }
}

TEST(VqdFrame, TransparentPaletteImageAsJpegReadsBackWithAlpha)
{
    CImage image;
    MakeTransparentPaletteImage(image);
    CImage before(image, true, true);
    CMemoryStream stream;
    ASSERT_EQ(EncodeVQDFrame(&image, &stream, kVqdPayloadJpeg, 90), kResultOk);
    EXPECT_TRUE(SamePixels(image, before));
    EXPECT_EQ(image.GetBitCount(), 8);

    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    CImageVQD frame;
    ASSERT_EQ(frame.Decode(&stream, 0), kResultOk);
    ASSERT_EQ(frame.GetBitCount(), 32);
    EXPECT_EQ(frame.GetTransparentIndex(), -1);
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x) {
            const int expected = image.IsTransparentPixel(x, row) ? 0 : 255;
            EXPECT_NEAR(frame.GetAlphaByte(x, row), expected, 8) << x << "," << row;
        }
    }
}

TEST(VqdFrame, AlphaProductIsRounded)
{
    struct Case
    {
        uint8_t alpha, grey, expected;
    };
    const Case cases[] = {{255, 128, 128}, {128, 128, 64}, {255, 255, 255},
                          {0, 255, 0},     {255, 0, 0},    {1, 128, 1}};
    for (const Case& c : cases) {
        CImage color;
        ASSERT_TRUE(color.Create(1, 1, 32));
        uint8_t* p = color.GetPixelAddress(0, 0);
        p[0] = 1;
        p[1] = 2;
        p[2] = 3;
        p[3] = c.alpha;
        CImage grey;
        ASSERT_TRUE(grey.Create(1, 1, 8));
        grey.SetGrayPalette();
        grey.SetPixelIndex(0, 0, c.grey);
        ASSERT_TRUE(ApplyAlphaImage(&color, &grey));
        EXPECT_EQ(color.GetAlphaByte(0, 0), c.expected) << int(c.alpha) << "x" << int(c.grey);
        EXPECT_EQ(color.GetPixelColor(0, 0, false), 0x030201u);
    }

    // A 24-bit alpha image is made grey first; the colour image is raised to 32 bits.
    CImage color;
    ASSERT_TRUE(color.Create(2, 1, 24));
    color.SetPixelColor(0, 0, 0x123456, false);
    color.SetPixelColor(1, 0, 0x123456, false);
    CImage alpha;
    ASSERT_TRUE(alpha.Create(2, 1, 24));
    alpha.SetPixelColor(0, 0, 0x808080, false);
    alpha.SetPixelColor(1, 0, 0xFFFFFF, false);
    ASSERT_TRUE(ApplyAlphaImage(&color, &alpha));
    ASSERT_EQ(color.GetBitCount(), 32);
    EXPECT_EQ(color.GetAlphaByte(0, 0), 128);
    EXPECT_EQ(color.GetAlphaByte(1, 0), 255);

    CImage other;
    ASSERT_TRUE(other.Create(3, 1, 8));
    EXPECT_FALSE(ApplyAlphaImage(&color, &other));
    CImage empty;
    EXPECT_FALSE(ApplyAlphaImage(&empty, &alpha));
    EXPECT_FALSE(ApplyAlphaImage(&color, nullptr));
}

TEST(VqdFrame, MakeAlphaImageByDepth)
{
    CImage palette;
    MakeTransparentPaletteImage(palette);
    CImage rgba;
    ASSERT_TRUE(rgba.Create(16, 16, 32));
    for (int row = 0; row < 16; ++row) {
        for (int x = 0; x < 16; ++x)
            rgba.SetPixelColor(x, row, static_cast<uint32_t>(x * 16 + row) << 24, true);
    }
    CImage rgb;
    ASSERT_TRUE(rgb.Create(16, 16, 24));
    FillColours(rgb);

    for (CImage* source : {&palette, &rgba, &rgb}) {
        CImage result;
        ASSERT_TRUE(MakeAlphaImage(source, &result));
        ASSERT_EQ(result.GetBitCount(), 8);
        EXPECT_TRUE(result.IsGrayPalette(8));
        for (int row = 0; row < 16; ++row) {
            for (int x = 0; x < 16; ++x) {
                int expected = 255;
                if (source == &palette)
                    expected = palette.IsTransparentPixel(x, row) ? 0 : 255;
                else if (source == &rgba)
                    expected = x * 16 + row;
                EXPECT_EQ(result.GetPixelIndex(x, row), expected);
            }
        }
    }
    CImage empty, result;
    EXPECT_FALSE(MakeAlphaImage(&empty, &result));
}

TEST(VqdFrame, HeaderOnlyAndUnknownKinds)
{
    for (uint32_t kind : {0u, 1u, 2u, 3u, 0xFFFFFFFFu}) {
        ByteBuilder b;
        HeaderFields h;
        h.width = 640;
        h.height = 480;
        h.xDpi = 300;
        h.kind = kind;
        h.payloadSize = 1000;
        AppendHeader(b, h);
        CMemoryStream stream(b.bytes.data(), static_cast<uint32_t>(b.bytes.size()));
        CImageVQD frame;
        EXPECT_EQ(frame.Decode(&stream, kDecodeHeaderOnly), kResultOk) << kind;
        EXPECT_EQ(frame.GetDeclaredWidth(), 640);
        EXPECT_EQ(frame.GetDeclaredHeight(), 480);
        EXPECT_EQ(frame.GetXDpi(), 300);
        EXPECT_FALSE(frame.IsValid());

        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CImage raw;
        EXPECT_EQ(raw.Decode(&stream, kDecodeHeaderOnly), kResultOk);
        EXPECT_EQ(raw.GetDeclaredWidth(), 640);

        if (kind > 2) {
            ASSERT_TRUE(stream.Seek(0, 0, nullptr));
            CImageVQD unknown;
            EXPECT_EQ(unknown.Decode(&stream, 0), kResultUnreadable);
        }
    }
    CImageVQD frame;
    EXPECT_EQ(frame.Decode(nullptr, 0), kResultMissingArgument);
    CImage raw;
    EXPECT_EQ(raw.Decode(nullptr, 0), kResultMissingArgument);
    EXPECT_FALSE(raw.ReadRawFrame(nullptr));
}

TEST(VqdFrame, SizesBeyondTheStreamFailCleanly)
{
    CImage image;
    ASSERT_TRUE(image.Create(8, 8, 32));
    FillColours(image);
    image.GetPixelAddress(0, 0)[3] = 0;
    const std::vector<uint8_t> extra = ExtraBlock(10, 10);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    for (int kind : {1, 2}) {
        CMemoryStream stream;
        ASSERT_EQ(EncodeVQDFrame(&image, &stream, kind, 90), kResultOk);
        const std::vector<uint8_t> good = StreamBytes(stream);
        struct Field
        {
            size_t offset;
            uint32_t value;
        };
        const Field fields[] = {
            {44, 0xFFFFFFFFu},                        // payload size
            {44, static_cast<uint32_t>(good.size())}, // payload past the end
            {52, 0xFFFFFFF0u},                        // alpha size
            {56, 0xFFFFFFFFu},                        // extra block size
            {56, 0x7FFFFFFFu},
        };
        for (const Field& f : fields) {
            if (kind == 1 && f.offset == 52)
                continue;
            std::vector<uint8_t> bytes = good;
            std::memcpy(bytes.data() + f.offset, &f.value, 4);
            CMemoryStream hostile(bytes.data(), static_cast<uint32_t>(bytes.size()));
            CImageVQD frame;
            EXPECT_LT(frame.Decode(&hostile, 0), 0) << kind << " @" << f.offset;
        }
    }
}

TEST(VqdFrame, EveryTruncationAnswersCleanly)
{
    CImage image;
    ASSERT_TRUE(image.Create(9, 7, 32));
    FillColours(image);
    image.GetPixelAddress(3, 3)[3] = 10;
    const std::vector<uint8_t> extra = ExtraBlock(20, 20);
    // Without an extra block a cut payload is the last thing in the frame.
    for (int variant = 0; variant < 6; ++variant) {
        const int kind = variant % 3;
        ASSERT_TRUE(image.SetExtraBlock(variant >= 3 ? extra.data() : nullptr));
        CMemoryStream stream;
        ASSERT_EQ(EncodeVQDFrame(&image, &stream, kind, 75), kResultOk);
        std::vector<uint8_t> bytes = StreamBytes(stream);
        for (size_t length = 0; length < bytes.size(); ++length) {
            // A copy of exactly the prefix, so a read past it would be a
            // read past the allocation.
            uint8_t* cut = static_cast<uint8_t*>(std::malloc(length ? length : 1));
            ASSERT_NE(cut, nullptr);
            std::memcpy(cut, bytes.data(), length);
            CMemoryStream prefix(cut, static_cast<uint32_t>(length));
            CImageVQD frame;
            EXPECT_LT(frame.Decode(&prefix, 0), 0) << kind << " cut at " << length;
            if (kind == 0) {
                ASSERT_TRUE(prefix.Seek(0, 0, nullptr));
                CImage raw;
                EXPECT_LT(raw.Decode(&prefix, 0), 0) << "raw cut at " << length;
            }
            std::free(cut);
        }
    }
}

TEST(VqdFrame, EncodeFailuresAnswerMinusOne)
{
    CImage image;
    ASSERT_TRUE(image.Create(8, 8, 32));
    FillColours(image);
    image.GetPixelAddress(1, 1)[3] = 0;
    const std::vector<uint8_t> extra = ExtraBlock(30, 30);
    ASSERT_TRUE(image.SetExtraBlock(extra.data()));
    CMemoryStream sink;
    CImage empty;
    EXPECT_EQ(EncodeVQDFrame(&image, nullptr, 0, 90), kResultFail);
    EXPECT_EQ(EncodeVQDFrame(nullptr, &sink, 0, 90), kResultFail);
    EXPECT_EQ(EncodeVQDFrame(&empty, &sink, 1, 90), kResultFail);
    EXPECT_EQ(EncodeVQDFrame(&image, &sink, 3, 90), kResultFail);
    EXPECT_EQ(EncodeVQDFrame(&image, &sink, -1, 90), kResultFail);

    // A stream that stops taking bytes anywhere in the frame is a failure.
    for (int kind : {0, 1, 2}) {
        CMemoryStream full;
        ASSERT_EQ(EncodeVQDFrame(&image, &full, kind, 90), kResultOk);
        const uint32_t size = full.GetSize();
        for (uint32_t budget = 0; budget < size; budget += (budget < 80 ? 1 : 37)) {
            test::CShortStream shortStream(budget);
            EXPECT_EQ(EncodeVQDFrame(&image, &shortStream, kind, 90), kResultFail) << kind << "/" << budget;
        }
        test::CShortStream exact(size);
        EXPECT_EQ(EncodeVQDFrame(&image, &exact, kind, 90), kResultOk);
    }
    for (uint32_t budget = 0; budget < 60 + image.GetDibSize() + 30; budget += 7) {
        test::CShortStream shortStream(budget);
        EXPECT_FALSE(image.WriteRawFrame(&shortStream)) << budget;
    }
    EXPECT_FALSE(empty.WriteRawFrame(&sink));
}
