#include "base/core/Platform.h"

#include "base/text/ConstantString.h"
#include "base/text/String.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr size_t npos = CString::npos;

std::wstring Text(const CString& s)
{
    return std::wstring(s.GetText(), s.GetLength());
}

// Invariants every string must keep whatever happened to it.
void ExpectSound(const CString& s)
{
    ASSERT_NE(s.GetText(), nullptr);
    EXPECT_LE(s.GetLength(), s.GetCapacity());
    EXPECT_EQ(s.GetText()[s.GetLength()], L'\0');
}

TEST(StringTest, DefaultStringHasNoBufferButReadsEmpty)
{
    CString s;
    ASSERT_NE(s.GetText(), nullptr);
    EXPECT_STREQ(s.GetText(), L"");
    EXPECT_EQ(s.GetLength(), 0u);
    EXPECT_EQ(s.GetCapacity(), 0u);
    EXPECT_EQ(s.GetGrowthStep(), 64u);
    EXPECT_TRUE(s.IsEmpty());
    // Every empty string shares one literal; no buffer was allocated for it.
    EXPECT_EQ(s.GetText(), CString().GetText());
}

TEST(StringTest, ConstructorsFromTextAndRanges)
{
    const wchar_t* nullText = nullptr;
    struct Case
    {
        const char* name;
        CString value;
        const wchar_t* expected;
    } cases[] = {
        {"text", CString(L"abc"), L"abc"},
        {"null text", CString(nullText), L""},
        {"range", CString(L"abcdef", 1, 4), L"bcd"},
        {"range to terminator", CString(L"abcdef", 0, npos), L"abcdef"},
        {"empty range", CString(L"abcdef", 3, 3), L""},
        {"reversed range", CString(L"abcdef", 4, 2), L""},
        {"range of null text", CString(nullText, 0, 3), L""},
        {"zero", CString(0), L"0"},
        {"negative", CString(-42), L"-42"},
        {"int min", CString(INT_MIN), L"-2147483648"},
        {"int max", CString(INT_MAX), L"2147483647"},
        {"unsigned max", CString(UINT_MAX), L"4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(c.value.GetText(), c.expected);
        EXPECT_EQ(c.value.GetLength(), std::wcslen(c.expected));
        ExpectSound(c.value);
    }
}

TEST(StringTest, CopiesAllocateExactlyAndStopAtEmbeddedNul)
{
    CString grown;
    grown.Append(std::wstring(400, L'x').c_str());
    ASSERT_EQ(grown.GetCapacity(), 528u);

    CString copy(grown);
    EXPECT_EQ(copy.GetLength(), 400u);
    EXPECT_EQ(copy.GetCapacity(), 400u);
    EXPECT_NE(copy.GetText(), grown.GetText());
    EXPECT_EQ(copy, grown);

    CString withNul;
    withNul.Append(L"ab\0cd", 5);
    ASSERT_EQ(withNul.GetLength(), 5u);
    CString copied(withNul);
    EXPECT_EQ(Text(copied), L"ab");
    CString assigned;
    assigned = withNul;
    EXPECT_EQ(Text(assigned), L"ab");
}

TEST(StringTest, AssignmentReusesALargeEnoughBufferOtherwiseAllocatesExactly)
{
    CString target;
    target.Append(std::wstring(100, L'x').c_str()); // capacity 164
    const size_t capacity = target.GetCapacity();
    const wchar_t* buffer = target.GetText();

    const CString shortText(L"short");
    target = shortText;
    EXPECT_EQ(Text(target), L"short");
    EXPECT_EQ(target.GetCapacity(), capacity);
    EXPECT_EQ(target.GetText(), buffer);

    CString longer(std::wstring(200, L'y').c_str());
    target = longer;
    EXPECT_EQ(target.GetLength(), 200u);
    EXPECT_EQ(target.GetCapacity(), 200u);

    CString& self = target;
    target = self;
    EXPECT_EQ(target.GetLength(), 200u);
    EXPECT_EQ(target.GetText()[199], L'y');
}

TEST(StringTest, AssignTakesCountsNullAndItsOwnText)
{
    CString s(L"abcdef");
    s.Assign(L"xyz123", 3);
    EXPECT_EQ(Text(s), L"xyz");
    s.Assign(nullptr);
    EXPECT_EQ(Text(s), L"");
    ExpectSound(s);

    CString own(L"abcdef");
    own.Assign(own.GetText() + 2); // overlaps its own buffer
    EXPECT_EQ(Text(own), L"cdef");

    CString tooSmall(L"ab");
    tooSmall.Assign(L"0123456789");
    EXPECT_EQ(Text(tooSmall), L"0123456789");
    EXPECT_EQ(tooSmall.GetCapacity(), 10u);
}

TEST(StringTest, MovesTransferTheBuffer)
{
    CString source(L"moved text");
    const wchar_t* buffer = source.GetText();
    CString target(std::move(source));
    EXPECT_EQ(target.GetText(), buffer);
    EXPECT_STREQ(source.GetText(), L""); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.GetCapacity(), 0u);

    CString other(L"old");
    other = std::move(target);
    EXPECT_EQ(other.GetText(), buffer);
    EXPECT_EQ(Text(other), L"moved text");
}

TEST(StringTest, AppendWithSeparator)
{
    CString s;
    s.Append(L"abc", npos, L';');
    EXPECT_EQ(Text(s), L"abc");
    s.Append(L"def", npos, L';');
    EXPECT_EQ(Text(s), L"abc;def");
    s.Append(L"ghi", npos, 0);
    EXPECT_EQ(Text(s), L"abc;defghi");
    s.Append(L"jklmn", 2, L',');
    EXPECT_EQ(Text(s), L"abc;defghi,jk");
    s.Append(nullptr, npos, L';');
    EXPECT_EQ(Text(s), L"abc;defghi,jk");
    ExpectSound(s);
}

TEST(StringTest, GrowthRuleDoublesTheStepWhenSixStepsAreNotEnough)
{
    struct Case
    {
        size_t units;
        size_t capacity;
        size_t step;
    } cases[] = {
        {1, 65, 64},     {63, 127, 64},    {384, 448, 64}, // 6 x 64 covers it exactly
        {385, 513, 128},                                   // one more needs a doubled step
        {400, 528, 128}, {800, 1056, 256},                 // 6 x 128 = 768 < 800
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        CString s;
        s.Append(std::wstring(c.units, L'a').c_str());
        EXPECT_EQ(s.GetLength(), c.units);
        EXPECT_EQ(s.GetCapacity(), c.capacity);
        EXPECT_EQ(s.GetGrowthStep(), c.step);

        CString reserved;
        EXPECT_TRUE(reserved.Reserve(c.units));
        EXPECT_EQ(reserved.GetCapacity(), c.capacity);
        EXPECT_EQ(reserved.GetGrowthStep(), c.step);
    }
}

TEST(StringTest, ReserveKeepsTextAndNeverShrinks)
{
    CString s(L"keep");
    ASSERT_TRUE(s.Reserve(400));
    EXPECT_EQ(Text(s), L"keep");
    EXPECT_EQ(s.GetCapacity(), 528u);
    ASSERT_TRUE(s.Reserve(10));
    EXPECT_EQ(s.GetCapacity(), 528u);
    EXPECT_EQ(Text(s), L"keep");
}

TEST(StringTest, RepeatedAppendsReallocateRarely)
{
    CString s;
    std::wstring expected;
    int reallocations = 0;
    size_t capacity = s.GetCapacity();
    for (int i = 0; i < 20000; ++i) {
        if (i % 7 == 0) {
            s.AppendChar(L'.');
            expected += L'.';
        } else {
            s.Append(L"abc");
            expected += L"abc";
        }
        if (s.GetCapacity() != capacity) {
            ++reallocations;
            capacity = s.GetCapacity();
        }
    }
    EXPECT_EQ(Text(s), expected);
    // With a fixed step of 64 this would take about 850 reallocations.
    EXPECT_LT(reallocations, 40);
    ExpectSound(s);
}

TEST(StringTest, AppendCharGrowsBeforeTheBufferIsFull)
{
    CString s;
    s.AppendChar(L'a');
    EXPECT_EQ(s.GetCapacity(), 65u);
    for (int i = 1; i < 63; ++i)
        s.AppendChar(L'a');
    EXPECT_EQ(s.GetCapacity(), 65u);
    s.AppendChar(L'b'); // length 63 + 2 reaches capacity 65
    EXPECT_EQ(s.GetCapacity(), 128u);
    EXPECT_EQ(s.GetLength(), 64u);
    EXPECT_EQ(s[63], L'b');
}

TEST(StringTest, AppendOfItsOwnTextSurvivesGrowth)
{
    CString s(std::wstring(40, L'q').c_str()); // capacity 40: the append must grow
    s.Append(s.GetText());
    EXPECT_EQ(Text(s), std::wstring(80, L'q'));
    s += s;
    EXPECT_EQ(Text(s), std::wstring(160, L'q'));
}

TEST(StringTest, PlusEqualsAppends)
{
    CString s(L"a");
    s += L"bc";
    s += CString(L"de");
    s += L'f';
    EXPECT_EQ(Text(s), L"abcdef");
}

struct FormatCase
{
    const char* name;
    std::function<const wchar_t*(CString&)> format;
    const wchar_t* expected;
    size_t estimate; // shows as capacity - 64 on a new string
};

TEST(StringTest, FormatSizesTheBufferFromItsEstimate)
{
    const wchar_t* nullText = nullptr;
    const char* nullAnsi = nullptr;
    const std::wstring paddedSeven = std::wstring(39, L' ') + L"7";
    const FormatCase cases[] = {
        {"int", [](CString& s) { return s.Format(L"%d pixels", 5); }, L"5 pixels", 39},
        {"null text counts as (null)", [&](CString& s) { return s.Format(L"%s", nullText); }, L"(null)", 6},
        {"null 8-bit text", [&](CString& s) { return s.Format(L"%S", nullAnsi); }, L"(null)", 6},
        {"empty text counts 1", [](CString& s) { return s.Format(L"%s", L""); }, L"", 1},
        {"wide and 8-bit texts", [](CString& s) { return s.Format(L"%s|%S", L"abc", "def"); }, L"abc|def", 7},
        {"hs and ls", [](CString& s) { return s.Format(L"%hs%ls", "ab", L"cd"); }, L"abcd", 4},
        {"precision caps a text", [](CString& s) { return s.Format(L"%.2s", L"abcdef"); }, L"ab", 2},
        {"width raises a text", [](CString& s) { return s.Format(L"%6s", L"ab"); }, L"    ab", 6},
        {"percent", [](CString& s) { return s.Format(L"100%%"); }, L"100%", 4},
        {"character", [](CString& s) { return s.Format(L"%c%C", L'x', 'y'); }, L"xy", 4},
        {"alternate form adds 2", [](CString& s) { return s.Format(L"%#x", 255); }, L"0xff", 34},
        {"width from argument", [](CString& s) { return s.Format(L"%*d", 40, 7); }, paddedSeven.c_str(), 40},
        {"64-bit", [](CString& s) { return s.Format(L"%I64d", 1099511627776LL); }, L"1099511627776", 32},
        {"fixed", [](CString& s) { return s.Format(L"%.2f", 1.5); }, L"1.50", 314},
        {"general", [](CString& s) { return s.Format(L"%g", 0.5); }, L"0.5", 128},
        // A conversion that the estimate underrates must still take its
        // argument, or the "%s" after it would read a number as a pointer.
        {"ll before text", [](CString& s) { return s.Format(L"%lld|%s", 1234567890123LL, L"tail"); },
         L"1234567890123|tail", 37},
        {"E before text", [](CString& s) { return s.Format(L"%E|%s", 1.5, L"x"); }, L"1.500000E+000|x", 130},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        CString s;
        const wchar_t* result = c.format(s);
        EXPECT_EQ(result, s.GetText());
        EXPECT_STREQ(s.GetText(), c.expected);
        EXPECT_EQ(s.GetLength(), std::wcslen(c.expected));
        EXPECT_EQ(s.GetCapacity(), c.estimate + 64);
    }
}

TEST(StringTest, FormatNeverWritesPastTheBufferWhenOutputOutrunsTheEstimate)
{
    // "%300c" is estimated at 2 units, "%f" of -DBL_MAX at 312 while it
    // prints 317. (Wine's msvcrt corrupts its own stack on integer
    // precisions beyond about 30, so those are not used here.)
    struct Case
    {
        const char* name;
        std::function<void(CString&)> format;
        size_t length;
        std::wstring head;
        std::wstring tail;
    } cases[] = {
        {"padded character", [](CString& s) { s.Format(L"%300c", L'x'); }, 300, L"    ", L" x"},
        {"left-aligned character", [](CString& s) { s.Format(L"%-300c|", L'x'); }, 301, L"x  ", L" |"},
        {"text before padding", [](CString& s) { s.Format(L"ab%300c", L'x'); }, 302, L"ab  ", L" x"},
        {"largest double", [](CString& s) { s.Format(L"%f", -DBL_MAX); }, 317, L"-17976931348623157",
         L".000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t reserved : {size_t(0), size_t(10), size_t(250)}) {
            SCOPED_TRACE(reserved);
            CString s;
            if (reserved != 0) {
                ASSERT_TRUE(s.Reserve(reserved));
            }
            c.format(s);
            std::wstring text = Text(s);
            EXPECT_EQ(s.GetLength(), c.length);
            EXPECT_GE(s.GetCapacity(), c.length);
            EXPECT_EQ(text.substr(0, c.head.size()), c.head);
            ASSERT_GE(text.size(), c.tail.size());
            EXPECT_EQ(text.substr(text.size() - c.tail.size()), c.tail);
            ExpectSound(s);
        }
    }
}

TEST(StringTest, FormatReplacesEarlierTextAndAnEmptyFormatGivesEmpty)
{
    CString s(L"a much longer earlier text");
    s.Format(L"%d", 1);
    EXPECT_EQ(Text(s), L"1");

    CString fresh;
    EXPECT_STREQ(fresh.Format(L""), L"");
    EXPECT_EQ(fresh.GetLength(), 0u);
    ExpectSound(fresh);

    s.Format(L"");
    EXPECT_EQ(Text(s), L"");
    ExpectSound(s);
}

TEST(StringTest, FormatUsesTheWideConventionsForTexts)
{
    // %s is a UTF-16 text and %S an 8-bit text in wide printf; a build that
    // switched to the ISO conventions would swap them.
    CString s;
    EXPECT_STREQ(s.Format(L"%s", L"abc"), L"abc");
    EXPECT_STREQ(s.Format(L"%S", "abc"), L"abc");
}

TEST(StringTest, DeleteRemovesARangeOrCutsTheText)
{
    struct Case
    {
        size_t index;
        size_t count;
        const wchar_t* expected;
    } cases[] = {
        {2, 0, L"ab"},       // count 0 cuts at index
        {2, 2, L"abef"},     //
        {4, 5, L"abcd"},     // range past the end cuts
        {4, 2, L"abcd"},     // range reaching the end cuts
        {0, 1, L"bcdef"},    //
        {0, 6, L""},         //
        {6, 1, L"abcdef"},   // index at the length: nothing
        {10, 3, L"abcdef"},  //
        {2, npos, L"ab"},    // a huge count must not wrap around
        {1, npos - 1, L"a"}, //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << "," << c.count);
        CString s(L"abcdef");
        s.Delete(c.index, c.count);
        EXPECT_EQ(Text(s), c.expected);
        ExpectSound(s);
    }

    CString empty;
    empty.Delete(0, 1);
    EXPECT_EQ(Text(empty), L"");
}

TEST(StringTest, ReplaceEveryOccurrenceLeftToRight)
{
    const wchar_t* nullText = nullptr;
    struct Case
    {
        const wchar_t* text;
        const wchar_t* pattern;
        const wchar_t* replacement;
        const wchar_t* expected;
        int count;
    } cases[] = {
        {L"12.00 KB", L".00", L"", L"12 KB", 1},
        {L"aaa", L"a", L"aa", L"aaaaaa", 3},
        {L"a.b.c", L".", L"::", L"a::b::c", 2},
        {L"abab", L"ab", L"", L"", 2},
        {L"abcabc", L"abc", L"x", L"xx", 2},
        {L"abc", L"d", L"x", L"abc", 0},
        {L"", L"a", L"b", L"", 0},
        {L"abc", L"", L"xyz", L"xyz", 1}, // an empty pattern is found at 0 and cuts the text
        {L"x-x", L"x", nullText, L"-", 2},
        {L"abc", nullText, L"x", L"abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << "\" " << (c.pattern ? c.pattern : L"(null)"));
        CString s(c.text);
        EXPECT_EQ(s.Replace(c.pattern, c.replacement), c.count);
        EXPECT_EQ(Text(s), c.expected);
        ExpectSound(s);
    }
}

TEST(StringTest, ReplaceGrowsAndAcceptsItsOwnText)
{
    std::wstring big(300, L'z');
    CString s(L"a,b,c");
    EXPECT_EQ(s.Replace(L",", big.c_str()), 2);
    EXPECT_EQ(Text(s), L"a" + big + L"b" + big + L"c");
    ExpectSound(s);

    CString own(L"abc");
    EXPECT_EQ(own.Replace(L"b", own.GetText()), 1);
    EXPECT_EQ(Text(own), L"aabcc");
}

TEST(StringTest, MidCopiesExactlyAndClampsTheRange)
{
    struct Case
    {
        size_t index;
        size_t count;
        const wchar_t* expected;
        size_t capacity;
    } cases[] = {
        {10, 3, L"", 0},     {3, 1, L"", 0},         {1, npos, L"bc", 2}, {1, 1, L"b", 1},
        {0, 100, L"abc", 3}, {2, npos - 1, L"c", 1}, {1, 0, L"", 0},
    };
    CString source(L"abc");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << "," << c.count);
        CString part = source.Mid(c.index, c.count);
        EXPECT_EQ(Text(part), c.expected);
        EXPECT_EQ(part.GetCapacity(), c.capacity);
        ExpectSound(part);
    }
    EXPECT_EQ(Text(source), L"abc");
}

TEST(StringTest, FileNameHelpers)
{
    struct Case
    {
        const wchar_t* name;
        bool valid;
        bool makeResult;
        const wchar_t* made;
    } cases[] = {
        {L"", false, false, L""},
        {L"photo 01.jpg", true, true, L"photo 01.jpg"},
        {L"a?b", false, true, L"a_b"},
        {L"a:b/c", false, true, L"a_b_c"},
        {L"\"*/:<>?\\|", false, true, L"_________"},
        {L"\x4E2D\x6587.png", true, true, L"\x4E2D\x6587.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.name << '"');
        CString s(c.name);
        EXPECT_EQ(s.IsValidFileName(), c.valid);
        EXPECT_EQ(s.MakeValidFileName(), c.makeResult);
        EXPECT_EQ(Text(s), c.made);
        if (c.makeResult) {
            EXPECT_TRUE(s.IsValidFileName());
        }
    }
}

std::string ToUtf8(const std::wstring& text)
{
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                    nullptr, nullptr);
    std::string result(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), result.data(), bytes,
                        nullptr, nullptr);
    return result;
}

TEST(StringTest, SetUtf8ConvertsChineseAndSurrogatePairs)
{
    // U+4E2D U+6587 ("Chinese"), U+1F600 (a surrogate pair), U+00E9.
    const char utf8[] = "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 caf\xC3\xA9";
    const std::wstring expected = L"\x4E2D\x6587 \xD83D\xDE00 caf\x00E9";

    CString s(L"earlier text that is longer than the result");
    EXPECT_STREQ(s.SetUtf8(utf8), expected.c_str());
    EXPECT_EQ(s.GetLength(), expected.size());
    EXPECT_EQ(ToUtf8(Text(s)), std::string(utf8));
    ExpectSound(s);

    struct Case
    {
        const char* name;
        const char* bytes;
        size_t count;
        std::wstring expected;
    } cases[] = {
        {"counted prefix", utf8, 3, L"\x4E2D"},
        {"embedded zero ends the text", "ab\0cd", 5, L"ab"},
        {"invalid byte",
         "a\xFF"
         "b",
         npos,
         L"a\xFFFD"
         "b"},
        {"empty", "", npos, L""},
        {"zero count", "abc", 0, L""},
        {"null", nullptr, npos, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CString t(L"old");
        t.SetUtf8(c.bytes, c.count);
        EXPECT_EQ(Text(t), c.expected);
        ExpectSound(t);
    }
}

TEST(StringTest, AnsiConversions)
{
    CString fromAnsi("plain text");
    EXPECT_EQ(Text(fromAnsi), L"plain text");
    EXPECT_EQ(fromAnsi.GetCapacity(), 10u + 64u); // room for one unit per byte, by the growth rule

    const char* nullAnsi = nullptr;
    EXPECT_EQ(CString(nullAnsi).GetCapacity(), 0u);
    EXPECT_EQ(CString("").GetCapacity(), 0u);

    char* bytes = fromAnsi.ToMultiByte();
    ASSERT_NE(bytes, nullptr);
    EXPECT_STREQ(bytes, "plain text");
    std::free(bytes);

    char* empty = CString().ToMultiByte();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], '\0');
    std::free(empty);

    if (GetACP() != 1252)
        GTEST_SKIP() << "code page " << GetACP() << ": the accented cases assume 1252";
    CString accented("Gr\xFC\xDF"
                     "e");
    EXPECT_EQ(Text(accented), L"Gr\x00FC\x00DF"
                              L"e");
    char* back = accented.ToMultiByte();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back, "Gr\xFC\xDF"
                       "e");
    std::free(back);

    char* unmappable = CString(L"a\x4E2D"
                               L"b")
                           .ToMultiByte();
    ASSERT_NE(unmappable, nullptr);
    EXPECT_STREQ(unmappable, "a?b");
    std::free(unmappable);
}

TEST(StringTest, ComparisonIsExact)
{
    const wchar_t* nullText = nullptr;
    CString abc(L"abc");
    CString empty;
    EXPECT_TRUE(abc == CString(L"abc"));
    EXPECT_TRUE(abc == L"abc");
    EXPECT_TRUE(L"abc" == abc);
    EXPECT_FALSE(abc != L"abc");
    EXPECT_TRUE(abc != L"ABC");
    EXPECT_TRUE(abc != CString(L"abcd"));
    EXPECT_TRUE(L"ab" != abc);
    EXPECT_TRUE(empty == L"");
    EXPECT_TRUE(empty == nullText);
    EXPECT_TRUE(empty == CString(L""));
    EXPECT_FALSE(abc == nullText);
}

// Constant-initialised: usable from any other global's initialiser.
constinit const CConstantString g_settingKey(L"ZoomModeAll");

TEST(ConstantStringTest, WrapsTheLiteralWithoutCopying)
{
    static const wchar_t literal[] = L"SettingMode";
    EXPECT_STREQ(g_settingKey.GetText(), L"ZoomModeAll");
    EXPECT_EQ(g_settingKey.GetLength(), 11u);
    EXPECT_EQ(g_settingKey.GetCapacity(), 11u);
    EXPECT_EQ(g_settingKey.GetGrowthStep(), 64u);

    auto* constant = new CConstantString(literal);
    EXPECT_EQ(constant->GetText(), literal);
    CString copy(*constant);
    EXPECT_NE(copy.GetText(), literal);
    EXPECT_EQ(copy, L"SettingMode");
    delete constant; // must not hand the literal to delete[]
    EXPECT_STREQ(literal, L"SettingMode");
}

} // namespace
