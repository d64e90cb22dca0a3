#include "base/core/Platform.h"

#include "image/codecs/BitmapFileWriter.h"
#include "image/codecs/ImageBMP.h"
#include "image/codecs/ImageGIF.h"
#include "image/codecs/ImageIcon.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImagePCX.h"
#include "image/codecs/ImagePNG.h"
#include "image/codecs/ImagePSD.h"
#include "image/codecs/ImageTGA.h"
#include "image/codecs/ImageVQD.h"
#include "image/codecs/ImageWMF.h"
#include "image/codecs/ImageWebP.h"
#include "image/layered/VqdFrameHeader.h"

#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/CodecTestFiles.h"
#include "support/ByteWriter.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Every codec against files cut short and streams that stop taking bytes.
//
// Decoding: a small valid file of each codec is decoded at every length
// below its full size (longer files: every length up to 512, then in steps).
// A cut file must give a failure code, never a crash or a write past a
// buffer; a codec that documents showing the rows it got may answer success
// instead, and then with a picture of the file's full size.
//
// Encoding: each encoder writes through a stream that takes only so many
// bytes, for every count below the full size; each must answer failure.
// An encoder that flushes must also fail when the flush does.

using test::Bytes;

namespace {

// Lengths to cut a file of size bytes at.
std::vector<uint32_t> CutLengths(uint32_t size)
{
    std::vector<uint32_t> lengths;
    const uint32_t dense = std::min<uint32_t>(size, 513);
    for (uint32_t length = 0; length < dense; ++length)
        lengths.push_back(length);
    const uint32_t step = std::max<uint32_t>(1, (size - dense) / 160);
    for (uint32_t length = dense; length < size; length += step)
        lengths.push_back(length);
    if (size > 0 && lengths.back() != size - 1)
        lengths.push_back(size - 1);
    return lengths;
}

// The CRT heap walked from end to end: a write past a heap block breaks the
// next block's header, which shows here even when nothing else crashes.
bool HeapIntact()
{
    return _heapchk() == _HEAPOK;
}

// A picture whose pixels and palette depend on their place, so that no two
// encodes of different rows look alike.
template <typename T> std::unique_ptr<T> Picture(int width, int height, int bits)
{
    auto image = std::make_unique<T>();
    EXPECT_TRUE(image->CreateZeroed(width, height, bits));
    if (bits <= 8) {
        const int colours = 1 << bits;
        for (int i = 0; i < colours; ++i)
            image->SetPaletteEntry(i, static_cast<BYTE>(i * 255 / (colours - 1)), static_cast<BYTE>(i ^ 0x5A),
                                   static_cast<BYTE>(40 + i % 7 * 30), 0);
    }
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            if (bits <= 8) {
                image->SetPixelIndex(x, row, static_cast<uint8_t>((x * 3 + row * 5) % (1 << bits)));
            } else {
                const uint32_t colour = (static_cast<uint32_t>(x * 37 + row) & 0xFF) |
                                        ((static_cast<uint32_t>(row * 23) & 0xFF) << 8) |
                                        ((static_cast<uint32_t>(x * row * 3) & 0xFF) << 16) |
                                        ((static_cast<uint32_t>(200 + x - row) & 0xFF) << 24);
                image->SetPixelColor(x, row, colour, bits == 32);
            }
        }
    }
    return image;
}

Bytes Written(const std::function<int(Stream*)>& encode)
{
    CMemoryStream stream;
    const int result = encode(&stream);
    EXPECT_EQ(result, kResultOk);
    if (result != kResultOk)
        return {};
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

Bytes Fixture(const char* relative)
{
    const Bytes bytes = test::ReadFileBytes(test::TestData(relative));
    EXPECT_FALSE(bytes.empty()) << relative;
    return bytes;
}

// A placeable metafile that draws two rectangles on a 32 x 16 window, one
// unit a pixel at 96 units per inch.
Bytes SmallMetafile()
{
    test::CByteWriter w;
    w.Le32(0x9AC6CDD7).Le16(0).Le16(0).Le16(0).Le16(32).Le16(16).Le16(96).Le32(0);
    uint16_t sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^= test::GetLe16(w.Get(), i);
    w.Le16(sum);
    const size_t header = w.Mark();
    // Type 1 (memory), 9 words of header, version 3.0, size in words (patched),
    // no objects, the largest record in words, no parameters.
    w.Le16(1).Le16(9).Le16(0x0300).Le32(0).Le16(0).Le32(7).Le16(0);
    w.Le32(5).Le16(0x020B).Le16(0).Le16(0);                    // SetWindowOrg
    w.Le32(5).Le16(0x020C).Le16(16).Le16(32);                  // SetWindowExt
    w.Le32(7).Le16(0x041B).Le16(12).Le16(20).Le16(2).Le16(2);  // Rectangle
    w.Le32(7).Le16(0x041B).Le16(15).Le16(31).Le16(8).Le16(16); // Rectangle
    w.Le32(3).Le16(0);                                         // EOF
    w.PatchLe32(header + 6, static_cast<uint32_t>((w.Size() - header) / 2));
    return w.Take();
}

// ---- Decoding files cut short ----

struct DecodeRow
{
    const char* name;
    std::function<Bytes()> file;
    std::function<std::unique_ptr<CImage>()> codec;
    // The codec documents answering success for a cut file, with the rows it
    // could not reach left zero.
    bool cutMaySucceed;
};

template <typename T> std::function<std::unique_ptr<CImage>()> Codec()
{
    return [] { return std::unique_ptr<CImage>(std::make_unique<T>()); };
}

std::ostream& operator<<(std::ostream& out, const DecodeRow& row)
{
    return out << row.name;
}

const DecodeRow kDecodeRows[] = {
    {"BmpPalette8",
     [] { return Written([](Stream* s) { return Picture<CImageBMP>(7, 5, 8)->Encode(s, false); }); },
     Codec<CImageBMP>(), true},
    {"BmpPalette4",
     [] { return Written([](Stream* s) { return Picture<CImageBMP>(9, 6, 4)->Encode(s, false); }); },
     Codec<CImageBMP>(), true},
    {"Bmp24",
     [] { return Written([](Stream* s) { return Picture<CImageBMP>(7, 5, 24)->Encode(s, false); }); },
     Codec<CImageBMP>(), false},
    // Read without alpha, which also shows the rows a cut file has.
    {"Bmp32Alpha",
     [] { return Written([](Stream* s) { return Picture<CImageBMP>(6, 4, 32)->Encode(s, true); }); },
     Codec<CImageBMP>(), true},
    {"GifWritten", [] { return Written([](Stream* s) { return Picture<CImageGIF>(11, 7, 8)->Encode(s); }); },
     Codec<CImageGIF>(), true},
    {"GifInterlaced", [] { return Fixture("gif/interlaced.gif"); }, Codec<CImageGIF>(), true},
    {"GifDisposal", [] { return Fixture("gif/disposal.gif"); }, Codec<CImageGIF>(), true},
    {"GifTrueColour", [] { return Fixture("gif/truecolour-canvas.gif"); }, Codec<CImageGIF>(), true},
    // An entry whose AND mask is cut off is read without one, and a PNG entry
    // shows the rows it got; the colour data of a bitmap entry must be whole.
    {"IcoWritten",
     [] {
         return Written(
             [](Stream* s) { return Picture<CImageIcon>(16, 16, 32)->Encode(s, CImageIcon::kTypeIcon); });
     },
     Codec<CImageIcon>(), true},
    {"IcoPngEntry",
     [] {
         return Written(
             [](Stream* s) { return Picture<CImageIcon>(300, 4, 24)->Encode(s, CImageIcon::kTypeIcon); });
     },
     Codec<CImageIcon>(), true},
    {"IcoFixture4", [] { return Fixture("ico/bits4.ico"); }, Codec<CImageIcon>(), true},
    {"CurFixture", [] { return Fixture("ico/cursor.cur"); }, Codec<CImageIcon>(), true},
    {"Jpeg", [] { return Written([](Stream* s) { return Picture<CImageJPG>(24, 17, 24)->Encode(s, 90); }); },
     Codec<CImageJPG>(), true},
    {"JpegGrey",
     [] {
         return Written([](Stream* s) {
             auto image = Picture<CImageJPG>(16, 9, 8);
             image->SetGrayPalette();
             return image->Encode(s, 80);
         });
     },
     Codec<CImageJPG>(), true},
    {"Png", [] { return Written([](Stream* s) { return Picture<CImagePNG>(13, 9, 24)->Encode(s); }); },
     Codec<CImagePNG>(), true},
    {"PngPaletteInterlaced",
     [] {
         return Written([](Stream* s) {
             auto image = Picture<CImagePNG>(19, 11, 8);
             image->SetInterlaced(1);
             return image->Encode(s);
         });
     },
     Codec<CImagePNG>(), true},
    {"Pcx8", [] { return Written([](Stream* s) { return Picture<CImagePCX>(9, 5, 8)->Encode(s); }); },
     Codec<CImagePCX>(), false},
    {"Pcx24", [] { return Written([](Stream* s) { return Picture<CImagePCX>(9, 5, 24)->Encode(s); }); },
     Codec<CImagePCX>(), false},
    {"PsdRle", [] { return Fixture("psd/rgb8.psd"); }, Codec<CImagePSD>(), false},
    {"PsdRaw", [] { return Fixture("psd/rgb8-raw.psd"); }, Codec<CImagePSD>(), false},
    {"PsdIndexed", [] { return Fixture("psd/indexed8.psd"); }, Codec<CImagePSD>(), false},
    {"Tga8", [] { return Written([](Stream* s) { return Picture<CImageTGA>(7, 4, 8)->Encode(s); }); },
     Codec<CImageTGA>(), false},
    {"Tga32", [] { return Written([](Stream* s) { return Picture<CImageTGA>(7, 4, 32)->Encode(s); }); },
     Codec<CImageTGA>(), false},
    {"WebPWritten",
     [] { return Written([](Stream* s) { return Picture<CImageWebP>(16, 12, 24)->Encode(s, 75); }); },
     Codec<CImageWebP>(), false},
    {"WebPLossless", [] { return Fixture("webp/lossless.webp"); }, Codec<CImageWebP>(), false},
    {"WebPLossyAlpha", [] { return Fixture("webp/lossy_alpha.webp"); }, Codec<CImageWebP>(), false},
    {"WebPAnimated", [] { return Fixture("webp/anim.webp"); }, Codec<CImageWebP>(), false},
    {"Wmf", SmallMetafile, Codec<CImageWMF>(), false},
    {"VqdRaw",
     [] {
         return Written(
             [](Stream* s) { return EncodeVQDFrame(Picture<CImage>(6, 5, 24).get(), s, kVqdPayloadRaw, 0); });
     },
     Codec<CImageVQD>(), false},
    {"VqdPng",
     [] {
         return Written(
             [](Stream* s) { return EncodeVQDFrame(Picture<CImage>(6, 5, 32).get(), s, kVqdPayloadPng, 0); });
     },
     Codec<CImageVQD>(), false},
    {"VqdJpegWithAlpha",
     [] {
         return Written([](Stream* s) {
             return EncodeVQDFrame(Picture<CImage>(8, 8, 32).get(), s, kVqdPayloadJpeg, 85);
         });
     },
     Codec<CImageVQD>(), false},
};

class CodecTruncation : public testing::TestWithParam<DecodeRow>
{};

TEST_P(CodecTruncation, EveryCutFailsCleanlyOrShowsTheRowsItGot)
{
    const DecodeRow& row = GetParam();
    const Bytes file = row.file();
    ASSERT_FALSE(file.empty());
    std::unique_ptr<CImage> whole = row.codec();
    {
        CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
        ASSERT_EQ(whole->Decode(&stream, 0), kResultOk);
    }
    ASSERT_TRUE(whole->IsValid());

    for (uint32_t length : CutLengths(static_cast<uint32_t>(file.size()))) {
        SCOPED_TRACE(testing::Message() << row.name << " cut to " << length << " of " << file.size());
        // The cut file in a block of its own length, so a read past it is a
        // read past a heap block.
        Bytes cut(file.begin(), file.begin() + length);
        for (uint32_t flags : {0u, kDecodeHeaderOnly}) {
            std::unique_ptr<CImage> image = row.codec();
            CMemoryStream stream(cut.empty() ? nullptr : cut.data(), length);
            const int result = image->Decode(&stream, flags);
            EXPECT_LE(result, kResultOk) << flags;
            EXPECT_NE(result, kResultCancelled) << flags;
            if (result == kResultOk && flags == 0) {
                EXPECT_TRUE(row.cutMaySucceed) << "a cut file answered success";
                EXPECT_TRUE(image->IsValid());
                EXPECT_EQ(image->GetWidth(), whole->GetWidth());
                EXPECT_EQ(image->GetHeight(), whole->GetHeight());
            }
        }
        ASSERT_TRUE(HeapIntact());
    }
}

INSTANTIATE_TEST_SUITE_P(AllCodecs, CodecTruncation, testing::ValuesIn(kDecodeRows),
                         [](const testing::TestParamInfo<DecodeRow>& info) {
                             return std::string(info.param.name);
                         });

// ---- Encoding into streams that fail ----

struct EncodeRow
{
    const char* name;
    // 0 on success, anything else a failure.
    std::function<int(Stream*)> encode;
    // Why the row is known to answer success after a failed flush; null when
    // it must not.
    const char* knownFlushDefect = nullptr;
};

std::ostream& operator<<(std::ostream& out, const EncodeRow& row)
{
    return out << row.name;
}

int FromBool(bool written)
{
    return written ? kResultOk : kResultFail;
}

// A packed DIB of 5 x 3 pixels at 8 bits with a four-entry table.
Bytes PackedDib()
{
    test::CByteWriter w;
    w.Le32(40).Le32(5).Le32(3).Le16(1).Le16(8).Le32(0).Le32(0).Le32(0).Le32(0).Le32(4).Le32(0);
    w.Le32(0x000000).Le32(0xFF0000).Le32(0x00FF00).Le32(0x0000FF);
    for (int row = 0; row < 3; ++row)
        w.U8(row).U8(1).U8(2).U8(3).U8(row).Fill(3);
    return w.Take();
}

const EncodeRow kEncodeRows[] = {
    {"Bmp8", [](Stream* s) { return Picture<CImageBMP>(7, 5, 8)->Encode(s, false); }},
    {"Bmp24", [](Stream* s) { return Picture<CImageBMP>(7, 5, 24)->Encode(s, false); }},
    {"Bmp32Alpha", [](Stream* s) { return Picture<CImageBMP>(6, 4, 32)->Encode(s, true); }},
    {"BmpWrite", [](Stream* s) { return FromBool(Picture<CImageBMP>(5, 3, 24)->Write(s, false)); }},
    {"BitmapFileWriter",
     [](Stream* s) {
         const Bytes dib = PackedDib();
         CBitmapFileWriter writer;
         writer.Attach(s);
         return FromBool(writer.WritePackedDib(dib.data(), dib.size()));
     }},
    {"Gif8", [](Stream* s) { return Picture<CImageGIF>(11, 7, 8)->Encode(s); }},
    {"Gif24", [](Stream* s) { return Picture<CImageGIF>(9, 6, 24)->Encode(s); }},
    {"Icon", [](Stream* s) { return Picture<CImageIcon>(16, 16, 32)->Encode(s, CImageIcon::kTypeIcon); }},
    {"Cursor",
     [](Stream* s) { return Picture<CImageIcon>(16, 16, 8)->Encode(s, CImageIcon::kTypeCursor, 3, 4); }},
    {"IconPngEntry",
     [](Stream* s) { return Picture<CImageIcon>(300, 4, 24)->Encode(s, CImageIcon::kTypeIcon); }},
    {"Jpeg", [](Stream* s) { return Picture<CImageJPG>(24, 17, 24)->Encode(s, 90); }},
    {"JpegCompress", [](Stream* s) { return Picture<CImageJPG>(16, 8, 24)->Compress(s, 70); }},
    {"Png", [](Stream* s) { return Picture<CImagePNG>(13, 9, 24)->Encode(s); }},
    {"PngPaletteInterlaced",
     [](Stream* s) {
         auto image = Picture<CImagePNG>(19, 11, 8);
         image->SetInterlaced(1);
         return image->Encode(s);
     }},
    {"Pcx8", [](Stream* s) { return Picture<CImagePCX>(9, 5, 8)->Encode(s); }},
    {"Pcx32", [](Stream* s) { return Picture<CImagePCX>(9, 5, 32)->Encode(s); }},
    {"PcxWrite", [](Stream* s) { return FromBool(Picture<CImagePCX>(4, 4, 1)->Write(s)); }},
    {"Tga8", [](Stream* s) { return Picture<CImageTGA>(7, 4, 8)->Encode(s); }},
    {"Tga24", [](Stream* s) { return Picture<CImageTGA>(7, 4, 24)->Encode(s); }},
    {"TgaWrite", [](Stream* s) { return FromBool(Picture<CImageTGA>(5, 5, 32)->Write(s)); }},
    {"WebP", [](Stream* s) { return Picture<CImageWebP>(16, 12, 24)->Encode(s, 75); }},
    {"VqdRaw",
     [](Stream* s) { return EncodeVQDFrame(Picture<CImage>(6, 5, 24).get(), s, kVqdPayloadRaw, 0); }},
    {"VqdPng",
     [](Stream* s) { return EncodeVQDFrame(Picture<CImage>(6, 5, 32).get(), s, kVqdPayloadPng, 0); }},
    {"VqdJpegWithAlpha",
     [](Stream* s) { return EncodeVQDFrame(Picture<CImage>(8, 8, 32).get(), s, kVqdPayloadJpeg, 85); }},
};

class EncoderFailure : public testing::TestWithParam<EncodeRow>
{};

TEST_P(EncoderFailure, EveryShortWriteIsAFailure)
{
    const EncodeRow& row = GetParam();
    const Bytes full = Written(row.encode);
    ASSERT_FALSE(full.empty());
    for (uint32_t budget : CutLengths(static_cast<uint32_t>(full.size()))) {
        SCOPED_TRACE(testing::Message() << row.name << " stopped after " << budget << " of " << full.size());
        test::CFailingStream stream;
        stream.writeBudget = budget;
        EXPECT_NE(row.encode(&stream), kResultOk);
        EXPECT_GT(stream.failures, 0);
        ASSERT_TRUE(HeapIntact());
    }
    // Room for exactly the file: the same bytes as without a limit.
    test::CFailingStream exact;
    exact.writeBudget = full.size();
    EXPECT_EQ(row.encode(&exact), kResultOk);
    EXPECT_EQ(exact.Contents(), full);
}

TEST_P(EncoderFailure, AFailedFlushIsAFailure)
{
    const EncodeRow& row = GetParam();
    test::CFailingStream stream;
    stream.failFlush = true;
    const int result = row.encode(&stream);
    // An encoder that never flushes leaves that to its caller and may
    // succeed; one that flushed and was refused must not.
    if (stream.failures == 0) {
        EXPECT_EQ(result, kResultOk);
        return;
    }
    if (row.knownFlushDefect && result == kResultOk)
        GTEST_SKIP() << row.knownFlushDefect;
    EXPECT_NE(result, kResultOk);
}

INSTANTIATE_TEST_SUITE_P(AllEncoders, EncoderFailure, testing::ValuesIn(kEncodeRows),
                         [](const testing::TestParamInfo<EncodeRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
