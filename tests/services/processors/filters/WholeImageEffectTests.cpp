#include "base/core/Platform.h"

#include "services/processors/filters/CausticsFilter.h"
#include "services/processors/filters/CrystallizeFilter.h"
#include "services/processors/filters/EmbossFilter.h"
#include "services/processors/filters/NoiseTables.h"
#include "services/processors/filters/OilFilter.h"

#include "base/system/Random.h"
#include "image/raster/Image.h"
#include "support/PatternImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using pattern_images::Difference;
using pattern_images::Fill;
using pattern_images::MakePalettePattern;
using pattern_images::MakePattern;
using pattern_images::TopDownPixels;

int Channel(uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// Emboss written out from its definition: the light from azimuth and
// elevation, the normal from the brightness of rows y to y + 2.
std::vector<uint32_t> ReferenceEmboss(const std::vector<uint32_t>& in, int w, int h, float azimuth,
                                      float elevation, float bump, bool colours)
{
    std::vector<int> b(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        b[i] = (Channel(in[i], 16) + Channel(in[i], 8) + Channel(in[i], 0)) / 3;
    const double length = 255.89999389648438;
    const long long lx =
        static_cast<long long>(std::cos(double(azimuth)) * std::cos(double(elevation)) * length);
    const long long ly =
        static_cast<long long>(std::sin(double(azimuth)) * std::cos(double(elevation)) * length);
    const int lz = static_cast<int>(std::sin(double(elevation)) * length);
    const long long nz = static_cast<long long>(1530.0f / bump);
    std::vector<uint32_t> out(in.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int shade = lz;
            if (!(y == 0 || y >= h - 2 || x == 0 || x >= w - 2)) {
                const int* s1 = &b[y * w];
                const int* s2 = s1 + w;
                const int* s3 = s2 + w;
                const long long nx = s1[x - 1] + s2[x - 1] + s3[x - 1] - s1[x + 1] - s2[x + 1] - s3[x + 1];
                const long long ny = s3[x - 1] + s3[x] + s3[x + 1] - s1[x - 1] - s1[x] - s1[x + 1];
                if (nx != 0 || ny != 0) {
                    const long long dot = nx * lx + ny * ly + nz * lz;
                    shade =
                        dot < 0 ? 0 : static_cast<int>(dot / std::sqrt(double(nx * nx + ny * ny + nz * nz)));
                }
            }
            const uint32_t p = in[y * w + x];
            uint32_t r = p & 0xFF000000u;
            for (int s = 0; s < 24; s += 8)
                r |= static_cast<uint32_t>(colours ? (Channel(p, s) * shade) >> 8 : shade) << s;
            out[y * w + x] = r;
        }
    }
    return out;
}

TEST(EmbossFilterTest, ShadesMatchTheLightAgainstTheBrightnessNormals)
{
    const struct
    {
        float azimuth;
        float elevation;
        float bump;
        bool colours;
    } cases[] = {
        {3.0f * 3.14159265f / 4.0f, 3.14159265f / 6.0f, 3.0f, false},
        {3.0f * 3.14159265f / 4.0f, 3.14159265f / 6.0f, 3.0f, true},
        {0.3f, 1.2f, 0.5f, false},
        {-2.0f, 0.1f, 40.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.azimuth << " " << c.elevation << " " << c.bump << " " << c.colours);
        CImage image;
        ASSERT_TRUE(MakePattern(image, 17, 11, 32, true));
        const std::vector<uint32_t> in = TopDownPixels(image);
        CEmbossFilter filter;
        filter.azimuth = c.azimuth;
        filter.elevation = c.elevation;
        filter.bumpHeight = c.bump;
        filter.embossColours = c.colours;
        ASSERT_TRUE(filter.Apply(&image));
        EXPECT_EQ(TopDownPixels(image),
                  ReferenceEmboss(in, 17, 11, c.azimuth, c.elevation, c.bump, c.colours));
    }
}

TEST(EmbossFilterTest, AUniformPictureIsUniformlyTheFlatShadeWithItsAlphaKept)
{
    CImage image;
    ASSERT_TRUE(Fill(image, 9, 7, 32, 0x80204060u));
    ASSERT_TRUE(CEmbossFilter().Apply(&image));
    for (uint32_t pixel : TopDownPixels(image))
        ASSERT_EQ(pixel, 0x807F7F7Fu);
    CImage rgb;
    ASSERT_TRUE(Fill(rgb, 5, 5, 24, 0xFF112233u));
    ASSERT_TRUE(CEmbossFilter().Apply(&rgb));
    EXPECT_EQ(rgb.GetBitCount(), 32);
    EXPECT_EQ(rgb.GetPixelColor(2, 2, true), 0xFF7F7F7Fu);
}

TEST(EmbossFilterTest, ABumpHeightOfZeroOrLessGivesTheFlatShadeEverywhere)
{
    for (float bump : {0.0f, -1.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(), 1e-30f}) {
        SCOPED_TRACE(bump);
        CImage image;
        ASSERT_TRUE(MakePattern(image, 12, 10, 24));
        CEmbossFilter filter;
        filter.bumpHeight = bump;
        ASSERT_TRUE(filter.Apply(&image));
        for (uint32_t pixel : TopDownPixels(image)) {
            // The limit of an ever flatter bump: the light's height, 127.
            const int grey = Channel(pixel, 0);
            EXPECT_TRUE(grey == 127 || (bump > 0 && grey == 126)) << grey;
            EXPECT_EQ(Channel(pixel, 8), grey);
        }
    }
}

std::vector<uint32_t> ReferenceOil(const std::vector<uint32_t>& in, int w, int h, int range, int levels)
{
    std::vector<uint32_t> out(in.size());
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t result = in[y * w + x] & 0xFF000000u;
            for (int shift : {16, 8, 0}) {
                std::vector<int> count(levels), total(levels);
                for (int j = y - range; j <= y + range; ++j) {
                    for (int i = x - range; i <= x + range; ++i) {
                        if (i < 0 || j < 0 || i >= w || j >= h)
                            continue;
                        const int v = Channel(in[j * w + i], shift);
                        ++count[(levels * v) >> 8];
                        total[(levels * v) >> 8] += v;
                    }
                }
                int best = 0;
                for (int bin = 1; bin < levels; ++bin)
                    best = count[bin] > count[best] ? bin : best;
                result |= static_cast<uint32_t>(total[best] / count[best]) << shift;
            }
            out[y * w + x] = result;
        }
    }
    return out;
}

TEST(OilFilterTest, EachChannelTakesTheMeanOfItsMostFrequentBin)
{
    const struct
    {
        int range;
        int levels;
    } cases[] = {{1, 256}, {2, 8}, {3, 20}, {1, 1}, {4, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range << " " << c.levels);
        CImage image;
        ASSERT_TRUE(MakePattern(image, 13, 9, 32, true));
        const std::vector<uint32_t> in = TopDownPixels(image);
        COilFilter filter;
        filter.range = c.range;
        filter.levels = c.levels;
        ASSERT_TRUE(filter.Apply(&image));
        EXPECT_EQ(TopDownPixels(image), ReferenceOil(in, 13, 9, c.range, c.levels));
    }
}

TEST(OilFilterTest, RangeZeroWithAllLevelsGivesThePictureBack)
{
    CImage image;
    ASSERT_TRUE(MakePattern(image, 15, 10, 32, true));
    CImage source(image, true, true);
    COilFilter filter;
    filter.range = 0;
    filter.levels = 256;
    ASSERT_TRUE(filter.Apply(&image));
    EXPECT_EQ(Difference(source, image), "");
    // A negative range counts as 0 and levels out of 1..256 are held there.
    filter.range = -4;
    filter.levels = 100000;
    ASSERT_TRUE(filter.Apply(&image));
    EXPECT_EQ(Difference(source, image), "");
    filter.range = 1;
    filter.levels = -3;
    ASSERT_TRUE(filter.Apply(&image));
}

// Caustics written out from its definition, with the filter's noise and
// sample generator rebuilt from the same seed.
std::vector<uint32_t> ReferenceCaustics(int seed, const CCausticsFilter& f, const std::vector<uint32_t>& in,
                                        int w, int h)
{
    CRandom caller(seed);
    CRandom samples(caller.Next() + 1);
    auto noise = std::make_unique<CNoiseTables>();
    noise->Init(caller);
    const float s = static_cast<float>(std::sin(0.1)), c = static_cast<float>(std::cos(0.1));
    const auto evaluate = [&](float x, float y) {
        const float xt = s * x + c * f.time, tt = c * x - c * f.time;
        if (f.turbulence == 0.0f)
            return noise->Noise3(xt, y, tt);
        float sum = 0, px = xt + 371, py = y + 529, scale = 1;
        for (int i = 0; i < static_cast<int>(f.turbulence); ++i) {
            sum += noise->Noise3(px, py, tt) / scale;
            px *= 2, py *= 2, scale *= 2;
        }
        const float rest = f.turbulence - std::trunc(f.turbulence);
        if (rest != 0)
            sum += noise->Noise3(px, py, tt) * rest / scale;
        return sum;
    };
    std::vector<uint32_t> out = f.transparentBackground ? std::vector<uint32_t>(in.size(), 0) : in;
    const int v = std::max(1, f.brightness / f.samples);
    const float rs = 1.0f / f.scale, focal = f.scale * (f.focus + 0.1f);
    const auto add = [&](float px, float py, int shift) {
        if (!(px >= 0 && px < w - 1 && py >= 0 && py < h - 1))
            return;
        uint32_t& p = out[static_cast<int>(py) * w + static_cast<int>(px)];
        for (int sh : {0, 8, 16}) {
            if (shift >= 0 && sh != shift)
                continue;
            const uint32_t value = std::min<uint32_t>(255, ((p >> sh) & 0xFF) + v);
            p = (p & ~(0xFFu << sh)) | (value << sh);
        }
        if (f.transparentBackground)
            p = (p & 0xFFFFFF) | (std::min(255u, (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF)) << 24);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < f.samples; ++k) {
                const float sx = static_cast<float>(x + samples.NextDouble());
                const float sy = static_cast<float>(y + samples.NextDouble());
                const float nx = sx * rs, ny = sy * rs;
                const float e1 = evaluate(nx - 0.95f, ny), e2 = evaluate(nx + 0.95f, ny);
                const float e3 = evaluate(nx, ny + 0.95f), e4 = evaluate(nx, ny - 0.95f);
                const float xd = (e1 - e2) * focal, yd = (e3 - e4) * focal;
                if (f.dispersion > 0) {
                    for (int band = 0; band < 3; ++band) {
                        const float spread = 1.0f + band * f.dispersion;
                        add(sx + xd * spread, sy + yd * spread, 8 * band);
                    }
                } else {
                    add(sx + xd, sy + yd, -1);
                }
            }
        }
    }
    return out;
}

TEST(CausticsFilterTest, LightLandsWhereTheSeededSurfaceRefractsEachSample)
{
    const struct
    {
        float scale;
        int brightness;
        float turbulence;
        float dispersion;
        int samples;
        bool transparent;
        float time;
    } cases[] = {
        {20.0f, 10, 1.0f, 0.3f, 2, false, 0.0f},
        {8.0f, 40, 0.0f, 0.0f, 1, false, 1.5f},
        {12.0f, 1, 2.5f, 0.5f, 2, true, 0.2f},
        {200.0f, 10, 1.0f, 0.3f, 3, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " " << c.turbulence << " " << c.dispersion);
        const int seed = 4242;
        CRandom random(seed);
        CCausticsFilter filter(random);
        filter.scale = c.scale;
        filter.brightness = c.brightness;
        filter.turbulence = c.turbulence;
        filter.dispersion = c.dispersion;
        filter.samples = c.samples;
        filter.transparentBackground = c.transparent;
        filter.time = c.time;
        CImage image;
        ASSERT_TRUE(MakePattern(image, 19, 14, 32));
        const std::vector<uint32_t> in = TopDownPixels(image);
        ASSERT_TRUE(filter.Apply(&image));
        EXPECT_EQ(TopDownPixels(image), ReferenceCaustics(seed, filter, in, 19, 14));
    }
}

TEST(CausticsFilterTest, EverySampleAddsAtLeastOne)
{
    CRandom random(6);
    CCausticsFilter filter(random);
    filter.brightness = 1;
    filter.samples = 2;
    filter.dispersion = 0.0f;
    filter.scale = 10.0f;
    CImage image;
    ASSERT_TRUE(Fill(image, 16, 16, 32, 0xFF000000u));
    ASSERT_TRUE(filter.Apply(&image));
    // 256 pixels, 2 samples each: most land inside and each adds 1.
    int total = 0;
    for (uint32_t pixel : TopDownPixels(image)) {
        EXPECT_EQ(Channel(pixel, 0), Channel(pixel, 16));
        total += Channel(pixel, 0);
    }
    EXPECT_GT(total, 256);
    EXPECT_LE(total, 512);
}

TEST(CausticsFilterTest, OneFilterKeepsItsSurfaceAndNoSamplesLeaveThePicture)
{
    CRandom random(10);
    CCausticsFilter filter(random);
    filter.samples = 0;
    CImage image;
    ASSERT_TRUE(MakePattern(image, 6, 5, 32, true));
    CImage source(image, true, true);
    ASSERT_TRUE(filter.Apply(&image));
    EXPECT_EQ(Difference(source, image), "");
    filter.samples = -3;
    filter.scale = 0.0f;
    ASSERT_TRUE(filter.Apply(&image));
    EXPECT_EQ(Difference(source, image), "");
    filter.samples = 2;
    ASSERT_TRUE(filter.Apply(&image)); // a scale of 0 gives defined values
}

// The two nearest feature points of the hexagonal grid without randomness,
// searched by brute force over the 5 x 5 cubes around the point.
void NearestHexagonal(float x, float y, float& f1, float& f2, float& x1, float& y1)
{
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    const float fx = x - ix, fy = y - iy;
    f1 = f2 = std::numeric_limits<float>::infinity();
    for (int a = -2; a <= 2; ++a) {
        for (int b = -2; b <= 2; ++b) {
            const int cx = ix + a, cy = iy + b;
            const float px = 0.75f, py = (cx & 1) ? 0.5f : 0.0f;
            const float dx = std::fabs((fx - a) - px), dy = std::fabs((fy - b) - py);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < f1) {
                f2 = f1;
                f1 = d;
                x1 = cx + px;
                y1 = cy + py;
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
}

uint32_t Lerp(float t, uint32_t a, uint32_t b)
{
    uint32_t r = 0;
    for (int s = 0; s < 32; s += 8)
        r |= static_cast<uint32_t>(static_cast<int>((Channel(b, s) - Channel(a, s)) * t + Channel(a, s)))
             << s;
    return r;
}

TEST(CrystallizeFilterTest, CellsTakeTheColourAtTheirPointAndBordersTheEdgeColour)
{
    for (float thickness : {0.4f, 0.1f, 0.0f}) {
        SCOPED_TRACE(thickness);
        CRandom random(12);
        CCrystallizeFilter filter(random);
        filter.scale = 8.0f;
        filter.edgeThickness = thickness;
        CImage image;
        ASSERT_TRUE(MakePattern(image, 40, 30, 32));
        const std::vector<uint32_t> in = TopDownPixels(image);
        ASSERT_TRUE(filter.Apply(&image));
        const std::vector<uint32_t> out = TopDownPixels(image);
        int borders = 0;
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                float f1, f2, x1 = 0, y1 = 0;
                NearestHexagonal(x / 8.0f + 1000.0f, y / 8.0f + 1000.0f, f1, f2, x1, y1);
                const int sx = std::clamp(static_cast<int>((x1 - 1000.0f) * 8.0f), 0, 39);
                const int sy = std::clamp(static_cast<int>((y1 - 1000.0f) * 8.0f), 0, 29);
                const uint32_t v = in[sy * 40 + sx];
                float t;
                if (thickness > 0) {
                    const float e = (f2 - f1) / thickness;
                    t = e < 0            ? 0
                        : e >= thickness ? 1
                                         : [&] {
                                               const float u = e / thickness;
                                               return u * u * (3 - 2 * u);
                                           }();
                } else {
                    t = f2 > f1 ? 1.0f : 0.0f;
                }
                const uint32_t expected = t == 0 ? 0xFF000000u : Lerp(t, 0xFF000000u, v);
                ASSERT_EQ(out[y * 40 + x], expected) << x << "," << y;
                borders += out[y * 40 + x] == 0xFF000000u;
            }
        }
        if (thickness == 0.4f) {
            EXPECT_GT(borders, 0);
        }
    }
}

TEST(CrystallizeFilterTest, BordersOfAUniformPictureAreOpaqueBlackAndCellsKeepTheColour)
{
    CRandom random(3);
    CCrystallizeFilter filter(random);
    CImage image;
    ASSERT_TRUE(Fill(image, 64, 48, 24, 0xFFC08040u));
    ASSERT_TRUE(filter.Apply(&image));
    int black = 0, colour = 0;
    for (uint32_t pixel : TopDownPixels(image)) {
        black += pixel == 0xFF000000u;
        colour += pixel == 0xFFC08040u;
        // Everything else lies between the two.
        EXPECT_LE(Channel(pixel, 16), 0xC0);
        EXPECT_EQ(pixel >> 24, 0xFFu);
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(colour, 64 * 48 / 3);
}

TEST(CellularFiltersTest, EveryGridTypeAndDistanceGivesDefinedRepeatableCells)
{
    for (int grid = -1; grid <= 5; ++grid) {
        for (float power : {1.0f, 2.0f, 3.0f, 0.0f}) {
            SCOPED_TRACE(testing::Message() << grid << " " << power);
            std::vector<uint32_t> results[2];
            for (auto& result : results) {
                CRandom random(21);
                CCrystallizeFilter filter(random);
                filter.gridType = grid;
                filter.distancePower = power;
                filter.randomness = 0.3f;
                filter.fadeEdges = grid % 2 == 0;
                filter.angleCoefficient = 0.5f;
                filter.gradientCoefficient = 0.25f;
                filter.SetAngle(0.3f);
                CImage image;
                ASSERT_TRUE(MakePattern(image, 23, 17, 24));
                ASSERT_TRUE(filter.Apply(&image));
                result = TopDownPixels(image);
            }
            EXPECT_EQ(results[0], results[1]);
        }
    }
}

TEST(CellularFiltersTest, DegenerateScalesAndSmallPicturesGetDefinedAnswers)
{
    CRandom random(8);
    CCrystallizeFilter filter(random);
    filter.scale = 0.0f;
    filter.stretch = -2.0f;
    filter.edgeThickness = -1.0f;
    CImage image;
    ASSERT_TRUE(MakePattern(image, 7, 5, 24));
    ASSERT_TRUE(filter.Apply(&image));
    CImage one;
    ASSERT_TRUE(MakePattern(one, 1, 1, 24));
    ASSERT_TRUE(filter.Apply(&one));
    EXPECT_EQ(one.GetBitCount(), 32);
    EXPECT_EQ(CCrystallizeFilter(random).GetProbability(0), 0);
    EXPECT_EQ(CCrystallizeFilter(random).GetProbability(8191), 9);
}

TEST(WholeImageEffectsTest, PaletteAndOnePixelPicturesComeBackAs32BitAndEmptyOnesAreRefused)
{
    CRandom random(1);
    CEmbossFilter emboss;
    COilFilter oil;
    CCausticsFilter caustics(random);
    CCrystallizeFilter crystallize(random);
    CImageFilter* filters[] = {&emboss, &oil, &caustics, &crystallize};
    for (CImageFilter* filter : filters) {
        CImage palette;
        ASSERT_TRUE(MakePalettePattern(palette, 11, 6));
        EXPECT_TRUE(filter->Apply(&palette));
        EXPECT_EQ(palette.GetBitCount(), 32);
        EXPECT_EQ(palette.GetWidth(), 11);
        CImage one;
        ASSERT_TRUE(MakePattern(one, 1, 1, 32));
        EXPECT_TRUE(filter->Apply(&one));
        CImage two;
        ASSERT_TRUE(MakePattern(two, 2, 3, 24));
        EXPECT_TRUE(filter->Apply(&two));
        CImage empty;
        EXPECT_FALSE(filter->Apply(&empty));
        EXPECT_FALSE(filter->Apply(nullptr));
    }
}

} // namespace
