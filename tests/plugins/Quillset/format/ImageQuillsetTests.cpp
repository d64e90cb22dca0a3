// Brush sets made here field by field: every version and storage read into
// images of known samples, the version-2 writer read back, the stored records
// carried through a rewrite, and hostile sets that must fail cleanly without
// reading past their bytes or writing past a buffer.
#include "base/core/Platform.h"

#include "plugins/Quillset/format/ImageQuillset.h"

#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/raster/DecodeFlags.h"
#include "image/raster/ImageArray.h"
#include "support/AbrWriter.h"
#include "support/GuardedBlock.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using quillset::BrushRecord;
using quillset::BrushRecordSet;
using quillset::CImageQuillset;
using test::AbrBrush;
using test::AbrComputedBody;
using test::AbrData;
using test::AbrPacked;
using test::AbrPackRows;
using test::AbrRaw;
using test::AbrRecord;
using test::AbrSampledRecord;
using test::AbrSampSection;
using test::AbrSection;
using test::AbrSet;
using test::AbrSized;
using test::AbrV6Brush;
using test::AbrV6Set;
using test::Bytes;
using test::GuardedBlock;
using test::PutBe32;

// Blue 0x99, green 0x66, red 0x33 in pixel byte order.
constexpr uint32_t kQsColour = 0x00336699u;

// Samples in a pattern that differs in every row and column, with seed so
// that two brushes of one set differ too.
Bytes QsPattern(uint32_t width, uint32_t height, uint8_t seed = 0)
{
    Bytes samples;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            samples.push_back(static_cast<uint8_t>(x * 37 + y * 11 + seed));
    }
    return samples;
}

// Samples with runs, so that packing uses both kinds of packet.
Bytes QsRunPattern(uint32_t width, uint32_t height)
{
    Bytes samples;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x)
            samples.push_back(static_cast<uint8_t>(x < width / 2 ? 200 + y : x * 7 + y));
    }
    return samples;
}

// The alpha bytes of a 32-bit image, top row first: the brush's samples.
Bytes QsAlpha(const CImage& image)
{
    Bytes samples;
    for (int y = image.GetHeight() - 1; y >= 0; --y) {
        const uint8_t* row = image.GetRow(y);
        for (int x = 0; x < image.GetWidth(); ++x)
            samples.push_back(row[x * 4 + 3]);
    }
    return samples;
}

bool QsPaintedIn(const CImage& image, uint32_t colour)
{
    for (int y = 0; y < image.GetHeight(); ++y) {
        const uint8_t* row = image.GetRow(y);
        for (int x = 0; x < image.GetWidth(); ++x) {
            const uint8_t* pixel = row + x * 4;
            if (pixel[0] != uint8_t(colour) || pixel[1] != uint8_t(colour >> 8) ||
                pixel[2] != uint8_t(colour >> 16))
                return false;
        }
    }
    return true;
}

// Every heap of the process still holds together: a decoder that wrote past
// one of its blocks has trampled the heap's own bookkeeping after it.
bool QsHeapsIntact()
{
    HANDLE heaps[256];
    const DWORD count = GetProcessHeaps(256, heaps);
    for (DWORD i = 0; i < count && i < 256; ++i) {
        if (!HeapValidate(heaps[i], 0, nullptr))
            return false;
    }
    return true;
}

struct QsLoaded
{
    int result = 1;
    std::unique_ptr<CImageQuillset> image = std::make_unique<CImageQuillset>();
};

// The set is read from a guarded copy, so a read past its end faults.
QsLoaded QsLoad(const Bytes& file, int index, uint32_t flags = 0, uint32_t colour = kQsColour)
{
    QsLoaded loaded;
    GuardedBlock block(file);
    CMemoryStream stream(block.data(), static_cast<uint32_t>(file.size()));
    loaded.result = loaded.image->LoadBrush(&stream, flags, index, colour);
    return loaded;
}

struct QsReadAll
{
    int result = 1;
    std::unique_ptr<CImageArray> brushes = std::make_unique<CImageArray>();
};

QsReadAll QsReadAllBrushes(const Bytes& file, uint32_t flags = 0, uint32_t colour = kQsColour)
{
    QsReadAll read;
    GuardedBlock block(file);
    CMemoryStream stream(block.data(), static_cast<uint32_t>(file.size()));
    CImageQuillset owner;
    read.result = owner.ReadAllBrushes(&stream, flags, read.brushes.get(), colour);
    return read;
}

int QsCount(const Bytes& file)
{
    GuardedBlock block(file);
    CMemoryStream stream(block.data(), static_cast<uint32_t>(file.size()));
    CImageQuillset codec;
    return codec.GetBrushCount(&stream);
}

int QsReadRecords(const Bytes& file, BrushRecordSet* set)
{
    GuardedBlock block(file);
    CMemoryStream stream(block.data(), static_cast<uint32_t>(file.size()));
    CImageQuillset codec;
    return codec.ReadRecords(&stream, set);
}

AbrBrush QsNamed(AbrBrush brush, const std::u16string& name, uint16_t spacing)
{
    brush.name = name;
    brush.spacing = spacing;
    return brush;
}

// A 32-bit image whose alpha is the samples (top row first) and whose colour
// varies, so the writer is seen to take the alpha only.
std::unique_ptr<CImage> QsAlphaImage(uint32_t width, uint32_t height, const Bytes& samples)
{
    auto image = std::make_unique<CImage>(width, height, 32);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = image->GetRow(static_cast<int>(height - 1 - y));
        for (uint32_t x = 0; x < width; ++x) {
            row[x * 4 + 0] = static_cast<uint8_t>(x);
            row[x * 4 + 1] = static_cast<uint8_t>(y);
            row[x * 4 + 2] = 0x80;
            row[x * 4 + 3] = samples[y * width + x];
        }
    }
    return image;
}

Bytes QsSaveSingle(const CImage& image)
{
    CImageQuillset brush;
    brush.Copy(image, true, false);
    CMemoryStream stream;
    EXPECT_TRUE(brush.SaveSingle(&stream));
    return test::StreamBytes(stream);
}

// ---- Reading --------------------------------------------------------------

struct QsReadCase
{
    const char* name;
    Bytes file;
    int index;
    uint32_t width;
    uint32_t height;
    Bytes samples;
    int frameCount;
};

std::vector<QsReadCase> QsReadCases()
{
    const Bytes small = QsPattern(3, 2);
    const Bytes runs = QsRunPattern(9, 4);
    const Bytes wide = QsPattern(4, 3, 50);
    // 3 x 2 samples of 16 bits: only the first 6 bytes are taken.
    const Bytes deepStored = QsPattern(6, 2, 9);
    const Bytes deep(deepStored.begin(), deepStored.begin() + 6);
    std::vector<QsReadCase> cases;
    cases.push_back(
        {"version 1, raw, after a computed brush",
         AbrSet(1, {AbrRecord(1, AbrComputedBody(19)), AbrSampledRecord(1, AbrSized(3, 2, AbrRaw(small)))}),
         1, 3, 2, small, 2});
    cases.push_back(
        {"version 2, raw, with a name and spacing",
         AbrSet(2, {AbrSampledRecord(2, QsNamed(AbrSized(3, 2, AbrRaw(small)), u"Soft round 19", 40))}), 0, 3,
         2, small, 1});
    cases.push_back({"version 2, a name of no characters",
                     AbrSet(2, {AbrSampledRecord(2, QsNamed(AbrSized(3, 2, AbrRaw(small)), u"", 25))}), 0, 3,
                     2, small, 1});
    cases.push_back(
        {"version 2, PackBits",
         AbrSet(2, {AbrSampledRecord(2, QsNamed(AbrSized(9, 4, AbrPackRows(runs, 9)), u"Runs", 10))}), 0, 9,
         4, runs, 1});
    AbrBrush offset = AbrSized(4, 3, AbrRaw(wide));
    offset.top = 10;
    offset.left = 20;
    offset.bottom = 13;
    offset.right = 24;
    cases.push_back({"version 2, bounds away from the origin", AbrSet(2, {AbrSampledRecord(2, offset)}), 0, 4,
                     3, wide, 1});
    cases.push_back({"version 2, the third record after a computed brush and one of an unknown type",
                     AbrSet(2, {AbrRecord(1, AbrComputedBody(5)), AbrRecord(9, Bytes(13, 0xEE)),
                                AbrSampledRecord(2, AbrSized(4, 3, AbrRaw(wide)))}),
                     2, 4, 3, wide, 3});
    cases.push_back({"version 2, 16-bit raw samples keep the first width x height bytes",
                     AbrSet(2, {AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(deepStored, 16)))}), 0, 3, 2, deep,
                     1});
    cases.push_back({"version 2, the brush after 16-bit samples is found",
                     AbrSet(2, {AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(deepStored, 16))),
                                AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(small)))}),
                     1, 3, 2, small, 2});
    // Large enough that reading the whole data into the samples would run
    // far past their buffer into the heap's next block.
    const Bytes deepWide = QsPattern(80, 30, 3);
    cases.push_back({"version 1, 16-bit samples of a larger brush, and the brush after them",
                     AbrSet(1, {AbrSampledRecord(1, AbrSized(40, 30, AbrRaw(deepWide, 16))),
                                AbrSampledRecord(1, AbrSized(3, 2, AbrRaw(small)))}),
                     1, 3, 2, small, 2});
    cases.push_back({"version 6.2, 16-bit samples of a larger brush",
                     AbrV6Set(2, {AbrSampSection({AbrV6Brush(2, AbrSized(40, 30, AbrRaw(deepWide, 16)))})}),
                     0, 40, 30, Bytes(deepWide.begin(), deepWide.begin() + 1200), 1});
    cases.push_back({"version 6.1, raw, after a section that is skipped",
                     AbrV6Set(1, {AbrSection("patt", Bytes(21, 0x11)),
                                  AbrSampSection({AbrV6Brush(1, AbrSized(3, 2, AbrRaw(small)))})}),
                     0, 3, 2, small, 1});
    cases.push_back({"version 6.2, PackBits, the second brush",
                     AbrV6Set(2, {AbrSampSection({AbrV6Brush(2, AbrSized(3, 2, AbrRaw(small))),
                                                  AbrV6Brush(2, AbrSized(9, 4, AbrPackRows(runs, 9)))}),
                                  AbrSection("desc", Bytes(8, 0x22))}),
                     1, 9, 4, runs, 2});
    // A length of 5 is rounded up to 8: the next brush starts 12 bytes on.
    Bytes shortBrush;
    PutBe32(shortBrush, 5);
    shortBrush.insert(shortBrush.end(), 8, 0x33);
    cases.push_back({"version 6.1, a brush length of 5 advances 8 bytes",
                     AbrV6Set(1, {AbrSampSection({shortBrush, AbrV6Brush(1, AbrSized(4, 3, AbrRaw(wide)))})}),
                     1, 4, 3, wide, 2});
    return cases;
}

TEST(QuillsetReading, EveryVersionAndStorageGivesTheSamplesAsAlphaInTheBrushColour)
{
    for (const QsReadCase& c : QsReadCases()) {
        SCOPED_TRACE(c.name);
        const QsLoaded loaded = QsLoad(c.file, c.index);
        ASSERT_EQ(loaded.result, kResultOk);
        const CImage& image = *loaded.image;
        ASSERT_TRUE(image.IsValid());
        EXPECT_EQ(image.GetBitCount(), 32);
        EXPECT_EQ(image.GetWidth(), int(c.width));
        EXPECT_EQ(image.GetHeight(), int(c.height));
        EXPECT_EQ(image.GetDeclaredWidth(), int(c.width));
        EXPECT_EQ(image.GetDeclaredHeight(), int(c.height));
        EXPECT_EQ(QsAlpha(image), c.samples);
        EXPECT_TRUE(QsPaintedIn(image, kQsColour));
        EXPECT_EQ(image.GetFrameIndex(), c.index);
        EXPECT_EQ(image.GetFrameCount(), c.frameCount);
        EXPECT_EQ(image.GetTransparentIndex(), -1);
        EXPECT_TRUE(QsHeapsIntact());
    }
}

TEST(QuillsetReading, DecodeReadsTheFirstBrushInBlack)
{
    const Bytes samples = QsPattern(5, 3);
    const Bytes file = AbrSet(2, {AbrSampledRecord(2, AbrSized(5, 3, AbrRaw(samples))),
                                  AbrSampledRecord(2, AbrSized(2, 2, AbrRaw(QsPattern(2, 2, 7))))});
    GuardedBlock block(file);
    CMemoryStream stream(block.data(), static_cast<uint32_t>(file.size()));
    CImageQuillset image;
    ASSERT_EQ(image.Decode(&stream, 0), kResultOk);
    EXPECT_EQ(QsAlpha(image), samples);
    EXPECT_TRUE(QsPaintedIn(image, quillset::kDefaultBrushColor));
}

TEST(QuillsetReading, ReadingStartsAtTheStreamsPosition)
{
    const Bytes samples = QsPattern(3, 3);
    Bytes file(17, 0x77);
    test::PutBytes(file,
                   AbrV6Set(1, {AbrSampSection({AbrV6Brush(1, AbrSized(3, 3, AbrRaw(QsPattern(3, 3, 1)))),
                                                AbrV6Brush(1, AbrSized(3, 3, AbrRaw(samples)))})}));
    GuardedBlock block(file);
    CMemoryStream stream(block.data(), static_cast<uint32_t>(file.size()));
    ASSERT_TRUE(stream.Seek(17, 0, nullptr));
    CImageQuillset image;
    ASSERT_EQ(image.LoadBrush(&stream, 0, 1, kQsColour), kResultOk);
    EXPECT_EQ(QsAlpha(image), samples);
    EXPECT_EQ(image.GetFrameCount(), 2);
}

TEST(QuillsetReading, AnIndexBelowZeroInVersion6ReadsTheFirstBrush)
{
    const Bytes first = QsPattern(2, 2, 3);
    const Bytes file =
        AbrV6Set(2, {AbrSampSection({AbrV6Brush(2, AbrSized(2, 2, AbrRaw(first))),
                                     AbrV6Brush(2, AbrSized(2, 2, AbrRaw(QsPattern(2, 2, 9))))})});
    const QsLoaded loaded = QsLoad(file, -1);
    ASSERT_EQ(loaded.result, kResultOk);
    EXPECT_EQ(QsAlpha(*loaded.image), first);
}

// Every control byte once, in one row: literals of 1 to 128 bytes (0 to
// 127), repeats of 2 to 128 (-1 to -127) and the no-op (-128) between them.
TEST(QuillsetReading, PackBitsDecodesEveryControlByte)
{
    Bytes packed;
    Bytes expected;
    for (int n = 0; n <= 127; ++n) {
        packed.push_back(static_cast<uint8_t>(n));
        for (int i = 0; i <= n; ++i) {
            packed.push_back(static_cast<uint8_t>(n + i * 3));
            expected.push_back(static_cast<uint8_t>(n + i * 3));
        }
        packed.push_back(0x80);
    }
    for (int n = -1; n >= -127; --n) {
        packed.push_back(static_cast<uint8_t>(n));
        packed.push_back(static_cast<uint8_t>(-n * 2));
        expected.insert(expected.end(), static_cast<size_t>(1 - n), static_cast<uint8_t>(-n * 2));
    }
    const uint32_t width = static_cast<uint32_t>(expected.size());
    for (uint16_t version : {2, 6}) {
        SCOPED_TRACE(version);
        const AbrBrush brush = AbrSized(width, 1, AbrPacked({packed}));
        const Bytes file = version == 2 ? AbrSet(2, {AbrSampledRecord(2, brush)})
                                        : AbrV6Set(1, {AbrSampSection({AbrV6Brush(1, brush)})});
        const QsLoaded loaded = QsLoad(file, 0);
        ASSERT_EQ(loaded.result, kResultOk);
        EXPECT_EQ(QsAlpha(*loaded.image), expected);
    }
}

// Rows are decoded one after the other into the samples: a row that gives
// more or fewer than a row of samples shifts the rows after it, what passes
// the last sample is dropped, and samples never reached stay 0.
TEST(QuillsetReading, PackedRowsFillTheSamplesOneAfterTheOther)
{
    struct Case
    {
        const char* name;
        std::vector<Bytes> rows;
        Bytes samples; // 4 x 2
    };
    const Case cases[] = {
        {"a long row shifts the next", {{0x05, 1, 2, 3, 4, 5, 6}, {0x01, 7, 8}}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"a short row shifts the next", {{0x01, 1, 2}, {0x05, 3, 4, 5, 6, 7, 8}}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"bytes past the last sample are dropped", {{0x03, 1, 2, 3, 4}, {0xF9, 9}}, {1, 2, 3, 4, 9, 9, 9, 9}},
        {"samples never reached stay 0", {{0x03, 1, 2, 3, 4}, {0xFF, 6}}, {1, 2, 3, 4, 6, 6, 0, 0}},
        {"a row of no-ops adds nothing",
         {{0x80, 0x80}, {0x07, 1, 2, 3, 4, 5, 6, 7, 8}},
         {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QsLoaded loaded =
            QsLoad(AbrSet(2, {AbrSampledRecord(2, AbrSized(4, 2, AbrPacked(c.rows)))}), 0);
        ASSERT_EQ(loaded.result, kResultOk);
        EXPECT_EQ(QsAlpha(*loaded.image), c.samples);
        EXPECT_TRUE(QsHeapsIntact());
    }
}

TEST(QuillsetReading, HeaderOnlySetsTheDeclaredSizeAndReadsNoSamples)
{
    const Bytes runs = QsRunPattern(9, 4);
    const Bytes files[] = {
        AbrSet(2,
               {AbrRecord(1, AbrComputedBody(3)), AbrSampledRecord(2, AbrSized(9, 4, AbrPackRows(runs, 9)))}),
        AbrSet(1, {AbrRecord(1, AbrComputedBody(3)), AbrSampledRecord(1, AbrSized(9, 4, AbrRaw(runs)))}),
        AbrV6Set(2, {AbrSampSection({AbrV6Brush(2, AbrSized(2, 2, AbrRaw(QsPattern(2, 2)))),
                                     AbrV6Brush(2, AbrSized(9, 4, AbrPackRows(runs, 9)))})}),
    };
    for (const Bytes& file : files) {
        const QsLoaded loaded = QsLoad(file, 1, kDecodeHeaderOnly);
        ASSERT_EQ(loaded.result, kResultOk);
        EXPECT_FALSE(loaded.image->IsValid());
        EXPECT_EQ(loaded.image->GetDeclaredWidth(), 9);
        EXPECT_EQ(loaded.image->GetDeclaredHeight(), 4);
        EXPECT_EQ(loaded.image->GetFrameCount(), 2);
    }
}

// Brushes read one after the other: without their samples read, each next
// record must still be found.
TEST(QuillsetReading, HeaderOnlyReadsOfAWholeSetFindEveryBrush)
{
    const Bytes file = AbrSet(2, {AbrSampledRecord(2, AbrSized(9, 4, AbrPackRows(QsRunPattern(9, 4), 9))),
                                  AbrSampledRecord(2, AbrSized(3, 5, AbrRaw(QsPattern(6, 5), 16))),
                                  AbrSampledRecord(2, AbrSized(7, 2, AbrRaw(QsPattern(7, 2))))});
    const QsReadAll read = QsReadAllBrushes(file, kDecodeHeaderOnly);
    ASSERT_EQ(read.result, kResultOk);
    ASSERT_EQ(read.brushes->GetSize(), 3);
    const int sizes[3][2] = {{9, 4}, {3, 5}, {7, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(read.brushes->GetAt(i)->IsValid());
        EXPECT_EQ(read.brushes->GetAt(i)->GetDeclaredWidth(), sizes[i][0]);
        EXPECT_EQ(read.brushes->GetAt(i)->GetDeclaredHeight(), sizes[i][1]);
    }
}

TEST(QuillsetReading, BrushCountsFollowTheVersion)
{
    const Bytes brush = AbrSampledRecord(2, AbrSized(2, 2, AbrRaw(QsPattern(2, 2))));
    Bytes zeroLength;
    PutBe32(zeroLength, 0);
    zeroLength.insert(zeroLength.end(), 8, 0);
    Bytes shortBrush;
    PutBe32(shortBrush, 5);
    shortBrush.insert(shortBrush.end(), 8, 0x33);
    const Bytes v6Brush = AbrV6Brush(1, AbrSized(2, 2, AbrRaw(QsPattern(2, 2))));
    struct Case
    {
        const char* name;
        Bytes file;
        int count;
    };
    const Case cases[] = {
        {"version 2 counts records of every type",
         AbrSet(2, {AbrRecord(1, AbrComputedBody(4)), brush, brush}), 3},
        {"version 1 takes the header's word", AbrSet(1, {}, 12), 12},
        {"a count of 0x8000 reads as negative, so none", AbrSet(2, {brush}, 0x8000), 0},
        {"a count of 0x7FFF", AbrSet(2, {brush}, 0x7FFF), 0x7FFF},
        {"version 6 counts the brushes of the area",
         AbrV6Set(1, {AbrSampSection({v6Brush, shortBrush, v6Brush})}), 3},
        {"version 6 with an empty area", AbrV6Set(1, {AbrSampSection({})}), 0},
        {"version 6 with a brush length of 0", AbrV6Set(1, {AbrSampSection({v6Brush, zeroLength})}), 0},
        {"version 6 without a samp section", AbrV6Set(1, {AbrSection("desc", Bytes(4, 0))}), 0},
        {"version 6, sub-version 3", AbrV6Set(3, {AbrSampSection({v6Brush})}), 0},
        {"version 3", AbrSet(3, {brush}), 0},
        {"nothing at all", Bytes{}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QsCount(c.file), c.count);
    }
}

TEST(QuillsetReading, ReadAllBrushesGivesTheSampledBrushesInFileOrder)
{
    const Bytes a = QsPattern(3, 2, 1);
    const Bytes b = QsRunPattern(9, 4);
    const Bytes c = QsPattern(4, 4, 2);
    struct Case
    {
        const char* name;
        Bytes file;
        std::vector<int> frameIndices;
        int frameCount;
    };
    const Case cases[] = {
        {"version 2 skips what is not sampled",
         AbrSet(2, {AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(a))), AbrRecord(1, AbrComputedBody(7)),
                    AbrSampledRecord(2, QsNamed(AbrSized(9, 4, AbrPackRows(b, 9)), u"b", 3)),
                    AbrRecord(4, Bytes(3, 1)), AbrSampledRecord(2, AbrSized(4, 4, AbrRaw(c)))}),
         {0, 2, 4},
         5},
        {"version 1",
         AbrSet(1, {AbrSampledRecord(1, AbrSized(3, 2, AbrRaw(a))),
                    AbrSampledRecord(1, AbrSized(9, 4, AbrPackRows(b, 9))),
                    AbrSampledRecord(1, AbrSized(4, 4, AbrRaw(c)))}),
         {0, 1, 2},
         3},
        {"version 6.1",
         AbrV6Set(1, {AbrSampSection({AbrV6Brush(1, AbrSized(3, 2, AbrRaw(a))),
                                      AbrV6Brush(1, AbrSized(9, 4, AbrPackRows(b, 9))),
                                      AbrV6Brush(1, AbrSized(4, 4, AbrRaw(c)))})}),
         {0, 1, 2},
         3},
        {"version 6.2",
         AbrV6Set(2, {AbrSection("patt", Bytes(5, 9)),
                      AbrSampSection({AbrV6Brush(2, AbrSized(3, 2, AbrRaw(a))),
                                      AbrV6Brush(2, AbrSized(9, 4, AbrPackRows(b, 9))),
                                      AbrV6Brush(2, AbrSized(4, 4, AbrRaw(c)))})}),
         {0, 1, 2},
         3},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        const QsReadAll read = QsReadAllBrushes(t.file);
        ASSERT_EQ(read.result, kResultOk);
        ASSERT_EQ(read.brushes->GetSize(), 3);
        const Bytes* samples[] = {&a, &b, &c};
        for (int i = 0; i < 3; ++i) {
            const CImage& brush = *read.brushes->GetAt(i);
            EXPECT_NE(dynamic_cast<const CImageQuillset*>(&brush), nullptr);
            EXPECT_EQ(QsAlpha(brush), *samples[i]);
            EXPECT_TRUE(QsPaintedIn(brush, kQsColour));
            EXPECT_EQ(brush.GetFrameIndex(), t.frameIndices[static_cast<size_t>(i)]);
            EXPECT_EQ(brush.GetFrameCount(), t.frameCount);
        }
    }
}

TEST(QuillsetReading, ReadAllBrushesKeepsWhatItReadBeforeAFailure)
{
    const Bytes a = QsPattern(3, 2, 1);
    Bytes file = AbrSet(2, {AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(a))),
                            AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(QsPattern(3, 2))))});
    file.resize(file.size() - 1);
    const QsReadAll read = QsReadAllBrushes(file);
    EXPECT_EQ(read.result, kResultUnreadable);
    ASSERT_EQ(read.brushes->GetSize(), 1);
    EXPECT_EQ(QsAlpha(*read.brushes->GetAt(0)), a);

    const QsReadAll empty = QsReadAllBrushes(AbrV6Set(1, {AbrSampSection({})}));
    EXPECT_EQ(empty.result, kResultOk);
    EXPECT_TRUE(empty.brushes->IsEmpty());
}

TEST(QuillsetReading, MissingArgumentsAreRefused)
{
    CImageQuillset codec;
    CImageArray list;
    CMemoryStream stream;
    EXPECT_EQ(codec.LoadBrush(nullptr, 0, 0, kQsColour), kResultMissingArgument);
    EXPECT_EQ(codec.ReadAllBrushes(nullptr, 0, &list, kQsColour), kResultMissingArgument);
    EXPECT_EQ(codec.ReadAllBrushes(&stream, 0, nullptr, kQsColour), kResultMissingArgument);
    EXPECT_EQ(codec.GetBrushCount(nullptr), 0);
    BrushRecordSet set;
    EXPECT_EQ(codec.ReadRecords(nullptr, &set), kResultMissingArgument);
    EXPECT_EQ(codec.ReadRecords(&stream, nullptr), kResultMissingArgument);

    // The header's fields are asked for one at a time too.
    const Bytes file = AbrSet(6, {}, 2);
    GuardedBlock block(file);
    CMemoryStream header(block.data(), static_cast<uint32_t>(file.size()));
    uint16_t version = 0;
    EXPECT_TRUE(CImageQuillset::ReadHeader(&header, &version, nullptr));
    EXPECT_EQ(version, 6);
    ASSERT_TRUE(header.Seek(0, 0, nullptr));
    uint16_t second = 0;
    EXPECT_TRUE(CImageQuillset::ReadHeader(&header, nullptr, &second));
    EXPECT_EQ(second, 2);
    EXPECT_FALSE(CImageQuillset::ReadHeader(nullptr, nullptr, nullptr));
}

// The flag is set before the call: every loop sees it on its first turn.
TEST(QuillsetReading, ACancelStopsEveryLoop)
{
    const Bytes v2 = AbrSet(2, {AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(QsPattern(3, 2)))),
                                AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(QsPattern(3, 2))))});
    const Bytes v6 = AbrV6Set(1, {AbrSampSection({AbrV6Brush(1, AbrSized(3, 2, AbrRaw(QsPattern(3, 2))))})});
    for (const Bytes* file : {&v2, &v6}) {
        for (int index : {0, 1}) {
            if (file == &v6 && index == 1)
                continue;
            GuardedBlock block(*file);
            CMemoryStream stream(block.data(), static_cast<uint32_t>(file->size()));
            CImageQuillset codec;
            codec.SetCancelled(true);
            EXPECT_EQ(codec.LoadBrush(&stream, 0, index, kQsColour), kResultCancelled);
            EXPECT_FALSE(codec.IsValid());
        }
        GuardedBlock block(*file);
        CMemoryStream stream(block.data(), static_cast<uint32_t>(file->size()));
        CImageQuillset codec;
        codec.SetCancelled(true);
        CImageArray list;
        EXPECT_EQ(codec.ReadAllBrushes(&stream, 0, &list, kQsColour), kResultCancelled);
        EXPECT_TRUE(list.IsEmpty());
    }
    GuardedBlock block(v6);
    CMemoryStream stream(block.data(), static_cast<uint32_t>(v6.size()));
    CImageQuillset codec;
    codec.SetCancelled(true);
    EXPECT_EQ(codec.GetBrushCount(&stream), 0);
}

TEST(QuillsetReading, AFailedReadLeavesNoPixelsOfAnEarlierBrush)
{
    const Bytes file = AbrSet(
        2, {AbrSampledRecord(2, AbrSized(3, 2, AbrRaw(QsPattern(3, 2)))), AbrRecord(1, AbrComputedBody(3))});
    GuardedBlock block(file);
    CMemoryStream stream(block.data(), static_cast<uint32_t>(file.size()));
    CImageQuillset image;
    ASSERT_EQ(image.LoadBrush(&stream, 0, 0, kQsColour), kResultOk);
    ASSERT_TRUE(stream.Seek(0, 0, nullptr));
    EXPECT_EQ(image.LoadBrush(&stream, 0, 1, kQsColour), kResultUnreadable);
    EXPECT_FALSE(image.IsValid());
}

// ---- Hostile sets ---------------------------------------------------------

struct QsHostileCase
{
    const char* name;
    Bytes file;
    int index;
    int result;
    // Damage inside the packed samples, which a header-only read never
    // decodes.
    bool sizeReadable = false;
};

AbrBrush QsBounds(int32_t top, int32_t left, int32_t bottom, int32_t right, AbrData data)
{
    AbrBrush brush;
    brush.top = top;
    brush.left = left;
    brush.bottom = bottom;
    brush.right = right;
    brush.data = std::move(data);
    return brush;
}

Bytes QsV2(const AbrBrush& brush)
{
    return AbrSet(2, {AbrSampledRecord(2, brush)});
}

Bytes QsV6(const Bytes& brush, uint16_t subVersion = 1)
{
    return AbrV6Set(subVersion, {AbrSampSection({brush})});
}

Bytes QsLength(int32_t length, size_t bytes)
{
    Bytes brush;
    PutBe32(brush, static_cast<uint32_t>(length));
    brush.insert(brush.end(), bytes, 0x44);
    return brush;
}

std::vector<QsHostileCase> QsHostileCases()
{
    const Bytes two = QsPattern(2, 2);
    const Bytes good = AbrSampledRecord(2, AbrSized(2, 2, AbrRaw(two)));
    const Bytes goodV6 = AbrV6Brush(1, AbrSized(2, 2, AbrRaw(two)));
    AbrBrush longName = AbrSized(2, 2, AbrRaw(two));
    longName.nameCount = 0x7FFFFFFF;
    std::vector<QsHostileCase> cases = {
        // Headers and indices.
        {"an empty file", Bytes{}, 0, kResultUnreadable},
        {"a header cut in the version", Bytes{0}, 0, kResultUnreadable},
        // A count cut short reads as 0: an empty set.
        {"a header without its count", Bytes{0, 2}, 0, kResultMissingArgument},
        {"a header cut in the count", Bytes{0, 2, 0}, 0, kResultMissingArgument},
        {"version 3", AbrSet(3, {good}), 0, kResultUnreadable},
        {"version 6, sub-version 3", AbrV6Set(3, {AbrSampSection({goodV6})}), 0, kResultUnreadable},
        {"an index at the count", AbrSet(2, {good}), 1, kResultMissingArgument},
        {"a negative index in version 2", AbrSet(2, {good}), -1, kResultMissingArgument},
        {"a count of 0x8000", AbrSet(2, {good}, 0x8000), 0, kResultMissingArgument},
        {"a computed brush at the index", AbrSet(2, {AbrRecord(1, AbrComputedBody(9))}), 0,
         kResultUnreadable},
        {"more records counted than stored", AbrSet(2, {good}, 2), 1, kResultUnreadable},
        {"a record length past the end", AbrSet(2, {AbrRecord(1, AbrComputedBody(9), 0x7FFFFFF0), good}), 1,
         kResultUnreadable},
        {"a name longer than the file", QsV2(longName), 0, kResultUnreadable},
        // Lying bounds and sizes.
        {"a width of 0", QsV2(QsBounds(0, 5, 2, 5, AbrRaw({}))), 0, kResultMissingArgument},
        {"a negative height", QsV2(QsBounds(4, 0, 2, 2, AbrRaw(two))), 0, kResultMissingArgument},
        {"a width above the limit", QsV2(AbrSized(30001, 1, AbrRaw(Bytes(30001, 1)))), 0, kResultUnreadable},
        {"bounds whose difference wraps in 32 bits", QsV2(QsBounds(0, INT32_MIN, 2, INT32_MAX, AbrRaw(two))),
         0, kResultUnreadable},
        {"30,000 x 30,000 raw samples in a few bytes", QsV2(AbrSized(30000, 30000, AbrRaw(two))), 0,
         kResultUnreadable},
        {"16-bit samples short of their data", QsV2(AbrSized(2, 2, AbrRaw(Bytes(7, 1), 16))), 0,
         kResultUnreadable},
        {"raw data beyond 32 bits (depth 0xFFF8)", QsV2(AbrSized(30000, 30000, AbrRaw(two, 0xFFF8))), 0,
         kResultUnreadable},
        {"raw samples one byte short", QsV2(AbrSized(2, 2, AbrRaw(Bytes(3, 1)))), 0, kResultUnreadable},
        // PackBits.
        {"a literal that runs past its row", QsV2(AbrSized(4, 1, AbrPacked({{0x05, 1, 2}}))), 0,
         kResultUnreadable, true},
        {"a repeat without its byte", QsV2(AbrSized(4, 1, AbrPacked({{0x01, 1, 2, 0xFD}}))), 0,
         kResultUnreadable, true},
        {"a negative row count", QsV2(AbrSized(2, 1, AbrPacked({{0x01, 1, 2}}, {-3}))), 0, kResultUnreadable},
        {"every row count 0", QsV2(AbrSized(2, 2, AbrPacked({{}, {}}))), 0, kResultUnreadable},
        {"row counts past the end", QsV2(AbrSized(2, 1, AbrPacked({{0x01, 1, 2}}, {300}))), 0,
         kResultUnreadable},
        {"a row table past the end", QsV2(AbrSized(2, 3000, AbrPacked({{0x01, 1, 2}}))), 0,
         kResultUnreadable},
        {"30,000 x 2 samples from four packed bytes",
         QsV2(AbrSized(30000, 2, AbrPacked({{0x81, 1}, {0x81, 1}}))), 0, kResultUnreadable},
        // Version 6 sections and brushes.
        {"no samp section", AbrV6Set(1, {AbrSection("desc", Bytes(6, 0))}), 0, kResultUnreadable},
        {"nothing after the header", AbrV6Set(1, {}), 0, kResultUnreadable},
        {"a section that is not 8BIM",
         AbrV6Set(1, {Bytes{'8', 'B', 'I', 'X', 's', 'a', 'm', 'p', 0, 0, 0, 4, 0, 0, 0, 0}}), 0,
         kResultUnreadable},
        {"a section length past the end",
         AbrV6Set(1, {AbrSection("desc", Bytes(6, 0), 0x10000), AbrSampSection({goodV6})}), 0,
         kResultUnreadable},
        {"an empty brush area", QsV6(Bytes{}), 0, kResultUnreadable},
        {"an index past the brushes", AbrV6Set(1, {AbrSampSection({goodV6, goodV6})}), 2, kResultUnreadable},
        {"a brush length of 0 before the index", AbrV6Set(1, {AbrSampSection({QsLength(0, 8), goodV6})}), 1,
         kResultUnreadable},
        {"a negative brush length before the index", AbrV6Set(1, {AbrSampSection({QsLength(-8, 8), goodV6})}),
         1, kResultUnreadable},
        {"a brush length past the end", AbrV6Set(1, {AbrSampSection({QsLength(0x1000, 8), goodV6})}), 1,
         kResultUnreadable},
        {"a brush shorter than its skipped fields", QsV6(QsLength(8, 8)), 0, kResultUnreadable},
        {"a version-6 width above the limit", QsV6(AbrV6Brush(2, AbrSized(1, 40000, AbrRaw(two))), 2), 0,
         kResultUnreadable},
        {"version-6 16-bit samples short of their data",
         QsV6(AbrV6Brush(1, AbrSized(2, 2, AbrRaw(Bytes(6, 1), 16)))), 0, kResultUnreadable},
    };
    return cases;
}

TEST(QuillsetHostileSets, EachFailsWithItsCodeAndNothingOverrun)
{
    for (const QsHostileCase& c : QsHostileCases()) {
        SCOPED_TRACE(c.name);
        const QsLoaded loaded = QsLoad(c.file, c.index);
        EXPECT_EQ(loaded.result, c.result);
        EXPECT_FALSE(loaded.image->IsValid());
        const QsLoaded header = QsLoad(c.file, c.index, kDecodeHeaderOnly);
        EXPECT_EQ(header.result, c.sizeReadable ? kResultOk : c.result);
        EXPECT_FALSE(header.image->IsValid());
        EXPECT_TRUE(QsHeapsIntact());
    }
}

// Reading the whole of each set, and counting it, stays inside its bytes and
// hands out no brush it did not read whole.
TEST(QuillsetHostileSets, ReadingTheWholeSetFailsCleanly)
{
    for (const QsHostileCase& c : QsHostileCases()) {
        SCOPED_TRACE(c.name);
        const QsReadAll read = QsReadAllBrushes(c.file);
        for (CImage* brush : *read.brushes)
            EXPECT_TRUE(brush->IsValid());
        QsCount(c.file);
        EXPECT_TRUE(QsHeapsIntact());
    }
}

// Every length from a whole header to one byte short of the file: the last
// brush and the whole set cannot be read, and the records cannot be taken
// for rewriting. (A header cut in its second field reads as a count of 0:
// the hostile table has it.)
TEST(QuillsetHostileSets, ASetCutAnywhereFailsCleanly)
{
    const Bytes runs = QsRunPattern(9, 4);
    struct Case
    {
        const char* name;
        Bytes file;
        int last;
    };
    const Case cases[] = {
        {"version 1",
         AbrSet(1, {AbrRecord(1, AbrComputedBody(3)),
                    AbrSampledRecord(1, AbrSized(3, 2, AbrRaw(QsPattern(3, 2))))}),
         1},
        {"version 2",
         AbrSet(2, {AbrSampledRecord(2, QsNamed(AbrSized(3, 2, AbrRaw(QsPattern(3, 4), 16)), u"ab", 7)),
                    AbrSampledRecord(2, QsNamed(AbrSized(9, 4, AbrPackRows(runs, 9)), u"cd", 9))}),
         1},
        // The last brushes fill a multiple of 4 bytes: no padding to cut in.
        {"version 6.1",
         AbrV6Set(1, {AbrSection("patt", Bytes(3, 0)),
                      AbrSampSection({AbrV6Brush(1, AbrSized(2, 2, AbrRaw(QsPattern(2, 2)))),
                                      AbrV6Brush(1, AbrSized(3, 2, AbrRaw(QsPattern(3, 2))))})}),
         1},
        {"version 6.2",
         AbrV6Set(2, {AbrSampSection({AbrV6Brush(2, AbrSized(4, 2, AbrRaw(QsPattern(4, 2))))})}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(QsLoad(c.file, c.last).result, kResultOk);
        ASSERT_EQ(QsReadAllBrushes(c.file).result, kResultOk);
        for (size_t size = 4; size < c.file.size(); ++size) {
            SCOPED_TRACE(size);
            const Bytes cut(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(size));
            EXPECT_LT(QsLoad(cut, c.last).result, 0);
            EXPECT_LT(QsReadAllBrushes(cut).result, 0);
            BrushRecordSet set;
            EXPECT_LT(QsReadRecords(cut, &set), 0);
        }
        EXPECT_TRUE(QsHeapsIntact());
    }
}

// The largest block of committed private memory in the process: a sample
// buffer of a brush shows up as one.
size_t QsLargestCommittedBlock()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    const auto* at = static_cast<const uint8_t*>(system.lpMinimumApplicationAddress);
    const auto* end = static_cast<const uint8_t*>(system.lpMaximumApplicationAddress);
    size_t largest = 0;
    MEMORY_BASIC_INFORMATION region;
    while (at < end && VirtualQuery(at, &region, sizeof region) == sizeof region) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            largest = std::max<size_t>(largest, region.RegionSize);
        at = static_cast<const uint8_t*>(region.BaseAddress) + region.RegionSize;
    }
    return largest;
}

// A memory stream that, at each read, notes the largest committed block: the
// codec reads samples only after it has allocated their buffer, so a buffer
// taken for a forged size would be seen at the next read. It stops looking
// once it has seen one of limit bytes or more.
class CQsAllocationWatch : public CMemoryStream
{
public:
    CQsAllocationWatch(void* memory, uint32_t size, size_t limit)
        : CMemoryStream(memory, size), m_limit(limit)
    {}

    uint32_t Read(void* buffer, uint32_t count) override
    {
        if (largest < m_limit)
            largest = std::max(largest, QsLargestCommittedBlock());
        return CMemoryStream::Read(buffer, count);
    }

    size_t largest = 0;

private:
    size_t m_limit;
};

size_t QsLargestBlockWhileLoading(const Bytes& file, size_t limit, int* result)
{
    GuardedBlock block(file);
    CQsAllocationWatch stream(block.data(), static_cast<uint32_t>(file.size()), limit);
    CImageQuillset image;
    *result = image.LoadBrush(&stream, 0, 0, kQsColour);
    return stream.largest;
}

// A size the stream's bytes cannot fill is refused before the samples are
// allocated: no block near the 900 MB the brush claims appears while it is
// read. A real brush of 20 MB of samples shows that the watch sees them.
TEST(QuillsetHostileSets, AForgedSizeTakesNoMemoryBeforeItIsRefused)
{
    constexpr size_t kLimit = 16u << 20;
    const Bytes forged[] = {
        QsV2(AbrSized(30000, 30000, AbrRaw(Bytes(64, 1)))),
        QsV2(AbrSized(30000, 30000, AbrPacked(std::vector<Bytes>(30000, Bytes{0x81, 1})))),
    };
    for (const Bytes& file : forged) {
        int result = 0;
        EXPECT_LT(QsLargestBlockWhileLoading(file, kLimit, &result), kLimit / 2);
        EXPECT_EQ(result, kResultUnreadable);
    }

    // 4,500 rows of 4,500 samples, each row 35 repeats of 128 and one of 20.
    Bytes row;
    for (int i = 0; i < 35; ++i)
        test::PutBytes(row, Bytes{0x81, static_cast<uint8_t>(i)});
    test::PutBytes(row, Bytes{0xED, 35});
    int result = 0;
    EXPECT_GE(QsLargestBlockWhileLoading(QsV2(AbrSized(4500, 4500, AbrPacked(std::vector<Bytes>(4500, row)))),
                                         kLimit, &result),
              kLimit);
    EXPECT_EQ(result, kResultOk);
}

// ---- Writing --------------------------------------------------------------

TEST(QuillsetWriting, AVersion2SetOfOneBrushHasTheLayoutAndReadsBack)
{
    const Bytes samples = QsPattern(5, 3, 4);
    const std::unique_ptr<CImage> image = QsAlphaImage(5, 3, samples);
    const Bytes file = QsSaveSingle(*image);
    ASSERT_EQ(file.size(), 4u + 6 + 38 + 5 * 3);
    Bytes expected;
    test::PutBe16(expected, 2);
    test::PutBe16(expected, 1);
    test::PutBe16(expected, 2);
    PutBe32(expected, 38 + 15);
    PutBe32(expected, 0);       // miscellaneous
    test::PutBe16(expected, 0); // spacing
    PutBe32(expected, 0);       // name
    test::PutU8(expected, 1);   // anti-aliasing
    for (uint32_t value : {0u, 0u, 3u, 5u})
        test::PutBe16(expected, value);
    for (uint32_t value : {0u, 0u, 3u, 5u})
        PutBe32(expected, value);
    test::PutBe16(expected, 8);
    test::PutU8(expected, 0);
    test::PutBytes(expected, samples);
    EXPECT_EQ(file, expected);

    const QsLoaded loaded = QsLoad(file, 0);
    ASSERT_EQ(loaded.result, kResultOk);
    EXPECT_EQ(QsAlpha(*loaded.image), samples);
    EXPECT_TRUE(QsPaintedIn(*loaded.image, kQsColour));
}

// Images without alpha are written as their grey turned over: white paints
// nothing, black paints fully.
TEST(QuillsetWriting, ImagesWithoutAlphaGiveTheirGreyTurnedOver)
{
    CImage white(3, 2, 24);
    white.Clear(0xFF);
    CImage black(3, 2, 24);
    black.Clear(0x00);
    CImage grey(4, 2, 8);
    grey.SetGrayPalette();
    Bytes greySamples;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            const uint8_t value = static_cast<uint8_t>(x * 60 + y * 10);
            grey.SetPixelIndex(x, 1 - y, value);
            greySamples.push_back(static_cast<uint8_t>(255 - value));
        }
    }
    CImage palette(2, 1, 8);
    const RGBQUAD entries[2] = {{0, 0, 255, 0}, {255, 255, 255, 0}}; // red, white
    palette.SetPalette(entries, 2);
    palette.SetPixelIndex(0, 0, 0);
    palette.SetPixelIndex(1, 0, 1);
    const uint8_t redGrey = static_cast<uint8_t>((306 * 255) >> 10);
    struct Case
    {
        const char* name;
        const CImage* image;
        Bytes samples;
    };
    const Case cases[] = {
        {"white, 24-bit", &white, Bytes(6, 0)},
        {"black, 24-bit", &black, Bytes(6, 255)},
        {"grey palette", &grey, greySamples},
        {"another palette, through grey", &palette, Bytes{static_cast<uint8_t>(255 - redGrey), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = QsSaveSingle(*c.image);
        const QsLoaded loaded = QsLoad(file, 0);
        ASSERT_EQ(loaded.result, kResultOk);
        const Bytes samples = QsAlpha(*loaded.image);
        ASSERT_EQ(samples.size(), c.samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            EXPECT_NEAR(samples[i], c.samples[i], 1) << i;
    }
}

TEST(QuillsetWriting, ASetOfImagesReadsBackInOrder)
{
    const Bytes a = QsPattern(7, 3, 1);
    CImageArray list;
    list.Add(QsAlphaImage(7, 3, a).release());
    CImage* white = new CImage(2, 5, 24);
    white->Clear(0xFF);
    list.Add(white);
    list.Add(QsAlphaImage(1, 1, Bytes{0x42}).release());
    CImageQuillset owner;
    CMemoryStream stream;
    ASSERT_TRUE(owner.SaveSet(&stream, &list));
    const Bytes file = test::StreamBytes(stream);
    EXPECT_EQ(file.size(), 4u + 3 * 44 + 21 + 10 + 1);
    EXPECT_EQ(QsCount(file), 3);

    const QsReadAll read = QsReadAllBrushes(file);
    ASSERT_EQ(read.result, kResultOk);
    ASSERT_EQ(read.brushes->GetSize(), 3);
    EXPECT_EQ(QsAlpha(*read.brushes->GetAt(0)), a);
    EXPECT_EQ(QsAlpha(*read.brushes->GetAt(1)), Bytes(10, 0));
    EXPECT_EQ(QsAlpha(*read.brushes->GetAt(2)), Bytes{0x42});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read.brushes->GetAt(i)->GetFrameIndex(), i);
        EXPECT_EQ(read.brushes->GetAt(i)->GetFrameCount(), 3);
    }
}

TEST(QuillsetWriting, WhatCannotBeWrittenIsRefused)
{
    CImageQuillset owner;
    CMemoryStream stream;
    CImageArray empty;
    EXPECT_FALSE(owner.SaveSet(nullptr, &empty));
    EXPECT_FALSE(owner.SaveSet(&stream, nullptr));
    EXPECT_FALSE(owner.SaveSet(&stream, &empty));
    EXPECT_EQ(owner.SaveSetStatus(&stream, &empty), kResultFail);
    EXPECT_EQ(stream.GetSize(), 0u);

    CImageArray withNull;
    withNull.Add(QsAlphaImage(1, 1, Bytes{1}).release());
    withNull.Add(nullptr);
    EXPECT_FALSE(owner.SaveSet(&stream, &withNull));

    CImageQuillset noPixels;
    CMemoryStream single;
    EXPECT_FALSE(noPixels.SaveSingle(&single));
    EXPECT_EQ(noPixels.SaveSingleStatus(&single), kResultFail);
    EXPECT_FALSE(noPixels.SaveSingle(nullptr));

    // A brush the reader would refuse is not written either.
    CImage tooWide(quillset::kMaxBrushSide + 1, 1, 32);
    ASSERT_TRUE(tooWide.IsValid());
    CMemoryStream wide;
    EXPECT_FALSE(CImageQuillset::WriteSampledBrush(tooWide, &wide));

    CImageQuillset cancelled;
    cancelled.SetCancelled(true);
    CImageArray one;
    one.Add(QsAlphaImage(1, 1, Bytes{1}).release());
    CMemoryStream out;
    EXPECT_FALSE(cancelled.SaveSet(&out, &one));
    cancelled.Copy(*one.GetAt(0), true, false);
    cancelled.SetCancelled(true);
    EXPECT_FALSE(cancelled.SaveSingle(&out));
}

// The count field has 16 bits and is read back as signed: 32,767 brushes
// make the largest set that reads back whole; one more is refused before a
// byte is written.
TEST(QuillsetWriting, NoMoreBrushesAreWrittenThanTheCountReadsBack)
{
    CImageArray most;
    for (int i = 0; i < quillset::kMaxSetRecords; ++i)
        ASSERT_TRUE(most.Add(QsAlphaImage(1, 1, Bytes{static_cast<uint8_t>(i)}).release()));
    CImageQuillset owner;
    CMemoryStream stream;
    ASSERT_TRUE(owner.SaveSet(&stream, &most));
    const Bytes file = test::StreamBytes(stream);
    EXPECT_EQ(QsCount(file), quillset::kMaxSetRecords);
    const QsLoaded last = QsLoad(file, quillset::kMaxSetRecords - 1);
    ASSERT_EQ(last.result, kResultOk);
    EXPECT_EQ(QsAlpha(*last.image), Bytes{static_cast<uint8_t>(quillset::kMaxSetRecords - 1)});

    ASSERT_TRUE(most.Add(QsAlphaImage(1, 1, Bytes{1}).release()));
    CMemoryStream refused;
    EXPECT_FALSE(owner.SaveSet(&refused, &most));
    EXPECT_EQ(owner.SaveSetStatus(&refused, &most), kResultFail);
    EXPECT_EQ(refused.GetSize(), 0u);
    EXPECT_FALSE(CImageQuillset::WriteHeader(&refused, quillset::kMaxSetRecords + 1));
    EXPECT_FALSE(CImageQuillset::WriteHeader(&refused, -1));

    BrushRecordSet records;
    records.records.resize(quillset::kMaxSetRecords + 1, BrushRecord{1, Bytes(2, 0)});
    EXPECT_FALSE(owner.WriteRecords(&refused, records));
    EXPECT_EQ(refused.GetSize(), 0u);
}

// ---- Stored records -------------------------------------------------------

TEST(QuillsetRecords, RecordsWrittenBackGiveTheSameBytes)
{
    const Bytes v1 = AbrSet(1, {AbrRecord(1, AbrComputedBody(11)),
                                AbrSampledRecord(1, AbrSized(3, 2, AbrRaw(QsPattern(3, 2)))),
                                AbrRecord(3, Bytes(7, 0x99))});
    const Bytes v2 = AbrSet(
        2, {AbrSampledRecord(2, QsNamed(AbrSized(9, 4, AbrPackRows(QsRunPattern(9, 4), 9)), u"Chalk", 33)),
            AbrRecord(1, AbrComputedBody(40)),
            AbrSampledRecord(2, QsNamed(AbrSized(3, 2, AbrRaw(QsPattern(3, 4), 16)), u"Deep", 5))});
    for (const Bytes* file : {&v1, &v2}) {
        BrushRecordSet set;
        ASSERT_EQ(QsReadRecords(*file, &set), kResultOk);
        EXPECT_EQ(set.version, (*file)[1]);
        ASSERT_EQ(set.records.size(), 3u);
        CImageQuillset owner;
        CMemoryStream stream;
        ASSERT_TRUE(owner.WriteRecords(&stream, set));
        EXPECT_EQ(test::StreamBytes(stream), *file);
    }
}

// A rewrite that drops one brush and adds another keeps every other record
// as it was, and the added brush reads back in the set's own version.
TEST(QuillsetRecords, ChangedSetsKeepTheirOtherRecordsAndVersion)
{
    const Bytes computed = AbrRecord(1, AbrComputedBody(11));
    const Bytes named = AbrSampledRecord(2, QsNamed(AbrSized(3, 2, AbrRaw(QsPattern(3, 2))), u"Kept", 61));
    const Bytes samples = QsPattern(4, 3, 8);
    const std::unique_ptr<CImage> added = QsAlphaImage(4, 3, samples);
    for (uint16_t version : {1, 2}) {
        SCOPED_TRACE(version);
        const Bytes kept =
            version == 1 ? AbrSampledRecord(1, AbrSized(3, 2, AbrRaw(QsPattern(3, 2)))) : named;
        const Bytes file = AbrSet(
            version, {computed, AbrSampledRecord(version, AbrSized(2, 2, AbrRaw(QsPattern(2, 2)))), kept});
        BrushRecordSet set;
        ASSERT_EQ(QsReadRecords(file, &set), kResultOk);
        set.records.erase(set.records.begin() + 1);
        BrushRecord record;
        ASSERT_EQ(CImageQuillset::MakeSampledRecord(*added, version, &record), kResultOk);
        EXPECT_EQ(record.type, quillset::kSampledBrushRecord);
        EXPECT_EQ(record.body.size(), (version == 1 ? 34u : 38u) + 12);
        set.records.push_back(record);
        CImageQuillset owner;
        CMemoryStream stream;
        ASSERT_TRUE(owner.WriteRecords(&stream, set));
        const Bytes rewritten = test::StreamBytes(stream);

        Bytes expected = AbrSet(version, {computed, kept});
        test::SetBe16(expected, 2, 3);
        expected.insert(expected.end(), rewritten.end() - static_cast<std::ptrdiff_t>(record.body.size() + 6),
                        rewritten.end());
        EXPECT_EQ(rewritten, expected);
        EXPECT_EQ(QsCount(rewritten), 3);
        const QsLoaded loaded = QsLoad(rewritten, 2);
        ASSERT_EQ(loaded.result, kResultOk);
        EXPECT_EQ(QsAlpha(*loaded.image), samples);
    }
}

TEST(QuillsetRecords, OnlyWholeVersion1And2SetsGiveRecords)
{
    const Bytes good = AbrSampledRecord(2, AbrSized(2, 2, AbrRaw(QsPattern(2, 2))));
    struct Case
    {
        const char* name;
        Bytes file;
        int result;
    };
    const Case cases[] = {
        {"version 6", AbrV6Set(1, {AbrSampSection({AbrV6Brush(1, AbrSized(2, 2, AbrRaw(QsPattern(2, 2))))})}),
         kResultNotSupported},
        {"an invalid header", AbrSet(4, {good}), kResultUnreadable},
        {"a negative count", AbrSet(2, {good}, 0x8001), kResultUnreadable},
        {"a record length past the end", AbrSet(2, {AbrRecord(1, AbrComputedBody(2), 0x100000)}),
         kResultUnreadable},
        {"fewer records than counted", AbrSet(2, {good}, 2), kResultUnreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrushRecordSet set;
        EXPECT_EQ(QsReadRecords(c.file, &set), c.result);
        EXPECT_TRUE(set.records.empty());
    }
    BrushRecordSet set;
    set.version = 6;
    CImageQuillset owner;
    CMemoryStream stream;
    EXPECT_FALSE(owner.WriteRecords(&stream, set));
    BrushRecord record;
    EXPECT_EQ(CImageQuillset::MakeSampledRecord(*QsAlphaImage(1, 1, Bytes{1}), 6, &record), kResultFail);
    EXPECT_EQ(CImageQuillset::MakeSampledRecord(CImage(), 2, &record), kResultFail);
}

} // namespace
