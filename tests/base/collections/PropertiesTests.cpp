#include "base/collections/Properties.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Past a few pairs names are found through an index; every change has to
// leave it pointing at the right pair, so each step is held against a plain
// list that does what SetValue and Remove promise.
class LongProperties : public testing::Test
{
protected:
    void Set(const std::wstring& name, const std::wstring& value)
    {
        ASSERT_TRUE(m_properties.SetValue(name.c_str(), value.c_str()));
        Forget(name);
        m_model.emplace_back(name, value);
    }

    void Remove(const std::wstring& name)
    {
        const bool present =
            std::any_of(m_model.begin(), m_model.end(), [&](const auto& p) { return p.first == name; });
        EXPECT_EQ(m_properties.Remove(name.c_str()), present);
        Forget(name);
    }

    void Check(const CProperties& list) const
    {
        EXPECT_EQ(Contents(list), m_model);
        for (size_t i = 0; i < m_model.size(); ++i)
            EXPECT_EQ(list.Find(m_model[i].first.c_str()), static_cast<int>(i)) << m_model[i].first;
        EXPECT_EQ(list.Find(L"absent"), -1);
    }

    CProperties m_properties;
    Pairs m_model;

private:
    void Forget(const std::wstring& name)
    {
        m_model.erase(
            std::remove_if(m_model.begin(), m_model.end(), [&](const auto& p) { return p.first == name; }),
            m_model.end());
    }
};

TEST_F(LongProperties, EveryNameIsFoundAfterReplacesRemovesAndCopies)
{
    for (int i = 0; i < 300; ++i)
        Set(L"n" + std::to_wstring(i), std::to_wstring(i));
    Check(m_properties);

    Set(L"n0", L"first, now last");
    Set(L"n150", L"middle");
    Set(L"n150", L"last again");
    Remove(L"n1");
    Remove(L"n200");
    Remove(L"n299");
    Remove(L"n1");
    Set(L"", L"empty name");
    Check(m_properties);

    const CProperties copy(m_properties);
    Check(copy);
    CProperties assigned;
    ASSERT_TRUE(assigned.SetValue(L"other", L"x"));
    assigned = m_properties;
    Check(assigned);

    // Down to a short list and up again past the indexed count.
    m_properties.RemoveAll();
    m_model.clear();
    for (int i = 0; i < CProperties::kIndexedCount + 5; ++i) {
        Set(L"k" + std::to_wstring(i % 5), std::to_wstring(i));
        Set(L"m" + std::to_wstring(i), L"");
        Check(m_properties);
    }
}

TEST_F(LongProperties, NamesOfOneMultiplyBy33HashAreAllFound)
{
    // "Ez", "FY" and "G8" have one value under h * 33 + c, so every name
    // made of them does.
    std::vector<std::wstring> names{L""};
    for (int piece = 0; piece < 8; ++piece) {
        std::vector<std::wstring> longer;
        for (const std::wstring& name : names) {
            for (const wchar_t* part : {L"Ez", L"FY", L"G8"})
                longer.push_back(name + part);
        }
        names.swap(longer);
    }
    for (const std::wstring& name : names)
        Set(name, name);
    Set(names[17], L"moved");
    Remove(names[4000]);
    Check(m_properties);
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
