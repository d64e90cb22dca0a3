#include "base/core/Platform.h"

#include "plugins/Panorama/view/PanoramaViewContext.h"

#include <gtest/gtest.h>

namespace {

using panorama::CPanoramaViewContext;

struct PanoramaTimingCase
{
    int level;
    int period;
    int step;
};

// Periods: 10 x (6 - level) + 10 below the default level, trunc(10 x (6 -
// level) / 6) + 10 from it on; steps 1 up to level 6, then level - 5.
constexpr PanoramaTimingCase kPanoramaTimingCases[] = {
    {1, 60, 1}, {2, 50, 1}, {3, 40, 1}, {4, 30, 1}, {5, 20, 1}, {6, 10, 1},
    {7, 9, 2},  {8, 7, 3},  {9, 5, 4},  {10, 4, 5}, {11, 2, 6},
};

TEST(PanoramaViewContextTest, EachSpeedLevelHasItsPeriodAndStep)
{
    for (const PanoramaTimingCase& c : kPanoramaTimingCases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(CPanoramaViewContext::GetTimerPeriod(c.level), c.period);
        EXPECT_EQ(CPanoramaViewContext::GetStep(c.level), c.step);
        CPanoramaViewContext context;
        context.SetSpeedLevel(c.level);
        EXPECT_EQ(context.GetSpeedLevel(), c.level);
        EXPECT_EQ(context.GetTimerPeriod(), c.period);
        EXPECT_EQ(context.GetStep(), c.step);
    }
}

TEST(PanoramaViewContextTest, LevelsOutsideTheRangeStoreTheDefault)
{
    for (int level : {0, -1, 12, 100}) {
        SCOPED_TRACE(level);
        CPanoramaViewContext context;
        context.SetSpeedLevel(2);
        context.SetSpeedLevel(level);
        EXPECT_EQ(context.GetSpeedLevel(), CPanoramaViewContext::kDefaultSpeedLevel);
    }
}

TEST(PanoramaViewContextTest, StartsStillForwardAtTheDefaultLevel)
{
    const CPanoramaViewContext context;
    EXPECT_FLOAT_EQ(context.GetZoom(), 1.0f);
    EXPECT_EQ(context.GetWrap(), 0);
    EXPECT_EQ(context.GetVertical(), 0);
    EXPECT_EQ(context.GetPlaying(), 0);
    EXPECT_EQ(context.GetDirection(), 1);
    EXPECT_EQ(context.GetSpeedLevel(), 6);
    EXPECT_EQ(context.GetFullScreen(), 0);
}

TEST(PanoramaViewContextTest, CopiesTakeEveryField)
{
    CPanoramaViewContext source;
    source.SetZoom(0.4f);
    source.SetWrap(1);
    source.SetVertical(1);
    source.SetPlaying(1);
    source.SetDirection(-1);
    source.SetSpeedLevel(9);
    source.SetFullScreen(1);
    CPanoramaViewContext assigned;
    assigned = source;
    const CPanoramaViewContext constructed(source);
    for (const CPanoramaViewContext* copy :
         {static_cast<const CPanoramaViewContext*>(&assigned), &constructed}) {
        EXPECT_FLOAT_EQ(copy->GetZoom(), 0.4f);
        EXPECT_EQ(copy->GetWrap(), 1);
        EXPECT_EQ(copy->GetVertical(), 1);
        EXPECT_EQ(copy->GetPlaying(), 1);
        EXPECT_EQ(copy->GetDirection(), -1);
        EXPECT_EQ(copy->GetSpeedLevel(), 9);
        EXPECT_EQ(copy->GetFullScreen(), 1);
    }
}

} // namespace
