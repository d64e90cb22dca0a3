#include "base/core/Platform.h"

#include "support/TransitionPictures.h"
#include "transitions/TransitionFade.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::Frame;

std::unique_ptr<CTransition> MakeFade(unsigned duration)
{
    auto fade = std::make_unique<CTransitionFade>();
    if (!fade->Initialize())
        return nullptr;
    fade->SetDuration(duration);
    return fade;
}

// Every pixel of the frame is the blend of the two pictures with that weight.
void ExpectBlend(const Frame& frame, int alpha, int index)
{
    int wrong = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            if (frame.At(x, y) != test::BlendPixel(test::FromPixel(x, y), test::ToPixel(x, y), alpha) &&
                wrong++ < 3)
                ADD_FAILURE() << "frame " << index << " alpha " << alpha << " at " << x << "," << y;
        }
    }
}

struct ScheduleCase
{
    unsigned duration;
    int step;
    unsigned divisor;
    int remainder;
};

const ScheduleCase kSchedules[] = {
    {0, 255, 1, 0},    {39, 255, 1, 0},    {79, 255, 1, 0},    {80, 127, 2, 1},    {500, 21, 12, 3},
    {1000, 10, 25, 5}, {10000, 1, 255, 0}, {10239, 1, 255, 0}, {10240, 1, 255, 0},
};

TEST(TransitionFadeTest, TheScheduleFollowsOneFramePerFortyMilliseconds)
{
    for (const ScheduleCase& c : kSchedules) {
        const CTransitionFade::CSchedule schedule = CTransitionFade::ScheduleFor(c.duration);
        EXPECT_EQ(schedule.step, c.step) << c.duration;
        EXPECT_EQ(schedule.divisor, c.divisor) << c.duration;
        EXPECT_EQ(schedule.remainder, c.remainder) << c.duration;
    }
}

TEST(TransitionFadeTest, EveryFrameIsTheBlendOfItsAlphaAndWaitsForItsDeadline)
{
    struct Case
    {
        unsigned duration;
        int width;
        int height;
    };
    for (const Case& c : {Case{500, 40, 20}, Case{60, 17, 9}, Case{10000, 8, 5}, Case{1000, 33, 21}}) {
        test::RendererRun run(c.width, c.height);
        ASSERT_TRUE(run.Run([&] { return MakeFade(c.duration); })) << c.duration;
        const CTransitionFade::CSchedule schedule = CTransitionFade::ScheduleFor(c.duration);
        std::vector<int> alphas;
        for (int alpha = 255; alpha >= 0; alpha -= schedule.step)
            alphas.push_back(alpha);
        ASSERT_EQ(run.waiter.frames.size(), alphas.size()) << c.duration;
        const std::vector<DWORD> waits = run.waiter.Waits();
        ASSERT_EQ(waits.size(), alphas.size());
        for (size_t k = 0; k < alphas.size(); ++k) {
            ExpectBlend(run.waiter.frames[k], alphas[k], static_cast<int>(k));
            // The clock stands at t0, so each wait is the whole way to the
            // frame's deadline t0 + D x (k + 1) / divisor.
            EXPECT_EQ(waits[k], c.duration * (k + 1) / schedule.divisor) << c.duration << " frame " << k;
        }
        EXPECT_EQ(run.view.finished.load(), 1);
    }
}

TEST(TransitionFadeTest, FiveHundredMillisecondsShowThirteenFramesDownToThree)
{
    test::RendererRun run(12, 6);
    ASSERT_TRUE(run.Run([] { return MakeFade(500); }));
    ASSERT_EQ(run.waiter.frames.size(), 13u);
    ExpectBlend(run.waiter.frames.front(), 255, 0);
    ExpectBlend(run.waiter.frames.back(), 3, 12);
    EXPECT_EQ(run.waiter.Waits().back(), 541u);
}

TEST(TransitionFadeTest, ALateClockShortensTheWaitsAndNeverWaitsNegative)
{
    test::RendererRun run(10, 10);
    // Each reading moves the clock 30 ms: the frames fall behind and the
    // waits shrink to what is left, then to 0.
    run.ticks.Set(5000, 30);
    ASSERT_TRUE(run.Run([] { return MakeFade(80); }));
    const std::vector<DWORD> waits = run.waiter.Waits();
    ASSERT_EQ(waits.size(), 3u);
    // t0 = 5000; deadlines 5040, 5080, 5120; readings 5030, 5060, 5090.
    EXPECT_EQ(waits[0], 10u);
    EXPECT_EQ(waits[1], 20u);
    EXPECT_EQ(waits[2], 30u);
    run.ticks.Set(7000, 500);
    run.waiter.Clear();
    ASSERT_TRUE(run.Run([] { return MakeFade(80); }));
    for (DWORD wait : run.waiter.Waits())
        EXPECT_EQ(wait, 0u);
}

TEST(TransitionFadeTest, AStopDrawsTheNewPictureAtOnceAndTellsNobody)
{
    test::RendererRun run(20, 10);
    run.waiter.HoldAt(3);
    run.view.makeTransition = [](int, int) { return MakeFade(500); };
    ASSERT_TRUE(run.runner.Initialize(&run.view));
    ASSERT_TRUE(run.runner.Start(0, 1, 0));
    ASSERT_EQ(WaitForSingleObject(run.waiter.Reached(), INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(run.runner.CancelTransition());
    // Three paced frames, then the to picture without a further wait.
    EXPECT_EQ(run.waiter.Waits().size(), 3u);
    ExpectBlend(run.Window(), 0, 99);
    EXPECT_EQ(run.view.finished.load(), 0);
}

} // namespace
