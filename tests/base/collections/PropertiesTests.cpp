#include "base/collections/Properties.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

Pairs Contents(const CProperties& properties)
{
    Pairs pairs;
    for (const CNameValuePair& pair : properties.GetPairs())
        pairs.emplace_back(pair.GetName().GetText(), pair.GetValue().GetText());
    return pairs;
}

TEST(PropertiesTest, ReplacingAValueMovesItsPairToTheEnd)
{
    CProperties properties;
    ASSERT_TRUE(properties.SetValue(L"a", L"1"));
    ASSERT_TRUE(properties.SetValue(L"b", L"2"));
    ASSERT_TRUE(properties.SetValue(L"a", L"3"));
    EXPECT_EQ(Contents(properties), (Pairs{{L"b", L"2"}, {L"a", L"3"}}));

    // Replacing the last pair keeps it last, with no duplicate.
    ASSERT_TRUE(properties.SetValue(L"a", L"4"));
    EXPECT_EQ(Contents(properties), (Pairs{{L"b", L"2"}, {L"a", L"4"}}));
}

TEST(PropertiesTest, NamesCompareExactly)
{
    CProperties properties;
    ASSERT_TRUE(properties.SetValue(L"a", L"lower"));
    ASSERT_TRUE(properties.SetValue(L"", L"empty name"));
    ASSERT_TRUE(properties.SetValue(L"\u540D\u79F0", L"\u503C")); // 名称 = 值
    struct Case
    {
        const wchar_t* name;
        int index;
    } cases[] = {{L"a", 0},   {L"A", -1},           {L"", 1},       {nullptr, 1},
                 {L"a ", -1}, {L"\u540D\u79F0", 2}, {L"\u540D", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << (c.name ? c.name : L"(null)") << '"');
        EXPECT_EQ(properties.Find(c.name), c.index);
    }

    CString value(L"untouched");
    EXPECT_FALSE(properties.GetValue(L"A", value));
    EXPECT_EQ(value, L"untouched");
    EXPECT_TRUE(properties.GetValue(L"\u540D\u79F0", value));
    EXPECT_EQ(value, L"\u503C");
    EXPECT_TRUE(properties.GetValue(L"", value));
    EXPECT_EQ(value, L"empty name");
}

TEST(PropertiesTest, RemoveTakesOutOnlyTheNamedPair)
{
    CProperties properties;
    for (const wchar_t* name : {L"x", L"y", L"z"})
        ASSERT_TRUE(properties.SetValue(name, name));
    EXPECT_FALSE(properties.Remove(L"Y"));
    EXPECT_TRUE(properties.Remove(L"y"));
    EXPECT_FALSE(properties.Remove(L"y"));
    EXPECT_EQ(Contents(properties), (Pairs{{L"x", L"x"}, {L"z", L"z"}}));

    properties.RemoveAll();
    EXPECT_EQ(properties.GetCount(), 0);
    EXPECT_EQ(properties.Find(L"x"), -1);
}

TEST(NameValuePairTest, CopiesAreDeepAndSelfAssignmentKeepsTheTexts)
{
    CNameValuePair pair(CString(L"name"), CString(L"value"));
    CNameValuePair copy(pair);
    pair.SetName(CString(L"other"));
    pair.SetValue(CString(L""));
    EXPECT_EQ(copy.GetName(), L"name");
    EXPECT_EQ(copy.GetValue(), L"value");

    CNameValuePair& alias = copy;
    copy = alias;
    EXPECT_EQ(copy.GetName(), L"name");
    EXPECT_EQ(copy.GetValue(), L"value");

    copy = pair;
    EXPECT_EQ(copy.GetName(), L"other");
    EXPECT_TRUE(copy.GetValue().IsEmpty());

    CNameValuePair empty;
    EXPECT_TRUE(empty.GetName().IsEmpty());
    EXPECT_TRUE(empty.GetValue().IsEmpty());
}

} // namespace
