#include "base/collections/Map.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<unsigned long, unsigned long>>;

Pairs Entries(const CMap<unsigned long, unsigned long>& map)
{
    Pairs entries;
    for (const auto& entry : map)
        entries.emplace_back(entry.first, entry.second);
    return entries;
}

TEST(MapTest, EntriesComeInKeyOrder)
{
    CMap<unsigned long, unsigned long> map;
    for (unsigned long key : {30ul, 10ul, 0xFFFFFFFFul, 20ul, 0ul})
        ASSERT_TRUE(map.SetAt(key, key + 1));
    EXPECT_EQ(Entries(map), (Pairs{{0, 1}, {10, 11}, {20, 21}, {30, 31}, {0xFFFFFFFF, 0}}));
    EXPECT_EQ(map.GetCount(), 5);
    EXPECT_EQ(map.LowerBound(15)->first, 20ul);
    EXPECT_EQ(map.LowerBound(20)->first, 20ul);
    EXPECT_EQ(map.LowerBound(0xFFFFFFFF)->second, 0ul);
}

TEST(MapTest, SetAtReplacesWhileAddKeepsTheFirstValue)
{
    CMap<int, int> map;
    ASSERT_TRUE(map.SetAt(1, 10));
    ASSERT_TRUE(map.SetAt(1, 11));
    EXPECT_FALSE(map.Add(1, 12));
    EXPECT_TRUE(map.Add(2, 20));
    EXPECT_EQ(map.GetCount(), 2);

    int value = 0;
    EXPECT_TRUE(map.Lookup(1, value));
    EXPECT_EQ(value, 11);
    EXPECT_FALSE(map.Lookup(3, value));
    EXPECT_EQ(value, 11);

    ASSERT_NE(map.Find(2), nullptr);
    *map.Find(2) = 21;
    EXPECT_TRUE(map.Lookup(2, value));
    EXPECT_EQ(value, 21);
    EXPECT_EQ(map.Find(3), nullptr);
}

TEST(MapTest, RemovalByKeyAndWhileWalking)
{
    CMap<unsigned long, unsigned long> map;
    for (unsigned long key = 1; key <= 10; ++key)
        ASSERT_TRUE(map.SetAt(key, key * key));
    EXPECT_TRUE(map.RemoveKey(5));
    EXPECT_FALSE(map.RemoveKey(5));
    EXPECT_FALSE(map.RemoveKey(11));

    for (auto it = map.begin(); it != map.end();)
        it = it->first % 3 == 0 ? map.RemoveAt(it) : std::next(it);
    EXPECT_EQ(Entries(map), (Pairs{{1, 1}, {2, 4}, {4, 16}, {7, 49}, {8, 64}, {10, 100}}));

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_TRUE(map.SetAt(3, 9));
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(MapTest, PointerKeysAndValuesAreNotOwned)
{
    int objects[3] = {7, 8, 9};
    {
        CMap<void*, void*> map;
        ASSERT_TRUE(map.SetAt(&objects[2], &objects[0]));
        ASSERT_TRUE(map.SetAt(&objects[0], &objects[2]));
        ASSERT_TRUE(map.SetAt(&objects[1], nullptr));
        // Ordered by address.
        std::vector<void*> keys;
        for (const auto& entry : map)
            keys.push_back(entry.first);
        EXPECT_EQ(keys, (std::vector<void*>{&objects[0], &objects[1], &objects[2]}));
        void* value = &objects[1];
        EXPECT_TRUE(map.Lookup(&objects[1], value));
        EXPECT_EQ(value, nullptr);
    }
    EXPECT_EQ(objects[0] + objects[1] + objects[2], 24);
}

} // namespace
