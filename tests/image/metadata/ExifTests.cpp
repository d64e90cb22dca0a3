#include "base/core/Platform.h"

#include "image/metadata/ExifInfo.h"

#include "base/streams/MemoryStream.h"
#include "support/TestStreams.h"
#include "support/ByteWriter.h"
#include "support/GuardedBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using test::Bytes;
using test::GuardedBlock;

constexpr uint16_t kByte = 1, kAscii = 2, kShort = 3, kLong = 4, kRational = 5, kUndefined = 7, kSShort = 8,
                   kSRational = 10, kFloat = 11, kDouble = 12;

// ---- Building TIFF blocks byte by byte ----

// One directory entry. Numbers are element values of the type's width (a
// rational is two elements); text and undefined values are raw bytes.
// pointsTo names a directory whose offset becomes the value (sub-directory
// pointers); rawValue puts four bytes of the caller's choice in the value
// field instead of an offset the builder computes.
struct Field
{
    Field(uint16_t tag, uint16_t type, uint32_t count, std::vector<uint64_t> numbers = {}, Bytes raw = {})
        : tag(tag), type(type), count(count), numbers(std::move(numbers)), raw(std::move(raw))
    {}

    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    std::vector<uint64_t> numbers;
    Bytes raw;
    int pointsTo = -1;
    bool hasRawValue = false;
    uint32_t rawValue = 0;
};

struct Directory
{
    std::vector<Field> fields;
    int next = -1;           // index of the directory the link leads to
    bool hasRawLink = false; // the link is rawLink instead
    uint32_t rawLink = 0;
};

Field Short(uint16_t tag, uint32_t value)
{
    return {tag, kShort, 1, {value}};
}
Field Long(uint16_t tag, uint32_t value)
{
    return {tag, kLong, 1, {value}};
}
Field Rational(uint16_t tag, uint32_t numerator, uint32_t denominator)
{
    return {tag, kRational, 1, {numerator, denominator}};
}
Field SRational(uint16_t tag, int32_t numerator, int32_t denominator)
{
    return {tag, kSRational, 1, {uint32_t(numerator), uint32_t(denominator)}};
}
Field Ascii(uint16_t tag, const std::string& text)
{
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return {tag, kAscii, uint32_t(bytes.size()), {}, bytes};
}
Field Undefined(uint16_t tag, const Bytes& bytes)
{
    return {tag, kUndefined, uint32_t(bytes.size()), {}, bytes};
}
Field Pointer(uint16_t tag, int directory)
{
    Field field{tag, kLong, 1, {0}};
    field.pointsTo = directory;
    return field;
}
// An entry whose count and value field are given as they are.
Field RawEntry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value)
{
    Field field{tag, type, count};
    field.hasRawValue = true;
    field.rawValue = value;
    return field;
}

uint32_t ElementWidth(uint16_t type)
{
    switch (type) {
    case kShort:
    case kSShort:
        return 2;
    case kLong:
    case 9:
    case kRational:
    case kSRational:
    case kFloat:
        return 4;
    case kDouble:
        return 8;
    default:
        return 1;
    }
}

class TiffWriter
{
public:
    explicit TiffWriter(bool bigEndian) : m_bigEndian(bigEndian) {}

    void Put(Bytes& out, size_t at, uint64_t value, uint32_t width) const
    {
        for (uint32_t i = 0; i < width; ++i) {
            const uint32_t shift = m_bigEndian ? 8 * (width - 1 - i) : 8 * i;
            out[at + i] = static_cast<uint8_t>(value >> shift);
        }
    }

    Bytes Encode(const Field& field) const
    {
        if (!field.numbers.empty()) {
            const uint32_t width = ElementWidth(field.type);
            Bytes bytes(field.numbers.size() * width);
            for (size_t i = 0; i < field.numbers.size(); ++i)
                Put(bytes, i * width, field.numbers[i], width);
            return bytes;
        }
        return field.raw;
    }

    // The TIFF block: header, the directories one after another from
    // firstOffset (bytes between the header and it are filled with gap),
    // then the out-of-line values at even offsets. linkSize 2 lays the
    // directories out as blocks written before the link had its 4 bytes.
    Bytes Build(const std::vector<Directory>& directories, uint32_t firstOffset = 8, uint8_t gap = 0,
                uint32_t linkSize = 4) const
    {
        std::vector<uint32_t> offsets;
        uint32_t position = firstOffset;
        for (const Directory& directory : directories) {
            offsets.push_back(position);
            position += 2 + 12 * uint32_t(directory.fields.size()) + linkSize;
        }
        Bytes out(position, gap);
        out[0] = out[1] = m_bigEndian ? 'M' : 'I';
        Put(out, 2, 42, 2);
        Put(out, 4, firstOffset, 4);
        for (size_t d = 0; d < directories.size(); ++d) {
            const Directory& directory = directories[d];
            size_t at = offsets[d];
            Put(out, at, directory.fields.size(), 2);
            at += 2;
            for (const Field& field : directory.fields) {
                Put(out, at, field.tag, 2);
                Put(out, at + 2, field.type, 2);
                Put(out, at + 4, field.count, 4);
                std::fill(out.begin() + at + 8, out.begin() + at + 12, 0);
                const Bytes value = Encode(field);
                if (field.hasRawValue) {
                    Put(out, at + 8, field.rawValue, 4);
                } else if (field.pointsTo >= 0) {
                    Put(out, at + 8, offsets[field.pointsTo], 4);
                } else if (value.size() <= 4) {
                    std::copy(value.begin(), value.end(), out.begin() + at + 8);
                } else {
                    if (out.size() % 2)
                        out.push_back(0);
                    Put(out, at + 8, out.size(), 4);
                    out.insert(out.end(), value.begin(), value.end());
                }
                at += 12;
            }
            const uint64_t link = directory.hasRawLink  ? directory.rawLink
                                  : directory.next >= 0 ? offsets[directory.next]
                                                        : 0;
            Put(out, at, link, linkSize);
        }
        return out;
    }

private:
    bool m_bigEndian;
};

Bytes ExifPayload(const Bytes& tiff)
{
    Bytes payload(6 + tiff.size());
    std::memcpy(payload.data(), "Exif\0\0", 6);
    std::copy(tiff.begin(), tiff.end(), payload.begin() + 6);
    return payload;
}

Bytes BuildPayload(bool bigEndian, const std::vector<Directory>& directories)
{
    return ExifPayload(TiffWriter(bigEndian).Build(directories));
}

struct Parsed
{
    bool ok = false;
    ExifInfo info;
    int byteOrder = -1;
    int largest = -1;
};

Parsed Parse(const Bytes& payload)
{
    Parsed parsed;
    GuardedBlock block(payload);
    parsed.ok =
        ParseExif(&parsed.info, block.data(), uint32_t(payload.size()), &parsed.byteOrder, &parsed.largest);
    // The thumbnail pointed into the guarded copy; keep it comparable.
    if (parsed.info.thumbnail)
        parsed.info.thumbnail = payload.data() + (parsed.info.thumbnail - block.data());
    return parsed;
}

std::wstring AnsiToWide(const char* text)
{
    wchar_t wide[64] = {};
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 63);
    return wide;
}

class ExifByteOrderTest : public testing::TestWithParam<bool>
{};

INSTANTIATE_TEST_SUITE_P(Exif, ExifByteOrderTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BigEndian") : std::string("LittleEndian");
                         });

// ---- A camera's block: IFD0, EXIF, GPS and interoperability directories,
// and the thumbnail directory linked after IFD0 ----

TEST_P(ExifByteOrderTest, ReadsEveryDirectoryOfACameraBlock)
{
    const bool bigEndian = GetParam();
    const Bytes thumbnail = {0xFF, 0xD8, 0xFF, 0xDB, 1, 2, 3, 4, 5, 0xFF, 0xD9};
    const Bytes ansiComment = [] {
        Bytes bytes = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};
        for (char c : std::string("Harbour at dusk   "))
            bytes.push_back(uint8_t(c));
        return bytes;
    }();
    Field float35{37386, kFloat, 1};
    {
        const float focal = 35.5f;
        uint32_t bits;
        std::memcpy(&bits, &focal, 4);
        float35.numbers = {bits};
    }
    Field exposure = Rational(33434, 1, 250);
    std::vector<Directory> directories(5);
    // 0: IFD0
    directories[0].fields = {Ascii(270, "Evening"), Ascii(271, "Pixmaker"),     Ascii(272, "PM-1 Mark II"),
                             Short(274, 6),         Rational(282, 72, 1),       Rational(283, 96, 1),
                             Short(296, 2),         Ascii(305, "Firmware 1.2"), Ascii(315, "A. Photographer"),
                             Pointer(34665, 1),     Pointer(34853, 2)};
    directories[0].next = 4;
    // 1: EXIF sub-directory
    directories[1].fields = {exposure,
                             Rational(33437, 28, 10),
                             Short(34850, 2),
                             Short(34855, 100),
                             Undefined(36864, {'0', '2', '3', '0'}),
                             Ascii(36867, "2009:07:15 18:30:05"),
                             Rational(37122, 5, 1),
                             SRational(37379, -3, 2),
                             SRational(37380, -2, 3),
                             Rational(37382, 5, 2),
                             Short(37383, 5),
                             Short(37384, 3),
                             Short(37385, 0x19),
                             float35,
                             Undefined(37510, ansiComment),
                             Long(40962, 3000),
                             Long(40963, 2000),
                             Pointer(40965, 3),
                             Rational(41486, 4000, 1),
                             Rational(41487, 4000, 1),
                             Short(41488, 2),
                             Short(41985, 1)};
    // 2: GPS sub-directory; none of its tags is read, none may disturb.
    directories[2].fields = {{0, kByte, 4, {2, 2, 0, 0}},
                             Ascii(1, "N"),
                             {2, kRational, 3, {52, 1, 31, 1, 1234, 100}},
                             Ascii(3, "E"),
                             {4, kRational, 3, {13, 1, 24, 1, 0, 1}}};
    // 3: interoperability sub-directory
    directories[3].fields = {Ascii(1, "R98")};
    // 4: IFD1, the thumbnail
    directories[4].fields = {Short(259, 6), Long(513, 0), Long(514, uint32_t(thumbnail.size()))};

    TiffWriter writer(bigEndian);
    Bytes tiff = writer.Build(directories);
    // The thumbnail's offset is known only once the block is laid out.
    const uint32_t thumbnailOffset = uint32_t(tiff.size());
    tiff.insert(tiff.end(), thumbnail.begin(), thumbnail.end());
    directories[4].fields[1] = Long(513, thumbnailOffset);
    Bytes rebuilt = writer.Build(directories);
    rebuilt.insert(rebuilt.end(), thumbnail.begin(), thumbnail.end());
    ASSERT_EQ(rebuilt.size(), tiff.size());
    Bytes payload = ExifPayload(rebuilt);

    const Parsed parsed = Parse(payload);
    ASSERT_TRUE(parsed.ok);
    const ExifInfo& info = parsed.info;
    EXPECT_TRUE(info.hasExif);
    EXPECT_EQ(parsed.byteOrder, bigEndian ? kExifBigEndian : kExifLittleEndian);
    EXPECT_EQ(parsed.largest, 3000);

    EXPECT_STREQ(info.description, "Evening");
    EXPECT_STREQ(info.make, "Pixmaker");
    EXPECT_STREQ(info.model, "PM-1 Mark II");
    EXPECT_EQ(info.orientation, 6);
    EXPECT_FLOAT_EQ(info.xResolution, 72);
    EXPECT_FLOAT_EQ(info.yResolution, 96);
    EXPECT_FLOAT_EQ(info.resolutionUnit, 1.0f);
    EXPECT_STREQ(info.software, "Firmware 1.2");
    EXPECT_STREQ(info.artist, "A. Photographer");

    EXPECT_FLOAT_EQ(info.exposureTime, 1.0f / 250);
    EXPECT_FLOAT_EQ(info.fNumber, 2.8f);
    EXPECT_EQ(info.exposureProgram, 2);
    EXPECT_EQ(info.isoSpeed, 100);
    EXPECT_STREQ(info.version, "0230");
    EXPECT_STREQ(info.dateTime, "2009:07:15 18:30:05");
    EXPECT_EQ(info.compressionLevel, 5);
    EXPECT_FLOAT_EQ(info.brightness, -1.5f);
    EXPECT_FLOAT_EQ(info.exposureBias, -2.0f / 3);
    EXPECT_FLOAT_EQ(info.subjectDistance, 2.5f);
    EXPECT_EQ(info.meteringMode, 5);
    EXPECT_EQ(info.lightSource, 3);
    EXPECT_EQ(info.flash, 1);
    EXPECT_FLOAT_EQ(info.focalLength, 35.5f);
    EXPECT_STREQ(info.comment, L"Harbour at dusk");
    EXPECT_FLOAT_EQ(info.focalPlaneXResolution, 4000);
    EXPECT_FLOAT_EQ(info.focalPlaneYResolution, 4000);
    EXPECT_FLOAT_EQ(info.focalPlaneUnit, 1.0f);
    EXPECT_FLOAT_EQ(info.sensorWidth, 3000.0f * 1.0f / 4000);
    EXPECT_EQ(info.customRendered, 1);

    ASSERT_NE(info.thumbnail, nullptr);
    EXPECT_EQ(info.thumbnail, payload.data() + 6 + thumbnailOffset);
    ASSERT_EQ(info.thumbnailSize, int32_t(thumbnail.size()));
    EXPECT_TRUE(std::equal(thumbnail.begin(), thumbnail.end(), info.thumbnail));
}

TEST_P(ExifByteOrderTest, ParseClearsOrientationAndThumbnailTagsInTheBlock)
{
    // A block written back from the parsed data must not make other readers
    // turn the picture again or show the old thumbnail.
    const bool bigEndian = GetParam();
    std::vector<Directory> directories(2);
    directories[0].fields = {Ascii(271, "Make"), Short(274, 8)};
    directories[0].next = 1;
    directories[1].fields = {Long(513, 8), Long(514, 4)};
    Bytes payload = BuildPayload(bigEndian, directories);
    ExifInfo first;
    ASSERT_TRUE(ParseExif(&first, payload.data(), uint32_t(payload.size())));
    EXPECT_EQ(first.orientation, 8);
    EXPECT_NE(first.thumbnail, nullptr);

    ExifInfo second;
    ASSERT_TRUE(ParseExif(&second, payload.data(), uint32_t(payload.size())));
    EXPECT_STREQ(second.make, "Make");
    EXPECT_EQ(second.orientation, 0);
    EXPECT_EQ(second.thumbnail, nullptr);
}

// ---- Single tags and how they are interpreted ----

struct TagCase
{
    const char* name;
    std::vector<Field> fields;
    std::function<void(const ExifInfo&)> check;
};

const Bytes kAsciiPrefix = {'A', 'S', 'C', 'I', 'I', 0, 0, 0};

Bytes Concat(Bytes a, const std::string& text)
{
    a.insert(a.end(), text.begin(), text.end());
    return a;
}

const TagCase kTagCases[] = {
    {"ShutterSpeedWithoutExposureTime",
     {SRational(37377, 8, 1)},
     [](const ExifInfo& i) { EXPECT_FLOAT_EQ(i.exposureTime, 1.0f / 256); }},
    {"ExposureTimeAfterShutterSpeedWins",
     {SRational(37377, 8, 1), Rational(33434, 1, 60)},
     [](const ExifInfo& i) { EXPECT_FLOAT_EQ(i.exposureTime, 1.0f / 60); }},
    {"ExposureTimeBeforeShutterSpeedWins",
     {Rational(33434, 1, 60), SRational(37377, 8, 1)},
     [](const ExifInfo& i) { EXPECT_FLOAT_EQ(i.exposureTime, 1.0f / 60); }},
    {"ApertureWithoutFNumber",
     {Rational(37378, 4, 1)},
     [](const ExifInfo& i) { EXPECT_FLOAT_EQ(i.fNumber, 4); }},
    {"MaxApertureAfterFNumberIgnored",
     {Rational(33437, 28, 10), Rational(37381, 6, 1)},
     [](const ExifInfo& i) { EXPECT_FLOAT_EQ(i.fNumber, 2.8f); }},
    {"IsoInUnitsOf200", {Short(34855, 2)}, [](const ExifInfo& i) { EXPECT_EQ(i.isoSpeed, 400); }},
    {"IsoFromFifty", {Short(34855, 50)}, [](const ExifInfo& i) { EXPECT_EQ(i.isoSpeed, 50); }},
    {"ResolutionPerCentimetre",
     {Rational(282, 2835, 100), Short(296, 3)},
     [](const ExifInfo& i) {
         EXPECT_FLOAT_EQ(i.resolutionUnit, 0.3937008f);
         EXPECT_NEAR(i.xResolution / i.resolutionUnit, 72.0, 0.01);
     }},
    {"UnknownResolutionUnitLeavesField",
     {Short(296, 7)},
     [](const ExifInfo& i) { EXPECT_EQ(i.resolutionUnit, 0.0f); }},
    {"FocalPlaneUnitMillimetre",
     {Short(41488, 4), Long(40962, 2000), Rational(41486, 100, 1)},
     [](const ExifInfo& i) {
         EXPECT_FLOAT_EQ(i.focalPlaneUnit, 0.03937008f);
         EXPECT_FLOAT_EQ(i.sensorWidth, 2000 * 0.03937008f / 100);
     }},
    {"OrientationOutOfRange", {Short(274, 9)}, [](const ExifInfo& i) { EXPECT_EQ(i.orientation, 0); }},
    {"FlashNotFired", {Short(37385, 0x10)}, [](const ExifInfo& i) { EXPECT_EQ(i.flash, 0); }},
    {"NoFlashTag", {Short(37383, 1)}, [](const ExifInfo& i) { EXPECT_EQ(i.flash, -1); }},
    {"ZeroDenominator", {Rational(33437, 28, 0)}, [](const ExifInfo& i) { EXPECT_EQ(i.fNumber, 0.0f); }},
    {"NegativeSignedShort",
     {{37384, kSShort, 1, {0xFFFE}}},
     [](const ExifInfo& i) { EXPECT_EQ(i.lightSource, -2); }},
    {"DoubleValue",
     {{37386, kDouble, 1, {0x4049000000000000ull}}},
     [](const ExifInfo& i) { EXPECT_FLOAT_EQ(i.focalLength, 50); }},
    {"RationalWithCountZeroReadsZero",
     {{33437, kRational, 0, {}}},
     [](const ExifInfo& i) { EXPECT_EQ(i.fNumber, 0.0f); }},
    {"AsciiCommentTrailingSpaces",
     {Undefined(37510, Concat(kAsciiPrefix, "Sea view   "))},
     [](const ExifInfo& i) { EXPECT_STREQ(i.comment, L"Sea view"); }},
    {"AsciiCommentInAnsiCodePage",
     {Undefined(37510, Concat(kAsciiPrefix, "Caf\xE9"))},
     [](const ExifInfo& i) { EXPECT_EQ(std::wstring(i.comment), AnsiToWide("Caf\xE9")); }},
    {"UnicodeComment",
     {Undefined(37510, {'U', 'n', 'i', 'c', 'o', 'd', 'e', 0, 0x47, 0, 0xFC, 0, 0x3A, 0x26, 0, 0, 'x', 0})},
     [](const ExifInfo& i) { EXPECT_STREQ(i.comment, L"G\u00FC\u263A"); }},
    {"UnknownCommentKind",
     {Undefined(37510, Concat({'J', 'I', 'S', 0, 0, 0, 0, 0}, "abc"))},
     [](const ExifInfo& i) { EXPECT_STREQ(i.comment, L""); }},
    {"CommentPrefixWithoutText",
     {Undefined(37510, {'A', 'S', 'C', 'I', 'I'})},
     [](const ExifInfo& i) { EXPECT_STREQ(i.comment, L""); }},
    {"LongTextsCutAtTheirFields",
     {Ascii(270, std::string(40, 'd')), Ascii(271, std::string(40, 'm')), Ascii(272, std::string(50, 'o')),
      Ascii(36867, "2009:07:15 18:30:05 and more"), Ascii(305, std::string(300, 's'))},
     [](const ExifInfo& i) {
         EXPECT_EQ(std::string(i.description), std::string(31, 'd'));
         EXPECT_EQ(std::string(i.make), std::string(31, 'm'));
         EXPECT_EQ(std::string(i.model), std::string(39, 'o'));
         EXPECT_STREQ(i.dateTime, "2009:07:15 18:30:05");
         EXPECT_EQ(std::string(i.software), std::string(254, 's'));
     }},
    {"ShortTextInsideTheEntry", {Ascii(271, "Abc")}, [](const ExifInfo& i) { EXPECT_STREQ(i.make, "Abc"); }},
    {"SensorWidthFromTheLargerPixelDimension",
     {Short(40963, 4000), Long(40962, 3000), Rational(41486, 2000, 1), Short(41488, 2)},
     [](const ExifInfo& i) { EXPECT_FLOAT_EQ(i.sensorWidth, 2.0f); }},
};

TEST_P(ExifByteOrderTest, InterpretsSingleTags)
{
    for (const TagCase& c : kTagCases) {
        SCOPED_TRACE(c.name);
        std::vector<Directory> directories(1);
        directories[0].fields = c.fields;
        const Parsed parsed = Parse(BuildPayload(GetParam(), directories));
        ASSERT_TRUE(parsed.ok);
        c.check(parsed.info);
    }
}

TEST_P(ExifByteOrderTest, TextWithoutTerminatorAtTheEndOfTheBlock)
{
    // The text's last byte is the block's last byte: it must be copied
    // without looking further.
    Field make{271, kAscii, 7, {}, {'P', 'i', 'x', 'a', 'v', 'o', 'n'}};
    std::vector<Directory> directories(1);
    directories[0].fields = {make};
    const Bytes payload = BuildPayload(GetParam(), directories);
    ASSERT_EQ(payload.back(), 'n');
    const Parsed parsed = Parse(payload);
    ASSERT_TRUE(parsed.ok);
    EXPECT_STREQ(parsed.info.make, "Pixavon");
}

TEST_P(ExifByteOrderTest, FirstDirectoryAwayFromTheHeader)
{
    // The header names where IFD0 is; the bytes at offset 8 are values.
    std::vector<Directory> directories(1);
    directories[0].fields = {Ascii(271, "Moved"), Short(274, 3)};
    Bytes tiff = TiffWriter(GetParam()).Build(directories, 40, 'C');
    const Parsed parsed = Parse(ExifPayload(tiff));
    ASSERT_TRUE(parsed.ok);
    EXPECT_STREQ(parsed.info.make, "Moved");
    EXPECT_EQ(parsed.info.orientation, 3);
}

TEST_P(ExifByteOrderTest, BlocksWithTheTwoByteLinkKeepTheirValues)
{
    // Blocks this program wrote before the link took four bytes: a 2-byte
    // zero link, then the data area at once. The four bytes read there are
    // no directory, so the chain ends and the values stay.
    std::vector<Directory> directories(1);
    directories[0].fields = {Ascii(270, "Old block"), Ascii(271, "Maker"), Ascii(272, "Model 7"),
                             Undefined(37510, Concat(kAsciiPrefix, "kept")), Short(41985, 1)};
    const Bytes tiff = TiffWriter(GetParam()).Build(directories, 8, 0, 2);
    const Parsed parsed = Parse(ExifPayload(tiff));
    ASSERT_TRUE(parsed.ok);
    EXPECT_STREQ(parsed.info.description, "Old block");
    EXPECT_STREQ(parsed.info.make, "Maker");
    EXPECT_STREQ(parsed.info.model, "Model 7");
    EXPECT_STREQ(parsed.info.comment, L"kept");
    EXPECT_EQ(parsed.info.customRendered, 1);
}

TEST(Exif, ParseResetsFlashAndCommentButKeepsOtherFields)
{
    ExifInfo info;
    info.flash = 1;
    std::wcscpy(info.comment, L"old");
    std::strcpy(info.model, "earlier");
    std::vector<Directory> directories(1);
    directories[0].fields = {Ascii(271, "Maker")};
    Bytes payload = BuildPayload(true, directories);
    ASSERT_TRUE(ParseExif(&info, payload.data(), uint32_t(payload.size())));
    EXPECT_EQ(info.flash, -1);
    EXPECT_STREQ(info.comment, L"");
    EXPECT_STREQ(info.model, "earlier");
    EXPECT_STREQ(info.make, "Maker");
}

// ---- Hostile blocks ----

struct HostileCase
{
    HostileCase(const char* name, std::function<Bytes(bool)> build, bool parses,
                std::function<void(const ExifInfo&)> check = nullptr)
        : name(name), build(std::move(build)), parses(parses), check(std::move(check))
    {}

    const char* name;
    std::function<Bytes(bool bigEndian)> build;
    bool parses;
    // For blocks that parse: what must have been read anyway.
    std::function<void(const ExifInfo&)> check;
};

Bytes Block(bool bigEndian, std::vector<Directory> directories)
{
    return BuildPayload(bigEndian, directories);
}

Directory Dir(std::vector<Field> fields, int next = -1)
{
    Directory directory;
    directory.fields = std::move(fields);
    directory.next = next;
    return directory;
}

Directory DirWithLink(std::vector<Field> fields, uint32_t link)
{
    Directory directory = Dir(std::move(fields));
    directory.hasRawLink = true;
    directory.rawLink = link;
    return directory;
}

// Directories linked one after the other, the make in the last.
std::vector<Directory> LinkedDirectories(int count)
{
    std::vector<Directory> directories;
    for (int i = 0; i + 1 < count; ++i)
        directories.push_back(Dir({Short(274, 1)}, i + 1));
    directories.push_back(Dir({Ascii(271, "Last")}));
    return directories;
}

// A chain of sub-directories each pointing to the next: depth levels.
std::vector<Directory> NestedDirectories(int depth)
{
    std::vector<Directory> directories;
    for (int i = 0; i < depth; ++i)
        directories.push_back(Dir({Pointer(34665, i + 1)}));
    directories.push_back(Dir({Ascii(271, "Deep")}));
    return directories;
}

const HostileCase kHostileCases[] = {
    {"TooShortForTheHeader", [](bool) { return Bytes{'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0}; }, false},
    {"NotExif",
     [](bool be) {
         Bytes b = Block(be, {Dir({})});
         b[0] = 'X';
         return b;
     },
     false},
    {"UnknownByteOrder",
     [](bool be) {
         Bytes b = Block(be, {Dir({})});
         b[6] = 'I';
         b[7] = 'M';
         return b;
     },
     false},
    {"WrongMagic",
     [](bool be) {
         Bytes b = Block(be, {Dir({})});
         b[8] = b[9] = 43;
         return b;
     },
     false},
    {"HeaderOnly", [](bool be) { return ExifPayload(TiffWriter(be).Build({})); }, false},
    {"EntriesPastTheEnd",
     [](bool be) {
         Bytes b = Block(be, {Dir({Short(274, 1)})});
         b.resize(b.size() - 8); // the entry is cut
         return b;
     },
     false},
    {"UnknownType", [](bool be) { return Block(be, {Dir({RawEntry(271, 13, 1, 0)})}); }, false},
    {"ValueOffsetOutside", [](bool be) { return Block(be, {Dir({RawEntry(271, kAscii, 16, 0x1000)})}); },
     false},
    {"ValueOffsetPlusSizeWraps",
     [](bool be) { return Block(be, {Dir({RawEntry(271, kAscii, 0x20, 0xFFFFFFF0u)})}); }, false},
    {"CountTimesSizeWraps",
     // 0x20000001 rationals are 0x100000008 bytes: 8 in 32 bits.
     [](bool be) { return Block(be, {Dir({RawEntry(282, kRational, 0x20000001u, 8)})}); }, false},
    {"CountTimesSizeWrapsToZero",
     [](bool be) { return Block(be, {Dir({RawEntry(282, kDouble, 0x20000000u, 8)})}); }, false},
    {"DirectoryLinksToItself", [](bool be) { return Block(be, {DirWithLink({Ascii(271, "Loop")}, 8)}); },
     false},
    {"DirectoriesLinkInACircle",
     [](bool be) {
         return Block(be, {Dir({Ascii(271, "A")}, 1), Dir({Ascii(272, "B")}, 0)});
     },
     false},
    {"SubDirectoryPointsToItself",
     [](bool be) {
         return Block(be, {Dir({Pointer(34665, 1)}), Dir({Pointer(34665, 1)})});
     },
     false},
    {"SubDirectoryPointsToItsParent",
     [](bool be) {
         // Sub-directory offsets of 8 and less are ignored, so IFD0 lies
         // further on.
         return ExifPayload(TiffWriter(be).Build({Dir({Pointer(34665, 1)}), Dir({Pointer(40965, 0)})}, 20));
     },
     false},
    {"SubDirectoryAtTheHeaderIgnored",
     [](bool be) {
         return Block(be, {Dir({Pointer(34665, 1)}), Dir({Pointer(40965, 0), Short(274, 4)})});
     },
     true, [](const ExifInfo& i) { EXPECT_EQ(i.orientation, 4); }},
    {"SubDirectoryAlsoLinkedAfterIfd0",
     [](bool be) {
         return Block(be, {Dir({Pointer(34665, 1)}, 1), Dir({Ascii(271, "Twice")})});
     },
     false},
    {"NestingTooDeep", [](bool be) { return Block(be, NestedDirectories(12)); }, false},
    {"SubDirectoryOutside",
     [](bool be) { return Block(be, {Dir({RawEntry(34665, kLong, 1, 0x7FFFFFF0u)})}); }, false},
    {"SubDirectoryAtLastByte",
     [](bool be) {
         Bytes b = Block(be, {Dir({RawEntry(34665, kLong, 1, 0)})});
         const uint32_t last = uint32_t(b.size() - 6 - 1);
         TiffWriter(be).Put(b, 6 + 8 + 2 + 8, last, 4);
         return b;
     },
     false},
    {"ChainTooLong", [](bool be) { return Block(be, LinkedDirectories(100)); }, false},
    {"ChainOfTen", [](bool be) { return Block(be, LinkedDirectories(10)); }, true,
     [](const ExifInfo& i) { EXPECT_STREQ(i.make, "Last"); }},
    {"NestingWithinLimit", [](bool be) { return Block(be, NestedDirectories(3)); }, true,
     [](const ExifInfo& i) { EXPECT_STREQ(i.make, "Deep"); }},
    {"LinkOutsideEndsTheChain",
     [](bool be) { return Block(be, {DirWithLink({Ascii(271, "Kept")}, 0x00FFFFFF)}); }, true,
     [](const ExifInfo& i) { EXPECT_STREQ(i.make, "Kept"); }},
    {"LinkToGarbageEndsTheChain",
     [](bool be) {
         // The link leads to the text, whose bytes make no directory.
         Bytes b = Block(be, {DirWithLink({Ascii(271, "Kept by the parse"), Short(274, 5)}, 0)});
         const uint32_t text = uint32_t(b.size() - 6 - 18);
         TiffWriter(be).Put(b, 6 + 8 + 2 + 24, text, 4);
         return b;
     },
     true,
     [](const ExifInfo& i) {
         EXPECT_STREQ(i.make, "Kept by the parse");
         EXPECT_EQ(i.orientation, 5);
     }},
    {"LinkInTheLastBytes",
     [](bool be) {
         Bytes b = Block(be, {Dir({Short(274, 2)})});
         b.resize(b.size() - 2); // half a link
         return b;
     },
     true, [](const ExifInfo& i) { EXPECT_EQ(i.orientation, 2); }},
    {"ThumbnailPastTheEnd",
     [](bool be) {
         return Block(be, {Dir({Long(513, 8), Long(514, 5000)})});
     },
     true, [](const ExifInfo& i) { EXPECT_EQ(i.thumbnail, nullptr); }},
    {"ThumbnailOffsetPlusLengthWraps",
     [](bool be) {
         return Block(be, {Dir({Long(513, 0xFFFFFF00u), Long(514, 0x200)})});
     },
     true, [](const ExifInfo& i) { EXPECT_EQ(i.thumbnail, nullptr); }},
    {"ThumbnailLengthWithoutOffset", [](bool be) { return Block(be, {Dir({Long(514, 4)})}); }, true,
     [](const ExifInfo& i) { EXPECT_EQ(i.thumbnail, nullptr); }},
    {"EntryCountMaximal",
     [](bool be) {
         Bytes b = Block(be, {Dir({Short(274, 1)})});
         TiffWriter(be).Put(b, 6 + 8, 0xFFFF, 2);
         return b;
     },
     false},
};

TEST_P(ExifByteOrderTest, HostileBlocksFailCleanly)
{
    for (const HostileCase& c : kHostileCases) {
        SCOPED_TRACE(c.name);
        const Parsed parsed = Parse(c.build(GetParam()));
        EXPECT_EQ(parsed.ok, c.parses);
        EXPECT_EQ(parsed.info.hasExif, c.parses);
        if (c.check)
            c.check(parsed.info);
    }
}

TEST(Exif, TruncationsOfACameraBlockNeverReadPastIt)
{
    // Every prefix of a real-looking block: each ends somewhere in a header,
    // an entry, a link or a value.
    std::vector<Directory> directories(3);
    directories[0].fields = {Ascii(271, "Maker"), Ascii(272, "Model"), Short(274, 1), Pointer(34665, 1)};
    directories[0].next = 2;
    directories[1].fields = {Rational(33434, 1, 100), Undefined(37510, Concat(kAsciiPrefix, "text")),
                             Short(40962, 640)};
    directories[2].fields = {Long(513, 8), Long(514, 16)};
    for (bool bigEndian : {false, true}) {
        const Bytes payload = BuildPayload(bigEndian, directories);
        for (size_t size = 0; size <= payload.size(); ++size) {
            const Bytes prefix(payload.begin(), payload.begin() + size);
            const Parsed parsed = Parse(prefix);
            if (size == payload.size()) {
                EXPECT_TRUE(parsed.ok);
            }
        }
    }
}

TEST(Exif, ParseWithoutRecordOrPayload)
{
    ExifInfo info;
    uint8_t byte = 0;
    EXPECT_FALSE(ParseExif(nullptr, &byte, 1));
    EXPECT_FALSE(ParseExif(&info, nullptr, 100));
}

// ---- Writing ----

Bytes WriteToBytes(const ExifInfo& info, int* entries)
{
    CMemoryStream stream(nullptr, 0);
    *entries = WriteExif(&info, &stream);
    const uint8_t* buffer = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(buffer, buffer + stream.GetSize());
}

uint32_t Be16(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) << 8 | b[at + 1];
}

uint32_t Be32(const Bytes& b, size_t at)
{
    return Be16(b, at) << 16 | Be16(b, at + 2);
}

TEST(Exif, WritesMakeAndModelAsValidTiff)
{
    ExifInfo info;
    std::strcpy(info.make, "Pixmaker");
    std::strcpy(info.model, "PM-1");
    int entries = -2;
    const Bytes block = WriteToBytes(info, &entries);
    ASSERT_EQ(entries, 2);

    const Bytes header = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 2};
    ASSERT_GE(block.size(), header.size());
    EXPECT_TRUE(std::equal(header.begin(), header.end(), block.begin()));
    const size_t tiff = 6;
    // Entry 271: ASCII, 9 bytes at the start of the data area, which follows
    // the 4-byte link: 8 + 2 + 2 x 12 + 4 = 38.
    EXPECT_EQ(Be16(block, tiff + 10), 271u);
    EXPECT_EQ(Be16(block, tiff + 12), 2u);
    EXPECT_EQ(Be32(block, tiff + 14), 9u);
    EXPECT_EQ(Be32(block, tiff + 18), 38u);
    // Entry 272: "PM-1" and its zero are five bytes, out of line after the
    // make.
    EXPECT_EQ(Be16(block, tiff + 22), 272u);
    EXPECT_EQ(Be32(block, tiff + 26), 5u);
    EXPECT_EQ(Be32(block, tiff + 30), 38u + 9);
    EXPECT_EQ(Be32(block, tiff + 34), 0u); // the link: no further directory
    ASSERT_EQ(block.size(), tiff + 38 + 9 + 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()) + tiff + 38), "Pixmaker");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.data()) + tiff + 47), "PM-1");
}

TEST(Exif, WrittenBlockParsesBackEqual)
{
    ExifInfo info;
    std::strcpy(info.description, "Evening at the harbour");
    std::strcpy(info.make, "Abc"); // short enough to sit in its entry
    std::strcpy(info.model, "PM-1 Mark II");
    std::strcpy(info.dateTime, "2009:07:15 18:30:05");
    std::strcpy(info.software, "Pixavon");
    std::strcpy(info.artist, "A. Photographer");
    std::wcscpy(info.comment, L"Gr\u00FC\u00DFe \u263A");
    info.customRendered = 1;

    int entries = 0;
    Bytes block = WriteToBytes(info, &entries);
    ASSERT_EQ(entries, 8);
    // Entries in the order they were written, not sorted by tag.
    const uint32_t tags[] = {270, 271, 272, 36867, 305, 315, 37510, 41985};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Be16(block, 6 + 10 + 12 * i), tags[i]);
    EXPECT_EQ(Be32(block, 6 + 10 + 12 * 8), 0u);
    // The short make lies in its entry, padded with zeros.
    EXPECT_EQ(Be32(block, 6 + 10 + 12 + 8), uint32_t('A') << 24 | 'b' << 16 | 'c' << 8);

    ExifInfo parsed;
    int byteOrder = -1;
    ASSERT_TRUE(ParseExif(&parsed, block.data(), uint32_t(block.size()), &byteOrder));
    EXPECT_EQ(byteOrder, kExifBigEndian);
    EXPECT_STREQ(parsed.description, info.description);
    EXPECT_STREQ(parsed.make, info.make);
    EXPECT_STREQ(parsed.model, info.model);
    EXPECT_STREQ(parsed.dateTime, info.dateTime);
    EXPECT_STREQ(parsed.software, info.software);
    EXPECT_STREQ(parsed.artist, info.artist);
    EXPECT_STREQ(parsed.comment, info.comment);
    EXPECT_EQ(parsed.customRendered, 1);
}

TEST(Exif, WritesTextsThatFillTheirFields)
{
    // Texts without room for their terminator are cut, never read past.
    ExifInfo info;
    std::memset(info.make, 'm', sizeof info.make);
    std::memset(info.model, 'o', sizeof info.model);
    for (wchar_t& unit : info.comment)
        unit = L'c';
    int entries = 0;
    Bytes block = WriteToBytes(info, &entries);
    ASSERT_EQ(entries, 3);
    ExifInfo parsed;
    ASSERT_TRUE(ParseExif(&parsed, block.data(), uint32_t(block.size())));
    EXPECT_EQ(std::string(parsed.make), std::string(31, 'm'));
    EXPECT_EQ(std::string(parsed.model), std::string(39, 'o'));
    EXPECT_EQ(std::wstring(parsed.comment), std::wstring(511, L'c'));
}

TEST(Exif, WritesAnEmptyRecordAsAnEmptyDirectory)
{
    ExifInfo info;
    int entries = -2;
    Bytes block = WriteToBytes(info, &entries);
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(block.size(), 6u + 8 + 2 + 4);
    ExifInfo parsed;
    EXPECT_TRUE(ParseExif(&parsed, block.data(), uint32_t(block.size())));
}

TEST(Exif, WriteFailsWithoutRecordStreamOrRoom)
{
    ExifInfo info;
    std::strcpy(info.make, "Pixmaker");
    std::strcpy(info.model, "PM-1");
    CMemoryStream stream(nullptr, 0);
    EXPECT_EQ(WriteExif(nullptr, &stream), -1);
    EXPECT_EQ(WriteExif(&info, nullptr), -1);

    int entries = 0;
    const size_t full = WriteToBytes(info, &entries).size();
    for (uint32_t budget = 0; budget < full; ++budget) {
        test::CShortStream shortStream(budget);
        EXPECT_EQ(WriteExif(&info, &shortStream), -1) << budget;
    }
    test::CShortStream enough(static_cast<uint32_t>(full));
    EXPECT_EQ(WriteExif(&info, &enough), 2);
}

} // namespace
