#include "base/core/Platform.h"

#include "image/metadata/JpegSegments.h"

#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"
#include "image/codecs/CodecTestFiles.h"
#include "image/codecs/ImageJPG.h"
#include "support/ByteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using test::Bytes;

constexpr int kApp0 = 0xE0, kApp1 = 0xE1, kApp2 = 0xE2, kApp13 = 0xED, kCom = 0xFE, kSos = 0xDA, kDqt = 0xDB,
              kSof0 = 0xC0, kDht = 0xC4;
constexpr int kData = CJpegSegments::kCompressedDataMarker;

const Bytes kSoi = {0xFF, 0xD8};
const Bytes kDefaultApp0 = {0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00,
                            0x01, 0x01, 0x01, 0x01, 0x2C, 0x01, 0x2C, 0x00, 0x00};

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// FF, marker, the length counting itself, the payload.
Bytes Segment(int marker, const Bytes& payload)
{
    const size_t length = payload.size() + 2;
    return Bytes{0xFF, uint8_t(marker), uint8_t(length >> 8), uint8_t(length)} + payload;
}

Bytes IccChunk(int sequence, int chunks, const std::string& part)
{
    return Segment(kApp2, Text("ICC_PROFILE") + Bytes{0, uint8_t(sequence), uint8_t(chunks)} + Text(part));
}

// An APP1 payload: IFD0 with the make, and when there is a thumbnail, IFD1
// with its offset and length linked after IFD0.
Bytes ExifPayload(bool bigEndian, const std::string& make, const Bytes& thumbnail = {})
{
    Bytes tiff(8);
    auto put = [&](size_t at, uint32_t value, int width) {
        for (int i = 0; i < width; ++i)
            tiff[at + i] = uint8_t(value >> (bigEndian ? 8 * (width - 1 - i) : 8 * i));
    };
    const bool withThumbnail = !thumbnail.empty();
    const uint32_t ifd1 = 8 + 18;
    const uint32_t dataStart = withThumbnail ? ifd1 + 30 : ifd1;
    tiff.resize(dataStart);
    tiff[0] = tiff[1] = bigEndian ? 'M' : 'I';
    put(2, 42, 2);
    put(4, 8, 4);
    put(8, 1, 2);
    put(10, 271, 2);
    put(12, 2, 2);
    put(14, uint32_t(make.size() + 1), 4);
    put(18, dataStart, 4);
    put(22, withThumbnail ? ifd1 : 0, 4);
    if (withThumbnail) {
        put(ifd1, 2, 2);
        put(ifd1 + 2, 513, 2);
        put(ifd1 + 4, 4, 2);
        put(ifd1 + 6, 1, 4);
        put(ifd1 + 10, uint32_t(dataStart + make.size() + 1), 4);
        put(ifd1 + 14, 514, 2);
        put(ifd1 + 16, 4, 2);
        put(ifd1 + 18, 1, 4);
        put(ifd1 + 22, uint32_t(thumbnail.size()), 4);
        put(ifd1 + 26, 0, 4);
    }
    tiff = tiff + Text(make) + Bytes{0} + thumbnail;
    return Text("Exif") + Bytes{0, 0} + tiff;
}

// The extra-block form: the APP1 length, then the payload.
Bytes ExtraBlock(const Bytes& payload)
{
    const size_t length = payload.size() + 2;
    return Bytes{uint8_t(length >> 8), uint8_t(length)} + payload;
}

// A reference file cut after its APP0: the tables, SOS and image data.
Bytes AfterApp0(const Bytes& file)
{
    if (file.size() < 6 || file[2] != 0xFF || file[3] != kApp0)
        return {};
    const size_t length = size_t(file[4]) << 8 | file[5];
    return Bytes(file.begin() + 4 + length, file.end());
}

Bytes TestOrig()
{
    return test::ReadFileBytes(test::ReferenceImage("jpeg/testorig.jpg"));
}

Bytes ToBytes(CMemoryStream& stream)
{
    const uint8_t* buffer = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(buffer, buffer + stream.GetSize());
}

bool ReadBytes(CJpegSegments& segments, const Bytes& file, uint32_t flags)
{
    CMemoryStream stream(const_cast<uint8_t*>(file.data()), uint32_t(file.size()));
    return segments.Read(&stream, flags);
}

Bytes WriteBytes(CJpegSegments& segments, bool* written = nullptr)
{
    CMemoryStream out(nullptr, 0);
    const bool ok = segments.Write(&out);
    if (written)
        *written = ok;
    return ToBytes(out);
}

std::vector<int> Markers(const CJpegSegments& segments)
{
    std::vector<int> markers;
    for (int i = 0; i < segments.GetSegmentCount(); ++i)
        markers.push_back(segments.GetSegment(i).marker);
    return markers;
}

Bytes IccProfile(CJpegSegments& segments)
{
    CMemoryStream* profile = segments.GetIccProfile();
    return profile ? ToBytes(*profile) : Bytes{};
}

// ---- Reading and writing back ----

struct ReferenceCase
{
    const char* file;
    bool bigEndian;
    int process;
};

class JpegSegmentsReferenceTest : public testing::TestWithParam<ReferenceCase>
{};

INSTANTIATE_TEST_SUITE_P(JpegSegments, JpegSegmentsReferenceTest,
                         testing::Values(ReferenceCase{"jpeg/testorig.jpg", false, 0xC0},
                                         ReferenceCase{"jpeg/testimgint.jpg", true, 0xC0},
                                         ReferenceCase{"jpeg/testimgari.jpg", false, 0xC9},
                                         ReferenceCase{"jpeg/testorig12.jpg", true, 0xC1}));

TEST_P(JpegSegmentsReferenceTest, SegmentsReadAndWrittenUnchangedGiveTheSameFile)
{
    const Bytes reference = test::ReadFileBytes(test::ReferenceImage(GetParam().file));
    const Bytes tables = AfterApp0(reference);
    ASSERT_FALSE(tables.empty());
    // An EXIF file: APP1 first, so no JFIF header is added; every kind of
    // segment the reader keeps comes before the reference's tables.
    const Bytes file = kSoi + Segment(kApp1, ExifPayload(GetParam().bigEndian, "Pixmaker")) +
                       IccChunk(1, 2, "profile part one|") + IccChunk(2, 2, "part two") +
                       Segment(kCom, Text("A comment")) + Segment(kApp13, Text("Photoshop 3.0")) + tables;

    CJpegSegments segments;
    ASSERT_TRUE(ReadBytes(segments, file, 7));
    bool written = false;
    EXPECT_EQ(WriteBytes(segments, &written), file);
    EXPECT_TRUE(written);

    const ExifInfo* info = segments.GetExifInfo();
    EXPECT_TRUE(segments.HasExif());
    EXPECT_STREQ(info->make, "Pixmaker");
    EXPECT_EQ(segments.GetByteOrder(), GetParam().bigEndian ? kExifBigEndian : kExifLittleEndian);
    EXPECT_STREQ(info->comment, L"A comment");
    EXPECT_EQ(info->width, 227);
    EXPECT_EQ(info->height, 149);
    EXPECT_EQ(info->color, 1);
    EXPECT_EQ(info->process, GetParam().process);
    EXPECT_EQ(IccProfile(segments), Text("profile part one|part two"));
}

TEST(JpegSegments, FileWithoutExifGetsTheDefaultJfifHeader)
{
    // The reference's own APP0 is dropped and the writer's 300 dpi header
    // stands in for it.
    const Bytes reference = TestOrig();
    ASSERT_FALSE(reference.empty());
    CJpegSegments segments;
    ASSERT_TRUE(ReadBytes(segments, reference, CJpegSegments::kReadCompressedData));
    EXPECT_EQ(Markers(segments), (std::vector<int>{kDqt, kDqt, kSof0, kDht, kDht, kDht, kDht, kSos, kData}));
    const Bytes written = WriteBytes(segments);
    EXPECT_EQ(written, kSoi + kDefaultApp0 + AfterApp0(reference));

    CImageJPG image;
    CMemoryStream stream(const_cast<uint8_t*>(written.data()), uint32_t(written.size()));
    ASSERT_EQ(image.Decode(&stream, 0), 0);
    EXPECT_EQ(image.GetWidth(), 227);
    EXPECT_EQ(image.GetXDpi(), 300);
}

TEST(JpegSegments, ExifBlockCarriedIntoAFreshlyEncodedFile)
{
    // The decode side keeps the APP1 data as the image's extra block; the
    // encode side puts it in front of the encoder's segments.
    CImageJPG picture;
    ASSERT_TRUE(picture.Create(16, 8, 24));
    for (int row = 0; row < 8; ++row)
        for (int x = 0; x < 16; ++x)
            picture.SetPixelColor(x, row, 0xFF000000u | uint32_t(x * 16) << 8 | uint32_t(row * 32), false);
    CMemoryStream encoded(nullptr, 0);
    ASSERT_EQ(picture.Encode(&encoded, 90), 0);
    const Bytes fresh = ToBytes(encoded);
    ASSERT_EQ(fresh[3], kApp0);

    const Bytes block = ExtraBlock(ExifPayload(true, "Carried"));
    CJpegSegments segments;
    ASSERT_TRUE(segments.SetExifSegmentFromBlock(block.data(), uint32_t(block.size())));
    ASSERT_TRUE(ReadBytes(segments, fresh, CJpegSegments::kReadCompressedData));
    const Bytes written = WriteBytes(segments);
    ASSERT_GE(written.size(), 4u);
    EXPECT_EQ(Bytes(written.begin(), written.begin() + 4), (Bytes{0xFF, 0xD8, 0xFF, 0xE1}));
    EXPECT_EQ(written, (kSoi + Bytes{0xFF, 0xE1} + block + AfterApp0(fresh)));

    CImageJPG decoded;
    CMemoryStream stream(const_cast<uint8_t*>(written.data()), uint32_t(written.size()));
    ASSERT_EQ(decoded.Decode(&stream, 0), 0);
    EXPECT_EQ(decoded.GetWidth(), 16);

    CJpegSegments reread;
    ASSERT_TRUE(ReadBytes(reread, written, CJpegSegments::kReadExif));
    EXPECT_TRUE(reread.HasExif());
    EXPECT_STREQ(reread.GetExifInfo()->make, "Carried");
    ASSERT_NE(reread.GetExifSegment(), nullptr);
    EXPECT_EQ(Bytes(reread.GetExifSegment(), reread.GetExifSegment() + block.size()), block);
}

TEST(JpegSegments, ReadFlagsDecideWhatIsKept)
{
    const Bytes file = kSoi + Segment(kApp0, Text("JFIF")) +
                       Segment(kApp1, Text("http://ns.adobe.com/xap/1.0/") + Bytes{0} + Text("<x/>")) +
                       Segment(kApp1, ExifPayload(false, "Pixmaker")) + Segment(kCom, Text("first")) +
                       Segment(kApp2, Text("MPF")) + Segment(kCom, Text("second")) + AfterApp0(TestOrig());
    const std::vector<int> tables = {kDqt, kDqt, kSof0, kDht, kDht, kDht, kDht, kSos};
    struct
    {
        uint32_t flags;
        std::vector<int> front;
        bool data;
    } const cases[] = {
        {0, {kApp2}, false},
        {CJpegSegments::kReadExif, {kApp1, kCom, kApp2}, false},
        {CJpegSegments::kReadCompressedData, {kApp2}, true},
        {CJpegSegments::kReadExif | CJpegSegments::kReadCompressedData, {kApp1, kCom, kApp2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        CJpegSegments segments;
        ASSERT_TRUE(ReadBytes(segments, file, c.flags));
        std::vector<int> expected = c.front;
        expected.insert(expected.end(), tables.begin(), tables.end());
        if (c.data)
            expected.push_back(kData);
        EXPECT_EQ(Markers(segments), expected);
        const bool parsed = (c.flags & CJpegSegments::kReadExif) != 0;
        EXPECT_EQ(segments.HasExif(), parsed);
        EXPECT_STREQ(segments.GetExifInfo()->comment, parsed ? L"first" : L"");
    }
}

TEST(JpegSegments, ExifSegmentThatFailsToParseIsStillKept)
{
    // IFD0 links to itself: the block is kept for writing back, but the
    // image has no EXIF.
    Bytes payload = ExifPayload(true, "Loop");
    payload[6 + 22 + 3] = 8;
    const Bytes file = kSoi + Segment(kApp1, payload) + AfterApp0(TestOrig());
    CJpegSegments segments;
    ASSERT_TRUE(ReadBytes(segments, file, CJpegSegments::kReadExif));
    EXPECT_FALSE(segments.HasExif());
    EXPECT_NE(segments.FindSegment(kApp1), nullptr);
    EXPECT_FALSE(segments.ParseExifSegment());
}

TEST(JpegSegments, CommentText)
{
    struct
    {
        const char* name;
        Bytes bytes;
        std::wstring text;
    } const cases[] = {
        {"CrLfBecomesLf", Text("Hello\r\nWorld"), L"Hello\nWorld"},
        {"LoneCr", Text("a\rb"), L"a?b"},
        {"CrAtTheEnd", Text("abc\r"), L"abc?"},
        {"TabKept", Text("one\ttwo"), L"one\ttwo"},
        {"ControlsZerosAndHighBytes", Bytes{'x', 1, 0, 0xE9, 0x7F, 'y'}, L"x????y"},
        {"Empty", Bytes{}, L""},
        {"LongCut", Bytes(600, 'c'), std::wstring(511, L'c')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = kSoi + Segment(kCom, c.bytes) + AfterApp0(TestOrig());
        CJpegSegments segments;
        ASSERT_TRUE(ReadBytes(segments, file, CJpegSegments::kReadExif));
        EXPECT_EQ(std::wstring(segments.GetExifInfo()->comment), c.text);
        // The segment itself is kept whole.
        ASSERT_NE(segments.FindSegment(kCom), nullptr);
        EXPECT_EQ(segments.FindSegment(kCom)->size, c.bytes.size() + 2);
    }
}

TEST(JpegSegments, IccChunksJoinedInArrivalOrder)
{
    const Bytes tables = AfterApp0(TestOrig());
    struct
    {
        const char* name;
        Bytes chunks;
        uint32_t flags;
        bool hasProfile;
        std::string profile;
    } const cases[] = {
        {"ThreeChunks", IccChunk(1, 3, "AAA") + IccChunk(2, 3, "BBB") + IccChunk(3, 3, "CC"), 4, true,
         "AAABBBCC"},
        {"SecondBeforeFirstIgnored", IccChunk(2, 2, "BB") + IccChunk(1, 2, "AA"), 4, true, "AA"},
        {"SequenceAboveCountIgnored", IccChunk(1, 2, "AA") + IccChunk(3, 2, "ZZ"), 4, true, "AA"},
        {"FirstChunkStartsOver", IccChunk(1, 1, "AA") + IccChunk(1, 1, "QQ"), 4, true, "QQ"},
        {"ChunkWithoutProfileBytesIgnored", IccChunk(1, 1, ""), 4, false, ""},
        {"NotAskedFor", IccChunk(1, 1, "AA"), 1 | 2, false, ""},
        {"OtherApp2Ignored", Segment(kApp2, Text("ICC_PROFILX") + Bytes{0, 1, 1, 'A'}), 4, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CJpegSegments segments;
        ASSERT_TRUE(ReadBytes(segments, kSoi + c.chunks + tables, c.flags));
        EXPECT_EQ(segments.GetIccProfile() != nullptr, c.hasProfile);
        EXPECT_EQ(IccProfile(segments), Text(c.profile));
    }
}

TEST(JpegSegments, ReadingForAProfileDropsTheOneHeld)
{
    const Bytes tables = AfterApp0(TestOrig());
    CJpegSegments segments;
    ASSERT_TRUE(ReadBytes(segments, kSoi + IccChunk(1, 1, "AA") + tables, 4));
    ASSERT_NE(segments.GetIccProfile(), nullptr);
    ASSERT_TRUE(ReadBytes(segments, kSoi + tables, 4));
    EXPECT_EQ(segments.GetIccProfile(), nullptr);
}

TEST(JpegSegments, StripSegmentsKeepsExifThenComment)
{
    const Bytes file = kSoi + Segment(kCom, Text("note")) + Segment(kApp1, ExifPayload(false, "Pixmaker")) +
                       Segment(kApp2, Text("MPF")) + AfterApp0(TestOrig());
    CJpegSegments segments;
    ASSERT_TRUE(ReadBytes(segments, file, 1 | 2));
    segments.StripSegments();
    EXPECT_EQ(Markers(segments), (std::vector<int>{kApp1, kCom}));
    EXPECT_EQ(segments.FindSegment(kCom)->size, 6u);
    bool written = true;
    WriteBytes(segments, &written);
    EXPECT_FALSE(written); // no image data left
}

// ---- The APP1 entry ----

TEST(JpegSegments, SetExifSegmentReplacesOrPutsFirst)
{
    const Bytes tables = AfterApp0(TestOrig());
    const Bytes first = ExifPayload(false, "First");
    const Bytes second = ExifPayload(true, "Second one");

    // Without an APP1 entry the new one goes first, ahead of the image data.
    CJpegSegments segments;
    ASSERT_TRUE(ReadBytes(segments, kSoi + tables, CJpegSegments::kReadCompressedData));
    ASSERT_TRUE(segments.SetExifSegment(first.data(), uint32_t(first.size())));
    EXPECT_EQ(Markers(segments).front(), kApp1);
    EXPECT_EQ(WriteBytes(segments), kSoi + Segment(kApp1, first) + tables);

    // With one, its data is replaced in place.
    const int count = segments.GetSegmentCount();
    ASSERT_TRUE(segments.SetExifSegment(second.data(), uint32_t(second.size())));
    EXPECT_EQ(segments.GetSegmentCount(), count);
    EXPECT_EQ(Bytes(segments.GetExifSegment(), segments.GetExifSegment() + second.size() + 2),
              ExtraBlock(second));
    EXPECT_TRUE(segments.ParseExifSegment());
    EXPECT_STREQ(segments.GetExifInfo()->make, "Second one");
    EXPECT_EQ(segments.GetByteOrder(), kExifBigEndian);

    // The payload may be the entry's own data.
    const Bytes before(segments.GetExifSegment(), segments.GetExifSegment() + second.size() + 2);
    ASSERT_TRUE(
        segments.SetExifSegmentFromBlock(segments.GetExifSegment(), segments.FindSegment(kApp1)->size));
    EXPECT_EQ(Bytes(segments.GetExifSegment(), segments.GetExifSegment() + before.size()), before);
}

TEST(JpegSegments, SetExifSegmentRefusals)
{
    CJpegSegments segments;
    const Bytes largest(65533, 'x');
    EXPECT_TRUE(segments.SetExifSegment(largest.data(), uint32_t(largest.size())));
    EXPECT_EQ(segments.FindSegment(kApp1)->size, 65535u);
    // One byte more would wrap the 16-bit length.
    const Bytes tooLong(65534, 'x');
    EXPECT_FALSE(segments.SetExifSegment(tooLong.data(), uint32_t(tooLong.size())));
    EXPECT_EQ(segments.FindSegment(kApp1)->size, 65535u);

    const Bytes tiny = {0x00, 0x02};
    EXPECT_FALSE(segments.SetExifSegmentFromBlock(tiny.data(), uint32_t(tiny.size())));
    EXPECT_FALSE(segments.SetExifSegmentFromBlock(nullptr, 10));

    // The block's own length field must not claim more than is there.
    const Bytes block = ExtraBlock(ExifPayload(false, "Fits"));
    const uint32_t whole = uint32_t(block.size());
    struct Case
    {
        const char* what;
        uint32_t size;
        bool accepted;
    };
    const Case cases[] = {
        {"exactly the field", whole, true},
        {"more than the field", whole + 5, true},
        {"one byte short of the field", whole - 1, false},
        {"only the field itself", 2, false},
        {"not even the field", 1, false},
        {"nothing", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The memory holds the whole block whatever the size, so only the
        // size can tell the function where the caller's block ends.
        Bytes memory(block);
        memory.resize(std::max<size_t>(memory.size(), c.size), 0xEE);
        CJpegSegments fresh;
        EXPECT_EQ(fresh.SetExifSegmentFromBlock(memory.data(), c.size), c.accepted);
        if (c.accepted) {
            ASSERT_NE(fresh.GetExifSegment(), nullptr);
            EXPECT_EQ(Bytes(fresh.GetExifSegment(), fresh.GetExifSegment() + whole), block);
        }
    }

    // A full table has no room for a new entry.
    Bytes file = kSoi;
    for (int i = 0; i < 18; ++i)
        file = file + Segment(kApp13, Text("x"));
    file = file + Segment(kSos, Bytes{1, 1, 0, 0, 63, 0}) + Bytes{0x12, 0x34, 0xFF, 0xD9};
    CJpegSegments full;
    ASSERT_TRUE(ReadBytes(full, file, CJpegSegments::kReadCompressedData));
    ASSERT_EQ(full.GetSegmentCount(), CJpegSegments::kMaxSegments);
    const Bytes payload = ExifPayload(false, "x");
    EXPECT_FALSE(full.SetExifSegment(payload.data(), uint32_t(payload.size())));
    EXPECT_EQ(full.GetSegmentCount(), CJpegSegments::kMaxSegments);
}

TEST(JpegSegments, ThumbnailForgottenWithTheDataItPointsInto)
{
    const Bytes thumbnail = {0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
    for (bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian);
        const Bytes file =
            kSoi + Segment(kApp1, ExifPayload(bigEndian, "Thumb", thumbnail)) + AfterApp0(TestOrig());
        CJpegSegments segments;
        ASSERT_TRUE(ReadBytes(segments, file, 1 | 2));
        const ExifInfo* info = segments.GetExifInfo();
        ASSERT_NE(info->thumbnail, nullptr);
        ASSERT_EQ(info->thumbnailSize, int32_t(thumbnail.size()));
        EXPECT_EQ(Bytes(info->thumbnail, info->thumbnail + thumbnail.size()), thumbnail);
        const uint8_t* data = segments.FindSegment(kApp1)->data;
        EXPECT_GE(info->thumbnail, data);
        EXPECT_LE(info->thumbnail + info->thumbnailSize, data + segments.FindSegment(kApp1)->size);

        const Bytes other = ExifPayload(bigEndian, "Other");
        ASSERT_TRUE(segments.SetExifSegment(other.data(), uint32_t(other.size())));
        EXPECT_EQ(info->thumbnail, nullptr);
        EXPECT_EQ(info->thumbnailSize, 0);
    }
}

TEST(JpegSegments, UpdateExifSegmentStoresTheRecord)
{
    CJpegSegments segments;
    EXPECT_FALSE(segments.ParseExifSegment());
    std::strcpy(segments.GetExifInfo()->make, "Painted");
    std::strcpy(segments.GetExifInfo()->software, "Pixavon");
    EXPECT_EQ(segments.UpdateExifSegment(), 2);
    ASSERT_NE(segments.GetExifSegment(), nullptr);

    CJpegSegments reread;
    ASSERT_TRUE(reread.SetExifSegmentFromBlock(segments.GetExifSegment(), segments.FindSegment(kApp1)->size));
    ASSERT_TRUE(reread.ParseExifSegment());
    EXPECT_TRUE(reread.HasExif());
    EXPECT_STREQ(reread.GetExifInfo()->make, "Painted");
    EXPECT_STREQ(reread.GetExifInfo()->software, "Pixavon");

    CJpegSegments empty;
    EXPECT_EQ(empty.UpdateExifSegment(), 0);
    EXPECT_TRUE(empty.ParseExifSegment());
}

// ---- Writing ----

class CFlushFailingStream : public CMemoryStream
{
public:
    bool Flush() override { return false; }
};

TEST(JpegSegments, WriteFailsOnAFullDisk)
{
    const Bytes file = kSoi + Segment(kApp1, ExifPayload(false, "Pixmaker")) + AfterApp0(TestOrig());
    CJpegSegments segments;
    ASSERT_TRUE(ReadBytes(segments, file, 1 | 2));
    for (uint32_t budget = 0; budget < file.size(); ++budget) {
        test::CShortStream disk(budget);
        EXPECT_FALSE(segments.Write(&disk)) << budget;
    }
    test::CShortStream enough(uint32_t(file.size()));
    EXPECT_TRUE(segments.Write(&enough));
    // The last bytes may still sit in a buffer: a failed flush is no file.
    CFlushFailingStream unflushed;
    EXPECT_FALSE(segments.Write(&unflushed));
    EXPECT_EQ(unflushed.GetSize(), file.size());

    // Without APP0 or APP1 first, the JFIF header is one more write.
    CJpegSegments plain;
    ASSERT_TRUE(ReadBytes(plain, TestOrig(), 2));
    const uint32_t size = uint32_t(WriteBytes(plain).size());
    for (uint32_t budget : {2u, 3u, 19u, size - 1}) {
        test::CShortStream disk(budget);
        EXPECT_FALSE(plain.Write(&disk)) << budget;
    }
}

TEST(JpegSegments, WriteNeedsTheImageData)
{
    CJpegSegments empty;
    CMemoryStream out(nullptr, 0);
    EXPECT_FALSE(empty.Write(&out));
    EXPECT_FALSE(empty.Write(nullptr));

    // Read without the data after SOS: such a file would have no picture.
    CJpegSegments headersOnly;
    ASSERT_TRUE(ReadBytes(headersOnly, TestOrig(), CJpegSegments::kReadExif));
    EXPECT_FALSE(headersOnly.Write(&out));
}

// ---- Hostile streams ----

Bytes Segments(int count, int marker)
{
    Bytes bytes;
    for (int i = 0; i < count; ++i)
        bytes = bytes + Segment(marker, Text("x"));
    return bytes;
}

TEST(JpegSegments, HostileStreamsFailCleanly)
{
    const Bytes sos = Segment(kSos, Bytes{1, 1, 0, 0, 63, 0});
    const Bytes data = {0x12, 0x34, 0xFF, 0xD9};
    Bytes loop = ExifPayload(false, "Loop");
    loop[6 + 22] = 8; // IFD0 links to itself

    struct
    {
        const char* name;
        Bytes bytes;
        uint32_t flags;
        bool read;
        int segments;
    } const cases[] = {
        {"Empty", {}, 7, false, 0},
        {"NotJpeg", Text("GIF89a"), 7, false, 0},
        {"SoiOnly", kSoi, 7, false, 0},
        {"MarkerWithoutLength", kSoi + Bytes{0xFF, 0xC4}, 7, false, 0},
        {"HalfALength", kSoi + Bytes{0xFF, 0xC4, 0x00}, 7, false, 0},
        {"RunOfFillBytes", kSoi + Bytes(7, 0xFF) + sos + data, 7, false, 0},
        {"RunEndsTheStream", kSoi + Bytes(3, 0xFF), 7, false, 0},
        {"SixFillBytesAccepted", kSoi + Bytes(5, 0xFF) + sos + data, 7, true, 2},
        {"ZeroLength", kSoi + Bytes{0xFF, 0xC4, 0x00, 0x00} + sos + data, 7, false, 0},
        {"LengthShorterThanItself", kSoi + Bytes{0xFF, 0xE1, 0x00, 0x01, 'E'} + sos + data, 7, false, 0},
        {"EmptySegment", kSoi + Bytes{0xFF, 0xC4, 0x00, 0x02} + sos + data, 7, true, 3},
        {"FrameHeaderCut", kSoi + Segment(kSof0, Bytes{8, 0, 16, 0}) + sos + data, 7, false, 0},
        {"TruncatedApp1", kSoi + Bytes{0xFF, 0xE1, 0x01, 0x00} + Text("Exif") + Bytes{0, 0, 'I', 'I', 42}, 7,
         false, 0},
        {"TruncatedAfterKeptSegments", kSoi + Segment(kDqt, Bytes(65, 1)) + Bytes{0xFF, 0xC4, 0x00, 0x40, 1},
         7, false, 1},
        {"EndOfImageBeforeScan", kSoi + Segment(kDqt, Bytes(65, 1)) + Bytes{0xFF, 0xD9} + sos + data, 7,
         false, 1},
        {"TableFullBeforeScan", kSoi + Segments(20, kApp13) + sos + data, 7, false, 20},
        {"NoSlotForTheData", kSoi + Segments(19, kApp13) + sos + data, 2, false, 20},
        {"NoDataAskedFor", kSoi + Segments(19, kApp13) + sos + data, 1, true, 20},
        {"ScanAtTheEnd", kSoi + sos, 2, true, 2},
        {"ExifThatLoops", kSoi + Segment(kApp1, loop) + sos + data, 7, true, 3},
        {"ShortExifHeader", kSoi + Segment(kApp1, Text("Exif") + Bytes{0, 0, 'M', 'M', 0, 42}) + sos + data,
         7, true, 2},
        {"IccChunkHeaderOnly", kSoi + Segment(kApp2, Text("ICC_PROFILE") + Bytes{0, 1, 1}) + sos + data, 7,
         true, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file starts after three bytes of something else: the reader
        // starts at the stream's position and returns there.
        const Bytes stream = Bytes{1, 2, 3} + c.bytes;
        CMemoryStream memory(const_cast<uint8_t*>(stream.data()), uint32_t(stream.size()));
        ASSERT_TRUE(memory.Seek(3, 0, nullptr));
        CJpegSegments segments;
        EXPECT_EQ(segments.Read(&memory, c.flags), c.read);
        EXPECT_EQ(memory.GetPosition(), 3u);
        EXPECT_EQ(segments.GetSegmentCount(), c.segments);
        EXPECT_FALSE(segments.HasExif());
    }
}

// The offset just past the SOS segment.
size_t EndOfScanHeader(const Bytes& file)
{
    size_t at = 2;
    while (at + 4 <= file.size()) {
        const int marker = file[at + 1];
        at += 2 + (size_t(file[at + 2]) << 8 | file[at + 3]);
        if (marker == kSos)
            return at;
    }
    return 0;
}

TEST(JpegSegments, ReadFailsOnAStreamThatStopsAnywhere)
{
    // Every prefix of a file with every kind of segment is a read that stops
    // somewhere; none may read more than the stream holds.
    const Bytes file = kSoi + Segment(kApp1, ExifPayload(true, "Pixmaker", Bytes{1, 2, 3})) +
                       IccChunk(1, 1, "profile") + Segment(kCom, Text("note")) + AfterApp0(TestOrig());
    const size_t scanEnd = EndOfScanHeader(file);
    ASSERT_NE(scanEnd, 0u);
    for (size_t size = 0; size < file.size(); ++size) {
        test::CCountingStream stream(Bytes(file.begin(), file.begin() + size));
        CJpegSegments segments;
        // Without the data after SOS, a stream cut after the scan header
        // still reads.
        EXPECT_EQ(segments.Read(&stream, 1 | 4), size >= scanEnd) << size;
    }
}

} // namespace
