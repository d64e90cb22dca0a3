#include "base/core/Platform.h"

#include "appcore/viewoptions/ImageViewOption.h"

#include <gtest/gtest.h>

TEST(ImageViewOption, ValuesOutsideTheirRangesFallBackToTheirDefaults)
{
    struct Case
    {
        int value;
        int speed;
        int interval;
        int span;
    };
    // value -> what the speed level, slide interval and scroll span setters keep.
    const Case cases[] = {
        {0, 6, 2000, 200},        {1, 1, 2000, 1},      {11, 11, 2000, 11},
        {12, 6, 2000, 12},        {99, 6, 2000, 99},    {100, 6, 100, 100},
        {1080, 6, 1080, 1080},    {1081, 6, 1081, 200}, {51200000, 6, 51200000, 200},
        {51200001, 6, 2000, 200}, {-5, 6, 2000, 200},
    };
    for (const Case& c : cases) {
        CImageViewOption option;
        option.SetAutoSpeedLevel(c.value);
        option.SetAutoSlideInterval(c.value);
        option.SetMinimumScrollSpan(c.value);
        EXPECT_EQ(option.GetAutoSpeedLevel(), c.speed) << c.value;
        EXPECT_EQ(option.GetAutoSlideInterval(), c.interval) << c.value;
        EXPECT_EQ(option.GetMinimumScrollSpan(), c.span) << c.value;
    }
    CImageViewOption option;
    option.SetScaleAll(-0.5f);
    EXPECT_FLOAT_EQ(option.GetScaleAll(), 1.0f);
    option.SetScaleAll(0.0f);
    EXPECT_FLOAT_EQ(option.GetScaleAll(), 0.0f);
}

TEST(ImageViewOption, SpeedLevelDerivedValues)
{
    const int interval[] = {10333, 7333, 5000, 3333, 2333, 2000, 1667, 1334, 1000, 667, 334};
    const int period[] = {25, 18, 12, 8, 5, 5, 5, 4, 3, 2, 1};
    const int step[] = {1, 2, 2, 3, 4, 4, 8, 12, 16, 20, 24};
    const int wheel[] = {5, 10, 15, 20, 25, 30, 35, 50, 75, 110, 155};
    for (int level = 1; level <= 11; ++level) {
        CImageViewOption option;
        option.SetAutoSpeedLevel(level);
        option.SetImageScrollLineLevel(level);
        EXPECT_EQ(option.DefaultSlideInterval(), interval[level - 1]) << level;
        EXPECT_EQ(option.AutoPlayTimerPeriod(), period[level - 1]) << level;
        EXPECT_EQ(option.AutoPlayStep(), step[level - 1]) << level;
        EXPECT_EQ(option.WheelLineStep(), wheel[level - 1]) << level;
    }
}

TEST(ImageViewOption, SlideIntervalSteps)
{
    struct Case
    {
        int current;
        bool longer;
        int next;
    };
    const Case cases[] = {
        {950, true, 1000},           {1000, true, 2000},     {9500, true, 10000},
        {99999, true, 100000},       {100000, true, 200000}, {40000000, true, 51200000},
        {1000, false, 900},          {100, false, 100},      {1500, false, 1000},
        {10000, false, 9000},        {15000, false, 10000},  {150000, false, 100000},
        {51200000, false, 25600000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CImageViewOption::StepSlideInterval(c.current, c.longer), c.next) << c.current << c.longer;
}

TEST(ImageViewOption, CopiesCarryEveryFieldAndTheColours)
{
    CImageViewOption source;
    source.SetViewMode(1);
    source.SetScaleAll(2.5f);
    source.SetAutoSlideInterval(7000);
    source.SetWindowColor(CContrastColor(0x123456));
    source.SetScreenColor(CContrastColor(0xFF000000 | 0x010203));
    source.SetScaleAlgorithm(3);
    source.SetShowCheckBoard(1);
    source.SetMinimumScrollSpan(640);

    CImageViewOption copy(source);
    EXPECT_EQ(copy.GetViewMode(), 1);
    EXPECT_FLOAT_EQ(copy.GetScaleAll(), 2.5f);
    EXPECT_EQ(copy.GetAutoSlideInterval(), 7000);
    EXPECT_EQ(copy.GetWindowColor().GetColor(), 0x123456u);
    EXPECT_EQ(copy.GetWindowColor().GetContrastColor(), source.GetWindowColor().GetContrastColor());
    EXPECT_EQ(copy.GetScreenColor().GetColor(), 0xFF010203u);
    EXPECT_EQ(copy.GetScaleAlgorithm(), 3);
    EXPECT_EQ(copy.GetShowCheckBoard(), 1);
    EXPECT_EQ(copy.GetMinimumScrollSpan(), 640);

    copy.Assign(copy);
    EXPECT_EQ(copy.GetMinimumScrollSpan(), 640);
}
