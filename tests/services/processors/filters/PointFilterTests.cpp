#include "base/core/Platform.h"

#include "base/system/Random.h"
#include "image/color/ColorMath.h"
#include "image/raster/Image.h"
#include "services/processors/filters/AdaptiveOpacityFilter.h"
#include "services/processors/filters/ContrastFilter.h"
#include "services/processors/filters/GammaFilter.h"
#include "services/processors/filters/InvertOpacityFilter.h"
#include "services/processors/filters/NoiseFilter.h"
#include "services/processors/filters/OpacityFilter.h"
#include "services/processors/filters/ShiftHSLFilter.h"
#include "services/processors/filters/ShiftRGBFilter.h"
#include "services/processors/filters/SplitRGBAFilter.h"
#include "services/processors/filters/ThresholdFilter.h"

#include "FilterPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace point_filter_tests {

using filter_pictures::Depth;

int Clamp255(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::min(255.0, std::max(0.0, std::trunc(value))));
}

// Maps blue, green and red of every colour through one table.
std::vector<uint32_t> MapColors(const std::vector<uint32_t>& colors, const int* table)
{
    std::vector<uint32_t> mapped;
    for (uint32_t c : colors)
        mapped.push_back((c & 0xFF000000u) | table[c & 0xFF] | (table[(c >> 8) & 0xFF] << 8) |
                         (table[(c >> 16) & 0xFF] << 16));
    return mapped;
}

struct ContrastCase
{
    int brightness;
    int contrast;
};

TEST(ContrastFilterTest, PixelsFollowTheBrightnessAndContrastFormulaAtEveryDepth)
{
    const ContrastCase cases[] = {{0, 0}, {40, 0}, {-70, 25}, {0, -100}, {10, 100}, {300, 50}, {-20, -60}};
    for (const ContrastCase& c : cases) {
        int table[256];
        const float k = static_cast<float>(c.contrast + 100) / 100.0f;
        for (int i = 0; i < 256; ++i)
            table[i] =
                Clamp255(static_cast<float>(i - 128) * k + static_cast<float>(c.brightness + 128) + 0.5f);
        for (Depth depth : {Depth::Palette, Depth::PaletteTransparent, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message()
                         << c.brightness << "/" << c.contrast << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 9, 7, depth));
            const std::vector<uint32_t> expected = MapColors(filter_pictures::Colors(image), table);
            CContrastFilter filter;
            filter.brightness = c.brightness;
            filter.contrast = c.contrast;
            ASSERT_TRUE(filter.Apply(&image));
            EXPECT_EQ(filter_pictures::Colors(image), expected);
        }
    }
}

TEST(ContrastFilterTest, NeutralValuesGiveTheIdentityAndFullFlatteningGivesOneGrey)
{
    uint8_t table[256];
    CContrastFilter::BuildTable(0, 0, table);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[i], i);
    CContrastFilter::BuildTable(20, -100, table);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[i], 148);
}

TEST(GammaFilterTest, PixelsFollowTheGammaFormulaAndGreyRampsStayGrey)
{
    for (float gamma : {1.0f, 0.1f, 0.5f, 2.2f, 4.0f, 0.0f}) {
        int table[256];
        const float e = 1.0f / gamma;
        const double m = std::pow(255.0, static_cast<double>(e));
        for (int i = 0; i < 256; ++i)
            table[i] = Clamp255(std::pow(static_cast<double>(i), static_cast<double>(e)) / (m / 255.0));
        for (Depth depth : {Depth::GreyRamp, Depth::Palette4, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << gamma << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 8, 6, depth));
            const std::vector<uint32_t> expected = MapColors(filter_pictures::Colors(image), table);
            CGammaFilter filter;
            ASSERT_TRUE(filter.Run(&image, gamma));
            EXPECT_EQ(filter_pictures::Colors(image), expected);
            if (depth == Depth::GreyRamp) {
                EXPECT_EQ(image.GetBitCount(), 8);
                EXPECT_TRUE(image.IsGrayPalette());
            }
        }
    }
    uint8_t table[256];
    CGammaFilter::BuildTable(1.0f, table);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[i], i);
    CGammaFilter::BuildTable(0.0f, table);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(table[i], 0);
}

int ExpectedOpacity(int alpha, int opacity)
{
    int c = std::max(opacity, 0);
    if (c > 509)
        c = 65025;
    else if (c > 255)
        c = 65025 / (510 - c);
    const int t = c * alpha + 128;
    return std::min(255, (t + (t >> 8)) >> 8);
}

TEST(OpacityFilterTest, AlphaScalesByTheOpacityAndPicturesWithoutAlphaTakeItFlat)
{
    for (int opacity : {0, 1, 100, 255, 256, 300, 509, 510, 2000, -5}) {
        for (Depth depth : filter_pictures::kAllDepths) {
            SCOPED_TRACE(::testing::Message() << opacity << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 6, 5, depth));
            const std::vector<uint32_t> before = filter_pictures::Colors(image);
            COpacityFilter filter;
            filter.opacity = opacity;
            ASSERT_TRUE(filter.Apply(&image));
            ASSERT_EQ(image.GetBitCount(), 32);
            const std::vector<uint32_t> after = filter_pictures::Colors(image);
            for (size_t i = 0; i < before.size(); ++i) {
                // A palette with a transparent index widens to 32 bits, so
                // its alpha is scaled like that of a 32-bit picture.
                const bool scaled = depth == Depth::Rgba || depth == Depth::PaletteTransparent;
                const int alpha = scaled ? ExpectedOpacity(static_cast<int>(before[i] >> 24), opacity)
                                         : std::min(255, std::max(0, opacity));
                EXPECT_EQ(after[i], (before[i] & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24)) << i;
            }
        }
    }
}

TEST(InvertOpacityFilterTest, OpaqueBecomesTransparentAndAlphaIsInverted)
{
    for (Depth depth : {Depth::Palette, Depth::Rgb, Depth::Rgba}) {
        SCOPED_TRACE(filter_pictures::DepthName(depth));
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 5, 5, depth));
        const std::vector<uint32_t> before = filter_pictures::Colors(image);
        CInvertOpacityFilter filter;
        ASSERT_TRUE(filter.Apply(&image));
        ASSERT_EQ(image.GetBitCount(), 32);
        const std::vector<uint32_t> after = filter_pictures::Colors(image);
        for (size_t i = 0; i < before.size(); ++i) {
            const uint32_t alpha = depth == Depth::Rgba ? 255 - (before[i] >> 24) : 0;
            EXPECT_EQ(after[i], (before[i] & 0x00FFFFFFu) | (alpha << 24));
        }
    }
}

TEST(AdaptiveOpacityFilterTest, DarkPixelsStayOpaqueAndBrightOnesFadeByTheirGrey)
{
    for (int threshold : {0, 60, 128, 256}) {
        for (Depth depth : {Depth::Palette, Depth::Palette4, Depth::GreyRamp, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << threshold << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 7, 4, depth));
            const std::vector<uint32_t> before = filter_pictures::Colors(image);
            CAdaptiveOpacityFilter filter;
            ASSERT_TRUE(filter.Run(&image, threshold));
            ASSERT_EQ(image.GetBitCount(), 32);
            const std::vector<uint32_t> after = filter_pictures::Colors(image);
            for (size_t i = 0; i < before.size(); ++i) {
                const uint32_t c = before[i];
                const int grey = static_cast<int>(
                    (117 * (c & 0xFF) + 601 * ((c >> 8) & 0xFF) + 306 * ((c >> 16) & 0xFF)) >> 10);
                const uint32_t alpha = grey < threshold ? 255u : static_cast<uint32_t>(255 - grey);
                EXPECT_EQ(after[i], (c & 0x00FFFFFFu) | (alpha << 24)) << i;
            }
        }
    }
}

TEST(ThresholdFilterTest, GreyAboveTheThresholdTurnsWhiteInAOneBitPicture)
{
    for (int threshold : {0, 125, 200, 255}) {
        for (Depth depth : {Depth::Palette, Depth::GreyRamp, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << threshold << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 11, 5, depth));
            CImage grey;
            ASSERT_TRUE(grey.Copy(image, true, false));
            ASSERT_TRUE(grey.ConvertToGray(8));
            CThresholdFilter filter;
            ASSERT_TRUE(filter.Run(&image, static_cast<uint8_t>(threshold)));
            ASSERT_EQ(image.GetBitCount(), 1);
            EXPECT_EQ(image.GetPaletteEntry(0), 0x00000000u);
            EXPECT_EQ(image.GetPaletteEntry(1), 0x00FFFFFFu);
            for (int row = 0; row < 5; ++row) {
                for (int x = 0; x < 11; ++x)
                    EXPECT_EQ(image.GetPixelIndex(x, row), grey.GetPixelIndex(x, row) > threshold ? 1 : 0);
            }
        }
    }
    CImage bits;
    ASSERT_TRUE(bits.Create(9, 3, 1, false, true));
    bits.SetPixelIndex(4, 1, 1);
    const std::vector<uint8_t> before = filter_pictures::Bytes(bits);
    CThresholdFilter filter;
    EXPECT_TRUE(filter.Apply(&bits));
    EXPECT_EQ(filter_pictures::Bytes(bits), before);
}

struct ShiftCase
{
    int first;
    int second;
    int third;
};

TEST(ShiftRGBFilterTest, ChannelsMoveByTheirShiftsClampedAndAlphaStays)
{
    const ShiftCase cases[] = {{0, 0, 0}, {30, -40, 90}, {-300, 300, 7}, {255, -255, 0}};
    for (const ShiftCase& c : cases) {
        for (Depth depth : {Depth::Palette, Depth::PaletteTransparent, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << c.first << "/" << c.second << "/" << c.third << " "
                                              << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 6, 6, depth));
            std::vector<uint32_t> expected;
            for (uint32_t color : filter_pictures::Colors(image)) {
                const uint32_t b =
                    static_cast<uint32_t>(std::clamp(static_cast<int>(color & 0xFF) + c.third, 0, 255));
                const uint32_t g = static_cast<uint32_t>(
                    std::clamp(static_cast<int>((color >> 8) & 0xFF) + c.second, 0, 255));
                const uint32_t r = static_cast<uint32_t>(
                    std::clamp(static_cast<int>((color >> 16) & 0xFF) + c.first, 0, 255));
                expected.push_back((color & 0xFF000000u) | b | (g << 8) | (r << 16));
            }
            CShiftRGBFilter filter;
            ASSERT_TRUE(filter.Run(&image, c.first, c.second, c.third));
            EXPECT_EQ(filter_pictures::Colors(image), expected);
            EXPECT_FALSE(filter.Apply(&image));
        }
    }
}

TEST(ShiftHSLFilterTest, HueSaturationAndLightnessMoveClampedWithoutWrapping)
{
    const ShiftCase cases[] = {{0, 0, 0}, {100, 0, 0}, {-50, 40, -30}, {0, -255, 255}};
    for (const ShiftCase& c : cases) {
        for (Depth depth : {Depth::Palette, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << c.first << "/" << c.second << "/" << c.third << " "
                                              << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 6, 5, depth));
            std::vector<uint32_t> expected;
            for (uint32_t color : filter_pictures::Colors(image)) {
                const uint32_t hsl = RGBToHSL(color & 0x00FFFFFFu);
                const uint32_t h =
                    static_cast<uint32_t>(std::clamp(static_cast<int>((hsl >> 16) & 0xFF) + c.first, 0, 255));
                const uint32_t s =
                    static_cast<uint32_t>(std::clamp(static_cast<int>((hsl >> 8) & 0xFF) + c.second, 0, 255));
                const uint32_t l =
                    static_cast<uint32_t>(std::clamp(static_cast<int>(hsl & 0xFF) + c.third, 0, 255));
                expected.push_back((HSLToRGB((h << 16) | (s << 8) | l) & 0x00FFFFFFu) |
                                   (color & 0xFF000000u));
            }
            CShiftHSLFilter filter;
            ASSERT_TRUE(filter.Run(&image, c.first, c.second, c.third));
            EXPECT_EQ(filter_pictures::Colors(image), expected);
        }
    }
}

TEST(ShiftHSLFilterTest, AHueNearTheTopStopsAt255InsteadOfWrapping)
{
    // Find a colour of hue 200, shift it by 100: hue 255, not 44.
    CImage image;
    ASSERT_TRUE(image.Create(1, 1, 24));
    uint32_t color = HSLToRGB((200u << 16) | (200u << 8) | 128u);
    image.SetPixelColor(0, 0, color, false);
    const uint32_t start = RGBToHSL(image.GetPixelColor(0, 0, false));
    CShiftHSLFilter filter;
    ASSERT_TRUE(filter.Run(&image, 100, 0, 0));
    const uint32_t expected = HSLToRGB((255u << 16) | (start & 0xFFFF)) & 0x00FFFFFFu;
    const uint32_t wrapped = HSLToRGB((44u << 16) | (start & 0xFFFF)) & 0x00FFFFFFu;
    ASSERT_NE(expected, wrapped);
    EXPECT_EQ(image.GetPixelColor(0, 0, false) & 0x00FFFFFFu, expected);
}

uint8_t ExpectedChannel(const CImage& image, int x, int row, int channel, bool weighted)
{
    const uint32_t color = image.GetPixelColor(x, row, true);
    const bool transparentIndex = image.HasPalette() && image.HasTransparentIndex() &&
                                  image.GetPixelIndex(x, row) == image.GetTransparentIndex();
    if (channel == 3) {
        if (image.HasPalette())
            return transparentIndex ? 0 : 255;
        return image.GetBitCount() == 32 ? static_cast<uint8_t>(color >> 24) : 255;
    }
    const int value = static_cast<int>((color >> (8 * channel)) & 0xFF);
    if (!weighted)
        return static_cast<uint8_t>(value);
    if (image.HasPalette())
        return transparentIndex ? 0 : static_cast<uint8_t>(value);
    if (image.GetBitCount() != 32)
        return static_cast<uint8_t>(value);
    const int t = value * static_cast<int>(color >> 24) + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

TEST(SplitRGBAFilterTest, EachChannelComesOutAsGreyOrAsItsOwnColour)
{
    for (int channel : {0, 1, 2, 3, 6}) {
        for (bool grey : {true, false}) {
            for (bool weighted : {true, false}) {
                for (Depth depth : {Depth::PaletteTransparent, Depth::GreyRamp, Depth::Rgb, Depth::Rgba}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "channel " << channel << (grey ? " grey" : " colour")
                                 << (weighted ? " weighted " : " ") << filter_pictures::DepthName(depth));
                    CImage image;
                    ASSERT_TRUE(filter_pictures::Make(image, 5, 4, depth));
                    CImage original;
                    ASSERT_TRUE(original.Copy(image, true, false));
                    CImage target;
                    CSplitRGBAFilter filter;
                    ASSERT_TRUE(filter.Run(&image, channel, grey, weighted, &target));
                    EXPECT_EQ(filter_pictures::Difference(original, image), "");
                    const int which = channel % 4;
                    ASSERT_EQ(target.GetBitCount(), grey ? 8 : (which == 3 ? 32 : 24));
                    if (grey) {
                        EXPECT_TRUE(target.IsGrayPalette());
                    }
                    for (int row = 0; row < 4; ++row) {
                        for (int x = 0; x < 5; ++x) {
                            const uint32_t value = ExpectedChannel(original, x, row, which, weighted);
                            uint32_t expected;
                            if (grey)
                                expected = 0xFF000000u | value | (value << 8) | (value << 16);
                            else if (which == 3)
                                expected = 0x00FFFFFFu | (value << 24);
                            else
                                expected = 0xFF000000u | (value << (8 * which));
                            EXPECT_EQ(target.GetPixelColor(x, row, true), expected) << x << ", " << row;
                        }
                    }
                }
            }
        }
    }
}

TEST(SplitRGBAFilterTest, ANegativeChannelIsRefusedAndWithoutATargetTheImageIsReplaced)
{
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 4, 4, Depth::Rgba));
    const std::vector<uint8_t> before = filter_pictures::Bytes(image);
    CSplitRGBAFilter filter;
    EXPECT_FALSE(filter.Run(&image, -1, true, true, nullptr));
    EXPECT_EQ(filter_pictures::Bytes(image), before);
    filter.channel = 3;
    ASSERT_TRUE(filter.Apply(&image));
    EXPECT_EQ(image.GetBitCount(), 8);
}

TEST(NoiseFilterTest, ASeededGeneratorGivesTheNoiseOfTheFormula)
{
    for (int amount : {0, 10, 100, 600, -40}) {
        for (Depth depth : {Depth::Palette, Depth::PaletteTransparent, Depth::Rgb, Depth::Rgba}) {
            SCOPED_TRACE(::testing::Message() << amount << " " << filter_pictures::DepthName(depth));
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 6, 5, depth));
            CImage expected;
            ASSERT_TRUE(expected.Copy(image, true, false));
            CRandom reference(1234);
            for (int row = 0; row < 5; ++row) {
                for (int x = 0; x < 6; ++x) {
                    uint32_t color = image.GetPixelColor(x, row, true);
                    for (int shift = 16; shift >= 0; shift -= 8) {
                        const float unit = static_cast<float>(reference.NextDouble());
                        const int d =
                            static_cast<int>(std::trunc((static_cast<double>(unit) - 0.5) * amount));
                        const int value = std::clamp(static_cast<int>((color >> shift) & 0xFF) + d, 0, 255);
                        color = (color & ~(0xFFu << shift)) | (static_cast<uint32_t>(value) << shift);
                    }
                    expected.SetPixelColor(x, row, color, true);
                }
            }
            CRandom generator(1234);
            CNoiseFilter filter;
            CImage original;
            ASSERT_TRUE(original.Copy(image, true, false));
            CImage target;
            ASSERT_TRUE(filter.Run(&image, amount, &target, generator));
            EXPECT_EQ(filter_pictures::Difference(expected, target), "");
            EXPECT_EQ(filter_pictures::Difference(original, image), "");
            if (amount == 0 && (depth == Depth::Rgb || depth == Depth::Rgba)) {
                EXPECT_EQ(filter_pictures::Difference(original, target), "");
            }
        }
    }
}

// Point filters that loop over rows with the cancel flag: a cancel raised
// while row 2 is worked on stops before row 3.
TEST(PointFilterCancelTest, ACancelDuringARowStopsBeforeTheNextOne)
{
    struct Case
    {
        const char* name;
        bool keepsRowsDone; // the in-place shifts leave finished rows changed
        std::function<bool(CImage&, IFilterRowObserver*)> run;
    };
    const Case cases[] = {
        {"noise", false,
         [](CImage& image, IFilterRowObserver* observer) {
             CNoiseFilter filter;
             filter.rowObserver = observer;
             CRandom generator(5);
             return filter.Run(&image, 80, nullptr, generator);
         }},
        {"RGB shift", true,
         [](CImage& image, IFilterRowObserver* observer) {
             CShiftRGBFilter filter;
             filter.rowObserver = observer;
             return filter.Run(&image, 40, 40, 40);
         }},
        {"HSL shift", true,
         [](CImage& image, IFilterRowObserver* observer) {
             CShiftHSLFilter filter;
             filter.rowObserver = observer;
             return filter.Run(&image, 10, 20, 30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImage image;
        ASSERT_TRUE(filter_pictures::Make(image, 7, 6, Depth::Rgb));
        CImage original;
        ASSERT_TRUE(original.Copy(image, true, false));
        filter_pictures::CCancelAtRow observer(image, 2);
        std::thread canceller([&observer] { observer.CancelWhenReached(); });
        const bool result = c.run(image, &observer);
        observer.Finished();
        canceller.join();
        EXPECT_FALSE(result);
        EXPECT_EQ(observer.rows, (std::vector<int>{0, 1, 2}));
        for (int row = 0; row < 6; ++row) {
            bool same = true;
            for (int x = 0; x < 7; ++x)
                same = same && image.GetPixelColor(x, row, true) == original.GetPixelColor(x, row, true);
            EXPECT_EQ(same, !c.keepsRowsDone || row > 2) << "row " << row;
        }
    }
}

TEST(ThresholdFilterTest, ACancelLeavesThePictureGrey)
{
    CImage image;
    ASSERT_TRUE(filter_pictures::Make(image, 7, 6, Depth::Rgb));
    CImage grey;
    ASSERT_TRUE(grey.Copy(image, true, false));
    ASSERT_TRUE(grey.ConvertToGray(8));
    filter_pictures::CCancelAtRow observer(image, 4);
    CThresholdFilter filter;
    filter.rowObserver = &observer;
    std::thread canceller([&observer] { observer.CancelWhenReached(); });
    const bool result = filter.Apply(&image);
    observer.Finished();
    canceller.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(observer.rows, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(filter_pictures::Difference(grey, image), "");
}

TEST(PointFiltersTest, NoImageOrAnEmptyOneAnswersFalseAndOnePixelWorks)
{
    CContrastFilter contrast;
    CGammaFilter gamma;
    COpacityFilter opacity;
    CInvertOpacityFilter invert;
    CAdaptiveOpacityFilter adaptive;
    CThresholdFilter threshold;
    CSplitRGBAFilter split;
    CNoiseFilter noise;
    CRandom generator(3);
    noise.random = &generator;
    IImageFilter* filters[] = {&contrast, &gamma, &opacity, &invert, &adaptive, &threshold, &split, &noise};
    for (IImageFilter* filter : filters) {
        CImage empty;
        EXPECT_FALSE(filter->Apply(nullptr));
        EXPECT_FALSE(filter->Apply(&empty));
        for (Depth depth : filter_pictures::kAllDepths) {
            CImage image;
            ASSERT_TRUE(filter_pictures::Make(image, 1, 1, depth));
            EXPECT_TRUE(filter->Apply(&image)) << filter_pictures::DepthName(depth);
            EXPECT_TRUE(image.IsValid());
        }
    }
    CShiftRGBFilter shiftRgb;
    CShiftHSLFilter shiftHsl;
    CImage empty;
    EXPECT_FALSE(shiftRgb.Run(nullptr, 1, 1, 1));
    EXPECT_FALSE(shiftHsl.Run(&empty, 1, 1, 1));
}

} // namespace point_filter_tests
