#include "base/core/Platform.h"

#include "transitions/CachedDCPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// One step of a pool's life: take a surface of a size into a slot, or give a
// slot's surface back.
struct Step
{
    enum Kind
    {
        kAcquire,
        kRelease,
    } kind;
    int slot;
    int width = 0;
    int height = 0;
};

struct PoolCase
{
    const char* name;
    std::vector<Step> steps;
    // Bitmaps created over the whole run.
    int created;
    // Surfaces left waiting in the pool.
    int pooled;
    // Slots that must hold the very surface another slot held before.
    std::vector<std::pair<int, int>> sameSurface;
};

Step Take(int slot, int width, int height)
{
    return {Step::kAcquire, slot, width, height};
}
Step Give(int slot)
{
    return {Step::kRelease, slot};
}

class CachedDCPoolCases : public ::testing::TestWithParam<PoolCase>
{};

TEST_P(CachedDCPoolCases, ReusesSurfacesLastInFirstOutAndOnlyGrowsBitmaps)
{
    const PoolCase& c = GetParam();
    CCachedDCPool pool;
    std::vector<CCachedDCPool::CDCPtr> slots(8);
    std::vector<const CCachedDC*> seen(8, nullptr);
    for (const Step& step : c.steps) {
        if (step.kind == Step::kAcquire) {
            slots[step.slot] = pool.Acquire(step.width, step.height);
            ASSERT_TRUE(slots[step.slot]) << c.name;
            const CCachedDC& dc = *slots[step.slot];
            // The surface holds at least what was asked; the used size is
            // exactly that.
            EXPECT_GE(dc.GetWidth(), step.width) << c.name;
            EXPECT_GE(dc.GetHeight(), step.height) << c.name;
            EXPECT_EQ(dc.GetUsedWidth(), step.width) << c.name;
            EXPECT_EQ(dc.GetUsedHeight(), step.height) << c.name;
            seen[step.slot] = slots[step.slot].get();
        } else {
            EXPECT_TRUE(pool.Release(std::move(slots[step.slot]))) << c.name;
        }
    }
    EXPECT_EQ(pool.GetCreatedBitmapCount(), c.created) << c.name;
    EXPECT_EQ(pool.GetPooledCount(), c.pooled) << c.name;
    for (const auto& [a, b] : c.sameSurface)
        EXPECT_EQ(seen[a], seen[b]) << c.name << ": slots " << a << " and " << b;
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, CachedDCPoolCases,
    ::testing::Values(
        PoolCase{"same size again", {Take(0, 64, 48), Give(0), Take(1, 64, 48)}, 1, 0, {{0, 1}}},
        PoolCase{"smaller area reuses the large bitmap, a larger one replaces it",
                 {Take(0, 1000, 800), Take(1, 1000, 800), Give(0), Give(1), Take(2, 400, 300),
                  Take(3, 400, 300), Give(2), Give(3), Take(4, 1200, 800), Take(5, 1200, 800)},
                 4,
                 0,
                 {}},
        PoolCase{"last in, first out",
                 {Take(0, 10, 10), Take(1, 20, 20), Give(0), Give(1), Take(2, 5, 5)},
                 2,
                 1,
                 {{1, 2}}},
        PoolCase{
            "wider but not taller grows", {Take(0, 100, 100), Give(0), Take(1, 101, 50)}, 2, 0, {{0, 1}}},
        PoolCase{"three renderer buffers at once",
                 {Take(0, 30, 30), Take(1, 30, 30), Take(2, 30, 30), Give(2), Give(1), Give(0),
                  Take(3, 30, 30), Take(4, 30, 30), Take(5, 30, 30)},
                 3,
                 0,
                 {{0, 3}, {1, 4}, {2, 5}}}),
    [](const ::testing::TestParamInfo<PoolCase>& info) { return "Case" + std::to_string(info.index); });

TEST(CachedDCPoolTest, ReleasingNothingIsRefusedAndLeavesThePoolAsItWas)
{
    CCachedDCPool pool;
    ASSERT_TRUE(pool.Release(pool.Acquire(8, 8)));
    EXPECT_FALSE(pool.Release(nullptr));
    EXPECT_EQ(pool.GetPooledCount(), 1);
    EXPECT_EQ(pool.GetCreatedBitmapCount(), 1);
}

TEST(CachedDCPoolTest, SizesThatCannotBeMadeAnswerNoneAndKeepThePooledSurface)
{
    CCachedDCPool pool;
    CCachedDCPool::CDCPtr small = pool.Acquire(50, 40);
    ASSERT_TRUE(small);
    const CCachedDC* kept = small.get();
    ASSERT_TRUE(pool.Release(std::move(small)));

    // More bytes than a surface may have (the memory surface refuses past
    // INT_MAX), and sizes that are not positive.
    const SIZE refused[] = {{40000, 40000}, {0, 10}, {10, 0}, {-5, 10}, {10, -5}};
    for (const SIZE& size : refused) {
        EXPECT_FALSE(pool.Acquire(size.cx, size.cy)) << size.cx << " x " << size.cy;
        // Still pooled and still its old size: nobody got a surface smaller
        // than asked.
        EXPECT_EQ(pool.GetPooledCount(), 1) << size.cx << " x " << size.cy;
    }
    CCachedDCPool::CDCPtr again = pool.Acquire(50, 40);
    ASSERT_TRUE(again);
    EXPECT_EQ(again.get(), kept);
    EXPECT_EQ(again->GetWidth(), 50);
    EXPECT_EQ(again->GetUsedWidth(), 50);
    EXPECT_EQ(pool.GetCreatedBitmapCount(), 1);
}

TEST(CachedDCPoolTest, AFreshPoolThatCannotMakeASurfaceKeepsTheEmptyOneForLater)
{
    CCachedDCPool pool;
    EXPECT_FALSE(pool.Acquire(40000, 40000));
    EXPECT_EQ(pool.GetCreatedBitmapCount(), 0);
    CCachedDCPool::CDCPtr dc = pool.Acquire(16, 16);
    ASSERT_TRUE(dc);
    EXPECT_EQ(pool.GetPooledCount(), 0);
    EXPECT_EQ(pool.GetCreatedBitmapCount(), 1);
}

TEST(CachedDCPoolTest, ASurfaceHandedOutIsDrawableAtItsUsedSize)
{
    CCachedDCPool pool;
    ASSERT_TRUE(pool.Release(pool.Acquire(300, 200)));
    CCachedDCPool::CDCPtr dc = pool.Acquire(20, 10);
    ASSERT_TRUE(dc);
    const RECT used{0, 0, dc->GetUsedWidth(), dc->GetUsedHeight()};
    CGdiObject<HBRUSH> brush(CreateSolidBrush(RGB(1, 2, 3)));
    FillRect(dc->GetDC(), &used, brush.Get());
    GdiFlush();
    EXPECT_EQ(dc->GetPixel(19, 9) & 0xFFFFFF, 0x010203u);
}

TEST(CachedDCPoolTest, TwoThreadsTakingAndGivingBackNeverShareASurface)
{
    // The window thread takes while the worker gives back: the lock keeps
    // every surface with one holder, so two threads never hold the same one
    // and the pool never holds more than were out at once.
    CCachedDCPool pool;
    std::atomic<int> clashes{0};
    std::atomic<const CCachedDC*> held[2] = {nullptr, nullptr};
    auto work = [&](int me) {
        for (int i = 0; i < 400; ++i) {
            CCachedDCPool::CDCPtr dc = pool.Acquire(16 + i % 3, 16);
            if (!dc)
                continue;
            held[me] = dc.get();
            if (held[1 - me].load() == dc.get())
                ++clashes;
            held[me] = nullptr;
            pool.Release(std::move(dc));
        }
    };
    std::thread other(work, 1);
    work(0);
    other.join();
    EXPECT_EQ(clashes.load(), 0);
    EXPECT_LE(pool.GetPooledCount(), 2);
    EXPECT_GE(pool.GetPooledCount(), 1);
}

} // namespace
