#include "base/core/Platform.h"

#include "image/layered/FrameContainerReader.h"
#include "image/layered/FrameContainerWriter.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataProcessHelper.h"
#include "image/codecs/ImageVQD.h"
#include "image/codecs/VQDImageDataHelper.h"

#include "base/streams/FileStream.h"
#include "base/streams/MemoryStream.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "base/core/Result.h"
#include "image/layered/VqdFrameHeader.h"
#include "support/TempFolder.h"
#include "support/TestStreams.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

class ByteBuilder
{
public:
    ByteBuilder& U8(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    ByteBuilder& U32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    ByteBuilder& I32(int32_t value) { return U32(static_cast<uint32_t>(value)); }
    ByteBuilder& Text(const char* text)
    {
        bytes.insert(bytes.end(), text, text + std::strlen(text));
        return *this;
    }
    ByteBuilder& Raw(const std::vector<uint8_t>& more)
    {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    ByteBuilder& Marker() { return Text("QOZM").U32(0); }
    ByteBuilder& DirectoryHeader(uint32_t count, int32_t current = 0, int32_t r1 = 0, int32_t r2 = 0)
    {
        return U32(24).U32(count).U32(12).I32(current).I32(r1).I32(r2);
    }
    ByteBuilder& Entry(uint32_t offset, uint32_t length) { return U32(12).U32(offset).U32(length); }
    ByteBuilder& Trailer(uint32_t total, uint32_t directory)
    {
        return Text("QOZM").U32(total).U32(directory);
    }

    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> StreamBytes(Stream& stream)
{
    std::vector<uint8_t> bytes(stream.GetSize());
    const uint32_t position = stream.GetPosition();
    stream.Seek(0, 0, nullptr);
    if (!bytes.empty()) {
        EXPECT_EQ(stream.Read(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    }
    stream.Seek(position, 0, nullptr);
    return bytes;
}

// An image whose pixels depend on seed.
CImage* MakeImage(uint32_t width, uint32_t height, uint32_t bits, int seed)
{
    CImage* image = new CImage();
    EXPECT_TRUE(image->CreateZeroed(width, height, bits));
    if (bits <= 8)
        image->SetGrayPalette();
    for (int row = 0; row < image->GetHeight(); ++row) {
        for (int x = 0; x < image->GetWidth(); ++x) {
            const uint32_t v = static_cast<uint32_t>(x * 31 + row * 17 + seed * 5);
            if (bits <= 8)
                image->SetPixelIndex(x, row, static_cast<uint8_t>(v));
            else
                image->SetPixelColor(x, row, 0xFF000000u | (v * 0x010305u & 0xFFFFFF), true);
        }
    }
    image->SetFrameIndex(seed);
    return image;
}

bool SamePixels(const CImage& a, const CImage& b)
{
    if (!a.IsValid() || !b.IsValid() || a.GetDibSize() != b.GetDibSize() ||
        a.GetBitCount() != b.GetBitCount())
        return false;
    const BYTE* pa = reinterpret_cast<const BYTE*>(a.GetDib());
    const BYTE* pb = reinterpret_cast<const BYTE*>(b.GetDib());
    return std::memcmp(pa + 40, pb + 40, a.GetDibSize() - 40) == 0;
}

// A container of the images as raw frames.
std::vector<uint8_t> RawContainer(CImageArray& images, int current = 0)
{
    CMemoryStream stream;
    CImageDataHelper helper(&stream);
    EXPECT_EQ(helper.EncodeFrames(&images, current, 0, 0), kResultOk);
    return StreamBytes(stream);
}

std::vector<uint8_t> SampleContainer(int frames)
{
    CImageArray images;
    for (int i = 0; i < frames; ++i)
        images.Add(MakeImage(3 + i, 2, 24, i));
    return RawContainer(images);
}

// The frames of a container decoded raw; empty when it does not open.
bool DecodeAll(Stream& stream, CImageArray& frames)
{
    stream.Seek(0, 0, nullptr);
    CImageDataHelper helper(&stream);
    return helper.DecodeFrames(&frames, 0) == kResultOk;
}

int Invert(CImage* image, void*, intptr_t)
{
    return image->Negative() ? 0 : -1;
}

int Grow(CImage* image, void*, intptr_t)
{
    return image->Expand(2, 1, 3, 2, 0xFF102030u) ? 0 : -1;
}

int Shrink(CImage* image, void*, intptr_t)
{
    return image->Crop(0, 0, 1, 1) ? 0 : -1;
}

int CountFrames(CImage* image, void* argument, intptr_t value)
{
    auto* seen = static_cast<std::vector<int>*>(argument);
    seen->push_back(image->GetFrameIndex() + static_cast<int>(value));
    return 0;
}

} // namespace

TEST(VqdContainer, WriterLaysOutFramesDirectoryAndTrailer)
{
    const std::vector<uint8_t> first = test::Pattern(1000, 1);
    const std::vector<uint8_t> second = test::Pattern(2000, 2);
    CMemoryStream stream;
    CFrameContainerWriter writer;
    ASSERT_TRUE(writer.Open(&stream, false));
    for (const std::vector<uint8_t>* frame : {&first, &second}) {
        ASSERT_TRUE(writer.BeginFrame());
        ASSERT_EQ(stream.Write(frame->data(), static_cast<uint32_t>(frame->size())), frame->size());
        ASSERT_TRUE(writer.EndFrame());
    }
    writer.SetCurrentIndex(1);
    writer.SetReserved1(-7);
    writer.SetReserved2(9);
    ASSERT_TRUE(writer.Close());
    EXPECT_FALSE(writer.IsOpen());

    ByteBuilder expected;
    expected.Marker().Raw(first).Raw(second);
    expected.DirectoryHeader(2, 1, -7, 9).Entry(8, 1000).Entry(1008, 2000);
    expected.Trailer(3008 + 24 + 24 + 12, 3008);
    EXPECT_EQ(StreamBytes(stream), expected.bytes);

    // Appending puts the new frame where the directory was.
    const std::vector<uint8_t> third = test::Pattern(500, 3);
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    ASSERT_TRUE(writer.Open(&stream, true));
    EXPECT_EQ(writer.GetFrameCount(), 2);
    ASSERT_TRUE(writer.BeginFrame());
    EXPECT_EQ(stream.GetPosition(), 3008u);
    ASSERT_EQ(stream.Write(third.data(), 500), 500u);
    ASSERT_TRUE(writer.EndFrame());
    ASSERT_TRUE(writer.Close());

    ByteBuilder appended;
    appended.Marker().Raw(first).Raw(second).Raw(third);
    appended.DirectoryHeader(3, 1, -7, 9).Entry(8, 1000).Entry(1008, 2000).Entry(3008, 500);
    appended.Trailer(3508 + 24 + 36 + 12, 3508);
    EXPECT_EQ(StreamBytes(stream), appended.bytes);

    CFrameContainerReader reader;
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    ASSERT_TRUE(reader.Open(&stream));
    EXPECT_EQ(reader.GetFrameCount(), 3);
    EXPECT_EQ(reader.GetCurrentFrame(), 1);
    ASSERT_TRUE(reader.SeekFrame(2));
    EXPECT_EQ(stream.GetPosition(), 3008u);
    uint8_t byte = 0;
    ASSERT_EQ(reader.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, third[0]);
    EXPECT_FALSE(reader.SeekFrame(3));
    EXPECT_FALSE(reader.SeekFrame(-1));
    reader.Detach();
    EXPECT_EQ(reader.GetFrameCount(), -1);
    EXPECT_EQ(reader.Read(&byte, 1), 0u);
}

TEST(VqdContainer, WriterEdgeCases)
{
    // EndFrame needs a BeginFrame and a position at or behind the frame's start.
    CMemoryStream stream;
    CFrameContainerWriter writer;
    EXPECT_FALSE(writer.BeginFrame());
    EXPECT_FALSE(writer.Close());
    ASSERT_TRUE(writer.Open(&stream, false));
    EXPECT_FALSE(writer.EndFrame());
    ASSERT_TRUE(writer.BeginFrame());
    ASSERT_TRUE(stream.Seek(3, 0, nullptr));
    EXPECT_FALSE(writer.EndFrame());
    ASSERT_TRUE(stream.Seek(8, 0, nullptr));
    EXPECT_TRUE(writer.EndFrame()); // an empty frame
    ASSERT_TRUE(writer.Close());
    ByteBuilder expected;
    expected.Marker().DirectoryHeader(1).Entry(8, 0).Trailer(56, 8);
    EXPECT_EQ(StreamBytes(stream), expected.bytes);

    // Appending at the end of a stream starts a new container there; appending
    // to something that is not a container fails.
    std::vector<uint8_t> prefix(10, 0x55);
    test::CFailingStream embedded(prefix);
    ASSERT_TRUE(embedded.Seek(0, 2, nullptr));
    ASSERT_TRUE(writer.Open(&embedded, true));
    ASSERT_TRUE(writer.Close());
    ByteBuilder empty;
    empty.Raw(prefix).Marker().DirectoryHeader(0).Trailer(44, 8);
    EXPECT_EQ(StreamBytes(embedded), empty.bytes);
    ASSERT_TRUE(embedded.Seek(0, 0, nullptr));
    EXPECT_FALSE(writer.Open(&embedded, true));

    // An append that adds nothing writes the same container again.
    const std::vector<uint8_t> sample = SampleContainer(2);
    test::CFailingStream again(sample);
    ASSERT_TRUE(writer.Open(&again, true));
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(StreamBytes(again), sample);

    // A new container written over longer old content ends at its trailer.
    test::CFailingStream reused(test::Pattern(5000));
    ASSERT_TRUE(writer.Open(&reused, false));
    ASSERT_TRUE(writer.Close());
    ByteBuilder fresh;
    fresh.Marker().DirectoryHeader(0).Trailer(44, 8);
    EXPECT_EQ(StreamBytes(reused), fresh.bytes);
}

namespace {

// Two frames of 4 and 6 bytes: directory at 18, entries at 42 and 54,
// trailer at 66, 78 bytes in all.
std::vector<uint8_t> SmallContainer()
{
    ByteBuilder b;
    b.Marker().Raw({1, 2, 3, 4}).Raw({5, 6, 7, 8, 9, 10});
    b.DirectoryHeader(2).Entry(8, 4).Entry(12, 6).Trailer(78, 18);
    return b.bytes;
}

} // namespace

TEST(VqdContainer, ReaderAcceptsLongerRecordsAndRejectsDamage)
{
    {
        test::CFailingStream stream(SmallContainer());
        CFrameContainerReader reader;
        ASSERT_TRUE(reader.Open(&stream));
        EXPECT_EQ(reader.GetFrameCount(), 2);
        ASSERT_TRUE(reader.SeekFrame(1));
        EXPECT_EQ(stream.GetPosition(), 12u);
    }
    {
        // A header of 28 bytes and entries of 16: located with the stored
        // sizes, their first bytes read.
        ByteBuilder b;
        b.Marker().Raw({1, 2, 3, 4}).Raw({5, 6, 7, 8, 9, 10});
        b.U32(28).U32(2).U32(16).I32(1).I32(0).I32(0).U32(0xDDDDDDDD);
        b.Entry(8, 4).U32(0xEEEEEEEE).Entry(12, 6).U32(0xEEEEEEEE);
        b.Trailer(18 + 28 + 32 + 12, 18);
        test::CFailingStream stream(b.bytes);
        CFrameContainerReader reader;
        ASSERT_TRUE(reader.Open(&stream));
        EXPECT_EQ(reader.GetCurrentFrame(), 1);
        ASSERT_TRUE(reader.SeekFrame(1));
        EXPECT_EQ(stream.GetPosition(), 12u);

        // Appending keeps the longer records whole.
        CFrameContainerWriter writer;
        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        ASSERT_TRUE(writer.Open(&stream, true));
        ASSERT_TRUE(writer.BeginFrame());
        ASSERT_EQ(stream.Write("xyz", 3), 3u);
        ASSERT_TRUE(writer.EndFrame());
        ASSERT_TRUE(writer.Close());
        ByteBuilder appended;
        appended.Marker().Raw({1, 2, 3, 4}).Raw({5, 6, 7, 8, 9, 10}).Text("xyz");
        appended.U32(28).U32(3).U32(16).I32(1).I32(0).I32(0).U32(0);
        appended.Entry(8, 4).U32(0xEEEEEEEE).Entry(12, 6).U32(0xEEEEEEEE).U32(16).U32(18).U32(3).U32(0);
        appended.Trailer(21 + 28 + 48 + 12, 21);
        EXPECT_EQ(StreamBytes(stream), appended.bytes);
    }

    struct Mutation
    {
        const char* what;
        size_t offset;
        uint32_t value;
        bool opens;
        int badFrame; // a frame SeekFrame must refuse, or -1
    };
    const Mutation mutations[] = {
        {"start marker", 0, 0x4D5A4F58 /* "XOZM" */, false, -1},
        {"trailer magic", 66, 0x4D5A4F58, false, -1},
        {"total length short", 70, 77, false, -1},
        {"total length long", 70, 79, false, -1},
        {"total length zero", 70, 0, false, -1},
        {"directory at the trailer", 74, 78, false, -1},
        {"directory past the end", 74, 0xFFFFFFF0u, false, -1},
        {"directory in the start marker", 74, 4, false, -1},
        {"directory misplaced", 74, 19, false, -1},
        {"header size short", 18, 20, false, -1},
        {"header size huge", 18, 0xFFFFFFF0u, false, -1},
        {"frame count past the trailer", 22, 3, false, -1},
        {"frame count huge", 22, 0xFFFFFFFFu, false, -1},
        {"entry size 8", 26, 8, false, -1},
        {"entry size huge", 26, 0x7FFFFFFF, false, -1},
        {"frame offset huge", 46, 0xFFFFFF00u, true, 0},
        {"frame in the start marker", 46, 4, true, 0},
        {"frame running into the directory", 62, 7, true, 1},
        {"frame length huge", 62, 0xFFFFFFFFu, true, 1},
        {"frame offset at the directory", 58, 18, true, -1},
    };
    for (const Mutation& m : mutations) {
        std::vector<uint8_t> bytes = SmallContainer();
        std::memcpy(bytes.data() + m.offset, &m.value, 4);
        test::CFailingStream stream(bytes);
        CFrameContainerReader reader;
        EXPECT_EQ(reader.Open(&stream), m.opens) << m.what;
        if (m.opens && m.badFrame >= 0) {
            EXPECT_FALSE(reader.SeekFrame(m.badFrame)) << m.what;
            EXPECT_TRUE(reader.SeekFrame(1 - m.badFrame)) << m.what;
        }
        if (!m.opens) {
            EXPECT_EQ(reader.GetFrameCount(), -1);
            ASSERT_TRUE(stream.Seek(0, 0, nullptr));
            CImageArray frames;
            CImageDataHelper helper(&stream);
            EXPECT_EQ(helper.DecodeFrames(&frames, 0), kResultUnreadable) << m.what;
        }
    }

    // Streams too short to hold anything.
    for (size_t length : {0, 4, 8, 11, 12, 20, 43}) {
        std::vector<uint8_t> bytes = SmallContainer();
        bytes.resize(length);
        if (length >= 12)
            std::memcpy(bytes.data() + length - 12, "QOZM", 4);
        test::CFailingStream stream(bytes);
        CFrameContainerReader reader;
        EXPECT_FALSE(reader.Open(&stream)) << length;
    }
    CFrameContainerReader reader;
    EXPECT_FALSE(reader.Open(nullptr));
}

TEST(VqdContainer, EmbeddedContainerIsReadFromItsStart)
{
    const std::vector<uint8_t> container = SampleContainer(2);
    ByteBuilder b;
    b.Raw(test::Pattern(100, 9)).Raw(container);
    test::CFailingStream stream(b.bytes);
    CFrameContainerReader reader;
    EXPECT_FALSE(reader.Open(&stream));
    ASSERT_TRUE(stream.Seek(100, 0, nullptr));
    ASSERT_TRUE(reader.Open(&stream));
    EXPECT_EQ(reader.GetStart(), 100u);
    ASSERT_TRUE(reader.SeekFrame(1));
    FrameDirectoryEntry entry;
    ASSERT_TRUE(reader.ReadEntry(1, &entry));
    ASSERT_TRUE(reader.SeekFrame(1));
    EXPECT_EQ(stream.GetPosition(), 100u + entry.frameOffset);

    ASSERT_TRUE(stream.Seek(100, 0, nullptr));
    CImageArray frames;
    CImageDataHelper helper(&stream);
    ASSERT_EQ(helper.DecodeFrames(&frames, 0), kResultOk);
    ASSERT_EQ(frames.GetSize(), 2);
    EXPECT_EQ(frames[1]->GetWidth(), 4);
}

TEST(VqdContainer, EncodeImageWritesOneRawFrame)
{
    std::unique_ptr<CImage> image(MakeImage(3, 2, 24, 1));
    CMemoryStream frame;
    ASSERT_TRUE(image->WriteRawFrame(&frame));
    const std::vector<uint8_t> frameBytes = StreamBytes(frame);
    const uint32_t length = static_cast<uint32_t>(frameBytes.size());

    test::CFailingStream stream(test::Pattern(3000)); // older, longer content
    CImageDataHelper helper(&stream);
    ASSERT_TRUE(helper.EncodeImage(image.get()));
    ByteBuilder expected;
    expected.Marker().Raw(frameBytes).DirectoryHeader(1).Entry(8, length);
    expected.Trailer(8 + length + 24 + 12 + 12, 8 + length);
    EXPECT_EQ(StreamBytes(stream), expected.bytes);

    // Whatever the helper's own kind.
    CMemoryStream vqd;
    CVQDImageDataHelper jpegHelper(&vqd, kVqdPayloadJpeg, 90);
    ASSERT_TRUE(jpegHelper.EncodeImage(image.get()));
    EXPECT_EQ(StreamBytes(vqd), expected.bytes);

    VqdFrameHeader header;
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    ASSERT_TRUE(helper.ReadFirstFrameHeader(&header));
    EXPECT_EQ(header.width, 3);
    EXPECT_EQ(header.height, 2);
    EXPECT_EQ(header.payloadSize, image->GetDibSize());
}

TEST(VqdContainer, EncodeFramesAndDecodeFramesForEveryKind)
{
    CImageArray images;
    images.Add(MakeImage(16, 8, 24, 0));
    images.Add(MakeImage(8, 16, 8, 1));
    images.Add(MakeImage(5, 3, 32, 2));
    images[2]->SetPixelColor(0, 0, 0x00112233, true);

    for (int kind : {-1, 0, 1, 2}) {
        CMemoryStream stream;
        std::unique_ptr<CImageDataHelper> writer;
        if (kind < 0)
            writer = std::make_unique<CImageDataHelper>(&stream);
        else
            writer = std::make_unique<CVQDImageDataHelper>(&stream, kind, 95);
        ASSERT_EQ(writer->EncodeFrames(&images, 2, 5, 6), kResultOk) << kind;

        const std::vector<uint8_t> bytes = StreamBytes(stream);
        FrameContainerTrailer trailer;
        UnpackTrailer(bytes.data() + bytes.size() - 12, &trailer);
        FrameDirectoryHeader header;
        UnpackDirectoryHeader(bytes.data() + trailer.directoryOffset, &header);
        EXPECT_EQ(header.frameCount, 3u);
        EXPECT_EQ(header.currentIndex, 2);
        EXPECT_EQ(header.reserved1, 5);
        EXPECT_EQ(header.reserved2, 6);

        ASSERT_TRUE(stream.Seek(0, 0, nullptr));
        CVQDImageDataHelper reader(&stream);
        CImageArray frames;
        ASSERT_EQ(reader.DecodeFrames(&frames, 0), kResultOk) << kind;
        ASSERT_EQ(frames.GetSize(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(frames[i]->GetWidth(), images[i]->GetWidth());
            EXPECT_EQ(frames[i]->GetFrameIndex(), i);
            if (kind <= 0) {
                EXPECT_TRUE(SamePixels(*frames[i], *images[i])) << kind << "/" << i;
            }
        }
        if (kind == 1) { // PNG is lossless
            EXPECT_EQ(frames[2]->GetPixelColor(0, 0, true), 0x00112233u);
        }
        if (kind <= 0) {
            // Raw frames also read through the plain helper.
            ASSERT_TRUE(stream.Seek(0, 0, nullptr));
            CImageDataHelper raw(&stream);
            CImageArray rawFrames;
            ASSERT_EQ(raw.DecodeFrames(&rawFrames, 0), kResultOk);
            EXPECT_TRUE(SamePixels(*rawFrames[1], *images[1]));
        }
    }

    // Header only: the declared sizes without pixels.
    CMemoryStream stream;
    CVQDImageDataHelper helper(&stream, kVqdPayloadPng, 0);
    ASSERT_TRUE(helper.EncodeLayers(&images, -1, 0, 0));
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    CFrameContainerReader reader;
    ASSERT_TRUE(reader.Open(&stream));
    EXPECT_EQ(reader.GetCurrentFrame(), 0); // -1 stored, not below the count
    CImageArray frames;
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    ASSERT_EQ(helper.DecodeFrames(&frames, kDecodeHeaderOnly), kResultOk);
    ASSERT_EQ(frames.GetSize(), 3);
    EXPECT_FALSE(frames[1]->IsValid());
    EXPECT_EQ(frames[1]->GetDeclaredHeight(), 16);
}

TEST(VqdContainer, SingleFrameOperations)
{
    CImageArray images;
    for (int i = 0; i < 3; ++i)
        images.Add(MakeImage(4 + i, 3, 8, i));
    test::CFailingStream stream(RawContainer(images));
    CImageDataHelper helper(&stream);

    CImage image;
    ASSERT_EQ(helper.DecodeImage(&image, 0), kResultOk);
    EXPECT_TRUE(SamePixels(image, *images[0]));
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    CImage second;
    ASSERT_EQ(helper.DecodeRawFrame(&second, 2), kResultOk);
    EXPECT_TRUE(SamePixels(second, *images[2]));
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    EXPECT_EQ(helper.DecodeRawFrame(&second, 3), kResultUnreadable);

    std::vector<int> seen;
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    EXPECT_TRUE(helper.EnumerateFrames(CountFrames, &seen, 10));
    EXPECT_EQ(seen, (std::vector<int>{10, 11, 12}));
    seen.clear();
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    EXPECT_FALSE(helper.EnumerateFrames(
        [](CImage* image, void* argument, intptr_t) {
            static_cast<std::vector<int>*>(argument)->push_back(image->GetFrameIndex());
            return image->GetFrameIndex() == 1 ? -1 : 0;
        },
        &seen, 0));
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));

    // Missing arguments.
    CImageDataHelper none(nullptr);
    CImageArray frames;
    EXPECT_EQ(none.DecodeFrames(&frames, 0), kResultMissingArgument);
    EXPECT_EQ(none.DecodeImage(&image, 0), kResultMissingArgument);
    EXPECT_EQ(none.DecodeFrame(&image, 0), kResultMissingArgument);
    EXPECT_EQ(none.EncodeFrames(&frames, 0, 0, 0), kResultFail);
    EXPECT_FALSE(none.EncodeImage(&image));
    EXPECT_FALSE(none.EnumerateFrames(CountFrames, &seen, 0));
    EXPECT_EQ(helper.DecodeFrames(nullptr, 0), kResultMissingArgument);
    EXPECT_EQ(helper.DecodeImage(nullptr, 0), kResultMissingArgument);
    EXPECT_EQ(helper.DecodeRawFrame(nullptr, 0), kResultMissingArgument);
    EXPECT_EQ(helper.EncodeFrames(nullptr, 0, 0, 0), kResultFail);
    EXPECT_FALSE(helper.EncodeImage(nullptr));
    EXPECT_FALSE(helper.EnumerateFrames(nullptr, nullptr, 0));
    EXPECT_FALSE(helper.ReadFirstFrameHeader(nullptr));
    CImageDataProcessHelper process(nullptr);
    EXPECT_FALSE(process.Process(Invert, nullptr, 0));
}

TEST(VqdContainer, ContainerWithoutFrames)
{
    CImageArray empty;
    CMemoryStream stream;
    CImageDataHelper helper(&stream);
    ASSERT_EQ(helper.EncodeFrames(&empty, 0, 0, 0), kResultOk);
    ByteBuilder expected;
    expected.Marker().DirectoryHeader(0).Trailer(44, 8);
    ASSERT_EQ(StreamBytes(stream), expected.bytes);

    CFrameContainerReader reader;
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    ASSERT_TRUE(reader.Open(&stream));
    EXPECT_EQ(reader.GetFrameCount(), 0);
    EXPECT_EQ(reader.GetCurrentFrame(), 0);
    EXPECT_FALSE(reader.SeekFrame(0));

    CImage image;
    CImageArray frames;
    VqdFrameHeader header;
    std::vector<int> seen;
    const auto rewind = [&] { ASSERT_TRUE(stream.Seek(0, 0, nullptr)); };
    rewind();
    EXPECT_EQ(helper.DecodeFrames(&frames, 0), kResultUnreadable);
    rewind();
    EXPECT_EQ(helper.DecodeImage(&image, 0), kResultUnreadable);
    rewind();
    EXPECT_EQ(helper.DecodeRawFrame(&image, 0), kResultUnreadable);
    rewind();
    EXPECT_FALSE(helper.EnumerateFrames(CountFrames, &seen, 0));
    rewind();
    EXPECT_FALSE(helper.ReadFirstFrameHeader(&header));
    rewind();
    CImageDataProcessHelper process(&stream);
    EXPECT_FALSE(process.Process(Invert, nullptr, 0));
    EXPECT_EQ(StreamBytes(stream), expected.bytes);
    EXPECT_TRUE(frames.IsEmpty());
}

TEST(VqdContainer, ContainerCutShortAtEveryOffsetFailsCleanly)
{
    CImageArray images;
    images.Add(MakeImage(5, 4, 24, 0));
    images.Add(MakeImage(3, 3, 8, 1));
    images[1]->SetTransparentIndex(3);
    for (int kind : {0, 1, 2}) {
        CMemoryStream full;
        CVQDImageDataHelper writer(&full, kind, 90);
        ASSERT_EQ(writer.EncodeFrames(&images, 0, 0, 0), kResultOk);
        const std::vector<uint8_t> bytes = StreamBytes(full);
        for (size_t length = 0; length < bytes.size(); ++length) {
            // Exactly the prefix, so nothing can be read past it unnoticed.
            uint8_t* cut = static_cast<uint8_t*>(std::malloc(length ? length : 1));
            ASSERT_NE(cut, nullptr);
            std::memcpy(cut, bytes.data(), length);
            CMemoryStream stream(cut, static_cast<uint32_t>(length));
            CVQDImageDataHelper helper(&stream);
            CImageArray frames;
            EXPECT_LT(helper.DecodeFrames(&frames, 0), 0) << kind << " cut at " << length;
            EXPECT_TRUE(frames.IsEmpty());
            ASSERT_TRUE(stream.Seek(0, 0, nullptr));
            CImage image;
            EXPECT_LT(helper.DecodeImage(&image, 0), 0);
            ASSERT_TRUE(stream.Seek(0, 0, nullptr));
            CImageDataProcessHelper process(&stream);
            EXPECT_FALSE(process.Process(Invert, nullptr, 0));
            std::free(cut);
        }
    }
}

namespace {

// A container whose directory lists the one frame count times, every entry
// pointing at the same bytes: a few bytes on disk that would decode into
// count pictures.
std::vector<uint8_t> RepeatedFrameContainer(const std::vector<uint8_t>& frame, uint32_t count)
{
    ByteBuilder b;
    b.Marker().Raw(frame);
    const uint32_t directory = static_cast<uint32_t>(b.bytes.size());
    b.DirectoryHeader(count);
    for (uint32_t i = 0; i < count; ++i)
        b.Entry(8, static_cast<uint32_t>(frame.size()));
    const uint32_t total = static_cast<uint32_t>(b.bytes.size()) + 12;
    b.Trailer(total, directory);
    return b.bytes;
}

} // namespace

TEST(VqdContainer, DecodedLayersStayWithinTheDecodedSizeBound)
{
    std::unique_ptr<CImage> picture(MakeImage(64, 64, 24, 0));
    CMemoryStream rawFrame;
    ASSERT_TRUE(picture->WriteRawFrame(&rawFrame));
    const std::vector<uint8_t> raw = StreamBytes(rawFrame);
    const uint64_t layer = picture->GetDibSize();
    // What a header of that size claims before the frame is decoded.
    const uint64_t claim = 64 * 64 * 4;

    // A PNG frame of a tiny picture whose header claims 20,000 by 20,000:
    // the claim is what counts before the frame is decoded.
    CMemoryStream pngFrame;
    ASSERT_EQ(EncodeVQDFrame(picture.get(), &pngFrame, kVqdPayloadPng, 0), kResultOk);
    std::vector<uint8_t> claiming = StreamBytes(pngFrame);
    for (size_t offset : {size_t(12), size_t(16)}) {
        const uint32_t side = 20000;
        std::memcpy(claiming.data() + offset, &side, 4);
    }

    struct Case
    {
        const char* what;
        const std::vector<uint8_t>* frame;
        uint32_t entries;
        uint64_t limit; // 0: the helper's own
        uint32_t flags;
        int expected;
    };
    const Case cases[] = {
        {"layers that fit the bound", &raw, 4, 4 * claim, 0, kResultOk},
        {"one block listed 200 times", &raw, 200, 10 * layer, 0, kResultTooLarge},
        {"two huge claims under the default bound", &claiming, 2, 0, 0, kResultTooLarge},
        {"a huge claim alone", &claiming, 1, 0, 0, kResultOk},
        {"headers only allocate nothing", &raw, 200, 10 * layer, kDecodeHeaderOnly, kResultOk},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = RepeatedFrameContainer(*c.frame, c.entries);
        CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
        CVQDImageDataHelper helper(&stream);
        if (c.limit != 0)
            helper.SetDecodedSizeLimit(c.limit);
        CImageArray frames;
        EXPECT_EQ(helper.DecodeFrames(&frames, c.flags), c.expected) << c.what;
        uint64_t decoded = 0;
        for (CImage* frame : frames)
            decoded += frame->GetDibSize();
        if (c.limit != 0) {
            EXPECT_LE(decoded, c.limit) << c.what;
        }
        if (c.expected == kResultOk) {
            EXPECT_EQ(frames.GetSize(), static_cast<int>(c.entries)) << c.what;
        }
    }
}

TEST(VqdContainer, CancelStopsTheFrameLoops)
{
    CImageArray images;
    images.Add(MakeImage(2, 2, 24, 0));
    const std::vector<uint8_t> bytes = RawContainer(images);
    test::CFailingStream stream(bytes);
    CImageDataHelper helper(&stream);
    EXPECT_EQ(helper.Cancel(), 1);
    EXPECT_TRUE(helper.IsCancelled());
    CImageArray frames;
    EXPECT_EQ(helper.DecodeFrames(&frames, 0), kResultCancelled);
    EXPECT_TRUE(frames.IsEmpty());

    CMemoryStream out;
    CImageDataHelper writer(&out);
    writer.Cancel();
    EXPECT_EQ(writer.EncodeFrames(&images, 0, 0, 0), kResultCancelled);

    CImageDataProcessHelper process(&stream);
    process.Cancel();
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    EXPECT_FALSE(process.Process(Invert, nullptr, 0));
    EXPECT_EQ(StreamBytes(stream), bytes);
}

TEST(VqdContainer, EncodeFramesFailsOnAnyShortWrite)
{
    CImageArray images;
    images.Add(MakeImage(4, 4, 24, 0));
    images.Add(MakeImage(3, 3, 32, 1));
    for (int kind : {0, 1, 2}) {
        CMemoryStream full;
        CVQDImageDataHelper helper(&full, kind, 90);
        ASSERT_EQ(helper.EncodeFrames(&images, 0, 0, 0), kResultOk);
        const uint32_t size = full.GetSize();
        for (uint32_t budget = 0; budget < size; budget += (kind == 0 ? 1 : 13)) {
            test::CShortStream stream(budget);
            CVQDImageDataHelper shortHelper(&stream, kind, 90);
            EXPECT_EQ(shortHelper.EncodeFrames(&images, 0, 0, 0), kResultFail) << kind << "/" << budget;
        }
    }
    CImageArray withHole;
    withHole.Add(MakeImage(2, 2, 24, 0));
    withHole.Add(nullptr);
    CMemoryStream stream;
    CImageDataHelper helper(&stream);
    EXPECT_EQ(helper.EncodeFrames(&withHole, 0, 0, 0), kResultFail);
}

// The container's last bytes may sit in a buffer: a failed final flush is a
// failed write, for a new container and for one rewritten in place.
TEST(VqdContainer, AFailedFinalFlushIsAFailedWrite)
{
    CImageArray images;
    images.Add(MakeImage(4, 4, 24, 0));
    images.Add(MakeImage(3, 3, 32, 1));
    for (int kind : {0, 1, 2}) {
        test::CFailingStream stream;
        stream.failFlush = true;
        CVQDImageDataHelper helper(&stream, kind, 90);
        EXPECT_EQ(helper.EncodeFrames(&images, 0, 0, 0), kResultFail) << kind;
    }
    test::CFailingStream stream(RawContainer(images, 1));
    stream.failFlush = true;
    CImageDataProcessHelper process(&stream);
    EXPECT_FALSE(process.Process(Invert, nullptr, 0));
}

TEST(VqdProcess, RewritesEveryFrameInPlace)
{
    CImageArray images;
    for (int i = 0; i < 3; ++i)
        images.Add(MakeImage(4, 3, i == 1 ? 8 : 24, i));
    test::CFailingStream stream(RawContainer(images, 2));

    CImageDataProcessHelper process(&stream);
    ASSERT_TRUE(process.Process(Invert, nullptr, 0));

    CImageArray inverted;
    for (int i = 0; i < 3; ++i) {
        CImage* copy = new CImage(*images[i], true, true);
        ASSERT_TRUE(copy->Negative());
        inverted.Add(copy);
    }
    // The same bytes a fresh container of the inverted images has, current
    // index 0.
    EXPECT_EQ(StreamBytes(stream), RawContainer(inverted, 0));
    CImageArray frames;
    ASSERT_TRUE(DecodeAll(stream, frames));
    ASSERT_EQ(frames.GetSize(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(SamePixels(*frames[i], *inverted[i])) << i;
}

TEST(VqdProcess, CallbackFailureOrOtherPayloadsLeaveTheSourceAlone)
{
    CImageArray images;
    images.Add(MakeImage(4, 3, 24, 0));
    images.Add(MakeImage(4, 3, 24, 1));
    const std::vector<uint8_t> raw = RawContainer(images);
    test::CFailingStream stream(raw);
    CImageDataProcessHelper process(&stream);
    int calls = 0;
    EXPECT_FALSE(process.Process(
        [](CImage* image, void* argument, intptr_t) {
            ++*static_cast<int*>(argument);
            image->Negative();
            return *static_cast<int*>(argument) == 2 ? -1 : 0;
        },
        &calls, 0));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(StreamBytes(stream), raw);

    // A PNG frame is not a raw frame.
    CMemoryStream png;
    CVQDImageDataHelper writer(&png, kVqdPayloadPng, 0);
    ASSERT_EQ(writer.EncodeFrames(&images, 0, 0, 0), kResultOk);
    const std::vector<uint8_t> pngBytes = StreamBytes(png);
    ASSERT_TRUE(png.Seek(0, 0, nullptr));
    CImageDataProcessHelper pngProcess(&png);
    EXPECT_FALSE(pngProcess.Process(Invert, nullptr, 0));
    EXPECT_EQ(StreamBytes(png), pngBytes);
}

TEST(VqdProcess, KeepsTheBytesBeforeAnEmbeddedContainer)
{
    CImageArray images;
    images.Add(MakeImage(4, 3, 24, 0));
    const std::vector<uint8_t> prefix = test::Pattern(50, 3);
    ByteBuilder b;
    b.Raw(prefix).Raw(RawContainer(images));
    test::CFailingStream stream(b.bytes);
    ASSERT_TRUE(stream.Seek(50, 0, nullptr));
    CImageDataProcessHelper process(&stream);
    ASSERT_TRUE(process.Process(Grow, nullptr, 0));

    CImage* grown = new CImage(*images[0], true, true);
    ASSERT_TRUE(grown->Expand(2, 1, 3, 2, 0xFF102030u));
    CImageArray expectedImages;
    expectedImages.Add(grown);
    ByteBuilder expected;
    expected.Raw(prefix).Raw(RawContainer(expectedImages));
    EXPECT_EQ(StreamBytes(stream), expected.bytes);
}

// The stream stops taking writes after every possible number of bytes. Until
// the relocated copy of the new container is complete the stream must hold
// the old container byte for byte; after that, a valid container of the new
// frames; and the call succeeds only when everything was written.
TEST(VqdProcess, AWriteFailureNeverLeavesADamagedContainer)
{
    struct Case
    {
        const char* what;
        int frames;
        ImageFrameCallback callback;
    };
    const Case cases[] = {
        {"one frame, same size", 1, Invert},    {"three frames, same size", 3, Invert},
        {"one frame, growing", 1, Grow},        {"three frames, growing", 3, Grow},
        {"three frames, shrinking", 3, Shrink},
    };
    for (const Case& c : cases) {
        CImageArray images;
        for (int i = 0; i < c.frames; ++i)
            images.Add(MakeImage(5, 4, i == 1 ? 8 : 24, i));
        const std::vector<uint8_t> original = RawContainer(images);

        CImageArray processed;
        for (int i = 0; i < c.frames; ++i) {
            CImage* copy = new CImage(*images[i], true, true);
            ASSERT_EQ(c.callback(copy, nullptr, 0), 0);
            processed.Add(copy);
        }
        const std::vector<uint8_t> result = RawContainer(processed);
        const uint64_t oldLength = original.size();
        const uint64_t newLength = result.size();
        // Bytes written before the old container is first overwritten.
        const uint64_t relocation = (newLength > oldLength ? newLength - oldLength : 0) + newLength - 8;
        const uint64_t total = relocation + std::min(oldLength, newLength);

        for (uint64_t budget = 0; budget <= total; ++budget) {
            test::CFailingStream stream(original);
            stream.writeBudget = budget;
            CImageDataProcessHelper process(&stream);
            const bool ok = process.Process(c.callback, nullptr, 0);
            EXPECT_EQ(ok, budget == total) << c.what << " / " << budget;
            if (ok) {
                EXPECT_EQ(StreamBytes(stream), result) << c.what;
                continue;
            }
            if (budget < relocation) {
                ASSERT_EQ(StreamBytes(stream), original) << c.what << " / " << budget;
                continue;
            }
            CImageArray frames;
            ASSERT_TRUE(DecodeAll(stream, frames)) << c.what << " / " << budget;
            ASSERT_EQ(frames.GetSize(), c.frames);
            for (int i = 0; i < c.frames; ++i)
                EXPECT_TRUE(SamePixels(*frames[i], *processed[i])) << c.what << " / " << budget << " / " << i;
        }
    }
}

TEST(VqdProcess, WorksOnAFile)
{
    test::CTempFolder folder;
    const CString path = folder / L"layers.vqd";
    CImageArray images;
    images.Add(MakeImage(6, 5, 24, 0));
    images.Add(MakeImage(6, 5, 24, 1));
    ASSERT_TRUE(test::CTempFolder::WriteBytes(path, RawContainer(images)));
    {
        CFileStream file;
        ASSERT_TRUE(file.Open(path, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, 0));
        CImageDataProcessHelper process(&file);
        ASSERT_TRUE(process.Process(Shrink, nullptr, 0));
    }
    CImageArray shrunk;
    for (int i = 0; i < 2; ++i) {
        CImage* copy = new CImage(*images[i], true, true);
        ASSERT_TRUE(copy->Crop(0, 0, 1, 1));
        shrunk.Add(copy);
    }
    EXPECT_EQ(test::CTempFolder::ReadBytes(path), RawContainer(shrunk));
}
