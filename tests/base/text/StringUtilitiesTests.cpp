#include "base/core/Platform.h"

#include "base/text/StringUtilities.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using test::CTempFolder;

namespace {

using Texts = std::vector<std::wstring>;

Texts ToTexts(const CStringArray& array)
{
    Texts texts;
    for (int i = 0; i < array.GetSize(); ++i)
        texts.emplace_back(array[i].GetText());
    return texts;
}

CStringArray ToArray(const Texts& texts)
{
    CStringArray array;
    for (const std::wstring& text : texts)
        array.Add(CString(text.c_str()));
    return array;
}

// An array holding a stale element, to show that results
// replace what the array held.
CStringArray StaleArray()
{
    CStringArray array;
    array.Add(CString(L"stale"));
    return array;
}

TEST(StringUtilities, SplitStringKeepsInnerEmptyPiecesButNotATrailingOne)
{
    struct Case
    {
        const wchar_t* text;
        wchar_t separator;
        Texts pieces;
    };
    const Case cases[] = {
        {L"a;;b;", L';', {L"a", L"", L"b"}},
        {L"", L';', {}},
        {nullptr, L';', {}},
        {L"abc", L';', {L"abc"}},
        {L";", L';', {L""}},
        {L";a", L';', {L"", L"a"}},
        {L"a;b", L';', {L"a", L"b"}},
        {L"a;b;;", L';', {L"a", L"b", L""}},
        {L"x|y", L'|', {L"x", L"y"}},
    };
    for (const Case& c : cases) {
        CStringArray pieces = StaleArray();
        EXPECT_TRUE(SplitString(c.text, pieces, c.separator)) << (c.text ? c.text : L"(null)");
        EXPECT_EQ(ToTexts(pieces), c.pieces) << (c.text ? c.text : L"(null)");
    }
}

TEST(StringUtilities, SplitNameValueCutsAtTheFirstSeparatorAfterTheStart)
{
    struct Case
    {
        const wchar_t* item;
        const wchar_t* name;
        const wchar_t* value;
    };
    const Case cases[] = {
        {L"name=value", L"name", L"value"},
        {L"name=", L"name", L""},
        {L"=value", L"=value", L""},
        {L"plain", L"plain", L""},
        {L"a=b=c", L"a", L"b=c"},
        {L"", L"", L""},
        {nullptr, L"", L""},
    };
    for (const Case& c : cases) {
        CString name(L"old name");
        CString value(L"old value");
        EXPECT_TRUE(SplitNameValue(c.item, name, value, L'='));
        EXPECT_EQ(name, c.name) << (c.item ? c.item : L"(null)");
        EXPECT_EQ(value, c.value) << (c.item ? c.item : L"(null)");
    }
}

TEST(StringUtilities, ParseNameValueListReplacesEarlierNamesAndKeepsOtherPairs)
{
    CProperties properties;
    ASSERT_TRUE(properties.SetValue(L"kept", L"0"));
    ASSERT_TRUE(ParseNameValueList(L"a=1;b=2;;a=3;flag;=odd", properties, L';', L'='));

    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    for (int i = 0; i < properties.GetCount(); ++i) {
        const CNameValuePair& pair = properties.GetPairs()[i];
        pairs.emplace_back(pair.GetName().GetText(), pair.GetValue().GetText());
    }
    const std::vector<std::pair<std::wstring, std::wstring>> expected = {
        {L"kept", L"0"}, {L"b", L"2"}, {L"a", L"3"}, {L"flag", L""}, {L"=odd", L""}};
    EXPECT_EQ(pairs, expected);
}

TEST(StringUtilities, ParseNameValueListOfThousandsOfRepeatedNamesKeepsTheLastOfEach)
{
    // 20,000 names, then every third one again with a new value, then a few
    // once more: each ends up with its last value, in the order of its last
    // item, after the pairs that were there and are not named.
    std::wstring text;
    for (int i = 0; i < 20000; ++i)
        text += L"name" + std::to_wstring(i) + L"=" + std::to_wstring(i) + L";";
    for (int i = 0; i < 20000; i += 3)
        text += L"name" + std::to_wstring(i) + L"=again" + std::to_wstring(i) + L";";
    text += L"name5=last;kept=new;name0=zero";

    CProperties properties;
    ASSERT_TRUE(properties.SetValue(L"kept", L"old"));
    ASSERT_TRUE(properties.SetValue(L"untouched", L"u"));
    ASSERT_TRUE(ParseNameValueList(text.c_str(), properties, L';', L'='));

    std::vector<std::pair<std::wstring, std::wstring>> expected = {{L"untouched", L"u"}};
    for (int i = 0; i < 20000; ++i) {
        if (i % 3 != 0 && i != 5)
            expected.emplace_back(L"name" + std::to_wstring(i), std::to_wstring(i));
    }
    for (int i = 3; i < 20000; i += 3)
        expected.emplace_back(L"name" + std::to_wstring(i), L"again" + std::to_wstring(i));
    expected.emplace_back(L"name5", L"last");
    expected.emplace_back(L"kept", L"new");
    expected.emplace_back(L"name0", L"zero");

    std::vector<std::pair<std::wstring, std::wstring>> pairs;
    for (const CNameValuePair& pair : properties.GetPairs())
        pairs.emplace_back(pair.GetName().GetText(), pair.GetValue().GetText());
    ASSERT_EQ(pairs.size(), expected.size());
    EXPECT_TRUE(pairs == expected);
    CString value;
    EXPECT_TRUE(properties.GetValue(L"name19999", value));
    EXPECT_EQ(value, L"19999");
}

TEST(StringUtilities, SplitLinesDropsLineEndsAndTabComments)
{
    struct Case
    {
        const wchar_t* text;
        Texts lines;
    };
    const Case cases[] = {
        {L"C:\\a.jpg\tfirst picture\r\nC:\\b.jpg\r\n", {L"C:\\a.jpg", L"C:\\b.jpg"}},
        {L"a\n\nb", {L"a", L"b"}},
        {L"a\r\n\r\nb\r\n", {L"a", L"", L"b"}},
        {L"\tonly a comment\nx", {L"", L"x"}},
        {L"last line", {L"last line"}},
        {L"tab\tinside\r", {L"tab"}},
        {L"\n\n", {}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        CStringArray lines = StaleArray();
        EXPECT_TRUE(SplitLines(c.text, lines)) << c.text;
        EXPECT_EQ(ToTexts(lines), c.lines) << c.text;
    }
    CStringArray lines = StaleArray();
    EXPECT_FALSE(SplitLines(nullptr, lines));
    EXPECT_EQ(ToTexts(lines), Texts{L"stale"});
}

TEST(StringUtilities, LinesFileRoundTripsAsUtf16WithByteOrderMark)
{
    CTempFolder folder;
    const CString path = folder / L"list.txt";
    const Texts lines = {L"C:\\\u56fe\u7247\\a.jpg", L"", L"Gr\u00fc\u00dfe"};
    ASSERT_TRUE(WriteLinesFile(path, ToArray(lines)));

    const std::vector<uint8_t> bytes = CTempFolder::ReadBytes(path);
    const std::wstring expectedText = L"\uFEFFC:\\\u56fe\u7247\\a.jpg\r\n\r\nGr\u00fc\u00dfe\r\n";
    ASSERT_EQ(bytes.size(), expectedText.size() * 2);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), expectedText.size()),
              expectedText);

    CStringArray read = StaleArray();
    ASSERT_TRUE(ReadLinesFile(path, read));
    EXPECT_EQ(ToTexts(read), lines);

    // An existing list is replaced, not appended to.
    ASSERT_TRUE(WriteLinesFile(path, ToArray({L"one"})));
    ASSERT_TRUE(ReadLinesFile(path, read));
    EXPECT_EQ(ToTexts(read), Texts{L"one"});
}

TEST(StringUtilities, ReadLinesFileReadsAnsiListsWithComments)
{
    CTempFolder folder;
    const CString path = folder / L"ansi.txt";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes("C:\\x.png\t12\r\nD:\\y.gif\r\n")));
    CStringArray lines;
    ASSERT_TRUE(ReadLinesFile(path, lines));
    EXPECT_EQ(ToTexts(lines), (Texts{L"C:\\x.png", L"D:\\y.gif"}));
}

TEST(StringUtilities, LineFilesFailWithoutAUsableFile)
{
    CTempFolder folder;
    CStringArray lines = StaleArray();
    EXPECT_FALSE(ReadLinesFile(nullptr, lines));
    EXPECT_FALSE(ReadLinesFile(L"", lines));
    EXPECT_FALSE(ReadLinesFile(folder / L"missing.txt", lines));
    // A folder exists but cannot be opened as a file.
    EXPECT_FALSE(ReadLinesFile(folder.Path(), lines));
    EXPECT_EQ(ToTexts(lines), Texts{L"stale"});

    EXPECT_FALSE(WriteLinesFile(folder / L"no such folder\\list.txt", lines));
    EXPECT_FALSE(WriteLinesFile(L"", lines));
}

TEST(StringUtilities, WriteLinesReportsAFailedWrite)
{
    CTempFolder folder;
    const CString path = folder / L"read-only access.txt";
    ASSERT_TRUE(CTempFolder::WriteBytes(path, CTempFolder::Bytes("x")));
    CTextFile file;
    ASSERT_TRUE(file.Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, 0, CTextFile::kEncodingAnsi));
    EXPECT_FALSE(WriteLines(file, ToArray({L"a", L"b"})));
    // Nothing to write cannot fail.
    EXPECT_TRUE(WriteLines(file, CStringArray()));
}

TEST(StringUtilities, IsAllDigitsAcceptsOnlyZeroToNine)
{
    struct Case
    {
        const wchar_t* text;
        bool digits;
    };
    const Case cases[] = {
        {L"", true},        {L"0123456789", true}, {L"12a", false},    {L"-1", false},
        {L" 1", false},     {L"1.5", false},       {L"\u0663", false}, // Arabic-Indic three
        {L"\uFF11", false},                                            // fullwidth one
        {L"\u00B2", false},                                            // superscript two
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsAllDigits(c.text), c.digits) << (c.text ? c.text : L"(null)");
}

TEST(StringUtilities, HashTextGivesTheCacheFileNumbers)
{
    struct Case
    {
        const wchar_t* text;
        uint32_t hash;
    };
    const Case cases[] = {
        {nullptr, 0},
        {L"", 1},
        {L"///", 1},
        {L"0", 1}, // a sum of 0 becomes 1
        {L"12", 45},
        {L"a/b", 2157},
        {L"C:/x", 35633},
        {L" ", 4294967280u}, // characters below "0" subtract, wrapping
        {L"\uFFFF", 65487},  // code units are unsigned
        {L"zzzzzzz", 2177135426u},
        {L"C:/Photos/2024/IMG_0001.JPG", 2830568732u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HashText(c.text), c.hash) << (c.text ? c.text : L"(null)");
}

TEST(StringUtilities, HashTextWithACountReadsNoFurther)
{
    const wchar_t unterminated[2] = {L'1', L'2'};
    EXPECT_EQ(HashText(unterminated, 2), 45u);
    EXPECT_EQ(HashText(unterminated, 1), 1u);
    EXPECT_EQ(HashText(L"a/bc", 3), 2157u);
    EXPECT_EQ(HashText(L"abc", 0), 1u);
}

TEST(StringUtilities, FormatGroupedNumberPutsCommasBetweenThousands)
{
    struct Case
    {
        uint64_t value;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, L"0"},
        {7, L"7"},
        {999, L"999"},
        {1000, L"1,000"},
        {100000, L"100,000"},
        {1234567, L"1,234,567"},
        {UINT64_MAX, L"18,446,744,073,709,551,615"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGroupedNumber(c.value), c.text) << c.value;
}

TEST(StringUtilities, FormatByteSizeTruncatesToTwoDecimalsAndDropsZeros)
{
    struct Case
    {
        uint64_t size;
        const wchar_t* shortText;
        const wchar_t* exactText;
    };
    const Case cases[] = {
        {0, L"0 B", L"0 B"},
        {1, L"1 B", L"1 B (1 bytes)"},
        {512, L"512 B", L"512 B (512 bytes)"},
        {1023, L"1,023 B", L"1,023 B (1,023 bytes)"},
        {1024, L"1 KB", L"1 KB (1,024 bytes)"},
        {1536, L"1.50 KB", L"1.50 KB (1,536 bytes)"},
        {1034, L"1 KB", L"1 KB (1,034 bytes)"}, // 1.0097: truncated, not rounded
        {1126, L"1.09 KB", L"1.09 KB (1,126 bytes)"},
        {1048575, L"1,023.99 KB", L"1,023.99 KB (1,048,575 bytes)"},
        {1048576, L"1 MB", L"1 MB (1,048,576 bytes)"},
        {1049000, L"1 MB", L"1 MB (1,049,000 bytes)"},
        {1073741823, L"1,023.99 MB", L"1,023.99 MB (1,073,741,823 bytes)"},
        {1073741824, L"1 GB", L"1 GB (1,073,741,824 bytes)"},
        {3221225472, L"3 GB", L"3 GB (3,221,225,472 bytes)"},
        {1ull << 40, L"1,024 GB", L"1,024 GB (1,099,511,627,776 bytes)"},
        // Far beyond 2^57, where size * 100 no longer fits 64 bits.
        {UINT64_MAX, L"17,179,869,183.99 GB", L"17,179,869,183.99 GB (18,446,744,073,709,551,615 bytes)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatByteSizeShort(c.size), c.shortText) << c.size;
        EXPECT_EQ(FormatByteSize(c.size, false), c.shortText) << c.size;
        EXPECT_EQ(FormatByteSize(c.size, true), c.exactText) << c.size;
    }
}

} // namespace
