#include "base/core/Platform.h"

#include "image/color/ColorMath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

using Pixel = std::array<uint8_t, 4>; // blue, green, red, alpha

uint32_t Bgra(int red, int green, int blue, int alpha = 255)
{
    return static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
           static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue);
}

int RedOf(uint32_t c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

int GreenOf(uint32_t c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}

int BlueOf(uint32_t c)
{
    return static_cast<int>(c & 0xFF);
}

// Every channel value 0, 3, ..., 255: 86 steps, both ends included.
void ForEachGridColor(const std::function<void(int r, int g, int b)>& visit)
{
    for (int r = 0; r <= 255; r += 3) {
        for (int g = 0; g <= 255; g += 3) {
            for (int b = 0; b <= 255; b += 3)
                visit(r, g, b);
        }
    }
}

int ChannelError(uint32_t a, int r, int g, int b)
{
    return std::max({std::abs(RedOf(a) - r), std::abs(GreenOf(a) - g), std::abs(BlueOf(a) - b)});
}

// ---- Representations ----

TEST(ColorMath, RepresentationExamples)
{
    EXPECT_EQ(SwapRedBlue(0x11223344u), 0x00443322u);
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x00ABCDEFu)), 0x00ABCDEFu);
    EXPECT_EQ(ColorRefToOpaqueQuad(RGB(0x33, 0x22, 0x11)), 0xFF332211u);
    EXPECT_EQ(ColorRefToOpaqueQuad(0xFF000000u | RGB(1, 2, 3)), 0xFF010203u);

    uint8_t rgb[3] = {};
    ColorToBytes(0x80102030u, rgb);
    EXPECT_EQ(rgb[0], 0x10);
    EXPECT_EQ(rgb[1], 0x20);
    EXPECT_EQ(rgb[2], 0x30);
    EXPECT_EQ(BytesToOpaqueColor(rgb), 0xFF102030u);
    ColorToBytes(0, nullptr); // tolerated
}

// ---- Compositing ----

struct PixelCase
{
    const char* name;
    Pixel first;
    Pixel second;
    int weight; // MixColors only
    Pixel expected;
};

void ExpectPixel(const Pixel& actual, const Pixel& expected, const std::string& what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(actual[i], expected[i]) << what << ", byte " << i;
}

TEST(ColorMath, BlendOverExamples)
{
    const PixelCase cases[] = {
        {"transparent source over opaque", {10, 20, 30, 0}, {40, 50, 60, 255}, 0, {40, 50, 60, 255}},
        {"opaque source over opaque", {10, 20, 30, 255}, {40, 50, 60, 255}, 0, {10, 20, 30, 255}},
        {"half over opaque", {200, 100, 0, 128}, {100, 100, 100, 255}, 0, {149, 99, 49, 255}},
        {"two transparent pixels", {10, 20, 30, 0}, {40, 50, 60, 0}, 0, {0, 0, 0, 0}},
        {"half over transparent keeps the source", {200, 100, 50, 128}, {9, 9, 9, 0}, 0, {200, 100, 50, 128}},
        {"half over half", {255, 0, 0, 128}, {0, 0, 255, 128}, 0, {170, 0, 84, 192}},
    };
    for (const PixelCase& c : cases) {
        Pixel result = {1, 2, 3, 4};
        BlendOver(c.first.data(), c.second.data(), result.data());
        ExpectPixel(result, c.expected, c.name);
    }
    // The result may be written over either input.
    Pixel in = {200, 100, 0, 128};
    BlendOver(in.data(), Pixel{100, 100, 100, 255}.data(), in.data());
    ExpectPixel(in, {149, 99, 49, 255}, "in place");
}

TEST(ColorMath, MixColorsExamples)
{
    const PixelCase cases[] = {
        {"opaque halfway", {0, 0, 0, 255}, {255, 255, 255, 255}, 128, {128, 128, 128, 255}},
        {"weight 0 is p", {1, 2, 3, 255}, {200, 200, 200, 255}, 0, {1, 2, 3, 255}},
        {"weight 255 is q", {1, 2, 3, 255}, {200, 201, 202, 255}, 255, {200, 201, 202, 255}},
        {"a transparent p lends no colour", {10, 20, 30, 0}, {100, 150, 200, 255}, 128, {100, 150, 200, 128}},
        {"two transparent pixels", {10, 20, 30, 0}, {100, 150, 200, 0}, 128, {0, 0, 0, 0}},
        // A weight outside 0..255 is held at the nearest end instead of
        // making negative shares that wrap the channels.
        {"weight 300 is q", {0, 0, 0, 255}, {255, 255, 255, 255}, 300, {255, 255, 255, 255}},
        {"weight -5 is p", {7, 8, 9, 255}, {255, 255, 255, 255}, -5, {7, 8, 9, 255}},
        {"weight 300, translucent", {0, 0, 0, 100}, {250, 250, 250, 200}, 300, {250, 250, 250, 200}},
    };
    for (const PixelCase& c : cases) {
        Pixel result = {1, 2, 3, 4};
        MixColors(c.first.data(), c.second.data(), c.weight, result.data());
        ExpectPixel(result, c.expected, c.name);
    }
}

TEST(ColorMath, ColorToAlphaExamples)
{
    const PixelCase cases[] = {
        {"pixel equal to an opaque key", {10, 20, 30, 255}, {10, 20, 30, 255}, 0, {0, 0, 0, 0}},
        {"opposite corner of the cube", {0, 0, 0, 255}, {255, 255, 255, 255}, 0, {255, 255, 255, 255}},
        {"opposite corner, other way", {255, 255, 255, 255}, {0, 0, 0, 77}, 0, {0, 0, 0, 255}},
        // Distance 100 gives alpha 57; the channel it cannot express clamps.
        {"one channel away from black", {0, 0, 0, 255}, {100, 0, 0, 255}, 0, {255, 0, 0, 57}},
        {"transparent key leaves the pixel", {0, 0, 0, 0}, {50, 60, 70, 200}, 0, {50, 60, 70, 200}},
        {"pixel no more opaque than the key", {0, 0, 0, 100}, {50, 60, 70, 50}, 0, {0, 0, 0, 0}},
    };
    for (const PixelCase& c : cases) {
        Pixel result = {1, 2, 3, 4};
        ColorToAlpha(c.first.data(), c.second.data(), result.data());
        ExpectPixel(result, c.expected, c.name);
    }
}

TEST(ColorMath, ColorToAlphaComposedOverTheKeyGivesThePixelBack)
{
    // Alpha is the colour distance scaled by the cube's diagonal, so the
    // channels fit their bytes (and composing the result over the key
    // restores the pixel) for greys taken out of a black or white key: white
    // with alpha v, black with alpha 255 − v. Elsewhere a channel clamps, as
    // the examples above show.
    for (int keyLevel : {0, 255}) {
        const Pixel key = {static_cast<uint8_t>(keyLevel), static_cast<uint8_t>(keyLevel),
                           static_cast<uint8_t>(keyLevel), 255};
        for (int level = 0; level <= 255; ++level) {
            const Pixel pixel = {static_cast<uint8_t>(level), static_cast<uint8_t>(level),
                                 static_cast<uint8_t>(level), 255};
            Pixel result;
            ColorToAlpha(key.data(), pixel.data(), result.data());
            EXPECT_EQ(result[3] == 0, level == keyLevel) << keyLevel << " " << level;
            Pixel back;
            BlendOver(result.data(), key.data(), back.data());
            for (int i = 0; i < 3; ++i)
                ASSERT_LE(std::abs(back[i] - pixel[i]), 2) << keyLevel << " " << level;
        }
    }
}

// ---- CMYK ----

TEST(ColorMath, CmykExamplesAndProduct)
{
    struct Case
    {
        int c, m, y, k, r, g, b;
    };
    for (const Case& t :
         {Case{0, 0, 0, 0, 255, 255, 255}, Case{0, 0, 0, 255, 0, 0, 0}, Case{255, 0, 0, 0, 1, 255, 255},
          Case{0, 255, 0, 0, 255, 1, 255}, Case{0, 0, 255, 0, 255, 255, 1}}) {
        int r = -1;
        int g = -1;
        int b = -1;
        CMYKToRGB(t.c, t.m, t.y, t.k, &r, &g, &b);
        EXPECT_EQ(r, t.r);
        EXPECT_EQ(g, t.g);
        EXPECT_EQ(b, t.b);
    }
    // Every channel is close to the product of the ink's and the black's
    // remainders: the shift divides by 256 where the product wants 255 and
    // the 65535 rounds up, which puts it within (-1, +2) of the product.
    for (int ink = 0; ink <= 255; ink += 5) {
        for (int k = 0; k <= 255; k += 5) {
            int r = 0;
            CMYKToRGB(ink, 0, 0, k, &r, nullptr, nullptr);
            const double product = (255.0 - ink) * (255.0 - k) / 255.0;
            EXPECT_GT(r, product - 1.0) << ink << ", " << k;
            EXPECT_LT(r, product + 2.0) << ink << ", " << k;
        }
    }
}

// ---- HSL ----

TEST(ColorMath, HslExamples)
{
    for (int v : {0, 1, 77, 128, 254, 255}) {
        const uint32_t hsl = RGBToHSL(Bgra(v, v, v, 0x5A));
        EXPECT_EQ((hsl >> 8) & 0xFF, 0u) << v;
        EXPECT_EQ((hsl >> 16) & 0xFF, 170u) << v;
        EXPECT_EQ(hsl >> 24, 0x5Au) << v;
        EXPECT_EQ(HSLToRGB(hsl), Bgra(v, v, v, 0x5A)) << v;
    }
    EXPECT_EQ(RGBToHSL(Bgra(255, 0, 0)), 0xFF00FF80u);
    EXPECT_EQ((RGBToHSL(Bgra(0, 0, 255)) >> 16) & 0xFF, 170u);
    EXPECT_EQ((RGBToHSL(Bgra(0, 255, 0)) >> 16) & 0xFF, 85u);
    // R 128, G 64, B 32: L (161 × 255) / 510 = 80, S (96 × 255 + 80) / 160
    // = 153, hue Bd − Gd = 42 − 28 = 14.
    EXPECT_EQ(RGBToHSL(Bgra(128, 64, 32)), 0xFF0E9950u);
    // Hues below red wrap to the top of the byte.
    EXPECT_EQ((RGBToHSL(Bgra(255, 0, 10)) >> 16) & 0xFF, 254u);
}

TEST(ColorMath, HslRoundTrips)
{
    // RGB -> HSL -> RGB: exact for greys. Hue sectors are 42 units wide
    // when encoding and 42.5 when decoding, so hues near a sector's end move
    // by up to 2 degrees: at most 12 levels in a channel.
    int worst = 0;
    ForEachGridColor([&](int r, int g, int b) {
        const int error = ChannelError(HSLToRGB(RGBToHSL(Bgra(r, g, b))), r, g, b);
        worst = std::max(worst, error);
        if (r == g && g == b) {
            EXPECT_EQ(error, 0) << r;
        }
    });
    EXPECT_LE(worst, 12);

    // HSL -> RGB -> HSL: lightness exactly; hue within two steps and
    // saturation within four where the colour is vivid enough to carry them.
    for (int h = 0; h < 256; h += 3) {
        for (int s = 0; s < 256; s += 3) {
            for (int l = 0; l < 256; l += 3) {
                const uint32_t back = RGBToHSL(HSLToRGB(Bgra(h, s, l)));
                ASSERT_EQ(static_cast<int>(back & 0xFF), l) << h << "," << s << "," << l;
                if (l < 64 || l > 191)
                    continue;
                ASSERT_LE(std::abs(static_cast<int>((back >> 8) & 0xFF) - s), 4) << h << "," << s << "," << l;
                if (s >= 128) {
                    const int dh = std::abs(static_cast<int>((back >> 16) & 0xFF) - h);
                    ASSERT_LE(std::min(dh, 256 - dh), 2) << h << "," << s << "," << l;
                }
            }
        }
    }
}

TEST(ColorMath, HueToComponentTakesAnyAngle)
{
    const float m1 = 0.25f;
    const float m2 = 0.75f;
    EXPECT_FLOAT_EQ(HueToComponent(m1, m2, 30.0f), 0.5f);
    EXPECT_FLOAT_EQ(HueToComponent(m1, m2, 120.0f), m2);
    EXPECT_FLOAT_EQ(HueToComponent(m1, m2, 210.0f), 0.5f);
    EXPECT_FLOAT_EQ(HueToComponent(m1, m2, 300.0f), m1);
    EXPECT_FLOAT_EQ(HueToComponent(m1, m2, 390.0f), 0.5f);
    EXPECT_FLOAT_EQ(HueToComponent(m1, m2, -150.0f), 0.5f);
    // More than one turn away: a single correction would land outside the
    // circle (480 reads as m1, -140 extrapolates below m1).
    for (float h : {0.0f, 37.5f, 120.0f, 210.0f, 300.0f}) {
        EXPECT_FLOAT_EQ(HueToComponent(m1, m2, h + 720.0f), HueToComponent(m1, m2, h)) << h;
        EXPECT_FLOAT_EQ(HueToComponent(m1, m2, h - 720.0f), HueToComponent(m1, m2, h)) << h;
    }
}

// ---- HSV ----

TEST(ColorMath, HsvExamples)
{
    int h = -1;
    int s = -1;
    int v = -1;
    RGBToHSV(255, 0, 0, &h, &s, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(v, 100);
    RGBToHSV(0, 0, 255, &h, &s, &v);
    EXPECT_EQ(h, 240);
    EXPECT_EQ(s, 100);
    EXPECT_EQ(v, 100);
    RGBToHSV(0, 0, 0, &h, &s, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0);
    // (0.6 − 0.4) / 0.4 × 60 is just below 30 in doubles: truncated to 29.
    RGBToHSV(204, 153, 102, &h, &s, &v);
    EXPECT_EQ(h, 29);
    EXPECT_EQ(s, 50);
    EXPECT_EQ(v, 80);
    RGBToHSV(255, 0, 1, &h, &s, &v); // just below 360
    EXPECT_EQ(h, 359);

    int r = -1;
    int g = -1;
    int b = -1;
    HSVToRGB(120, 100, 100, &r, &g, &b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 0);
    HSVToRGB(30, 50, 80, &r, &g, &b);
    EXPECT_EQ(r, 204);
    EXPECT_EQ(g, 153);
    EXPECT_EQ(b, 102);
    for (int hue : {0, 77, 359}) {
        HSVToRGB(hue, 0, 40, &r, &g, &b);
        EXPECT_EQ(r, 102);
        EXPECT_EQ(g, 102);
        EXPECT_EQ(b, 102);
    }
}

TEST(ColorMath, HsvHueOutsideOneTurnAndPercentagesOutOfRange)
{
    struct Case
    {
        int h, s, v;
        int sameAsH, sameAsS, sameAsV;
    };
    // A negative hue is the same direction as its turn into 0..359 (not
    // black); saturation and value are held to 0..100.
    const Case cases[] = {
        {-120, 100, 100, 240, 100, 100}, {-1, 80, 90, 359, 80, 90},      {-720, 60, 60, 0, 60, 60},
        {480, 100, 100, 120, 100, 100},  {0, 150, 120, 0, 100, 100},     {200, -10, 50, 200, 0, 50},
        {200, 50, -10, 200, 50, 0},      {INT_MIN, 50, 50, 232, 50, 50}, {INT_MAX, 50, 50, 127, 50, 50},
    };
    for (const Case& c : cases) {
        int r1, g1, b1, r2, g2, b2;
        HSVToRGB(c.h, c.s, c.v, &r1, &g1, &b1);
        HSVToRGB(c.sameAsH, c.sameAsS, c.sameAsV, &r2, &g2, &b2);
        EXPECT_EQ(r1, r2) << c.h << "," << c.s << "," << c.v;
        EXPECT_EQ(g1, g2) << c.h << "," << c.s << "," << c.v;
        EXPECT_EQ(b1, b2) << c.h << "," << c.s << "," << c.v;
        EXPECT_TRUE(r1 >= 0 && r1 <= 255 && g1 >= 0 && g1 <= 255 && b1 >= 0 && b1 <= 255);
    }
}

TEST(ColorMath, HsvRoundTrips)
{
    // RGB -> HSV -> RGB: saturation and value are whole percents (2.55
    // levels each) truncated both ways, so a channel moves by at most 7.
    int worst = 0;
    ForEachGridColor([&](int r, int g, int b) {
        int h, s, v, r2, g2, b2;
        RGBToHSV(r, g, b, &h, &s, &v);
        HSVToRGB(h, s, v, &r2, &g2, &b2);
        worst = std::max({worst, std::abs(r2 - r), std::abs(g2 - g), std::abs(b2 - b)});
    });
    EXPECT_LE(worst, 7);

    // HSV -> RGB -> HSV: value and (vivid) hue within one step, saturation
    // within two where the value leaves room for it.
    for (int h = 0; h < 360; h += 7) {
        for (int s = 0; s <= 100; s += 3) {
            for (int v = 0; v <= 100; v += 3) {
                int r, g, b, h2, s2, v2;
                HSVToRGB(h, s, v, &r, &g, &b);
                RGBToHSV(r, g, b, &h2, &s2, &v2);
                ASSERT_LE(std::abs(v2 - v), 1) << h << "," << s << "," << v;
                if (v >= 20) {
                    ASSERT_LE(std::abs(s2 - s), 2) << h << "," << s << "," << v;
                }
                if (s >= 50 && v >= 50) {
                    const int dh = std::abs(h2 - h);
                    ASSERT_LE(std::min(dh, 360 - dh), 1) << h << "," << s << "," << v;
                }
            }
        }
    }
}

// ---- Lab ----

TEST(ColorMath, LabToRgb)
{
    struct Case
    {
        const char* name;
        int l, a, b;
        int r, g, bl;
        int tolerance;
    };
    // The sRGB primaries and greys at their CIELAB coordinates (L scaled to
    // 0..255 and everything rounded to integers). The transfer curve is the
    // plain power law, so colours land within a few levels of sRGB.
    const Case cases[] = {
        {"white", 255, 0, 0, 255, 255, 255, 1}, {"mid grey", 137, 0, 0, 128, 128, 128, 0},
        {"red", 136, 80, 67, 255, 0, 0, 3},     {"green", 224, -86, 83, 0, 255, 0, 8},
        {"blue", 82, 79, -108, 0, 0, 255, 3},
    };
    for (const Case& c : cases) {
        int r = -1;
        int g = -1;
        int b = -1;
        LabToRGB(c.l, c.a, c.b, &r, &g, &b);
        EXPECT_LE(std::abs(r - c.r), c.tolerance) << c.name;
        EXPECT_LE(std::abs(g - c.g), c.tolerance) << c.name;
        EXPECT_LE(std::abs(b - c.bl), c.tolerance) << c.name;
    }

    // Neutral colours are grey and grow with L.
    int previous = -1;
    for (int l = 0; l <= 255; ++l) {
        int r, g, b;
        LabToRGB(l, 0, 0, &r, &g, &b);
        EXPECT_LE(std::abs(r - g), 1) << l;
        EXPECT_LE(std::abs(b - g), 1) << l;
        EXPECT_GE(g, previous) << l;
        previous = g;
    }
}

TEST(ColorMath, LabToRgbHugeInputsClampInsteadOfWrapping)
{
    // Components beyond what an int holds are clamped before the integer
    // conversion; converted first they came out as INT_MIN, that is black.
    int r, g, b;
    LabToRGB(1 << 30, 0, 0, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);
    LabToRGB(255, INT_MAX, INT_MIN, &r, &g, &b);
    EXPECT_TRUE(r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255);
    LabToRGB(INT_MIN, INT_MIN, INT_MAX, &r, &g, &b);
    EXPECT_TRUE(r >= 0 && r <= 255 && g >= 0 && g <= 255 && b >= 0 && b <= 255);
}

// ---- XYZ, YIQ, YUV ----

TEST(ColorMath, MatrixExamples)
{
    EXPECT_EQ(RGBToXYZ(0xFFFFFFFFu), 0xFFF2FFFFu);
    EXPECT_EQ(RGBToXYZ(0x7F000000u), 0x7F000000u);
    // X 255 × 0.412453 = 105.2, Y 255 × 0.212671 = 54.2, Z 255 × 0.019334 ×
    // 0.9184837 = 4.5.
    EXPECT_EQ(RGBToXYZ(Bgra(255, 0, 0)), 0xFF693604u);
    EXPECT_EQ(XYZToRGB(0x33000000u), 0x33000000u);

    // Y 76.3; I 279.98 clamps to 255; Q 181.8.
    EXPECT_EQ(RGBToYIQ(Bgra(255, 0, 0)), 0xFF4CFFB5u);
    EXPECT_EQ(RGBToYIQ(Bgra(0, 0, 0, 0)), 0x00008080u);
    EXPECT_EQ(YIQToRGB(0x12808080u), 0x12808080u);

    // y 76; U (0 − 76) × 0.565 + 128 = 85.06; V (255 − 76) × 0.713 + 128
    // = 255.6.
    EXPECT_EQ(RGBToYUV(Bgra(255, 0, 0)), 0xFF4C55FFu);
    EXPECT_EQ(RGBToYUV(Bgra(128, 128, 128, 9)), 0x09808080u);
    EXPECT_EQ(YUVToRGB(0xFF808080u), 0xFF808080u);
    EXPECT_EQ(YUVToRGB(0x00FF8080u), 0x00FFFFFFu);
}

TEST(ColorMath, MatrixRoundTrips)
{
    struct Case
    {
        const char* name;
        uint32_t (*forward)(uint32_t);
        uint32_t (*back)(uint32_t);
        int bound;
    };
    // XYZ: one unit of X or Z is worth up to 3.2 levels of a channel, and
    // both ways truncate. YIQ is bounded where neither I nor Q had to be
    // clamped into the byte (below).
    const Case cases[] = {
        {"XYZ", RGBToXYZ, XYZToRGB, 4},
        {"YUV", RGBToYUV, YUVToRGB, 2},
    };
    for (const Case& c : cases) {
        int worst = 0;
        ForEachGridColor([&](int r, int g, int b) {
            const uint32_t color = Bgra(r, g, b, 0xA7);
            const uint32_t back = c.back(c.forward(color));
            EXPECT_EQ(back >> 24, 0xA7u);
            worst = std::max(worst, ChannelError(back, r, g, b));
        });
        EXPECT_LE(worst, c.bound) << c.name;
    }

    int worst = 0;
    int checked = 0;
    ForEachGridColor([&](int r, int g, int b) {
        const uint32_t yiq = RGBToYIQ(Bgra(r, g, b));
        if (GreenOf(yiq) == 0 || GreenOf(yiq) == 255 || BlueOf(yiq) == 0 || BlueOf(yiq) == 255)
            return;
        worst = std::max(worst, ChannelError(YIQToRGB(yiq), r, g, b));
        ++checked;
    });
    EXPECT_LE(worst, 3);
    EXPECT_GT(checked, 100000);
}

} // namespace
