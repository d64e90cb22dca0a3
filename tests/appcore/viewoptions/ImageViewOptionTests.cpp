#include "base/core/Platform.h"

#include "appcore/viewoptions/ImageViewContext.h"
#include "appcore/viewoptions/ImageViewOption.h"
#include "window/drawing/Layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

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

TEST(ImageViewOption, TableIndexesAndTheDirectionAreHeldInTheirRanges)
{
    struct Case
    {
        const char* what;
        void (CImageViewOption::*set)(int);
        int (CImageViewOption::*get)() const;
        int value;
        int kept;
    };
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    const Case cases[] = {
        {"fit below", &CImageViewOption::SetFitModeAll, &CImageViewOption::GetFitModeAll, -1, 0},
        {"fit in", &CImageViewOption::SetFitModeAll, &CImageViewOption::GetFitModeAll, 5, 5},
        {"fit above", &CImageViewOption::SetFitModeAll, &CImageViewOption::GetFitModeAll, 7, 6},
        {"image lines below", &CImageViewOption::SetImageScrollLineLevel,
         &CImageViewOption::GetImageScrollLineLevel, 0, 1},
        {"image lines in", &CImageViewOption::SetImageScrollLineLevel,
         &CImageViewOption::GetImageScrollLineLevel, 11, 11},
        {"image lines above", &CImageViewOption::SetImageScrollLineLevel,
         &CImageViewOption::GetImageScrollLineLevel, big, 11},
        {"thumbnail lines below", &CImageViewOption::SetThumbnailScrollLineLevel,
         &CImageViewOption::GetThumbnailScrollLineLevel, small, 1},
        {"thumbnail lines in", &CImageViewOption::SetThumbnailScrollLineLevel,
         &CImageViewOption::GetThumbnailScrollLineLevel, 1, 1},
        {"left button above", &CImageViewOption::SetLeftButtonAction, &CImageViewOption::GetLeftButtonAction,
         4, 3},
        {"left button in", &CImageViewOption::SetLeftButtonAction, &CImageViewOption::GetLeftButtonAction, 3,
         3},
        {"left button below", &CImageViewOption::SetLeftButtonAction, &CImageViewOption::GetLeftButtonAction,
         -9, 0},
        {"wheel above", &CImageViewOption::SetForceWheelSwitch, &CImageViewOption::GetForceWheelSwitch, 3, 2},
        {"wheel in", &CImageViewOption::SetForceWheelSwitch, &CImageViewOption::GetForceWheelSwitch, 0, 0},
        {"middle above", &CImageViewOption::SetForceMButtonFullscreen,
         &CImageViewOption::GetForceMButtonFullscreen, 9, 2},
        {"middle in", &CImageViewOption::SetForceMButtonFullscreen,
         &CImageViewOption::GetForceMButtonFullscreen, 1, 1},
        {"direction back", &CImageViewOption::SetAutoDirection, &CImageViewOption::GetAutoDirection, -1, -1},
        {"direction far back", &CImageViewOption::SetAutoDirection, &CImageViewOption::GetAutoDirection,
         small, -1},
        {"direction none", &CImageViewOption::SetAutoDirection, &CImageViewOption::GetAutoDirection, 0, 1},
        {"direction far on", &CImageViewOption::SetAutoDirection, &CImageViewOption::GetAutoDirection, 40, 1},
    };
    for (const Case& c : cases) {
        CImageViewOption option;
        (option.*c.set)(c.value);
        EXPECT_EQ((option.*c.get)(), c.kept) << c.what;
    }
}

TEST(ImageViewOption, TheAllImagesScaleStaysBelowTheLargestZoomAndKeepsZero)
{
    struct Case
    {
        float value;
        float kept;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {0.25f, 0.25f},
        {100.0f, 100.0f},
        {100.5f, 100.0f},
        {429496.7295f, 100.0f},
        {-0.001f, 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {-std::numeric_limits<float>::infinity(), 1.0f},
    };
    for (const Case& c : cases) {
        CImageViewOption option;
        option.SetScaleAll(7.0f);
        option.SetScaleAll(c.value);
        EXPECT_FLOAT_EQ(option.GetScaleAll(), c.kept) << c.value;
    }
}

TEST(ImageViewContext, CopiesCarryTheZoomStateAndRunTimeValuesButNotTheStore)
{
    CAppContext* store = reinterpret_cast<CAppContext*>(0x1000);
    CImageViewContext source;
    source.SetStore(store);
    source.SetMinimumScrollSpan(640);
    source.SetZoomMode(1);
    source.SetScale(3.5f);
    source.SetFitMode(LimitHeight);
    source.SetBorderless(1);
    source.SetPlaying(1);
    source.SetPosition(1234);
    source.SetFindText(L"sunset");

    CImageViewContext copy(source);
    CImageViewContext assigned;
    assigned = source;
    for (const CImageViewContext* c : {&copy, &assigned}) {
        EXPECT_EQ(c->GetMinimumScrollSpan(), 640);
        EXPECT_EQ(c->GetZoomMode(), 1);
        EXPECT_FLOAT_EQ(c->GetScale(), 3.5f);
        EXPECT_EQ(c->GetFitMode(), LimitHeight);
        EXPECT_EQ(c->GetBorderless(), 1);
        EXPECT_EQ(c->GetPlaying(), 1);
        EXPECT_EQ(c->GetPosition(), 1234);
        EXPECT_EQ(std::wstring(c->GetFindText()), L"sunset");
        EXPECT_EQ(c->GetStore(), nullptr);
    }
    const CImageViewContext& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.GetPosition(), 1234);
}

TEST(ImageViewContext, TheCurrentZoomIsHeldInRange)
{
    struct Case
    {
        float value;
        float kept;
    };
    const Case cases[] = {
        {0.0f, 0.0f},
        {2.0f, 2.0f},
        {250.0f, 100.0f},
        {-1.0f, 0.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {std::numeric_limits<float>::infinity(), 100.0f},
    };
    for (const Case& c : cases) {
        CImageViewContext context;
        context.SetScale(c.value);
        EXPECT_FLOAT_EQ(context.GetScale(), c.kept) << c.value;
    }
    CImageViewContext context;
    const int fits[][2] = {{-3, 0}, {0, 0}, {6, 6}, {7, 6}};
    for (const auto& fit : fits) {
        context.SetFitMode(fit[0]);
        EXPECT_EQ(context.GetFitMode(), fit[1]) << fit[0];
    }
    EXPECT_EQ(CImageViewContext().GetPosition(), -1);
}
