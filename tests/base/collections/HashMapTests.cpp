#include "base/collections/HashMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Integer keys that hash to themselves put every key in a bucket the test
// can name: key % bucket count.
unsigned int IdentityHash(const int& key)
{
    return static_cast<unsigned int>(key);
}

bool SameInt(const CHashMap<int, int>::CNode* node, const int& key)
{
    return node->key == key;
}

class IntMap : public CHashMap<int, int>
{
public:
    IntMap() : CHashMap(&IdentityHash, &SameInt) {}
};

std::vector<int> Chain(const IntMap& map, unsigned int bucket)
{
    std::vector<int> keys;
    for (const IntMap::CNode* node = map.GetBucket(bucket); node != nullptr; node = node->next)
        keys.push_back(node->key);
    return keys;
}

std::vector<int> WalkKeys(const IntMap& map)
{
    std::vector<int> keys;
    for (const IntMap::CNode* node = map.GetFirstNode(); node != nullptr; node = map.GetNextNode(node))
        keys.push_back(node->key);
    return keys;
}

TEST(HashMapTest, TableIsCreatedByTheFirstSetAt)
{
    IntMap map;
    int value = -1;
    EXPECT_EQ(map.GetBucketCount(), 0u);
    EXPECT_EQ(map.GetThreshold(), 0u);
    EXPECT_FALSE(map.Lookup(1, value));
    EXPECT_EQ(map.FindNode(1), nullptr);
    EXPECT_FALSE(map.RemoveKey(1));
    EXPECT_EQ(map.GetFirstNode(), nullptr);
    EXPECT_EQ(map.GetBucket(0), nullptr);
    EXPECT_EQ(value, -1);

    ASSERT_TRUE(map.SetAt(1, 10));
    EXPECT_EQ(map.GetBucketCount(), 89u);
    EXPECT_EQ(map.GetThreshold(), 44u);
    EXPECT_EQ(map.GetCount(), 1u);
    EXPECT_TRUE(map.Lookup(1, value));
    EXPECT_EQ(value, 10);
}

TEST(HashMapTest, NewKeysGoToTheHeadAndRebuildingReversesSharedChains)
{
    IntMap map;
    // 1, 90 and 179 share bucket 1 of 89; with 178 buckets 1 and 179 still
    // share bucket 1 while 90 moves to bucket 90.
    for (int key : {1, 90, 179})
        ASSERT_TRUE(map.SetAt(key, key * 10));
    EXPECT_EQ(Chain(map, 1), (std::vector<int>{179, 90, 1}));

    ASSERT_TRUE(map.InitHashTable(178));
    EXPECT_EQ(map.GetBucketCount(), 178u);
    EXPECT_EQ(map.GetThreshold(), 89u);
    EXPECT_EQ(Chain(map, 1), (std::vector<int>{1, 179}));
    EXPECT_EQ(Chain(map, 90), (std::vector<int>{90}));
    EXPECT_EQ(map.GetCount(), 3u);

    // The table never shrinks.
    EXPECT_TRUE(map.InitHashTable(100));
    EXPECT_EQ(map.GetBucketCount(), 178u);
    EXPECT_EQ(Chain(map, 1), (std::vector<int>{1, 179}));
}

TEST(HashMapTest, IterationRunsBucketByBucketNewestFirst)
{
    IntMap map;
    for (int key : {5, 94, 2, 183, 0, 88})
        ASSERT_TRUE(map.SetAt(key, 0));
    // Buckets 0: {0}, 2: {2}, 5: {183, 94, 5}, 88: {88}.
    EXPECT_EQ(WalkKeys(map), (std::vector<int>{0, 2, 183, 94, 5, 88}));
}

TEST(HashMapTest, RemoveKeyUnlinksHeadMiddleAndTail)
{
    struct Case
    {
        int removed;
        std::vector<int> left;
    } cases[] = {{267, {178, 89, 0}}, {89, {267, 178, 0}}, {0, {267, 178, 89}}, {356, {267, 178, 89, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        IntMap map;
        for (int key : {0, 89, 178, 267})
            ASSERT_TRUE(map.SetAt(key, key));
        EXPECT_EQ(map.RemoveKey(c.removed), c.removed != 356);
        EXPECT_EQ(Chain(map, 0), c.left);
        EXPECT_EQ(map.GetCount(), c.left.size());
    }
}

TEST(HashMapTest, NodesCanBeRemovedWhileWalking)
{
    IntMap map;
    for (int key = 0; key < 200; ++key)
        ASSERT_TRUE(map.SetAt(key, key));
    ASSERT_EQ(map.GetBucketCount(), 712u);
    // Keys 712 to 861 share buckets 0 to 149 with the first keys.
    for (int key = 712; key < 862; ++key)
        ASSERT_TRUE(map.SetAt(key, key));
    ASSERT_EQ(map.GetBucketCount(), 712u);
    ASSERT_EQ(Chain(map, 3), (std::vector<int>{715, 3}));
    unsigned int total = map.GetCount();
    unsigned int visited = 0;
    for (IntMap::CNode* node = map.GetFirstNode(); node != nullptr;) {
        IntMap::CNode* next = map.GetNextNode(node);
        ++visited;
        if (node->key % 2 == 0) {
            EXPECT_TRUE(map.RemoveKey(node->key));
        }
        node = next;
    }
    EXPECT_EQ(visited, total);
    for (const IntMap::CNode* node = map.GetFirstNode(); node != nullptr; node = map.GetNextNode(node))
        EXPECT_EQ(node->key % 2, 1);
    int value = 0;
    EXPECT_TRUE(map.Lookup(861, value));
    EXPECT_FALSE(map.Lookup(860, value));
    EXPECT_EQ(map.GetCount(), 100u + 75u);
}

TEST(HashMapTest, FoundValuesChangeInPlace)
{
    IntMap map;
    ASSERT_TRUE(map.SetAt(7, 1));
    IntMap::CNode* node = map.FindNode(7);
    ASSERT_NE(node, nullptr);
    node->value = 2;
    int value = 0;
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_EQ(value, 2);
}

} // namespace
