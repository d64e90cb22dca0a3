#include "base/core/Platform.h"

#include "image/metadata/Attribute.h"
#include "image/metadata/AttributeInfo.h"
#include "image/metadata/ImageAttribute.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

namespace {

// Releases the attribute when the test leaves the scope, also on a failed
// assertion.
class CReleaser
{
public:
    explicit CReleaser(IAttribute* attribute) : m_attribute(attribute) {}
    ~CReleaser()
    {
        if (m_attribute != nullptr)
            m_attribute->Release();
    }
    CReleaser(const CReleaser&) = delete;
    CReleaser& operator=(const CReleaser&) = delete;
    IAttribute* operator->() const { return m_attribute; }
    IAttribute* Get() const { return m_attribute; }

private:
    IAttribute* m_attribute;
};

// Any attribute class, counting its destruction.
template <class Base> class CCounted : public Base
{
public:
    template <class... Args>
    explicit CCounted(int* destroyed, Args... args) : Base(args...), m_destroyed(destroyed)
    {}

protected:
    ~CCounted() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

// An attribute from elsewhere (a plug-in, say) that claims a type but has no
// value to read.
class CForeignAttribute : public IAttribute
{
public:
    explicit CForeignAttribute(int type) : m_type(type) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int GetId() const override { return 0; }
    int GetType() const override { return m_type; }
    const void* GetValue() const override { return nullptr; }
    uint32_t GetValueSize() const override { return 0; }
    const wchar_t* GetText() override { return L""; }
    int Compare(IAttribute*) const override { return -1; }
    IAttribute* Clone() const override { return nullptr; }

protected:
    ~CForeignAttribute() override = default;

private:
    int m_type;
};

uint64_t MakeFileTime(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME fields = {year, month, 0, day, hour, minute, second, 0};
    FILETIME time = {};
    EXPECT_TRUE(SystemTimeToFileTime(&fields, &time));
    return (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

IAttribute* MakeBinary(int id, const char* bytes)
{
    auto* attribute = new CImageAttributeBinary(id);
    EXPECT_TRUE(attribute->SetBytes(bytes, static_cast<uint32_t>(strlen(bytes))));
    return attribute;
}

struct Factory
{
    const char* name;
    std::function<IAttribute*(int* destroyed)> make;
};

const Factory kFactories[] = {
    {"string", [](int* d) { return new CCounted<CImageAttributeString>(d, 7, L"Canon"); }},
    {"integer", [](int* d) { return new CCounted<CImageAttributeInteger>(d, 4, 24); }},
    {"double", [](int* d) { return new CCounted<CImageAttributeDouble>(d, 16, 1.5); }},
    {"date and time", [](int* d) { return new CCounted<CImageAttributeDateTime>(d, 9, uint64_t(1) << 57); }},
    {"binary", [](int* d) { return new CCounted<CImageAttributeBinary>(d, 27); }},
    {"boolean", [](int* d) { return new CCounted<CImageAttributeBoolean>(d, 5, 1); }},
    {"formatted integer", [](int* d) { return new CCounted<CImageAttributeFormatedInteger>(d, 0, 640); }},
    {"formatted double", [](int* d) { return new CCounted<CImageAttributeFormatedDouble>(d, 13, 35.0); }},
};

TEST(AttributeTest, QueryInterfaceAnswersForIKnownAndIAttributeOnly)
{
    GUID nearlyIAttribute = IID_IAttribute;
    nearlyIAttribute.Data4[7] ^= 1;
    struct Case
    {
        const char* name;
        GUID iid;
        int expected;
    } cases[] = {
        {"IKnown", IID_IKnown, 1},
        {"IAttribute", IID_IAttribute, 1},
        {"IAttributes", IID_IAttributes, 0},
        {"one bit off IAttribute", nearlyIAttribute, 0},
        {"null GUID", GUID{}, 0},
    };

    for (const Factory& factory : kFactories) {
        SCOPED_TRACE(factory.name);
        int destroyed = 0;
        CReleaser attribute(factory.make(&destroyed));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            void* sentinel = reinterpret_cast<void*>(0x1234);
            void* out = sentinel;
            EXPECT_EQ(attribute->QueryInterface(c.iid, &out), c.expected);
            EXPECT_EQ(out, c.expected == 1 ? static_cast<void*>(attribute.Get()) : sentinel);
            EXPECT_EQ(attribute->QueryInterface(c.iid, nullptr), c.expected);
        }
    }
}

TEST(AttributeTest, ReleaseDeletesEveryClass)
{
    for (const Factory& factory : kFactories) {
        SCOPED_TRACE(factory.name);
        int destroyed = 0;
        IAttribute* attribute = factory.make(&destroyed);
        EXPECT_EQ(destroyed, 0);
        attribute->Release();
        EXPECT_EQ(destroyed, 1);
    }
}

TEST(AttributeTest, ValuesSizesTypesAndTexts)
{
    uint64_t moment = MakeFileTime(2024, 1, 5, 9, 3, 7);
    struct Case
    {
        const char* name;
        IAttribute* attribute;
        int id;
        int type;
        uint32_t size;
        const wchar_t* text;
    } cases[] = {
        {"string", new CImageAttributeString(8, L"PowerShot"), 8, kAttributeTypeString, 20, L"PowerShot"},
        {"null string", new CImageAttributeString(25, nullptr), 25, kAttributeTypeString, 2, L""},
        {"integer", new CImageAttributeInteger(4, -42), 4, kAttributeTypeInteger, 4, L"-42"},
        {"smallest integer", new CImageAttributeInteger(6, INT32_MIN), 6, kAttributeTypeInteger, 4,
         L"-2147483648"},
        {"double", new CImageAttributeDouble(16, 1.5), 16, kAttributeTypeDouble, 8, L"1.5000"},
        {"date and time", new CImageAttributeDateTime(9, moment), 9, kAttributeTypeDateTime, 8, nullptr},
        {"binary", MakeBinary(27, "abc"), 27, kAttributeTypeBinary, 3, L""},
        {"empty binary", new CImageAttributeBinary(28), 28, kAttributeTypeBinary, 0, L""},
        {"boolean 5", new CImageAttributeBoolean(5, 5), 5, kAttributeTypeInteger, 4, L"Yes"},
        {"boolean 0", new CImageAttributeBoolean(12, 0), 12, kAttributeTypeInteger, 4, L"No"},
        {"boolean of another id", new CImageAttributeBoolean(99, -1), 99, kAttributeTypeInteger, 4, L"Yes"},
        {"formatted integer", new CImageAttributeFormatedInteger(0, 640), 0, kAttributeTypeInteger, 4,
         L"640 pixels"},
        {"formatted double", new CImageAttributeFormatedDouble(17, 2.8), 17, kAttributeTypeDouble, 8,
         L"F/2.8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReleaser attribute(c.attribute);
        EXPECT_EQ(attribute->GetId(), c.id);
        EXPECT_EQ(attribute->GetType(), c.type);
        EXPECT_EQ(attribute->GetValueSize(), c.size);
        ASSERT_NE(attribute->GetText(), nullptr);
        if (c.text != nullptr) {
            EXPECT_STREQ(attribute->GetText(), c.text);
        }
    }

    // The values themselves, read as their types.
    CReleaser text(new CImageAttributeString(8, L"PowerShot"));
    EXPECT_STREQ(static_cast<const wchar_t*>(text->GetValue()), L"PowerShot");
    CReleaser empty(new CImageAttributeString(25, nullptr));
    EXPECT_STREQ(static_cast<const wchar_t*>(empty->GetValue()), L"");
    CReleaser integer(new CImageAttributeFormatedInteger(21, 3));
    EXPECT_EQ(*static_cast<const int32_t*>(integer->GetValue()), 3);
    CReleaser real(new CImageAttributeFormatedDouble(17, 2.8));
    EXPECT_EQ(*static_cast<const double*>(real->GetValue()), 2.8);
    CReleaser date(new CImageAttributeDateTime(9, moment));
    auto time = static_cast<const FILETIME*>(date->GetValue());
    EXPECT_EQ((uint64_t(time->dwHighDateTime) << 32) | time->dwLowDateTime, moment);
    CReleaser bytes(MakeBinary(27, "abc"));
    EXPECT_EQ(memcmp(bytes->GetValue(), "abc", 3), 0);
}

TEST(AttributeTest, DateTimeTextIsTheLocalFormOfTheMoment)
{
    // The zone of the machine is unknown, so the moment is made from a local
    // time by the same rules the display uses.
    SYSTEMTIME local = {2009, 7, 0, 15, 18, 30, 5, 0};
    SYSTEMTIME utc;
    FILETIME time;
    ASSERT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &time));
    CReleaser attribute(
        new CImageAttributeDateTime(9, (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime));
    EXPECT_STREQ(attribute->GetText(), L"2009/07/15 18:30:05");
}

TEST(AttributeTest, FormattedIntegerTextsByIdAndValue)
{
    struct Case
    {
        int id;
        int32_t value;
        const wchar_t* text;
    } cases[] = {
        {0, 640, L"640 pixels"},
        {1, 480, L"480 pixels"},
        {2, 72, L"72 dpi"},
        {3, 300, L"300 dpi"},
        {11, 6, L"6"},
        {19, 5, L" 5"},
        {19, 400, L"400"},
        {21, 1, L"Sunny"},
        {21, 2, L"Fluorescent"},
        {21, 3, L"Incandescent"},
        {21, 4, L"Cloudy"},
        {21, 9, L"9"},
        {21, 0, L"0"},
        {21, -1, L"-1"},
        {22, 1, L"Manual"},
        {22, 2, L"Normal Program"},
        {22, 3, L"Aperture Priority"},
        {22, 4, L"Shutter Priority"},
        {22, 5, L"Creative Program"},
        {22, 6, L"Action Program"},
        {22, 7, L"Portrait Mode"},
        {22, 8, L"Landscape Mode"},
        {22, 9, L"9"},
        {23, 1, L"Average"},
        {23, 2, L"Center Weighted Average"},
        {23, 3, L"Spot"},
        {23, 4, L"MultiSpot"},
        {23, 5, L"Pattern"},
        {23, 6, L"Partial"},
        {23, 255, L"255"},
        {24, 1, L"Basic"},
        {24, 2, L"Normal"},
        {24, 3, L"3"},
        {24, 4, L"Fine"},
        {24, INT32_MAX, L"2147483647"},
        // Ids the table does not list as formatted integers show the decimal
        // text: a plain integer id, a formatted double id, and ids outside.
        {4, 32, L"32"},
        {13, 5, L"5"},
        {99, 7, L"7"},
        {-1, 7, L"7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " value " << c.value);
        CReleaser attribute(new CImageAttributeFormatedInteger(c.id, c.value));
        EXPECT_STREQ(attribute->GetText(), c.text);
        EXPECT_STREQ(attribute->GetText(), c.text); // built again, same text
    }
}

TEST(AttributeTest, FormattedDoubleTextsByIdAndValue)
{
    struct Case
    {
        int id;
        double value;
        const wchar_t* text;
    } cases[] = {
        {13, 35.0, L"35.0 mm"},
        {14, 5.76, L"5.76 mm"},
        {15, 1.0 / 250, L"0.004 s (1/250)"},
        {15, float(1.0 / 250), L"0.004 s (1/250)"}, // as EXIF stores it
        {15, 0.5, L"0.500 s (1/2)"},
        {15, 0.3, L"0.300 s (1/3)"},
        {15, 2.0, L"2.000 s"},
        {16, 1.23456, L"1.235"},
        {16, -2.5, L"-2.500"},
        {17, 2.8, L"F/2.8"},
        {18, -1.0, L"Infinite"},
        {18, -0.001, L"Infinite"},
        {18, 2.5, L"2.50 m"},
        {18, 0.0, L"0.00 m"},
        {20, -0.67, L"-0.67"},
        {20, 0.33, L"0.33"},
        // Ids the table does not list as formatted doubles.
        {0, 1.5, L"1.5000"},
        {99, 1.5, L"1.5000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " value " << c.value);
        CReleaser attribute(new CImageAttributeFormatedDouble(c.id, c.value));
        EXPECT_STREQ(attribute->GetText(), c.text);
        EXPECT_STREQ(attribute->GetText(), c.text);
    }
}

TEST(AttributeTest, ExposureTimesWithoutAReciprocalShowTheTimeAlone)
{
    // A time of 0 or below has no reciprocal, and that of a tiny time (a
    // hostile ShutterSpeedValue of 100 gives 2^-100 s) does not fit an int;
    // converting either used to be undefined.
    struct Case
    {
        double value;
        const wchar_t* text;
    } cases[] = {
        {0.0, L"0.000 s"},
        {-0.01, L"-0.010 s"},
        {std::ldexp(1.0, -100), L"0.000 s"},
        {1e-300, L"0.000 s"},
        {std::numeric_limits<double>::denorm_min(), L"0.000 s"},
        // The largest reciprocal that still fits is shown.
        {1.0 / 2147483647.0, L"0.000 s (1/2147483647)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value);
        CReleaser attribute(new CImageAttributeFormatedDouble(kAttributeExposureTime, c.value));
        EXPECT_STREQ(attribute->GetText(), c.text);
    }
}

TEST(AttributeTest, HugeValuesAreFormattedInFull)
{
    // 1e300 with one decimal is over 300 characters, far more than any
    // fixed text buffer would hold.
    CReleaser focal(new CImageAttributeFormatedDouble(kAttributeFocalLength, 1e300));
    std::wstring text = focal->GetText();
    EXPECT_GT(text.size(), 300u);
    EXPECT_EQ(text.substr(0, 4), L"1000");
    EXPECT_EQ(text.substr(text.size() - 5), L".0 mm");

    CReleaser plain(new CImageAttributeDouble(kAttributeBrightness, -1e300));
    std::wstring plainText = plain->GetText();
    EXPECT_GT(plainText.size(), 300u);
    EXPECT_EQ(plainText.substr(plainText.size() - 5), L".0000");
}

TEST(AttributeTest, ClonesKeepIdAndValueInTheStorageClass)
{
    // The boolean and formatted classes clone into plain integers and
    // doubles, which show the plain text.
    struct Case
    {
        const char* name;
        IAttribute* attribute;
        const wchar_t* cloneText;
    } cases[] = {
        {"formatted integer", new CImageAttributeFormatedInteger(0, 640), L"640"},
        {"formatted enumeration", new CImageAttributeFormatedInteger(21, 3), L"3"},
        {"boolean", new CImageAttributeBoolean(5, 5), L"5"},
        {"formatted double", new CImageAttributeFormatedDouble(17, 2.8), L"2.8000"},
        {"integer", new CImageAttributeInteger(4, 24), L"24"},
        {"double", new CImageAttributeDouble(16, 1.5), L"1.5000"},
        {"string", new CImageAttributeString(7, L"Canon"), L"Canon"},
        {"empty string", new CImageAttributeString(7, L""), L""},
        {"binary", MakeBinary(27, "histogram"), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReleaser original(c.attribute);
        original->GetText(); // a formatted text must not leak into the clone
        CReleaser clone(original->Clone());
        ASSERT_NE(clone.Get(), nullptr);
        EXPECT_NE(clone.Get(), original.Get());
        EXPECT_EQ(clone->GetId(), original->GetId());
        EXPECT_EQ(clone->GetType(), original->GetType());
        ASSERT_EQ(clone->GetValueSize(), original->GetValueSize());
        EXPECT_EQ(memcmp(clone->GetValue(), original->GetValue(), original->GetValueSize()), 0);
        EXPECT_STREQ(clone->GetText(), c.cloneText);
    }
}

TEST(AttributeTest, ClonesOwnTheirValues)
{
    auto* binary = new CImageAttributeBinary(27);
    ASSERT_TRUE(binary->SetBytes("0123456789", 10));
    IAttribute* binaryClone = binary->Clone();
    ASSERT_NE(binaryClone, nullptr);
    EXPECT_NE(binaryClone->GetValue(), binary->GetValue());
    binary->Release();
    EXPECT_EQ(binaryClone->GetValueSize(), 10u);
    EXPECT_EQ(memcmp(binaryClone->GetValue(), "0123456789", 10), 0);
    binaryClone->Release();

    wchar_t source[] = L"Nikon";
    auto* text = new CImageAttributeString(7, source);
    source[0] = L'X';
    IAttribute* textClone = text->Clone();
    text->Release();
    ASSERT_NE(textClone, nullptr);
    EXPECT_STREQ(textClone->GetText(), L"Nikon");
    textClone->Release();

    SYSTEMTIME fields = {2020, 2, 0, 29, 23, 59, 59, 0};
    FILETIME time;
    ASSERT_TRUE(SystemTimeToFileTime(&fields, &time));
    CReleaser date(
        new CImageAttributeDateTime(9, (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime));
    CReleaser dateClone(date->Clone());
    ASSERT_NE(dateClone.Get(), nullptr);
    EXPECT_EQ(CompareFileTime(static_cast<const FILETIME*>(dateClone->GetValue()), &time), 0);
    EXPECT_STREQ(dateClone->GetText(), date->GetText());
}

TEST(AttributeTest, CompareOrdersValuesOfOneType)
{
    uint64_t early = MakeFileTime(2009, 7, 15, 18, 30, 5);
    uint64_t late = MakeFileTime(2009, 7, 15, 18, 30, 6);
    double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        IAttribute* a;
        IAttribute* b;
        int expected;
    } cases[] = {
        {"integers", new CImageAttributeInteger(4, 3), new CImageAttributeInteger(4, 5), -1},
        {"integers, reversed", new CImageAttributeInteger(4, 5), new CImageAttributeInteger(4, 3), 1},
        {"equal integers of other ids", new CImageAttributeInteger(4, 5), new CImageAttributeInteger(6, 5),
         0},
        {"extreme integers", new CImageAttributeInteger(4, INT32_MIN),
         new CImageAttributeInteger(4, INT32_MAX), -1},
        {"formatted and plain integer", new CImageAttributeFormatedInteger(0, 640),
         new CImageAttributeInteger(0, 480), 1},
        {"boolean and integer", new CImageAttributeBoolean(5, 1), new CImageAttributeInteger(5, 1), 0},
        {"doubles", new CImageAttributeDouble(16, 1.0), new CImageAttributeDouble(16, 2.0), -1},
        {"doubles, reversed", new CImageAttributeFormatedDouble(17, 2.0), new CImageAttributeDouble(17, 1.0),
         1},
        {"equal doubles", new CImageAttributeDouble(16, 2.5), new CImageAttributeDouble(16, 2.5), 0},
        {"not a number here", new CImageAttributeDouble(16, nan), new CImageAttributeDouble(16, 1.0), 1},
        {"not a number there", new CImageAttributeDouble(16, 1.0), new CImageAttributeDouble(16, nan), 1},
        {"strings", new CImageAttributeString(7, L"abc"), new CImageAttributeString(7, L"abd"), -1},
        {"strings, reversed", new CImageAttributeString(7, L"abd"), new CImageAttributeString(7, L"abc"), 1},
        {"equal strings", new CImageAttributeString(7, L"Canon"), new CImageAttributeString(8, L"Canon"), 0},
        {"empty string first", new CImageAttributeString(7, nullptr), new CImageAttributeString(7, L"a"), -1},
        {"dates", new CImageAttributeDateTime(9, early), new CImageAttributeDateTime(9, late), -1},
        {"dates, reversed", new CImageAttributeDateTime(9, late), new CImageAttributeDateTime(9, early), 1},
        {"equal dates", new CImageAttributeDateTime(9, late), new CImageAttributeDateTime(9, late), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReleaser a(c.a);
        CReleaser b(c.b);
        EXPECT_EQ(a->Compare(b.Get()), c.expected);
    }
}

TEST(AttributeTest, CompareAnswersMinusOneAcrossTypesAndForNull)
{
    CReleaser attributes[] = {
        CReleaser(new CImageAttributeString(7, L"1")),
        CReleaser(new CImageAttributeInteger(4, 1)),
        CReleaser(new CImageAttributeDouble(16, 1.0)),
        CReleaser(new CImageAttributeDateTime(9, 1)),
        CReleaser(new CImageAttributeBinary(27)),
        CReleaser(new CImageAttributeBoolean(5, 1)),
        CReleaser(new CImageAttributeFormatedInteger(0, 1)),
        CReleaser(new CImageAttributeFormatedDouble(13, 1.0)),
    };
    for (const CReleaser& a : attributes) {
        SCOPED_TRACE(testing::Message() << "type " << a->GetType());
        EXPECT_EQ(a->Compare(nullptr), -1);
        for (const CReleaser& b : attributes) {
            if (a->GetType() != b->GetType()) {
                EXPECT_EQ(a->Compare(b.Get()), -1) << "against type " << b->GetType();
            }
        }
    }
}

TEST(AttributeTest, CompareDoesNotReadAForeignValueThatIsMissing)
{
    // Another implementation may claim a type and answer no value; it is
    // not comparable rather than read through a null pointer.
    for (int type :
         {kAttributeTypeString, kAttributeTypeInteger, kAttributeTypeDouble, kAttributeTypeDateTime}) {
        SCOPED_TRACE(type);
        CReleaser foreign(new CForeignAttribute(type));
        IAttribute* ours = nullptr;
        switch (type) {
        case kAttributeTypeString:
            ours = new CImageAttributeString(7, L"x");
            break;
        case kAttributeTypeInteger:
            ours = new CImageAttributeInteger(4, 1);
            break;
        case kAttributeTypeDouble:
            ours = new CImageAttributeDouble(16, 1.0);
            break;
        default:
            ours = new CImageAttributeDateTime(9, 1);
            break;
        }
        CReleaser attribute(ours);
        EXPECT_EQ(attribute->Compare(foreign.Get()), -1);
    }
}

TEST(AttributeTest, BinaryAttributesCompareByIdentity)
{
    // Equal bytes do not make equal binaries: only the object itself is.
    CReleaser a(MakeBinary(27, "same"));
    CReleaser b(MakeBinary(27, "same"));
    EXPECT_EQ(a->Compare(a.Get()), 0);
    int ab = a->Compare(b.Get());
    EXPECT_NE(ab, 0);
    EXPECT_EQ(b->Compare(a.Get()), -ab);
    EXPECT_EQ(ab, a.Get() > b.Get() ? 1 : -1);
}

TEST(AttributeTest, BinaryAttributesAreFilledThroughTheirStreamOrSetBytes)
{
    auto* histogram = new CImageAttributeBinary(kAttributeHistogramRed);
    CReleaser owner(histogram);
    EXPECT_EQ(histogram->GetValueSize(), 0u);

    // As the histograms do it: reserve, write, set the size.
    auto* counts = static_cast<uint32_t*>(histogram->GetStream().Reserve(1024));
    ASSERT_NE(counts, nullptr);
    for (uint32_t i = 0; i < 256; ++i)
        counts[i] = i * 3;
    histogram->GetStream().SetSize(1024);
    EXPECT_EQ(histogram->GetValueSize(), 1024u);
    EXPECT_EQ(static_cast<const uint32_t*>(histogram->GetValue())[255], 765u);

    // A size past what was reserved is not taken on trust.
    histogram->GetStream().SetSize(1u << 30);
    EXPECT_LE(histogram->GetValueSize(), 4096u);

    EXPECT_TRUE(histogram->SetBytes("xyz", 3));
    EXPECT_EQ(histogram->GetValueSize(), 3u);
    EXPECT_EQ(memcmp(histogram->GetValue(), "xyz", 3), 0);
    EXPECT_FALSE(histogram->SetBytes(nullptr, 5));
    EXPECT_EQ(histogram->GetValueSize(), 3u);
    EXPECT_TRUE(histogram->SetBytes(nullptr, 0));
    EXPECT_EQ(histogram->GetValueSize(), 0u);
    EXPECT_STREQ(histogram->GetText(), L"");

    // Copying from another binary attribute.
    CImageAttributeBinary* other = new CImageAttributeBinary(kAttributeHistogramBlue);
    CReleaser otherOwner(other);
    ASSERT_TRUE(other->SetBytes("blue", 4));
    auto* copy = new CImageAttributeBinary(*other);
    CReleaser copyOwner(copy);
    EXPECT_EQ(copy->GetId(), kAttributeHistogramBlue);
    EXPECT_EQ(copy->GetValueSize(), 4u);
    EXPECT_EQ(memcmp(copy->GetValue(), "blue", 4), 0);
}

TEST(AttributeInfoTest, TableNamesEveryIdAndRefusesOthers)
{
    for (int id = 0; id <= 33; ++id) {
        SCOPED_TRACE(id);
        const AttributeInfo* info = FindAttributeInfo(id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->id, id);
        bool formatted =
            info->kind == kAttributeKindFormatedInteger || info->kind == kAttributeKindFormatedDouble;
        EXPECT_EQ(info->format != nullptr, formatted);
        if (id <= 26) {
            EXPECT_EQ(info->nameResource, 1823u + id);
        }
    }
    EXPECT_EQ(FindAttributeInfo(-1), nullptr);
    EXPECT_EQ(FindAttributeInfo(34), nullptr);
    EXPECT_EQ(FindAttributeInfo(INT_MAX), nullptr);

    struct Case
    {
        int id;
        uint32_t resource;
        const wchar_t* name;
        AttributeKind kind;
    } cases[] = {
        {kAttributeWidth, 1823, L"Width", kAttributeKindFormatedInteger},
        {kAttributeBitDepth, 1827, L"Bit Depth", kAttributeKindInteger},
        {kAttributeTransparent, 1828, L"Transparent", kAttributeKindBoolean},
        {kAttributeDateTime, 1832, L"Date Time", kAttributeKindDateTime},
        {kAttributeFlashUsed, 1835, L"Flash Used", kAttributeKindBoolean},
        {kAttributeCcdWidth, 1837, L"CCD Width", kAttributeKindFormatedDouble},
        {kAttributeCompressionMode, 1847, L"Compression Mode", kAttributeKindFormatedInteger},
        {kAttributeArtist, 1849, L"Artist", kAttributeKindString},
        {kAttributeHistogramLuminance, 0, nullptr, kAttributeKindBinary},
        {kAttributeHistogramRed, 0, nullptr, kAttributeKindBinary},
        {kAttributeName, 2138, L"Name", kAttributeKindString},
        {kAttributeDescription, 2139, L"Description", kAttributeKindString},
        {kAttributeDisplayName, 2212, L"Display Name", kAttributeKindString},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const AttributeInfo* info = FindAttributeInfo(c.id);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->nameResource, c.resource);
        if (c.name == nullptr) {
            EXPECT_EQ(info->name, nullptr);
        } else {
            EXPECT_STREQ(info->name, c.name);
        }
        EXPECT_EQ(info->kind, c.kind);
    }
}

} // namespace
