#include "base/system/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

TEST(RandomTest, MinimalStandardSequenceFromSeedOne)
{
    // Next answers the state minus 1; the states are the published sequence
    // of the minimal standard generator.
    CRandom random(1);
    EXPECT_EQ(random.Next(), 16807 - 1);
    EXPECT_EQ(random.Next(), 282475249 - 1);
    EXPECT_EQ(random.Next(), 1622650073 - 1);
    int value = 0;
    for (int i = 3; i < 10000; ++i)
        value = random.Next();
    EXPECT_EQ(value, 1043618065 - 1);
}

TEST(RandomTest, SeedsOutsideTheStateRangeStillGiveValidDraws)
{
    // A state of 0 would stay 0 for ever and draw -1; negative states would
    // draw negative values.
    for (int seed : {0, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(seed);
        CRandom random(seed);
        std::set<int> seen;
        for (int i = 0; i < 100; ++i) {
            const int value = random.Next();
            EXPECT_GE(value, 0);
            EXPECT_LE(value, 2147483645);
            seen.insert(value);
        }
        EXPECT_GT(seen.size(), 90u);
    }
    // A multiple of the modulus behaves like seed 1.
    CRandom multiple(INT_MAX);
    EXPECT_EQ(multiple.Next(), 16806);
}

TEST(RandomTest, DerivedDrawsStayInRange)
{
    CRandom random(12345);
    bool sawTrue = false;
    bool sawFalse = false;
    int counts[6] = {};
    for (int i = 0; i < 6000; ++i) {
        const double d = random.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LE(d, 1.0);
        (random.NextBool() ? sawTrue : sawFalse) = true;
        EXPECT_EQ(random.NextInt(0), 0);
        const int k = random.NextInt(5);
        ASSERT_GE(k, 0);
        ASSERT_LE(k, 5);
        ++counts[k];
        const int big = random.NextInt(INT_MAX);
        EXPECT_GE(big, 0);
    }
    EXPECT_TRUE(sawTrue && sawFalse);
    for (int count : counts)
        EXPECT_GT(count, 800); // every value 0 to 5 is drawn, none starved
}

TEST(RandomTest, MadeSeedsAreValidStates)
{
    for (int i = 0; i < 10; ++i) {
        const int seed = CRandom::MakeSeed();
        EXPECT_GE(seed, 1);
        EXPECT_LE(seed, 2147483646);
    }
    CRandom random;
    const int value = random.Next();
    EXPECT_GE(value, 0);
    EXPECT_LE(value, 2147483645);
}

} // namespace
