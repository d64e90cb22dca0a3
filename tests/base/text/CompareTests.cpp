#include "base/core/Platform.h"

#include "base/text/Compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

SYSTEMTIME Time(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}

std::wstring Show(const wchar_t* text)
{
    return text != nullptr ? std::wstring(L"'") + text + L"'" : L"(null)";
}

TEST(Compare, NaturalOrderTable)
{
    struct Case
    {
        const wchar_t* a;
        const wchar_t* b;
        int expected;
    };
    const Case cases[] = {
        {L"img2", L"img10", -1},
        {L"a", L"B", -1},
        {L"b", L"B", 0},
        {L"1a", L"a", -1}, // digits before other characters
        {L"file01", L"file1", 0},
        {L"abc", L"abcd", -1},
        {L"", L"", 0},
        {L"", L"a", -1},
        {L"x1y2", L"x01y10", -1},
        {L"a 2", L"a10", 1}, // digits sort before every other character
        {L"img007b", L"img7a", 1},
        {L"0", L"000", 0},
        {L"0", L"1", -1},
        // Runs beyond 32 and 64 bits compare by value; converting them used
        // to wrap 4294967297 to 1 and 18446744073709551618 to 2.
        {L"x4294967297", L"x2", 1},
        {L"x18446744073709551618", L"x3", 1},
        {L"x99999999999999999999", L"x100000000000000000000", -1},
        {L"x00000000000000000000000000042", L"x42", 0},
        {L"x123456789012345678901234567890", L"x123456789012345678901234567891", -1},
        {L"v2147483648", L"v2147483647", 1},
        // Full-width digits order by their value too.
        {L"p\xFF12", L"p\xFF11\xFF10", -1},
        {nullptr, L"a", 0},
        {L"a", nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareNaturalOrder(c.a, c.b), c.expected) << Show(c.a) << L" vs " << Show(c.b);
        EXPECT_EQ(CompareNaturalOrder(c.b, c.a), c.a && c.b ? -c.expected : 0)
            << Show(c.b) << L" vs " << Show(c.a);
    }
}

TEST(Compare, NaturalOrderSortsAShuffledListWithLongDigitRunsConsistently)
{
    // Already in natural order, no two equivalent, so the sort result is
    // unique.
    const std::vector<std::wstring> ordered = {
        L"1",
        L"2",
        L"10",
        L"4294967295",
        L"4294967297",
        L"18446744073709551617",
        L"99999999999999999999999999999999",
        L"a",
        L"a1",
        L"a2",
        L"a2b",
        L"a10",
        L"a2147483647",
        L"a2147483648",
        L"a9223372036854775808",
        L"a100000000000000000000",
        L"aB",
        L"ab1",
        L"img2.jpg",
        L"img10.jpg",
        L"img4294967296.jpg",
        L"img4294967306.jpg",
        L"Zeta",
    };
    std::vector<std::wstring> names = ordered;
    std::mt19937 random(12345);
    auto less = [](const std::wstring& a, const std::wstring& b) {
        return CompareNaturalOrder(a.c_str(), b.c_str()) < 0;
    };
    for (int round = 0; round < 20; ++round) {
        std::shuffle(names.begin(), names.end(), random);
        std::sort(names.begin(), names.end(), less);
        ASSERT_EQ(names, ordered) << "round " << round;
    }
}

TEST(Compare, NaturalOrderIsAStrictWeakOrderingOverRandomNames)
{
    // Names built from letters, punctuation, leading zeros and digit runs up
    // to 40 long, checked on every pair and triple.
    std::mt19937 random(4711);
    const wchar_t alphabet[] = L"aAbB._ 0000123456789";
    std::vector<std::wstring> names;
    for (int i = 0; i < 70; ++i) {
        std::wstring name;
        const int pieces = 1 + static_cast<int>(random() % 4);
        for (int p = 0; p < pieces; ++p) {
            if (random() % 2 == 0) {
                const int digits = 1 + static_cast<int>(random() % 40);
                for (int d = 0; d < digits; ++d)
                    name += static_cast<wchar_t>(L'0' + random() % (d == 0 ? 2 : 10));
            } else {
                name += alphabet[random() % (sizeof(alphabet) / sizeof(alphabet[0]) - 1)];
            }
        }
        names.push_back(name);
    }
    const size_t n = names.size();
    std::vector<int> order(n * n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < n; ++j)
            order[i * n + j] = CompareNaturalOrder(names[i].c_str(), names[j].c_str());
    }
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(order[i * n + i], 0) << names[i];
        for (size_t j = 0; j < n; ++j) {
            ASSERT_EQ(order[i * n + j], -order[j * n + i]) << names[i] << L" / " << names[j];
            for (size_t k = 0; k < n; ++k) {
                const int ij = order[i * n + j];
                const int jk = order[j * n + k];
                const int ik = order[i * n + k];
                if (ij <= 0 && jk <= 0) {
                    ASSERT_LE(ik, 0) << names[i] << L" / " << names[j] << L" / " << names[k];
                }
                if (ij == 0 && jk == 0) {
                    ASSERT_EQ(ik, 0) << names[i] << L" / " << names[j] << L" / " << names[k];
                }
            }
        }
    }
}

TEST(Compare, ARankedTableAnswersAsTheNaturalOrderDoes)
{
    // Mixed case, accented and wide letters, punctuation, full-width digits
    // and long digit runs; the table is built from some of the names, so the
    // others bring characters it never ranked.
    const std::vector<std::wstring> names = {
        L"img2",
        L"IMG10",
        L"Img010",
        L"\x00E9t\x00E9",
        L"\x00C9T\x00C9",
        L"stra\x00DFe",
        L"STRASSE",
        L"\u5199\u771F1",
        L"\u5199\u771F01",
        L"p\xFF12",
        L"p\xFF11\xFF10",
        L"a-b",
        L"a_b",
        L"ab",
        L"x18446744073709551618",
        L"x3",
        L"",
        L"z.Z",
        L"\x00F1o",
        L"No",
        L"~tilde",
        L"Zeta",
    };
    std::vector<const wchar_t*> built;
    for (size_t i = 0; i < names.size(); i += 2)
        built.push_back(names[i].c_str());
    built.push_back(nullptr);
    CNaturalOrderTable table;
    ASSERT_TRUE(table.Build(built));
    CNaturalOrderTable empty;
    for (const std::wstring& a : names) {
        for (const std::wstring& b : names) {
            const int expected = CompareNaturalOrder(a.c_str(), b.c_str());
            EXPECT_EQ(table.Compare(a.c_str(), b.c_str()), expected)
                << Show(a.c_str()) << L" vs " << Show(b.c_str());
            EXPECT_EQ(empty.Compare(a.c_str(), b.c_str()), expected);
        }
    }
    EXPECT_EQ(table.Compare(nullptr, L"a"), 0);
    EXPECT_EQ(table.Compare(L"a", nullptr), 0);
}

TEST(Compare, PrefixesAndCaseInsensitiveSearch)
{
    const wchar_t* text = L"Photo.jpg";
    EXPECT_EQ(SkipPrefix(text, L"Photo"), text + 5);
    EXPECT_EQ(SkipPrefix(text, L"photo"), nullptr);
    EXPECT_EQ(SkipPrefix(text, L""), text);
    EXPECT_EQ(SkipPrefix(text, L"Photo.jpg"), text + 9);
    EXPECT_EQ(SkipPrefix(text, L"Photo.jpgx"), nullptr);
    EXPECT_EQ(SkipPrefix(nullptr, L"a"), nullptr);

    EXPECT_EQ(SkipPrefixNoCase(text, L"PHOTO."), text + 6);
    EXPECT_EQ(SkipPrefixNoCase(text, L""), text);
    EXPECT_EQ(SkipPrefixNoCase(text, L"photo.jpg."), nullptr);
    // Only A-Z and a-z fold together.
    EXPECT_EQ(SkipPrefixNoCase(L"\x00E9t\x00E9", L"\x00C9T\x00C9"), nullptr);
    EXPECT_NE(SkipPrefixNoCase(L"\x00E9t\x00E9", L"\x00E9T"), nullptr);

    const wchar_t* name = L"photo.jpg";
    EXPECT_EQ(FindStringNoCase(name, L"JPG"), name + 6);
    EXPECT_EQ(FindStringNoCase(name, L""), nullptr);
    EXPECT_EQ(FindStringNoCase(name, L"png"), nullptr);
    const wchar_t* repeated = L"aaab";
    EXPECT_EQ(FindStringNoCase(repeated, L"AAB"), repeated + 1);
    EXPECT_EQ(FindStringNoCase(L"ab", L"abc"), nullptr);
    EXPECT_EQ(FindStringNoCase(nullptr, L"a"), nullptr);
}

TEST(Compare, IsEqualTextComparesLengthsAndCharacters)
{
    EXPECT_TRUE(IsEqualText(L"abc", 3, L"abc", 3));
    EXPECT_TRUE(IsEqualText(L"abc", -1, L"abc", -1));
    EXPECT_TRUE(IsEqualText(L"", 0, L"", 0));
    EXPECT_FALSE(IsEqualText(L"abc", 3, L"abcd", 4));
    EXPECT_FALSE(IsEqualText(L"xbc", 3, L"abc", 3));
    EXPECT_FALSE(IsEqualText(L"abc", 3, L"ABC", 3));
    EXPECT_FALSE(IsEqualText(nullptr, 0, L"", 0));
}

TEST(Compare, GetDelimitedFieldTable)
{
    struct Case
    {
        const wchar_t* text;
        int index;
        bool found;
        const wchar_t* field;
    };
    const Case cases[] = {
        {L"a;b;c", 0, true, L"a"}, {L"a;b;c", 1, true, L"b"}, {L"a;b;c", 2, true, L"c"},
        {L"a;b;c", 3, false, L""}, {L"a;;c", 1, true, L""},   {L"a;b;", 2, true, L""},
        {L"", 0, true, L""},       {L"abc", 0, true, L"abc"}, {L"abc", 1, false, L""},
        {L"a;b", -1, false, L""},
    };
    for (const Case& c : cases) {
        CString field(L"stale");
        EXPECT_EQ(GetDelimitedField(field, c.text, c.index, L';'), c.found) << c.text << L" #" << c.index;
        EXPECT_EQ(std::wstring(field.GetText()), c.field) << c.text << L" #" << c.index;
    }
    CString untouched(L"stale");
    EXPECT_FALSE(GetDelimitedField(untouched, nullptr, 0, L';'));
    EXPECT_EQ(std::wstring(untouched.GetText()), L"stale");
}

TEST(Compare, VersionsFormatAndParse)
{
    auto version = [](uint64_t a, uint64_t b, uint64_t c, uint64_t d) {
        return a << 48 | b << 32 | c << 16 | d;
    };
    EXPECT_EQ(std::wstring(FormatVersion(version(1, 2, 3, 4)).GetText()), L"1.2.3.4");
    EXPECT_EQ(std::wstring(FormatVersion(0).GetText()), L"0.0.0.0");
    EXPECT_EQ(std::wstring(FormatVersion(UINT64_MAX).GetText()), L"65535.65535.65535.65535");

    struct Case
    {
        const wchar_t* text;
        uint64_t expected;
    };
    const Case cases[] = {
        {L"1.2.3.4", version(1, 2, 3, 4)},
        {L"1.2", version(1, 2, 0, 0)},
        {L"1.-5.70000.4", version(1, 0, 4464, 4)},
        {L"1.2.3.4.5", version(1, 2, 3, 4)},
        {L"10..3", version(10, 0, 3, 0)},
        {L"", 0},
        {nullptr, 0},
        {L"65535.65535.65535.65535", UINT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseVersion(c.text), c.expected) << Show(c.text);
}

TEST(Compare, SystemTimesCompareWithAnOffset)
{
    const SYSTEMTIME early = Time(2024, 1, 5, 9, 3, 7);
    const SYSTEMTIME late = Time(2024, 1, 5, 9, 4, 7);
    EXPECT_EQ(CompareSystemTimes(early, late, 0), -1);
    EXPECT_EQ(CompareSystemTimes(early, late, 59), -1);
    EXPECT_EQ(CompareSystemTimes(early, late, 60), 0);
    EXPECT_EQ(CompareSystemTimes(early, late, 61), 1);
    EXPECT_EQ(CompareSystemTimes(late, early, -60), 0);
    EXPECT_EQ(CompareSystemTimes(late, early, 0), 1);
    // Across a year boundary and a leap day.
    EXPECT_EQ(CompareSystemTimes(Time(2023, 12, 31, 23, 59, 59), Time(2024, 1, 1), 1), 0);
    EXPECT_EQ(CompareSystemTimes(Time(2024, 2, 28), Time(2024, 3, 1), 2 * 86400), 0);
    // A time that names no date counts as the earliest moment.
    EXPECT_EQ(CompareSystemTimes(Time(2024, 13, 1), Time(1601, 1, 1, 0, 0, 1), 0), -1);
    EXPECT_EQ(CompareSystemTimes(Time(2024, 1, 1), Time(2024, 2, 30), 0), 1);
    // Absurd intervals neither wrap nor trap.
    EXPECT_EQ(CompareSystemTimes(early, late, INT64_MAX), 1);
    EXPECT_EQ(CompareSystemTimes(early, late, INT64_MIN), -1);
}

TEST(Compare, ElapsedTimes)
{
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    EXPECT_TRUE(IsTimeElapsed(Time(2000, 1, 1), 0));
    EXPECT_TRUE(IsTimeElapsed(Time(2000, 1, 1), 86400));
    EXPECT_FALSE(IsTimeElapsed(now, 3600));
    EXPECT_TRUE(IsTimeElapsed(now, -3600));
    EXPECT_FALSE(IsTimeElapsed(Time(3000, 1, 1), 0));

    EXPECT_TRUE(IsTimeTextElapsed(L"not a time", 3600));
    EXPECT_TRUE(IsTimeTextElapsed(L"", 3600));
    EXPECT_TRUE(IsTimeTextElapsed(nullptr, 3600));
    EXPECT_TRUE(IsTimeTextElapsed(L"2000-01-01T00:00:00Z", 0));
    EXPECT_FALSE(IsTimeTextElapsed(L"3000-01-01T00:00:00Z", 0));

    CString stamp;
    FormatCurrentUtcTime(stamp);
    EXPECT_FALSE(IsTimeTextElapsed(stamp, 3600)) << stamp.GetText();
    EXPECT_TRUE(IsTimeTextElapsed(stamp, -3600)) << stamp.GetText();
}

TEST(Compare, CurrentUtcTimeHasTheIsoForm)
{
    CString text;
    FormatCurrentUtcTime(text);
    const std::wstring form = text.GetText();
    ASSERT_EQ(form.size(), 20u) << form;
    for (size_t i = 0; i < form.size(); ++i) {
        const wchar_t expected = i == 4 || i == 7 ? L'-' : i == 10 ? L'T' : i == 13 || i == 16 ? L':' : L'0';
        if (i == 19)
            EXPECT_EQ(form[i], L'Z') << form;
        else if (expected == L'0')
            EXPECT_TRUE(form[i] >= L'0' && form[i] <= L'9') << form;
        else
            EXPECT_EQ(form[i], expected) << form;
    }
}

TEST(Compare, FormatPercentTable)
{
    struct Case
    {
        float value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0.0f, L""},
        {1.0f, L"100%"},
        {0.125f, L"13%"},
        {0.5f, L"50%"},
        {0.004f, L"0%"},
        {2.5f, L"250%"},
        // Far outside the int range: clamped, never converted undefined.
        {1e30f, L"2147483647%"},
        {std::numeric_limits<float>::infinity(), L"2147483647%"},
        {-1e30f, L"-2147483648%"},
        {std::numeric_limits<float>::quiet_NaN(), L"0%"},
    };
    for (const Case& c : cases) {
        CString text(L"stale");
        FormatPercent(c.value, text);
        EXPECT_EQ(std::wstring(text.GetText()), c.text) << c.value;
    }
}

TEST(Compare, GreatestCommonDivisorTable)
{
    struct Case
    {
        int a;
        int b;
        int expected;
    };
    const Case cases[] = {
        {12, 18, 6},
        {18, 12, 6},
        {7, 5, 1},
        {5, 5, 5},
        {0, 7, 7},
        {1920, 1080, 120},
        {12, -18, -6},
        {5, 0, 5},
        // INT_MIN % -1 traps on x86; its remainder is 0.
        {INT_MIN, -1, -1},
        {-1, INT_MIN, -1},
        {INT_MIN, INT_MIN, INT_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GreatestCommonDivisor(c.a, c.b), c.expected) << c.a << L", " << c.b;
}

} // namespace
