// Zoom steps: grid steps in and out, the fixed 1 % and 5 % steps, the
// doubling and halving at 1 % and less, and both limits.
#include "base/core/Platform.h"

#include "window/zoom/ZoomSteps.h"

#include <gtest/gtest.h>

namespace {

struct StepCase
{
    double from;
    bool zoomIn;
    int mode;
    double expected;
};

void ExpectSteps(const StepCase* cases, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const StepCase& c = cases[i];
        double factor = c.from;
        EXPECT_TRUE(StepZoomFactor(c.zoomIn, factor, c.mode));
        EXPECT_DOUBLE_EQ(factor, c.expected)
            << (c.zoomIn ? "in" : "out") << " from " << c.from << " mode " << c.mode;
    }
}

TEST(ZoomStepsTest, GridStepsInRoundUpAndSkipALineCloserThanTwoPercent)
{
    const StepCase cases[] = {
        {1.00, true, 0, 1.10},
        {1.03, true, 0, 1.10},
        {1.09, true, 0, 1.20},
        {0.19, true, 0, 0.20},
        {0.20, true, 0, 0.25},
        {0.21, true, 0, 0.25},
        {0.24, true, 0, 0.30},
        {0.02, true, 0, 0.03},
        {0.49, true, 0, 0.55},
        {0.50, true, 0, 0.60},
        {1.99, true, 0, 2.10},
        {2.00, true, 0, 2.20},
        {2.99, true, 0, 3.20},
        {3.00, true, 0, 4.00},
        {3.50, true, 0, 4.00},
        {9.99, true, 0, 11.0},
        {10.0, true, 0, 20.0},
        {25.0, true, 0, 50.0},
        // Modes other than 1 and 2 step on the grid too.
        {1.00, true, 7, 1.10},
    };
    ExpectSteps(cases, std::size(cases));
}

TEST(ZoomStepsTest, GridStepsOutRoundDownAndSkipALineCloserThanTwoPercent)
{
    const StepCase cases[] = {
        {1.00, false, 0, 0.90},  {0.55, false, 0, 0.50}, {0.51, false, 0, 0.40}, {0.20, false, 0, 0.19},
        {0.21, false, 0, 0.15},  {0.02, false, 0, 0.01}, {0.50, false, 0, 0.45}, {2.00, false, 0, 1.90},
        {3.00, false, 0, 2.80},  {3.01, false, 0, 2.00}, {10.0, false, 0, 9.00}, {20.0, false, 0, 10.0},
        {10.01, false, 0, 5.00},
    };
    ExpectSteps(cases, std::size(cases));
}

TEST(ZoomStepsTest, AStepInFromAGridValueAndBackOutReturnsToIt)
{
    for (int percent : {2, 19, 20, 25, 50, 60, 190, 200, 220, 300, 400, 900, 1000, 2000}) {
        double factor = percent / 100.0;
        StepZoomFactor(true, factor, ZoomStepGrid);
        StepZoomFactor(false, factor, ZoomStepGrid);
        EXPECT_DOUBLE_EQ(factor, percent / 100.0) << percent << " %";
    }
}

TEST(ZoomStepsTest, FixedStepsMoveByOneOrFivePercent)
{
    const StepCase cases[] = {
        {1.00, true, 1, 1.01},
        {1.00, true, 2, 1.05},
        {0.333, true, 1, 0.34},
        {1.00, false, 1, 0.99},
        {1.00, false, 2, 0.95},
        {0.06, false, 2, 0.01},
        // At 5 % or less a five-percent step out lands on 1 %.
        {0.04, false, 2, 0.01},
        {0.05, false, 2, 0.01},
        // At 1 % or less the factor is halved whatever the mode.
        {0.01, false, 1, 0.005},
        // p = 1 above a factor of 0.01: no fixed step, the grid halves p to 0
        // and the lower limit takes over.
        {0.012, false, 1, kZoomFactorLowerLimit},
        {0.012, false, 2, kZoomFactorLowerLimit},
    };
    ExpectSteps(cases, std::size(cases));
}

TEST(ZoomStepsTest, AtOnePercentAndLessTheFactorDoublesOrHalvesUnrounded)
{
    const StepCase cases[] = {
        {0.01, false, 0, 0.005},
        {0.005, true, 0, 0.01},
        {0.01, true, 0, 0.02},
        {0.003, true, 0, 0.006},
        {0.0003, false, 0, 0.00015},
        {0.007, true, 2, 0.014},
        // Halving stops at the lower limit.
        {0.00015, false, 0, kZoomFactorLowerLimit},
        {kZoomFactorLowerLimit, false, 0, kZoomFactorLowerLimit},
    };
    ExpectSteps(cases, std::size(cases));
}

TEST(ZoomStepsTest, ResultsStayWithinTheLimits)
{
    const StepCase cases[] = {
        {80.0, true, 0, 100.0},  {100.0, true, 0, 100.0},  {99.99, true, 1, 100.0},
        {100.0, true, 2, 100.0}, {500.0, false, 0, 100.0},
    };
    ExpectSteps(cases, std::size(cases));
    // The limit is 0.0001 held in single precision.
    EXPECT_DOUBLE_EQ(kZoomFactorLowerLimit, 9.999999747378752e-05);
}

} // namespace
