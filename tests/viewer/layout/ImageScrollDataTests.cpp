// The strip layout's extents: every answer with the cached prefix sum equals
// the plain sum from the first item, over tables of edge cases and over
// random sequences of lookups, replacements and removals.
#include "base/core/Platform.h"

#include "viewer/layout/ImageScrollData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// The answers worked out from the extents alone, with no cache.
struct Reference
{
    std::vector<int> extents;

    int64_t PrefixSum(int index) const
    {
        int64_t sum = 0;
        for (int i = 0; i < index; ++i)
            sum += extents[static_cast<size_t>(i)];
        return sum;
    }
    int64_t Total() const { return PrefixSum(static_cast<int>(extents.size())); }
    int FindItemAt(int64_t position, int64_t& start) const
    {
        start = 0;
        if (position < 0)
            return -1;
        for (size_t i = 0; i < extents.size(); ++i) {
            if (position < start + extents[i])
                return static_cast<int>(i);
            start += extents[i];
        }
        return -1;
    }
    int MostVisible(int64_t a, int64_t b) const
    {
        int best = -1;
        int64_t bestOverlap = 0;
        int64_t start = 0;
        for (size_t i = 0; i < extents.size(); ++i) {
            const int64_t end = start + extents[i];
            const int64_t overlap = std::min(end, b) - std::max(start, a);
            if (overlap > bestOverlap) {
                best = static_cast<int>(i);
                bestOverlap = overlap;
            }
            start = end;
        }
        return best;
    }
};

CImageScrollData Filled(const std::vector<int>& extents)
{
    CImageScrollData data;
    for (size_t i = 0; i < extents.size(); ++i)
        EXPECT_TRUE(data.SetAt(static_cast<int>(i), extents[i]));
    return data;
}

TEST(ImageScrollDataTest, SetAtReplacesOrAppendsAndRefusesEveryOtherIndex)
{
    struct Case
    {
        int index;
        int extent;
        bool accepted;
        int64_t total;
    };
    // Starting from 10, 20, 30 each time.
    const Case cases[] = {
        {0, 15, true, 65},  {2, 0, true, 30},   {3, 5, true, 65},  {4, 5, false, 60},
        {-1, 5, false, 60}, {1, -1, false, 60}, {1, 20, true, 60},
    };
    for (const Case& c : cases) {
        CImageScrollData data = Filled({10, 20, 30});
        EXPECT_EQ(data.SetAt(c.index, c.extent), c.accepted) << c.index << " " << c.extent;
        EXPECT_EQ(data.GetTotal(), c.total) << c.index;
    }
}

TEST(ImageScrollDataTest, AChangeBeforeTheCachedItemMovesItsCachedStart)
{
    CImageScrollData data = Filled({10, 20, 30, 40});
    ASSERT_EQ(data.GetPrefixSum(3, true), 60);
    ASSERT_EQ(data.GetCachedIndex(), 3);
    data.SetAt(1, 25);
    EXPECT_EQ(data.GetCachedStart(), 65);
    data.SetAt(3, 1); // the cached item itself keeps its start
    EXPECT_EQ(data.GetCachedStart(), 65);
    EXPECT_EQ(data.GetPrefixSum(3, false), 65);
    EXPECT_EQ(data.GetTotal(), 66);
}

TEST(ImageScrollDataTest, PrefixSumsAreTheSameBeforeAtAndAfterTheCachedItem)
{
    const std::vector<int> extents{5, 0, 7, 100, 1, 0, 0, 33, 2, 9};
    const Reference reference{extents};
    for (int cached = -1; cached < static_cast<int>(extents.size()); ++cached) {
        for (int index = -1; index <= static_cast<int>(extents.size()) + 1; ++index) {
            CImageScrollData data = Filled(extents);
            if (cached >= 0)
                data.GetPrefixSum(cached, true);
            const int64_t expected =
                index < 0 || index > static_cast<int>(extents.size()) ? -1 : reference.PrefixSum(index);
            EXPECT_EQ(data.GetPrefixSum(index, false), expected) << "cached " << cached << " index " << index;
        }
    }
}

TEST(ImageScrollDataTest, FindItemAtGivesTheHoldingItemAndMinusOneOutsideTheTotal)
{
    const std::vector<int> extents{10, 0, 20, 5};
    struct Case
    {
        int64_t position;
        int item;
        int64_t start;
    };
    const Case cases[] = {
        {-1, -1, 0}, {0, 0, 0},   {9, 0, 0},   {10, 2, 10},   {29, 2, 10},
        {30, 3, 30}, {34, 3, 30}, {35, -1, 0}, {1000, -1, 0},
    };
    for (int cached = -1; cached < 4; ++cached) {
        for (const Case& c : cases) {
            CImageScrollData data = Filled(extents);
            if (cached >= 0)
                data.GetPrefixSum(cached, true);
            int64_t start = -7;
            EXPECT_EQ(data.FindItemAt(c.position, false, &start), c.item)
                << "cached " << cached << " at " << c.position;
            if (c.item >= 0) {
                EXPECT_EQ(start, c.start);
            }
            int64_t offset = 0;
            EXPECT_EQ(data.HitTest(c.position, false, offset), c.item);
            if (c.item >= 0) {
                EXPECT_EQ(offset, c.position - c.start);
            }
        }
    }
}

TEST(ImageScrollDataTest, GetItemRangeFailsOutsideTheArray)
{
    CImageScrollData data = Filled({10, 20});
    int64_t start = 0, end = 0;
    EXPECT_TRUE(data.GetItemRange(1, false, start, end));
    EXPECT_EQ(start, 10);
    EXPECT_EQ(end, 30);
    EXPECT_FALSE(data.GetItemRange(2, false, start, end));
    EXPECT_FALSE(data.GetItemRange(-1, false, start, end));
}

TEST(ImageScrollDataTest, VisibleRangeRunsFromTheItemAtTheStartToTheFirstThatReachesTheEnd)
{
    struct Case
    {
        int64_t a, b;
        int first, last;
    };
    // Bands 0..100, 100..150, 150..350, 350..360.
    const Case cases[] = {
        {0, 100, 0, 0},    {0, 101, 0, 1},  {50, 160, 0, 2},    {100, 150, 1, 1},
        {140, 5000, 1, 3}, {-20, 10, 0, 0}, {360, 400, -1, -1}, {359, 400, 3, 3},
    };
    for (const Case& c : cases) {
        CImageScrollData data = Filled({100, 50, 200, 10});
        int first = 9, last = 9;
        EXPECT_EQ(data.GetVisibleRange(c.a, c.b, first, last), c.first) << c.a << ".." << c.b;
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(last, c.last) << c.a << ".." << c.b;
    }
    CImageScrollData empty;
    int first = 9, last = 9;
    EXPECT_EQ(empty.GetVisibleRange(0, 100, first, last), -1);
}

TEST(ImageScrollDataTest, MostVisibleTakesTheLargestOverlapAndTheFirstOfEquals)
{
    struct Case
    {
        int64_t a, b;
        int item;
    };
    // Bands 0..100, 100..200, 200..260.
    const Case cases[] = {
        {0, 100, 0}, {50, 150, 0}, {60, 150, 1}, {150, 250, 1}, {190, 260, 2}, {260, 300, -1}, {10, 10, -1},
    };
    for (const Case& c : cases) {
        CImageScrollData data = Filled({100, 100, 60});
        EXPECT_EQ(data.GetMostVisible(c.a, c.b, false), c.item) << c.a << ".." << c.b;
    }
}

TEST(ImageScrollDataTest, RemovingTheCachedItemClearsTheCacheAndRemovingOneBeforeItShiftsIt)
{
    CImageScrollData data = Filled({10, 20, 30, 40, 50});
    data.GetPrefixSum(3, true);
    data.RemoveItems({0, 0, 17, -3});
    EXPECT_EQ(data.GetCachedIndex(), 2);
    EXPECT_EQ(data.GetCachedStart(), 50);
    EXPECT_EQ(data.GetTotal(), 140);
    data.RemoveItems({2, 1});
    EXPECT_EQ(data.GetCachedIndex(), -1);
    EXPECT_EQ(data.GetCachedStart(), -1);
    EXPECT_EQ(data.GetCount(), 2);
    EXPECT_EQ(data.GetTotal(), 70);
    EXPECT_EQ(data.GetPrefixSum(1, false), 20);
}

TEST(ImageScrollDataTest, ClearEmptiesEverything)
{
    CImageScrollData data = Filled({10, 20});
    data.GetPrefixSum(1, true);
    data.Clear();
    EXPECT_EQ(data.GetCount(), 0);
    EXPECT_EQ(data.GetTotal(), 0);
    EXPECT_EQ(data.GetCachedIndex(), -1);
    EXPECT_EQ(data.FindItemAt(0, true), -1);
}

// Random walks over a list that changes under the cache: each answer is
// compared with the reference's plain sums.
TEST(ImageScrollDataTest, CachedAnswersEqualPlainSumsOverRandomSequences)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        Reference reference;
        CImageScrollData data;
        const int count = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            const int extent = random() % 4 == 0 ? 0 : static_cast<int>(random() % 500);
            reference.extents.push_back(extent);
            data.SetAt(i, extent);
        }
        for (int step = 0; step < 400 && !reference.extents.empty(); ++step) {
            const int size = static_cast<int>(reference.extents.size());
            const int64_t total = reference.Total();
            const bool update = (random() & 1) != 0;
            switch (random() % 6) {
            case 0: {
                const int index = static_cast<int>(random() % (size + 1));
                ASSERT_EQ(data.GetPrefixSum(index, update), reference.PrefixSum(index))
                    << seed << ":" << step;
                break;
            }
            case 1: {
                const int64_t position = static_cast<int64_t>(random() % (total + 10)) - 5;
                int64_t expectedStart = 0;
                const int expected = reference.FindItemAt(position, expectedStart);
                int64_t start = 0;
                ASSERT_EQ(data.FindItemAt(position, update, &start), expected) << seed << ":" << step;
                if (expected >= 0) {
                    ASSERT_EQ(start, expectedStart);
                }
                break;
            }
            case 2: {
                const int index = static_cast<int>(random() % size);
                const int extent = static_cast<int>(random() % 300);
                reference.extents[static_cast<size_t>(index)] = extent;
                ASSERT_TRUE(data.SetAt(index, extent));
                break;
            }
            case 3: {
                const int64_t a = static_cast<int64_t>(random() % (total + 1));
                const int64_t b = a + static_cast<int64_t>(random() % 700);
                ASSERT_EQ(data.GetMostVisible(a, b, update), reference.MostVisible(a, b))
                    << seed << ":" << step;
                break;
            }
            case 4: {
                std::vector<int> removed{static_cast<int>(random() % size)};
                if (size > 2)
                    removed.push_back(static_cast<int>(random() % size));
                std::vector<int> order = removed;
                std::sort(order.begin(), order.end());
                order.erase(std::unique(order.begin(), order.end()), order.end());
                for (auto it = order.rbegin(); it != order.rend(); ++it)
                    reference.extents.erase(reference.extents.begin() + *it);
                data.RemoveItems(removed);
                break;
            }
            default:
                reference.extents.push_back(static_cast<int>(random() % 200));
                ASSERT_TRUE(data.SetAt(size, reference.extents.back()));
                break;
            }
            ASSERT_EQ(data.GetTotal(), reference.Total()) << seed << ":" << step;
            ASSERT_EQ(data.GetCount(), static_cast<int>(reference.extents.size()));
            if (data.GetCachedIndex() >= 0) {
                ASSERT_EQ(data.GetCachedStart(), reference.PrefixSum(data.GetCachedIndex()))
                    << seed << ":" << step;
            }
        }
    }
}

} // namespace
