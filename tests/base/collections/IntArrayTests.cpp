#include "base/core/Platform.h"

#include "base/collections/IntArray.h"
#include "base/collections/PositionSet.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using Ints = std::vector<int>;

template <typename Array> Array Make(std::initializer_list<int> values)
{
    Array array;
    for (int value : values)
        EXPECT_TRUE(array.Add(value));
    return array;
}

Ints Items(const CIntArray& array)
{
    Ints items;
    for (int i = 0; i < array.GetSize(); ++i)
        items.push_back(array.GetAt(i));
    return items;
}

TEST(IntArrayTest, AnEmptyArrayOwnsNoBlock)
{
    CIntArray array;
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetCapacity(), 0);
    CIntArray copy(array);
    EXPECT_EQ(copy.GetCapacity(), 0);
}

TEST(IntArrayTest, AddGrowsTheBlockAndKeepsEveryElement)
{
    CIntArray array;
    int growths = 0;
    int capacity = 0;
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(array.Add(i * 3 - 5000));
        if (array.GetCapacity() != capacity) {
            ++growths;
            capacity = array.GetCapacity();
        }
        ASSERT_GE(capacity, array.GetSize());
    }
    ASSERT_EQ(array.GetSize(), 10000);
    for (int i = 0; i < 10000; ++i)
        ASSERT_EQ(array.GetAt(i), i * 3 - 5000) << i;
    // Geometric growth: a handful of reallocations, not one per element.
    EXPECT_LT(growths, 30);
}

TEST(IntArrayTest, GrowCapacityNeverOverflows)
{
    struct Case
    {
        int capacity;
        int grown;
    } cases[] = {
        {-1, 8},
        {0, 8},
        {7, 8},
        {8, 12},
        {9, 13},
        {100, 150},
        {1431655764, 2147483646},
        {1431655765, INT_MAX},
        {1500000000, INT_MAX},
        {INT_MAX - 1, INT_MAX},
        {INT_MAX, 0}, // a full array of INT_MAX elements cannot take another
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        EXPECT_EQ(CIntArray::GrowCapacity(c.capacity), c.grown);
    }
}

TEST(IntArrayTest, InsertAtMovesLaterElementsUp)
{
    struct Case
    {
        int index;
        bool inserted;
        Ints after;
    } cases[] = {
        {0, true, {9, 1, 2, 3}},     {1, true, {1, 9, 2, 3}},
        {2, true, {1, 2, 9, 3}},     {3, true, {1, 2, 3, 9}}, // at the size: appends
        {-1, false, {1, 2, 3}},      {4, false, {1, 2, 3}},
        {INT_MAX, false, {1, 2, 3}}, {INT_MIN, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CIntArray array = Make<CIntArray>({1, 2, 3});
        EXPECT_EQ(array.InsertAt(c.index, 9), c.inserted);
        EXPECT_EQ(Items(array), c.after);
    }

    CIntArray empty;
    EXPECT_TRUE(empty.InsertAt(0, 4));
    EXPECT_EQ(Items(empty), Ints{4});
    CIntArray none;
    EXPECT_FALSE(none.InsertAt(1, 4));
    EXPECT_EQ(none.GetCapacity(), 0);
}

TEST(IntArrayTest, InsertAtAcrossGrowthsKeepsTheOrder)
{
    CIntArray array;
    Ints expected;
    for (int i = 0; i < 200; ++i) {
        int index = (i * 7) % (array.GetSize() + 1);
        ASSERT_TRUE(array.InsertAt(index, i));
        expected.insert(expected.begin() + index, i);
    }
    EXPECT_EQ(Items(array), expected);
}

TEST(IntArrayTest, RemoveAtMovesLaterElementsDown)
{
    struct Case
    {
        int index;
        bool removed;
        Ints after;
    } cases[] = {
        {0, true, {2, 3}},           {1, true, {1, 3}},      {2, true, {1, 2}},
        {3, false, {1, 2, 3}},       {-1, false, {1, 2, 3}}, {INT_MAX, false, {1, 2, 3}},
        {INT_MIN, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        CIntArray array = Make<CIntArray>({1, 2, 3});
        EXPECT_EQ(array.RemoveAt(c.index), c.removed);
        EXPECT_EQ(Items(array), c.after);
    }
    CIntArray empty;
    EXPECT_FALSE(empty.RemoveAt(0));
}

TEST(IntArrayTest, IndicesOutOfRangeNeverTouchMemory)
{
    CIntArray array = Make<CIntArray>({10, 20});
    for (int index : {-1, 2, 3, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(array.GetAt(index), 0);
        array.SetAt(index, 99);
        EXPECT_EQ(Items(array), (Ints{10, 20}));
    }
    array.SetAt(1, -7);
    EXPECT_EQ(Items(array), (Ints{10, -7}));

    // Past the size but inside the block is still out of range.
    array.RemoveAll();
    ASSERT_GT(array.GetCapacity(), 0);
    EXPECT_EQ(array.GetAt(0), 0);
    array.SetAt(0, 5);
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(CIntArray().GetAt(0), 0);
}

TEST(IntArrayTest, RemoveAllKeepsTheBlockForReuse)
{
    CIntArray array = Make<CIntArray>({1, 2, 3, 4, 5});
    int capacity = array.GetCapacity();
    array.RemoveAll();
    EXPECT_EQ(array.GetSize(), 0);
    EXPECT_EQ(array.GetCapacity(), capacity);
    EXPECT_TRUE(array.Add(6));
    EXPECT_EQ(Items(array), Ints{6});
    EXPECT_EQ(array.GetCapacity(), capacity);
}

TEST(IntArrayTest, SortIsAscendingBySignedValue)
{
    struct Case
    {
        Ints values;
        Ints sorted;
    } cases[] = {
        {{-1, 7, 0}, {-1, 0, 7}},
        {{}, {}},
        {{42}, {42}},
        {{3, -3, 3, INT_MIN, INT_MAX, 0, -3}, {INT_MIN, -3, -3, 0, 3, 3, INT_MAX}},
        {{5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        CIntArray array;
        for (int value : c.values)
            array.Add(value);
        array.Sort();
        EXPECT_EQ(Items(array), c.sorted);
    }
}

TEST(IntArrayTest, CopiesAreDeep)
{
    CIntArray source = Make<CIntArray>({1, 2, 3});
    CIntArray copy(source);
    EXPECT_EQ(copy.GetCapacity(), 3);
    copy.SetAt(0, 100);
    source.SetAt(1, 200);
    EXPECT_EQ(Items(source), (Ints{1, 200, 3}));
    EXPECT_EQ(Items(copy), (Ints{100, 2, 3}));
}

TEST(IntArrayTest, AssignmentReplacesTheBlockOnlyWhenItIsTooSmall)
{
    CIntArray big = Make<CIntArray>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    CIntArray small = Make<CIntArray>({-1, -2});
    const int bigCapacity = big.GetCapacity();

    // The larger block takes the smaller array and keeps its capacity.
    big = small;
    EXPECT_EQ(Items(big), (Ints{-1, -2}));
    EXPECT_EQ(big.GetCapacity(), bigCapacity);

    // A block too small is replaced by one of exactly the source's size.
    CIntArray many = Make<CIntArray>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    small = many;
    EXPECT_EQ(Items(small), Items(many));
    EXPECT_EQ(small.GetCapacity(), 13);
    EXPECT_TRUE(small.Add(14));
    EXPECT_EQ(small.GetSize(), 14);
    EXPECT_EQ(many.GetSize(), 13);

    // An empty source empties the target but leaves its block.
    const CIntArray empty;
    many = empty;
    EXPECT_EQ(many.GetSize(), 0);
    EXPECT_GE(many.GetCapacity(), 13);
}

TEST(IntArrayTest, SelfAssignmentChangesNothing)
{
    CIntArray array = Make<CIntArray>({4, 5, 6});
    int capacity = array.GetCapacity();
    CIntArray& alias = array;
    array = alias;
    EXPECT_EQ(Items(array), (Ints{4, 5, 6}));
    EXPECT_EQ(array.GetCapacity(), capacity);
    array = std::move(alias);
    EXPECT_EQ(Items(array), (Ints{4, 5, 6}));
}

TEST(IntArrayTest, MovesHandTheBlockOver)
{
    CIntArray source = Make<CIntArray>({1, 2, 3});
    int capacity = source.GetCapacity();
    CIntArray moved(std::move(source));
    EXPECT_EQ(Items(moved), (Ints{1, 2, 3}));
    EXPECT_EQ(moved.GetCapacity(), capacity);
    EXPECT_EQ(source.GetSize(), 0);
    EXPECT_EQ(source.GetCapacity(), 0);

    CIntArray target = Make<CIntArray>({9});
    target = std::move(moved);
    EXPECT_EQ(Items(target), (Ints{1, 2, 3}));
    EXPECT_EQ(moved.GetCapacity(), 0);
    // A moved-from array is an ordinary empty one.
    EXPECT_TRUE(moved.Add(7));
    EXPECT_EQ(Items(moved), Ints{7});
}

TEST(PositionSetTest, FindAnswersTheFirstMatchFromTheFront)
{
    EXPECT_EQ(CPositionSet().Find(0), -1);
    CPositionSet set = Make<CPositionSet>({5, 3, 5, -1});
    struct Case
    {
        int position;
        int index;
    } cases[] = {{5, 0}, {3, 1}, {-1, 3}, {0, -1}, {4, -1}, {INT_MAX, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(set.Find(c.position), c.index);
    }
}

TEST(PositionSetTest, RemoveErasesTheFirstMatchOnly)
{
    CPositionSet empty;
    EXPECT_FALSE(empty.Remove(0));
    EXPECT_EQ(empty.GetSize(), 0);

    CPositionSet set = Make<CPositionSet>({5, 3, 5});
    EXPECT_FALSE(set.Remove(4));
    EXPECT_EQ(Items(set), (Ints{5, 3, 5}));
    EXPECT_TRUE(set.Remove(5));
    EXPECT_EQ(Items(set), (Ints{3, 5}));
    EXPECT_TRUE(set.Remove(5));
    EXPECT_EQ(Items(set), Ints{3});
    EXPECT_FALSE(set.Remove(5));
    EXPECT_TRUE(set.Remove(3));
    EXPECT_EQ(set.GetSize(), 0);
}

TEST(PositionSetTest, KeepsInsertionOrderAndDuplicatesUntilSorted)
{
    CPositionSet set = Make<CPositionSet>({9, 2, 9, 0});
    EXPECT_EQ(Items(set), (Ints{9, 2, 9, 0}));
    set.Sort();
    EXPECT_EQ(Items(set), (Ints{0, 2, 9, 9}));
}

TEST(PositionSetTest, CopiesAndMovesCarryThePositions)
{
    CPositionSet set = Make<CPositionSet>({4, 1});
    CPositionSet copy(set);
    set.Remove(4);
    EXPECT_EQ(Items(copy), (Ints{4, 1}));

    CPositionSet assigned = Make<CPositionSet>({7, 7, 7, 7});
    assigned = copy;
    EXPECT_EQ(Items(assigned), (Ints{4, 1}));
    EXPECT_EQ(assigned.Find(1), 1);

    CPositionSet moved(std::move(copy));
    EXPECT_EQ(Items(moved), (Ints{4, 1}));
    EXPECT_EQ(copy.GetSize(), 0);
}

} // namespace
