#include "base/collections/StringHashMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CString Key(int i)
{
    CString key;
    key.Format(L"key-%d", i);
    return key;
}

TEST(StringHashMapTest, HashIsTimes33PlusCodeUnit)
{
    struct Case
    {
        const wchar_t* key;
        unsigned int hash;
    } cases[] = {
        {L"", 0u},
        {L"a", 97u},
        {L"ab", 97u * 33 + 98}, // 3299
        {L"abc", 108966u},
        {L"ABC", 73030u},
        {L"\u4E2D\u6587", 686420u},      // 中文
        {L"thumbnail.jpg", 3375737715u}, // wraps in 32 bits
        {L"\uFFFF", 0xFFFFu},            // code units are unsigned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.key << '"');
        EXPECT_EQ(CStringHashMap<int>::HashKey(CString(c.key)), c.hash);
    }
}

TEST(StringHashMapTest, ConstructionCreatesTheTable)
{
    CStringHashMap<int> map;
    EXPECT_EQ(map.GetBucketCount(), 89u);
    EXPECT_EQ(map.GetThreshold(), 44u);
    EXPECT_EQ(map.GetCount(), 0u);

    CStringHashMap<int> small(7);
    EXPECT_EQ(small.GetBucketCount(), 7u);
    EXPECT_EQ(small.GetThreshold(), 3u);
}

TEST(StringHashMapTest, KeysCompareExactly)
{
    CStringHashMap<int> map;
    // "aB" and "b!" share a hash, so only the comparison tells them apart.
    const wchar_t* keys[] = {L"abc", L"ABC", L"", L"aB", L"b!", L"\u56FE\u7247"};
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(map.SetAt(CString(keys[i]), i));
    EXPECT_EQ(map.GetCount(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        int value = -1;
        EXPECT_TRUE(map.Lookup(CString(keys[i]), value));
        EXPECT_EQ(value, i);
    }
    int value = -1;
    for (const wchar_t* absent : {L"ab", L"abcd", L"Abc", L" ", L"\u56FE"}) {
        SCOPED_TRACE(testing::Message() << '"' << absent << '"');
        EXPECT_FALSE(map.Lookup(CString(absent), value));
    }
    EXPECT_EQ(value, -1);
    // The empty key lives in bucket 0.
    ASSERT_NE(map.GetBucket(0), nullptr);
    EXPECT_TRUE(map.GetBucket(0)->key.IsEmpty());
}

TEST(StringHashMapTest, SettingAnExistingKeyReplacesItsValue)
{
    CStringHashMap<CString> map;
    ASSERT_TRUE(map.SetAt(CString(L"name"), CString(L"first")));
    ASSERT_TRUE(map.SetAt(CString(L"name"), CString(L"second")));
    EXPECT_EQ(map.GetCount(), 1u);
    CString value;
    EXPECT_TRUE(map.Lookup(CString(L"name"), value));
    EXPECT_EQ(value, L"second");
}

TEST(StringHashMapTest, TableDoublesWhenTheCountPassesHalfTheBuckets)
{
    CStringHashMap<int> map;
    for (int i = 0; i < 44; ++i)
        ASSERT_TRUE(map.SetAt(Key(i), i));
    EXPECT_EQ(map.GetBucketCount(), 89u);
    EXPECT_EQ(map.GetThreshold(), 44u);

    ASSERT_TRUE(map.SetAt(Key(44), 44));
    EXPECT_EQ(map.GetBucketCount(), 178u);
    EXPECT_EQ(map.GetThreshold(), 89u);

    for (int i = 45; i < 89; ++i)
        ASSERT_TRUE(map.SetAt(Key(i), i));
    EXPECT_EQ(map.GetBucketCount(), 178u);
    ASSERT_TRUE(map.SetAt(Key(89), 89));
    EXPECT_EQ(map.GetBucketCount(), 356u);
    EXPECT_EQ(map.GetThreshold(), 178u);

    // Replacing values never counts as growth.
    for (int i = 0; i < 90; ++i)
        ASSERT_TRUE(map.SetAt(Key(i), -i));
    EXPECT_EQ(map.GetCount(), 90u);
    EXPECT_EQ(map.GetBucketCount(), 356u);

    for (int i = 0; i < 90; ++i) {
        int value = 1;
        EXPECT_TRUE(map.Lookup(Key(i), value)) << i;
        EXPECT_EQ(value, -i);
    }
    unsigned int walked = 0;
    for (auto* node = map.GetFirstNode(); node != nullptr; node = map.GetNextNode(node))
        ++walked;
    EXPECT_EQ(walked, 90u);
}

TEST(StringHashMapTest, RemoveAllKeepsTheBucketsForReuse)
{
    CStringHashMap<int> map;
    for (int i = 0; i < 45; ++i)
        ASSERT_TRUE(map.SetAt(Key(i), i));
    ASSERT_EQ(map.GetBucketCount(), 178u);

    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0u);
    EXPECT_EQ(map.GetBucketCount(), 178u);
    EXPECT_EQ(map.GetThreshold(), 89u);
    EXPECT_EQ(map.GetFirstNode(), nullptr);
    int value = -1;
    EXPECT_FALSE(map.Lookup(Key(3), value));

    ASSERT_TRUE(map.SetAt(Key(3), 33));
    EXPECT_EQ(map.GetBucketCount(), 178u);
    EXPECT_TRUE(map.Lookup(Key(3), value));
    EXPECT_EQ(value, 33);
}

TEST(StringHashMapTest, PointerValuesAreNotOwned)
{
    int target = 5;
    {
        CStringHashMap<int*> map;
        ASSERT_TRUE(map.SetAt(CString(L"p"), &target));
        ASSERT_TRUE(map.SetAt(CString(L"none"), nullptr));
        int* found = nullptr;
        EXPECT_TRUE(map.Lookup(CString(L"p"), found));
        EXPECT_EQ(found, &target);
        // A stored null is a value, not a miss.
        found = &target;
        EXPECT_TRUE(map.Lookup(CString(L"none"), found));
        EXPECT_EQ(found, nullptr);
    }
    // Destroying the map left the pointed-to object alone (a stack object
    // passed to delete would have crashed).
    EXPECT_EQ(target, 5);
}

} // namespace
