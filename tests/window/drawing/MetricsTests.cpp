// Caption sizes, screen classes and scale steps, unit conversions and colours.
#include "base/core/Platform.h"

#include "image/color/ColorMath.h"
#include "support/TestCanvas.h"
#include "window/core/SystemInfo.h"
#include "window/drawing/GuiText.h"
#include "window/drawing/Metrics.h"

#include <gtest/gtest.h>

namespace {

TEST(Captions, PaddingDependsOnTheHeight)
{
    struct Case
    {
        int first;
        int second;
        int expected;
    } cases[] = {{16, 15, 22}, {24, 15, 36}, {15, 23, 29}, {0, 0, 6}, {30, 12, 42}};
    for (const Case& c : cases)
        EXPECT_EQ(GetCaptionHeightFor(c.first, c.second), c.expected) << c.first << "," << c.second;
    const int line = GetGuiFontLineHeight();
    const int icon = GetIconMetrics(true).cy;
    EXPECT_EQ(GetCaptionHeight(), AddCaptionPadding(std::max(icon, line)));
    EXPECT_EQ(GetTextCaptionHeight(), AddCaptionPadding(line));
    EXPECT_EQ(GetCaptionHeightFor(3), AddCaptionPadding(std::max(3, line)));
    EXPECT_EQ(GetSmallIconCaptionHeight(), icon + GetSmallIconCaptionPadding());
    EXPECT_GT(GetIconMetrics(false).cx, 0);
}

TEST(ScreenClasses, FollowTheScreenSize)
{
    struct Case
    {
        SIZE screen;
        int expected;
    } cases[] = {
        {{1920, 1080}, 2}, {{1366, 768}, 1},  {{1280, 719}, 0},  {{1279, 1024}, 0}, {{1280, 720}, 1},
        {{2560, 1440}, 4}, {{2559, 1600}, 2}, {{3840, 2160}, 5}, {{3840, 2159}, 4}, {{1919, 1200}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetScreenSizeClassFor(c.screen), c.expected) << c.screen.cx << " x " << c.screen.cy;
    EXPECT_EQ(GetScreenSizeClass(), GetScreenSizeClassFor(CSystemInfo::GetScreenSize()));
}

TEST(ScreenClasses, ScaleStepsByClassAndDpi)
{
    struct Case
    {
        int sizeClass;
        UINT percent;
        int expected;
    } cases[] = {
        {2, 100, 0}, {2, 124, 0}, {2, 125, 1}, {2, 149, 1}, {2, 150, 2}, {4, 100, 1}, {4, 124, 1},
        {4, 125, 2}, {5, 100, 2}, {0, 199, 0}, {0, 200, 1}, {1, 100, 0}, {1, 250, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetUiScaleStepFor(c.sizeClass, c.percent), c.expected) << c.sizeClass << " " << c.percent;
}

TEST(Units, PageSetupMarginsUnderAMetricAndAUsLocale)
{
    const LCID german = MAKELCID(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), SORT_DEFAULT);
    const LCID us = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    ASSERT_TRUE(IsMetricLocale(german));
    ASSERT_FALSE(IsMetricLocale(us));

    int left = 2540, top = 1999, right = -150, bottom = 0;
    PageSetupToMillimetres(left, top, right, bottom, german);
    EXPECT_EQ(left, 25);
    EXPECT_EQ(top, 19);
    EXPECT_EQ(right, -1);
    EXPECT_EQ(bottom, 0);
    MillimetresToPageSetup(left, top, right, bottom, german);
    EXPECT_EQ(left, 2500);
    EXPECT_EQ(top, 1900);

    left = 1000, top = 500, right = 10000, bottom = 1;
    PageSetupToMillimetres(left, top, right, bottom, us);
    EXPECT_EQ(left, 25);
    EXPECT_EQ(top, MulDiv(500, 254, 10000));
    EXPECT_EQ(right, 254);
    EXPECT_EQ(bottom, 0);
    MillimetresToPageSetup(left, top, right, bottom, us);
    EXPECT_EQ(left, MulDiv(25, 10000, 254));
    EXPECT_EQ(right, 10000);
}

TEST(Units, HimetricFollowsTheDevicesPixelsPerInch)
{
    test::Canvas canvas(4, 4);
    const int dpiX = GetDeviceCaps(canvas.Dc(), LOGPIXELSX);
    const int dpiY = GetDeviceCaps(canvas.Dc(), LOGPIXELSY);
    SIZE size{dpiX, dpiY * 2};
    PixelsToHimetric(canvas.Dc(), size);
    EXPECT_EQ(size.cx, 2540);
    EXPECT_EQ(size.cy, 5080);
    SIZE back{};
    ASSERT_EQ(HimetricToPixels(canvas.Dc(), 2540, 5080, back), 1);
    EXPECT_EQ(back.cx, dpiX);
    EXPECT_EQ(back.cy, dpiY * 2);
    ASSERT_EQ(HimetricToPixels(nullptr, 2540, 0, back), 1);
}

TEST(Colors, ContrastIsDarkOnLightAndLightOnDark)
{
    EXPECT_EQ(GetContrastColor(RGB(255, 255, 255)), RGB(0, 0, 0));
    EXPECT_EQ(GetContrastColor(RGB(0, 0, 0)), RGB(190, 190, 190));
    // Hue and saturation stay: the light answer for dark red is a red.
    const COLORREF onRed = GetContrastColor(RGB(128, 0, 0));
    const uint32_t hsl = RGBToHSL(SwapRedBlue(onRed));
    const uint32_t source = RGBToHSL(SwapRedBlue(RGB(128, 0, 0)));
    EXPECT_EQ(hsl & 0xFFFF00, source & 0xFFFF00);
    EXPECT_EQ(onRed >> 24, 0u);

    EXPECT_EQ(AdjustColorLightness(RGB(100, 100, 100), 500), RGB(255, 255, 255));
    EXPECT_EQ(AdjustColorLightness(RGB(100, 100, 100), -500), RGB(0, 0, 0));
    EXPECT_EQ(AdjustColorLightness(RGB(100, 100, 100), 10), RGB(110, 110, 110));
}

} // namespace
