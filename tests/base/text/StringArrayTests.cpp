#include "base/core/Platform.h"

#include "base/text/StringArray.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

CStringArray Make(std::initializer_list<const wchar_t*> items)
{
    CStringArray array;
    for (const wchar_t* item : items)
        array.Add(CString(item));
    return array;
}

std::vector<std::wstring> Items(const CStringArray& array)
{
    std::vector<std::wstring> items;
    for (int i = 0; i < array.GetSize(); ++i) {
        CString item;
        EXPECT_TRUE(array.GetAt(i, item));
        items.emplace_back(item.GetText());
    }
    return items;
}

using Strings = std::vector<std::wstring>;

TEST(StringArrayTest, FindComparesExactlyOrIgnoringCase)
{
    const wchar_t* nullText = nullptr;
    CStringArray array = Make({L"abc", L"Photo.JPG", L"", L"abc"});
    struct Case
    {
        const wchar_t* text;
        bool caseSensitive;
        int expected;
    } cases[] = {
        {L"ABC", true, -1},
        {L"ABC", false, 0},
        {L"abc", true, 0}, // the first of two equal
                           // elements
        {L"photo.jpg", false, 1},
        {L"photo.jpg", true, -1},
        {L"Photo.JPG", true, 1},
        {L"", true, 2},
        {nullText, false, 2},
        {L"ab", false, -1},
        {L"abcd", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << (c.text ? c.text : L"(null)") << "\" " << c.caseSensitive);
        EXPECT_EQ(array.Find(c.text, c.caseSensitive), c.expected);
    }

    // A string that never held a buffer compares as the empty text.
    CStringArray withEmpty;
    withEmpty.Add(CString());
    EXPECT_EQ(withEmpty.Find(L"", true), 0);
    EXPECT_EQ(CStringArray().Find(L"abc"), -1);
}

TEST(StringArrayTest, InsertAtChecksTheIndex)
{
    struct Case
    {
        int index;
        bool result;
        Strings expected;
    } cases[] = {
        {0, true, {L"new", L"a", L"b"}}, {1, true, {L"a", L"new", L"b"}},
        {2, true, {L"a", L"b", L"new"}}, // index == size appends
        {3, false, {L"a", L"b"}},        {-1, false, {L"a", L"b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CStringArray array = Make({L"a", L"b"});
        EXPECT_EQ(array.InsertAt(c.index, CString(L"new")), c.result);
        EXPECT_EQ(Items(array), c.expected);
    }
}

TEST(StringArrayTest, RemoveAtChecksTheIndex)
{
    struct Case
    {
        int index;
        bool result;
        Strings expected;
    } cases[] = {
        {0, true, {L"b", L"c"}},        {1, true, {L"a", L"c"}},         {2, true, {L"a", L"b"}},
        {3, false, {L"a", L"b", L"c"}}, {-1, false, {L"a", L"b", L"c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CStringArray array = Make({L"a", L"b", L"c"});
        EXPECT_EQ(array.RemoveAt(c.index), c.result);
        EXPECT_EQ(Items(array), c.expected);
    }
}

TEST(StringArrayTest, GetAtAndSetAt)
{
    CStringArray array = Make({L"a", L"b"});
    CString out(L"untouched");
    EXPECT_FALSE(array.GetAt(2, out));
    EXPECT_FALSE(array.GetAt(-1, out));
    EXPECT_STREQ(out.GetText(), L"untouched");

    array.SetAt(1, CString(L"B"));
    array.SetAt(5, CString(L"ignored")); // out of range: no effect
    EXPECT_EQ(Items(array), (Strings{L"a", L"B"}));

    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_TRUE(array.Add(CString(L"again")));
    EXPECT_EQ(Items(array), (Strings{L"again"}));
}

TEST(StringArrayTest, CopiesAreDeep)
{
    CStringArray original = Make({L"one", L"two"});
    CStringArray copy(original);
    CStringArray assigned = Make({L"old", L"old", L"old"});
    assigned = original;

    original.SetAt(0, CString(L"changed"));
    EXPECT_EQ(Items(copy), (Strings{L"one", L"two"}));
    EXPECT_EQ(Items(assigned), (Strings{L"one", L"two"}));
    EXPECT_NE(copy[1].GetText(), original[1].GetText());

    CStringArray& self = assigned;
    assigned = self;
    EXPECT_EQ(Items(assigned), (Strings{L"one", L"two"}));
}

TEST(StringArrayTest, SortAscendingAndDescending)
{
    CStringArray array = Make({L"cherry", L"banana", L"apple", L"date", L"banana"});
    array.Sort(true);
    EXPECT_EQ(Items(array), (Strings{L"apple", L"banana", L"banana", L"cherry", L"date"}));
    array.Sort(false);
    EXPECT_EQ(Items(array), (Strings{L"date", L"cherry", L"banana", L"banana", L"apple"}));

    CStringArray mixed = Make({L"b", L"Apple", L"apple", L"B"});
    mixed.Sort(true);
    std::vector<std::wstring> sorted = Items(mixed);
    ASSERT_EQ(sorted.size(), 4u);
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LT(lstrcmpW(sorted[i - 1].c_str(), sorted[i].c_str()), 0) << i;
    // A code-unit sort would give Apple, B, apple, b.
    EXPECT_EQ(_wcsicmp(sorted[0].c_str(), L"apple"), 0);
    EXPECT_EQ(_wcsicmp(sorted[1].c_str(), L"apple"), 0);
    EXPECT_EQ(_wcsicmp(sorted[2].c_str(), L"b"), 0);
    EXPECT_EQ(_wcsicmp(sorted[3].c_str(), L"b"), 0);

    CStringArray empty;
    empty.Sort(true);
    EXPECT_EQ(empty.GetSize(), 0);
}

} // namespace

TEST(StringArrayTest, JoinPutsTheSeparatorBetweenElements)
{
    CStringArray array;
    array.Add(CString(L"a"));
    array.Add(CString(L"b"));
    array.Add(CString(L"c"));
    struct Case
    {
        const wchar_t* separator;
        const wchar_t* expected;
    } cases[] = {
        {nullptr, L"a, b, c"},
        {L"", L"a, b, c"},
        {L"|", L"a|b|c"},
        {L" - ", L"a - b - c"},
    };
    for (const Case& c : cases) {
        CString text(L"old text");
        EXPECT_TRUE(array.Join(text, c.separator));
        EXPECT_STREQ(text.GetText(), c.expected);
    }

    CStringArray empty;
    CString text(L"old text");
    EXPECT_TRUE(empty.Join(text, L"|"));
    EXPECT_STREQ(text.GetText(), L"");
}
