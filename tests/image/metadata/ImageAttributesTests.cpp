#include "base/core/Platform.h"

#include "image/metadata/ImageAttributes.h"

#include "image/metadata/ExifInfo.h"
#include "image/metadata/ImageAttribute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// An integer attribute that records its destruction.
class CLoggedAttribute : public CImageAttributeInteger
{
public:
    CLoggedAttribute(std::vector<int>& log, int id, int32_t value)
        : CImageAttributeInteger(id, value), m_log(log)
    {}

protected:
    ~CLoggedAttribute() override { m_log.push_back(GetInteger()); }

private:
    std::vector<int>& m_log;
};

// An attribute whose clone always fails, as when memory runs out.
class CUnclonableAttribute : public CImageAttributeInteger
{
public:
    using CImageAttributeInteger::CImageAttributeInteger;
    IAttribute* Clone() const override { return nullptr; }
};

class CCountedAttributes : public CImageAttributes
{
public:
    explicit CCountedAttributes(int* destroyed) : m_destroyed(destroyed) {}

protected:
    ~CCountedAttributes() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// Releases the set when the test leaves the scope.
class CSetReleaser
{
public:
    explicit CSetReleaser(IAttributes* set) : m_set(set) {}
    ~CSetReleaser()
    {
        if (m_set != nullptr)
            m_set->Release();
    }
    CSetReleaser(const CSetReleaser&) = delete;
    CSetReleaser& operator=(const CSetReleaser&) = delete;
    IAttributes* operator->() const { return m_set; }
    IAttributes* Get() const { return m_set; }

private:
    IAttributes* m_set;
};

struct Visit
{
    int id;
    std::wstring text;
    IAttribute* attribute;
};

int Record(IAttribute* attribute, void* user)
{
    static_cast<std::vector<Visit>*>(user)->push_back({attribute->GetId(), attribute->GetText(), attribute});
    return 1;
}

std::vector<Visit> Visits(IAttributes* set)
{
    std::vector<Visit> visits;
    EXPECT_EQ(set->Enumerate(Record, &visits), 1);
    return visits;
}

std::vector<std::pair<int, std::wstring>> IdsAndTexts(IAttributes* set)
{
    std::vector<std::pair<int, std::wstring>> result;
    for (const Visit& visit : Visits(set))
        result.emplace_back(visit.id, visit.text);
    return result;
}

TEST(ImageAttributesTest, QueryInterfaceAnswersForIKnownAndIAttributesOnly)
{
    CSetReleaser set(new CImageAttributes());
    GUID nearlyIAttributes = IID_IAttributes;
    nearlyIAttributes.Data1 ^= 0x80000000;
    struct Case
    {
        const char* name;
        GUID iid;
        int expected;
    } cases[] = {
        {"IKnown", IID_IKnown, 1},
        {"IAttributes", IID_IAttributes, 1},
        {"IAttribute", IID_IAttribute, 0},
        {"one bit off IAttributes", nearlyIAttributes, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        void* sentinel = reinterpret_cast<void*>(0x5678);
        void* out = sentinel;
        EXPECT_EQ(set->QueryInterface(c.iid, &out), c.expected);
        EXPECT_EQ(out, c.expected == 1 ? static_cast<void*>(set.Get()) : sentinel);
        EXPECT_EQ(set->QueryInterface(c.iid, nullptr), c.expected);
    }
}

TEST(ImageAttributesTest, DuplicateIdsAreKeptFindAnswersTheFirstAndReleaseFreesAll)
{
    std::vector<int> released;
    int setsDestroyed = 0;
    auto* set = new CCountedAttributes(&setsDestroyed);
    auto* first = new CLoggedAttribute(released, 7, 100);
    auto* second = new CLoggedAttribute(released, 2, 200);
    auto* third = new CLoggedAttribute(released, 7, 300);
    EXPECT_EQ(set->Add(first), 1);
    EXPECT_EQ(set->Add(second), 1);
    EXPECT_EQ(set->Add(third), 1);

    std::vector<Visit> visits = Visits(set);
    ASSERT_EQ(visits.size(), 3u);
    EXPECT_EQ(visits[0].attribute, first);
    EXPECT_EQ(visits[1].attribute, second);
    EXPECT_EQ(visits[2].attribute, third);

    // A later attribute with an id already present does not replace the
    // first one for Find.
    EXPECT_EQ(set->Find(7), first);
    EXPECT_EQ(set->Find(2), second);
    EXPECT_EQ(set->Find(3), nullptr);
    EXPECT_EQ(set->Find(-1), nullptr);

    EXPECT_TRUE(released.empty());
    set->Release();
    EXPECT_EQ(setsDestroyed, 1);
    EXPECT_EQ(released, (std::vector<int>{100, 200, 300}));
}

TEST(ImageAttributesTest, AddingNullChangesNothing)
{
    CImageAttributes* set = new CImageAttributes();
    CSetReleaser owner(set);
    EXPECT_EQ(set->Add(nullptr), 0);
    EXPECT_TRUE(Visits(set).empty());
    EXPECT_EQ(set->Add(new CImageAttributeString(kAttributeComments, L"kept")), 1);
    EXPECT_EQ(set->Add(nullptr), 0);
    EXPECT_EQ(Visits(set).size(), 1u);
}

int StopAtSecond(IAttribute*, void* user)
{
    int& calls = *static_cast<int*>(user);
    ++calls;
    return calls == 2 ? 0 : 1;
}

TEST(ImageAttributesTest, EnumerateStopsWhenTheCallbackAnswersZero)
{
    CImageAttributes* set = new CImageAttributes();
    CSetReleaser owner(set);
    int calls = 0;
    EXPECT_EQ(set->Enumerate(StopAtSecond, &calls), 1); // an empty set
    EXPECT_EQ(calls, 0);

    for (int id : {0, 1, 2, 3})
        ASSERT_EQ(set->Add(new CImageAttributeInteger(id, id)), 1);
    EXPECT_EQ(set->Enumerate(StopAtSecond, &calls), 0);
    EXPECT_EQ(calls, 2);

    EXPECT_EQ(set->Enumerate(nullptr, nullptr), 0);
    EXPECT_EQ(Visits(set).size(), 4u);
}

struct Grower
{
    CImageAttributes* set;
    int visits;
};

int AddWhileVisiting(IAttribute*, void* user)
{
    auto& grower = *static_cast<Grower*>(user);
    // Enough additions on the first visit to move the array.
    if (grower.visits++ == 0) {
        for (int id = 100; id < 200; ++id)
            grower.set->Add(new CImageAttributeInteger(id, id));
    }
    return 1;
}

TEST(ImageAttributesTest, ACallbackMayAddToTheSetItEnumerates)
{
    auto* set = new CImageAttributes();
    CSetReleaser owner(set);
    set->Add(new CImageAttributeInteger(1, 1));
    set->Add(new CImageAttributeInteger(2, 2));
    Grower grower = {set, 0};
    EXPECT_EQ(set->Enumerate(AddWhileVisiting, &grower), 1);
    EXPECT_EQ(grower.visits, 102);
    EXPECT_EQ(set->Find(150)->GetId(), 150);
}

TEST(ImageAttributesTest, CloneCopiesEveryAttributeInOrder)
{
    auto* set = new CImageAttributes();
    set->Add(new CImageAttributeFormatedInteger(kAttributeWidth, 640));
    set->Add(new CImageAttributeString(kAttributeEquipmentMake, L"Canon"));
    set->Add(new CUnclonableAttribute(kAttributeBitDepth, 24));
    set->Add(new CImageAttributeFormatedDouble(kAttributeLensAperture, 2.8));
    set->Add(new CImageAttributeString(kAttributeEquipmentMake, L"second"));
    auto* binary = new CImageAttributeBinary(kAttributeHistogramRed);
    ASSERT_TRUE(binary->SetBytes("\x01\x02\x03", 3));
    set->Add(binary);

    IAttributes* clone = set->Clone();
    ASSERT_NE(clone, nullptr);
    CSetReleaser cloneOwner(clone);
    for (const Visit& visit : Visits(clone))
        EXPECT_NE(visit.attribute, set->Find(visit.id));
    // The clone owns its own attributes and outlives the original.
    set->Release();

    // The attribute whose clone failed is left out; formatted attributes
    // come back as plain ones.
    std::vector<std::pair<int, std::wstring>> expected = {
        {kAttributeWidth, L"640"},           {kAttributeEquipmentMake, L"Canon"},
        {kAttributeLensAperture, L"2.8000"}, {kAttributeEquipmentMake, L"second"},
        {kAttributeHistogramRed, L""},
    };
    EXPECT_EQ(IdsAndTexts(clone), expected);
    EXPECT_STREQ(clone->Find(kAttributeEquipmentMake)->GetText(), L"Canon");
    EXPECT_EQ(clone->Find(kAttributeBitDepth), nullptr);
    IAttribute* histogram = clone->Find(kAttributeHistogramRed);
    ASSERT_EQ(histogram->GetValueSize(), 3u);
    EXPECT_EQ(memcmp(histogram->GetValue(), "\x01\x02\x03", 3), 0);

    CSetReleaser empty(new CImageAttributes());
    CSetReleaser emptyClone(empty->Clone());
    ASSERT_NE(emptyClone.Get(), nullptr);
    EXPECT_TRUE(Visits(emptyClone.Get()).empty());
}

// A record as the JPEG reader leaves it for a photograph with everything.
ExifInfo FullExifInfo()
{
    ExifInfo info{};
    info.width = 640;
    info.height = 480;
    info.xResolution = 72;
    info.yResolution = 300;
    info.resolutionUnit = 1.0f;
    strcpy(info.make, "Canon");
    strcpy(info.model, "Canon PowerShot A80");
    strcpy(info.dateTime, "2009:07:15 18:30:05");
    strcpy(info.artist, "Ann Example");
    strcpy(info.software, "Firmware 1.0");
    info.orientation = 6;
    info.flash = 1;
    info.focalLength = 35.0f;
    info.sensorWidth = 0.2267717f; // inches: 5.76 mm
    info.exposureTime = 1.0f / 250;
    info.brightness = 1.5f;
    info.fNumber = 2.8f;
    info.subjectDistance = -1.0f;
    info.isoSpeed = 400;
    info.exposureBias = -0.67f;
    info.lightSource = 3;
    info.exposureProgram = 2;
    info.meteringMode = 5;
    info.compressionLevel = 4;
    wcscpy(info.comment, L"Lake at dusk");
    return info;
}

TEST(ImageAttributesExifTest, EveryValueBecomesAnAttributeInTheFixedOrder)
{
    ExifInfo info = FullExifInfo();
    IAttributes* attributes = nullptr;
    ASSERT_EQ(CreateExifAttributes(&info, &attributes), 1);
    ASSERT_NE(attributes, nullptr);
    CSetReleaser owner(attributes);

    std::vector<std::pair<int, std::wstring>> expected = {
        {kAttributeWidth, L"640 pixels"},
        {kAttributeHeight, L"480 pixels"},
        {kAttributeXResolution, L"72 dpi"},
        {kAttributeYResolution, L"300 dpi"},
        {kAttributeEquipmentMake, L"Canon"},
        {kAttributeCameraModel, L"Canon PowerShot A80"},
        // The camera's local time, shown as it was taken in any time zone.
        {kAttributeDateTime, L"2009/07/15 18:30:05"},
        {kAttributeArtist, L"Ann Example"},
        {kAttributeSoftware, L"Firmware 1.0"},
        {kAttributeOrientation, L"6"},
        {kAttributeFlashUsed, L"Yes"},
        {kAttributeFocalLength, L"35.0 mm"},
        {kAttributeCcdWidth, L"5.76 mm"},
        {kAttributeExposureTime, L"0.004 s (1/250)"},
        {kAttributeBrightness, L"1.500"},
        {kAttributeLensAperture, L"F/2.8"},
        {kAttributeSubjectDistance, L"Infinite"},
        {kAttributeIsoSpeed, L"400"},
        {kAttributeExposureBias, L"-0.67"},
        {kAttributeLightSource, L"Incandescent"},
        {kAttributeExposureProgram, L"Normal Program"},
        {kAttributeMeteringMode, L"Pattern"},
        {kAttributeCompressionMode, L"Fine"},
        {kAttributeComments, L"Lake at dusk"},
    };
    EXPECT_EQ(IdsAndTexts(attributes), expected);

    struct TypeCase
    {
        int id;
        int type;
    } types[] = {
        {kAttributeWidth, kAttributeTypeInteger},      {kAttributeEquipmentMake, kAttributeTypeString},
        {kAttributeDateTime, kAttributeTypeDateTime},  {kAttributeFlashUsed, kAttributeTypeInteger},
        {kAttributeFocalLength, kAttributeTypeDouble}, {kAttributeComments, kAttributeTypeString},
    };
    for (const TypeCase& c : types) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(attributes->Find(c.id), nullptr);
        EXPECT_EQ(attributes->Find(c.id)->GetType(), c.type);
    }
    EXPECT_EQ(*static_cast<const int32_t*>(attributes->Find(kAttributeWidth)->GetValue()), 640);
    // The value is the local moment turned into UTC.
    auto utc = static_cast<const FILETIME*>(attributes->Find(kAttributeDateTime)->GetValue());
    SYSTEMTIME utcFields;
    SYSTEMTIME local;
    ASSERT_TRUE(FileTimeToSystemTime(utc, &utcFields));
    ASSERT_TRUE(SystemTimeToTzSpecificLocalTime(nullptr, &utcFields, &local));
    EXPECT_EQ(local.wYear, 2009);
    EXPECT_EQ(local.wMonth, 7);
    EXPECT_EQ(local.wDay, 15);
    EXPECT_EQ(local.wHour, 18);
    EXPECT_EQ(local.wMinute, 30);
    EXPECT_EQ(local.wSecond, 5);
}

TEST(ImageAttributesExifTest, ValuesAreLeftOutWhenTheirConditionFails)
{
    // An empty record, as after a file without EXIF (flash -1: no tag).
    ExifInfo none{};
    none.flash = -1;
    IAttributes* attributes = nullptr;
    ASSERT_EQ(CreateExifAttributes(&none, &attributes), 1);
    ASSERT_NE(attributes, nullptr);
    EXPECT_TRUE(Visits(attributes).empty());
    attributes->Release();

    // Boundary values of each condition.
    ExifInfo edge{};
    edge.width = -5;
    edge.height = 0;
    edge.xResolution = -72;
    edge.orientation = 1; // upright: nothing to say
    edge.flash = 0;       // a flash that did not fire is shown
    edge.exposureTime = 0;
    edge.subjectDistance = 0;
    edge.isoSpeed = 0;
    edge.lightSource = 0;
    edge.comment[0] = L'\0';
    ASSERT_EQ(CreateExifAttributes(&edge, &attributes), 1);
    std::vector<std::pair<int, std::wstring>> expected = {{kAttributeFlashUsed, L"No"}};
    EXPECT_EQ(IdsAndTexts(attributes), expected);
    attributes->Release();

    // Negative values that are not 0 are shown.
    ExifInfo negative{};
    negative.flash = -1;
    negative.brightness = -2.5f;
    negative.lightSource = -1;
    ASSERT_EQ(CreateExifAttributes(&negative, &attributes), 1);
    expected = {{kAttributeBrightness, L"-2.500"}, {kAttributeLightSource, L"-1"}};
    EXPECT_EQ(IdsAndTexts(attributes), expected);
    attributes->Release();
}

TEST(ImageAttributesExifTest, DatesThatDoNotParseAreLeftOut)
{
    const char* dates[] = {
        "",
        "0000:00:00 00:00:00", // what cameras write without a clock
        "2009:13:15 18:30:05",
        "2009:02:30 18:30:05",
        "2009-07-15 18:30:05",
        "2009:07:15",
        "    :  :     :  :  ",
    };
    for (const char* date : dates) {
        SCOPED_TRACE(date);
        ExifInfo info{};
        info.flash = -1;
        strcpy(info.dateTime, date);
        IAttributes* attributes = nullptr;
        ASSERT_EQ(CreateExifAttributes(&info, &attributes), 1);
        EXPECT_EQ(attributes->Find(kAttributeDateTime), nullptr);
        attributes->Release();
    }
}

TEST(ImageAttributesExifTest, ResolutionsAreShownInDotsPerInch)
{
    struct Case
    {
        const char* name;
        float resolution;
        float inchesPerUnit;
        const wchar_t* text; // null: left out
    } cases[] = {
        {"inches", 72, 1.0f, L"72 dpi"},
        {"no unit tag", 96, 0, L"96 dpi"},
        {"centimetres", 28.35f, 0.3937008f, L"72 dpi"},
        {"truncated", 299.9f, 1.0f, L"299 dpi"},
        {"below one", 0.5f, 1.0f, L"0 dpi"},
        // Larger than an int: converting it used to be undefined.
        {"too large", 4294967295.0f, 1.0f, nullptr},
        {"too large per unit", 1e9f, 0.00003937008f, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExifInfo info{};
        info.flash = -1;
        info.xResolution = c.resolution;
        info.yResolution = c.resolution;
        info.resolutionUnit = c.inchesPerUnit;
        IAttributes* attributes = nullptr;
        ASSERT_EQ(CreateExifAttributes(&info, &attributes), 1);
        CSetReleaser owner(attributes);
        for (int id : {kAttributeXResolution, kAttributeYResolution}) {
            IAttribute* attribute = attributes->Find(id);
            if (c.text == nullptr) {
                EXPECT_EQ(attribute, nullptr);
            } else {
                ASSERT_NE(attribute, nullptr);
                EXPECT_STREQ(attribute->GetText(), c.text);
            }
        }
    }
}

TEST(ImageAttributesExifTest, TextsAreNeverReadPastTheirArrays)
{
    // A record is plain data; one filled without terminators must not make
    // the texts run on into the next fields.
    ExifInfo info{};
    info.flash = -1;
    memset(info.make, 'M', sizeof(info.make));
    memset(info.model, 'O', sizeof(info.model));
    memset(info.dateTime, '9', sizeof(info.dateTime));
    memset(info.software, 'S', sizeof(info.software));
    memset(info.artist, 'A', sizeof(info.artist));
    for (wchar_t& ch : info.comment)
        ch = L'C';
    IAttributes* attributes = nullptr;
    ASSERT_EQ(CreateExifAttributes(&info, &attributes), 1);
    CSetReleaser owner(attributes);

    struct Case
    {
        int id;
        std::wstring text;
    } cases[] = {
        {kAttributeEquipmentMake, std::wstring(sizeof(info.make), L'M')},
        {kAttributeCameraModel, std::wstring(sizeof(info.model), L'O')},
        {kAttributeSoftware, std::wstring(sizeof(info.software), L'S')},
        {kAttributeArtist, std::wstring(sizeof(info.artist), L'A')},
        {kAttributeComments, std::wstring(std::size(info.comment), L'C')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(attributes->Find(c.id), nullptr);
        EXPECT_EQ(attributes->Find(c.id)->GetText(), c.text);
    }
    EXPECT_EQ(attributes->Find(kAttributeDateTime), nullptr);
}

TEST(ImageAttributesExifTest, NullArgumentsAnswerZero)
{
    ExifInfo info{};
    IAttributes* sentinel = reinterpret_cast<IAttributes*>(0x9abc);
    IAttributes* attributes = sentinel;
    EXPECT_EQ(CreateExifAttributes(nullptr, &attributes), 0);
    EXPECT_EQ(attributes, sentinel);
    EXPECT_EQ(CreateExifAttributes(&info, nullptr), 0);
}

// Little-endian TIFF entries for building EXIF blocks byte by byte.
struct TiffEntry
{
    uint16_t tag;
    uint16_t type;
    uint32_t count;
    std::vector<uint8_t> value; // padded to 4 bytes when it lies in the entry
};

std::vector<uint8_t> U32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

TiffEntry Short(uint16_t tag, uint16_t value)
{
    return {tag, 3, 1, {uint8_t(value), uint8_t(value >> 8), 0, 0}};
}

TiffEntry Rational(uint16_t tag, uint32_t numerator, uint32_t denominator)
{
    std::vector<uint8_t> value = U32(numerator);
    std::vector<uint8_t> low = U32(denominator);
    value.insert(value.end(), low.begin(), low.end());
    return {tag, 5, 1, value};
}

TiffEntry Ascii(uint16_t tag, const char* text)
{
    std::vector<uint8_t> value(text, text + strlen(text) + 1);
    uint32_t count = static_cast<uint32_t>(value.size());
    value.resize(std::max<size_t>(value.size(), 4), 0);
    return {tag, 2, count, value};
}

// Lays out one directory at offset within tiff: the entries, the 16-bit link
// this format uses (0), then the values that do not fit in an entry.
void PutDirectory(std::vector<uint8_t>& tiff, uint32_t offset, const std::vector<TiffEntry>& entries)
{
    uint32_t data = offset + 2 + 12 * static_cast<uint32_t>(entries.size()) + 2;
    tiff.resize(data);
    tiff[offset] = uint8_t(entries.size());
    tiff[offset + 1] = 0;
    uint32_t at = offset + 2;
    for (const TiffEntry& entry : entries) {
        uint8_t head[8] = {uint8_t(entry.tag),         uint8_t(entry.tag >> 8),   uint8_t(entry.type),
                           uint8_t(entry.type >> 8),   uint8_t(entry.count),      uint8_t(entry.count >> 8),
                           uint8_t(entry.count >> 16), uint8_t(entry.count >> 24)};
        memcpy(&tiff[at], head, 8);
        if (entry.value.size() <= 4) {
            memcpy(&tiff[at + 8], entry.value.data(), entry.value.size());
        } else {
            uint32_t valueOffset = static_cast<uint32_t>(tiff.size());
            memcpy(&tiff[at + 8], U32(valueOffset).data(), 4);
            tiff.insert(tiff.end(), entry.value.begin(), entry.value.end());
        }
        at += 12;
    }
}

std::vector<uint8_t> BuildExifPayload(std::vector<TiffEntry> ifd0, const std::vector<TiffEntry>& exifIfd)
{
    std::vector<uint8_t> tiff = {'I', 'I', 42, 0, 8, 0, 0, 0};
    // The EXIF directory follows IFD0 and its values; its offset is known
    // once those are laid out, so IFD0 is laid out twice.
    ifd0.push_back({34665, 4, 1, U32(0)});
    PutDirectory(tiff, 8, ifd0);
    uint32_t exifOffset = static_cast<uint32_t>(tiff.size());
    ifd0.back().value = U32(exifOffset);
    tiff.resize(8);
    PutDirectory(tiff, 8, ifd0);
    PutDirectory(tiff, exifOffset, exifIfd);

    std::vector<uint8_t> payload = {'E', 'x', 'i', 'f', 0, 0};
    payload.insert(payload.end(), tiff.begin(), tiff.end());
    return payload;
}

TEST(ImageAttributesExifTest, AttributesOfAParsedExifBlock)
{
    std::vector<uint8_t> payload = BuildExifPayload(
        {
            Ascii(271, "Nikon"),
            Rational(282, 300, 1),
            Rational(283, 300, 1),
            Short(296, 2),
        },
        {
            Rational(33434, 1, 250),
            Rational(33437, 28, 10),
            Ascii(36867, "2009:07:15 18:30:05"),
            Short(37385, 0x19), // fired, automatic mode
            Short(34855, 100),
            // A zero denominator reads as 0, which leaves the value out.
            Rational(37386, 35, 0),
        });
    ExifInfo info{};
    ASSERT_TRUE(ParseExif(&info, payload.data(), static_cast<uint32_t>(payload.size())));

    IAttributes* attributes = nullptr;
    ASSERT_EQ(CreateExifAttributes(&info, &attributes), 1);
    CSetReleaser owner(attributes);
    std::vector<std::pair<int, std::wstring>> expected = {
        {kAttributeXResolution, L"300 dpi"}, {kAttributeYResolution, L"300 dpi"},
        {kAttributeEquipmentMake, L"Nikon"}, {kAttributeDateTime, L"2009/07/15 18:30:05"},
        {kAttributeFlashUsed, L"Yes"},       {kAttributeExposureTime, L"0.004 s (1/250)"},
        {kAttributeLensAperture, L"F/2.8"},  {kAttributeIsoSpeed, L"100"},
    };
    EXPECT_EQ(IdsAndTexts(attributes), expected);
}

} // namespace
