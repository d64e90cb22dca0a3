#include "base/core/Platform.h"

#include "window/colors/ColorValue.h"

#include "image/raster/BGRAImage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CColorValue ValueOf(uint32_t color, bool hsv = false)
{
    CColorValue value;
    if (hsv)
        value.SetModeHSV();
    value.SetFromBGRA(color);
    return value;
}

CColorValue HsvValue(int hue, int saturation, int value, int alpha)
{
    CColorValue result;
    result.SetModeHSV();
    result.SetComponent(CColorChannel::kHue, hue);
    result.SetComponent(CColorChannel::kSaturation, saturation);
    result.SetComponent(CColorChannel::kValue, value);
    result.SetComponent(CColorChannel::kAlpha, alpha);
    return result;
}

} // namespace

TEST(ColorValueTests, DefaultIsTransparentBlackInRGB)
{
    CColorValue value;
    EXPECT_EQ(CColorValue::kModeRGB, value.GetMode());
    EXPECT_EQ(0u, value.ToBGRA());
}

TEST(ColorValueTests, ModeChangesBothWays)
{
    CColorValue value = ValueOf(0xFFFF0000u);
    value.SetModeHSV();
    EXPECT_EQ(CColorValue::kModeHSV, value.GetMode());
    EXPECT_EQ(0, value.GetComponent(CColorChannel::kHue));
    EXPECT_EQ(100, value.GetComponent(CColorChannel::kSaturation));
    EXPECT_EQ(100, value.GetComponent(CColorChannel::kValue));
    EXPECT_EQ(255, value.GetComponent(CColorChannel::kAlpha));
    value.SetModeRGB();
    EXPECT_EQ(0xFFFF0000u, value.ToBGRA());

    // Hue 360 is hue 0.
    EXPECT_EQ(HsvValue(0, 100, 100, 255).ToBGRA(), HsvValue(360, 100, 100, 255).ToBGRA());
    // Grey has hue and saturation 0.
    const CColorValue grey = ValueOf(0xFF808080u, true);
    EXPECT_EQ(0, grey.GetComponent(CColorChannel::kHue));
    EXPECT_EQ(0, grey.GetComponent(CColorChannel::kSaturation));

    CColorValue copy;
    grey.ToRGB(copy);
    EXPECT_EQ(CColorValue::kModeRGB, copy.GetMode());
    // Truncation: 50 % of 255 is 127, so the round trip is one step darker.
    EXPECT_EQ(0xFF7F7F7Fu, copy.ToBGRA());
    CColorValue same;
    copy.ToRGB(same);
    EXPECT_TRUE(same == copy);
}

TEST(ColorValueTests, SetComponentAcrossModesRecomputesTheOtherModel)
{
    CColorValue value = ValueOf(0xFF0000FFu, true);
    value.SetComponent(CColorChannel::kGreen, 255);
    EXPECT_EQ(CColorValue::kModeHSV, value.GetMode());
    // Blue plus full green is cyan: hue 180, saturation and value 100.
    EXPECT_EQ(180, value.GetComponent(CColorChannel::kHue));
    EXPECT_EQ(100, value.GetComponent(CColorChannel::kSaturation));
    EXPECT_EQ(0xFF00FFFFu, value.ToBGRA());

    CColorValue rgb = ValueOf(0xFFFF0000u);
    rgb.SetComponent(CColorChannel::kHue, 120);
    EXPECT_EQ(CColorValue::kModeRGB, rgb.GetMode());
    EXPECT_EQ(0xFF00FF00u, rgb.ToBGRA());

    // Stored without clamping; channels past the table are ignored.
    CColorValue raw;
    raw.SetComponent(CColorChannel::kRed, 300);
    EXPECT_EQ(300, raw.GetComponent(CColorChannel::kRed));
    raw.SetComponent(7, 12);
    EXPECT_EQ(0, raw.GetComponent(7));
    EXPECT_EQ(0, raw.GetComponent(-1));
}

struct ChannelCase
{
    int channel;
    const wchar_t* letter;
    int maximum;
};

const ChannelCase kChannelCases[] = {
    {0, L"R", 255}, {1, L"G", 255}, {2, L"B", 255}, {3, L"A", 255},  {4, L"H", 360},
    {5, L"S", 100}, {6, L"V", 100}, {7, L" ", 255}, {-1, L" ", 255},
};

TEST(ColorValueTests, ChannelLettersMaximaAndClamping)
{
    for (const ChannelCase& test : kChannelCases) {
        CColorChannel channel(test.channel);
        SCOPED_TRACE(test.channel);
        EXPECT_EQ(std::wstring(test.letter), channel.GetLetter());
        EXPECT_EQ(test.maximum, channel.GetMax());
        EXPECT_EQ(0, channel.GetMin());
    }
    struct
    {
        int channel;
        int input;
        int stored;
    } positions[] = {{CColorChannel::kRed, 300, 255},
                     {CColorChannel::kRed, -5, 0},
                     {CColorChannel::kHue, 360, 360},
                     {CColorChannel::kHue, 400, 360},
                     {CColorChannel::kSaturation, 101, 100}};
    for (const auto& test : positions) {
        CColorChannel channel(test.channel, HsvValue(10, 20, 30, 255));
        channel.SetPosition(test.input);
        EXPECT_EQ(test.stored, channel.GetPosition());
        EXPECT_EQ(test.stored, channel.GetValue().GetComponent(test.channel));
    }
    CColorChannel bound(CColorChannel::kBlue, ValueOf(0x80112233u));
    EXPECT_EQ(0x33, bound.GetPosition());
    bound.SetValue(ValueOf(0x80445566u));
    EXPECT_EQ(0x66, bound.GetPosition());
}

TEST(ColorValueTests, GradientsRiseFromTheLeftAndNeverReachTheMaximum)
{
    CBGRAImage image;
    ASSERT_TRUE(image.Create(256, 3));
    const CColorValue base = ValueOf(0x80102030u);
    struct
    {
        int channel;
        int x;
        uint32_t expected;
    } cases[] = {
        {CColorChannel::kRed, 0, 0xFF002030u},
        {CColorChannel::kRed, 255, 0xFFFE2030u},
        {CColorChannel::kGreen, 128, 0xFF107F30u},
        {CColorChannel::kBlue, 64, 0xFF10203Fu},
    };
    for (const auto& test : cases) {
        CColorChannel(test.channel, base).FillGradient(image);
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(test.expected, image.GetPixel(test.x, row)) << test.channel << " at " << test.x;
    }

    // Hue across 360 columns; saturation and value stay as they are.
    CBGRAImage wide;
    ASSERT_TRUE(wide.Create(360, 1));
    CColorChannel(CColorChannel::kHue, HsvValue(0, 100, 100, 255)).FillGradient(wide);
    EXPECT_EQ(0xFFFF0000u, wide.GetPixel(0, 0));
    EXPECT_EQ(0xFF00FF00u, wide.GetPixel(120, 0));
    EXPECT_EQ(0xFF0000FFu, wide.GetPixel(240, 0));
    CColorChannel(CColorChannel::kValue, HsvValue(0, 100, 100, 255)).FillGradient(wide);
    EXPECT_EQ(0xFF000000u, wide.GetPixel(0, 0));
    // 359 x 100 / 360 = 99 %: 0.99 x 255 truncates to 252.
    EXPECT_EQ(0xFFFC0000u, wide.GetPixel(359, 0));
}

TEST(ColorValueTests, AlphaGradientShowsTheColourOverTheCheckerboard)
{
    CBGRAImage image;
    ASSERT_TRUE(image.Create(256, 8));
    CColorChannel(CColorChannel::kAlpha, ValueOf(0xFF000000u)).FillGradient(image);
    // Column 0 is the bare checkerboard in 4-pixel squares.
    EXPECT_EQ(0xFFEFEFEFu, image.GetPixel(0, 0));
    EXPECT_EQ(0xFFFFFFFFu, image.GetPixel(0, 4));
    // Column 128: t = 127, a = 127, so 129/256 of each shade is left.
    EXPECT_EQ(0xFF787878u, image.GetPixel(128, 0));
    EXPECT_EQ(0xFF808080u, image.GetPixel(128, 4));
    // Column 255: t = 254, a = 255, so 1/256 of the shade is left.
    EXPECT_EQ(0xFF000000u, image.GetPixel(255, 0));
    EXPECT_EQ(0xFF000000u, image.GetPixel(255, 4));
}
