#include "base/core/Platform.h"

#include "plugins/Paint/surface/PixelRules.h"

#include "image/raster/BGRAImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

// The expected pixels below were worked out by hand from the rules in
// PixelRules.h: mul255 rounding, the straight-alpha over rule with truncating
// division, the composite codes and the mask mix of MixColors.
namespace paint_pixel_rules_tests {

using Pixel = std::array<uint8_t, 4>; // blue, green, red, alpha

TEST(PaintPixelRules, Mul255RoundsEveryProductToTheNearestInteger)
{
    for (int x = 0; x <= 255; ++x) {
        for (int y = 0; y <= 255; ++y) {
            // x * y / 255 is never exactly half-way (255 is odd), so rounding
            // half up is the nearest integer.
            const int expected = (2 * x * y + 255) / 510;
            ASSERT_EQ(paint::Mul255(x, y), expected) << x << " x " << y;
        }
    }
}

struct OverCase
{
    Pixel source;
    Pixel destination;
    Pixel expected;
};

const OverCase kOverCases[] = {
    // A clear source leaves the destination.
    {{10, 20, 30, 0}, {200, 100, 50, 255}, {200, 100, 50, 255}},
    {{10, 20, 30, 0}, {200, 100, 50, 1}, {200, 100, 50, 1}},
    // An opaque source replaces it.
    {{10, 20, 30, 255}, {200, 100, 50, 255}, {10, 20, 30, 255}},
    {{10, 20, 30, 255}, {200, 100, 50, 0}, {10, 20, 30, 255}},
    // Onto a clear destination the source is copied as it is.
    {{10, 20, 30, 128}, {200, 100, 50, 0}, {10, 20, 30, 128}},
    {{10, 20, 30, 1}, {200, 100, 50, 0}, {10, 20, 30, 1}},
    // Both clear: all four bytes 0, whatever the colours.
    {{10, 20, 30, 0}, {200, 100, 50, 0}, {0, 0, 0, 0}},
    // b = mul255(255, 254) = 254, c = 255; blue (10 + 200 * 254) / 255 = 199.
    {{10, 20, 30, 1}, {200, 100, 50, 255}, {199, 99, 49, 255}},
    // b = mul255(1, 1) = 0: the destination does not show.
    {{10, 20, 30, 254}, {200, 100, 50, 1}, {10, 20, 30, 254}},
    // b = mul255(1, 254) = 1, c = 2: the plain average.
    {{10, 20, 30, 1}, {200, 100, 50, 1}, {105, 60, 40, 2}},
    // b = mul255(254, 1) = 1, c = 255; blue (2540 + 200) / 255 = 10.
    {{10, 20, 30, 254}, {200, 100, 50, 254}, {10, 20, 30, 255}},
    // b = mul255(128, 127) = 64, c = 192; blue (1280 + 12800) / 192 = 73.
    {{10, 20, 30, 128}, {200, 100, 50, 128}, {73, 46, 36, 192}},
    // b = 127, c = 255; blue (1280 + 25400) / 255 = 104.
    {{10, 20, 30, 128}, {200, 100, 50, 255}, {104, 59, 39, 255}},
};

TEST(PaintPixelRules, OverPixelFollowsTheStraightAlphaRule)
{
    for (const OverCase& c : kOverCases) {
        Pixel result{};
        paint::OverPixel(c.source.data(), c.source[3], c.destination.data(), result.data());
        EXPECT_EQ(result, c.expected)
            << "source alpha " << int(c.source[3]) << " destination alpha " << int(c.destination[3]);
    }
}

TEST(PaintPixelRules, BlendColorOverTakesTheColoursOwnAlpha)
{
    for (const OverCase& c : kOverCases) {
        Pixel pixel = c.destination;
        paint::BlendColorOver(pixel.data(), paint::PixelToColor(c.source.data()));
        EXPECT_EQ(pixel, c.expected) << "source alpha " << int(c.source[3]);
    }
}

// The surfaces put whole rectangles over each other through
// CBGRAImage::AlphaBlend and single pixels through OverPixel; both must give
// the same bytes for every pair of alphas and every opacity step.
TEST(PaintPixelRules, OverPixelAgreesWithTheImageBlendForEveryAlphaPair)
{
    CBGRAImage source, target;
    ASSERT_TRUE(source.Create(256, 256));
    ASSERT_TRUE(target.Create(256, 256));
    for (int opacity : {255, 254, 128, 1}) {
        for (int row = 0; row < 256; ++row) {
            for (int x = 0; x < 256; ++x) {
                source.SetPixel(x, row, 0x00C8641Eu | (static_cast<uint32_t>(x) << 24));
                target.SetPixel(x, row, 0x000A14F0u | (static_cast<uint32_t>(row) << 24));
            }
        }
        ASSERT_TRUE(target.AlphaBlend(target.GetBounds(), source, source.GetBounds(), opacity));
        for (int row = 0; row < 256; ++row) {
            for (int x = 0; x < 256; ++x) {
                uint8_t s[4], d[4], expected[4];
                paint::ColorToPixel(0x00C8641Eu | (static_cast<uint32_t>(x) << 24), s);
                paint::ColorToPixel(0x000A14F0u | (static_cast<uint32_t>(row) << 24), d);
                paint::OverPixel(s, paint::Mul255(x, opacity), d, expected);
                ASSERT_EQ(target.GetPixel(x, row), paint::PixelToColor(expected))
                    << "source alpha " << x << " destination alpha " << row << " opacity " << opacity;
            }
        }
    }
}

struct CompositeCase
{
    int mode;
    Pixel expected;
};

// Source (10, 20, 30, 128) into destination (200, 100, 50, 192).
const Pixel kCompositeSource = {10, 20, 30, 128};
const Pixel kCompositeDestination = {200, 100, 50, 192};

const CompositeCase kCompositeCases[] = {
    {paint::kCompositeClear, {0, 0, 0, 0}},
    {paint::kCompositeCopy, {10, 20, 30, 128}},
    // b = mul255(192, 127) = 96, c = 224; blue (1280 + 19200) / 224 = 91.
    {paint::kCompositeSourceOver, {91, 54, 38, 224}},
    // Roles swapped: b = mul255(128, 63) = 32, c = 224; blue (38400 + 320) / 224 = 172.
    {paint::kCompositeDestinationOver, {172, 88, 47, 224}},
    // mul255(128, 192) = 96.
    {paint::kCompositeSourceIn, {10, 20, 30, 96}},
    {paint::kCompositeDestinationIn, {200, 100, 50, 96}},
    // mul255(128, 63) = 32.
    {paint::kCompositeSourceOut, {10, 20, 30, 32}},
    // mul255(192, 127) = 96.
    {paint::kCompositeDestinationOut, {200, 100, 50, 96}},
};

TEST(PaintPixelRules, EveryCompositeCodeGivesItsResult)
{
    for (const CompositeCase& c : kCompositeCases) {
        Pixel result{};
        ASSERT_TRUE(paint::CompositePixel(kCompositeSource.data(), kCompositeDestination.data(), c.mode,
                                          result.data()));
        EXPECT_EQ(result, c.expected) << "mode " << c.mode;
    }
}

TEST(PaintPixelRules, CodesOutsideTheListAreRefusedAndChangeNothing)
{
    for (int mode : {-1, 0, 3, 10, 255}) {
        Pixel result = {1, 2, 3, 4};
        EXPECT_FALSE(paint::CompositePixel(kCompositeSource.data(), kCompositeDestination.data(), mode,
                                           result.data()));
        EXPECT_EQ(result, (Pixel{1, 2, 3, 4})) << "mode " << mode;
        Pixel destination = kCompositeDestination;
        EXPECT_FALSE(paint::CompositePixelMasked(destination.data(), kCompositeSource.data(), mode, 128));
        EXPECT_EQ(destination, kCompositeDestination) << "mode " << mode;
    }
}

struct MaskedCase
{
    int mode;
    int mask;
    Pixel expected;
};

const MaskedCase kMaskedCases[] = {
    // A clear mask keeps the destination whatever the mode.
    {paint::kCompositeClear, 0, {200, 100, 50, 192}},
    {paint::kCompositeDestinationOver, 0, {200, 100, 50, 192}},
    // A full mask is the plain composite.
    {paint::kCompositeSourceOver, 255, {91, 54, 38, 224}},
    {paint::kCompositeDestinationOut, 255, {200, 100, 50, 96}},
    // Clear scales the alpha by 255 - m: mul255(127, 192) = 96; mul255(254, 192) = 191.
    {paint::kCompositeClear, 128, {200, 100, 50, 96}},
    {paint::kCompositeClear, 1, {200, 100, 50, 191}},
    // Copy mixes by 128: A = 128 * 128 + 192 * 127 = 40768, the
    // destination's weight 24384 * 255 / 40768 = 152; alpha round(A / 255) = 160.
    {paint::kCompositeCopy, 128, {123, 68, 42, 160}},
    // Over by 1: the over result (91, 54, 38, 224) barely shows.
    {paint::kCompositeSourceOver, 1, {199, 100, 50, 192}},
    // Destination over by 128, a mix with (172, 88, 47, 224).
    {paint::kCompositeDestinationOver, 128, {185, 94, 48, 208}},
    // Source in by 254: weight of the destination 192 * 255 / 24576 = 1.
    {paint::kCompositeSourceIn, 254, {11, 20, 30, 96}},
    {paint::kCompositeSourceOut, 128, {172, 88, 47, 112}},
    // Destination in and out keep the colour and move the alpha: 192 to 96
    // by 128/255 gives round((192 * 255 - 96 * 128) / 255) = 144, by 64/255
    // gives 168, by 254/255 gives 96.
    {paint::kCompositeDestinationIn, 128, {200, 100, 50, 144}},
    {paint::kCompositeDestinationOut, 64, {200, 100, 50, 168}},
    {paint::kCompositeDestinationOut, 254, {200, 100, 50, 96}},
};

TEST(PaintPixelRules, MaskedCompositeWeighsTheResultByTheMask)
{
    for (const MaskedCase& c : kMaskedCases) {
        Pixel destination = kCompositeDestination;
        ASSERT_TRUE(paint::CompositePixelMasked(destination.data(), kCompositeSource.data(), c.mode, c.mask));
        EXPECT_EQ(destination, c.expected) << "mode " << c.mode << " mask " << c.mask;
    }
}

TEST(PaintPixelRules, MixPixelTakesKeepsOrMixes)
{
    const struct
    {
        Pixel destination;
        int mask;
        Pixel expected;
    } cases[] = {
        {{200, 100, 50, 192}, 255, {10, 20, 30, 128}},
        {{200, 100, 50, 192}, 0, {200, 100, 50, 192}},
        {{200, 100, 50, 192}, 128, {123, 68, 42, 160}},
        // Two opaque pixels mix their colours alone: round((200 * 127 + 10 * 128) / 255) = 105.
        {{200, 100, 50, 255}, 128, {105, 60, 40, 255}},
    };
    for (const auto& c : cases) {
        Pixel destination = c.destination;
        const Pixel other =
            c.mask == 128 && c.destination[3] == 255 ? Pixel{10, 20, 30, 255} : kCompositeSource;
        paint::MixPixel(destination.data(), other.data(), c.mask);
        EXPECT_EQ(destination, c.expected) << "mask " << c.mask;
    }
}

TEST(PaintPixelRules, ColoursAndPixelBytesConvertBothWays)
{
    uint8_t bytes[4];
    paint::ColorToPixel(0x80FF4010u, bytes);
    EXPECT_EQ(bytes[0], 0x10);
    EXPECT_EQ(bytes[1], 0x40);
    EXPECT_EQ(bytes[2], 0xFF);
    EXPECT_EQ(bytes[3], 0x80);
    EXPECT_EQ(paint::PixelToColor(bytes), 0x80FF4010u);
}

} // namespace paint_pixel_rules_tests
