#include "base/core/Platform.h"

#include "services/processors/filters/FilterMath.h"
#include "services/processors/filters/NoiseTables.h"

#include "base/system/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace {

struct FloatCase
{
    float input;
    float expected;
};

TEST(FilterMathTest, TriangleRisesOverTheFirstHalfOfEachStepAndFallsOverTheSecond)
{
    const FloatCase cases[] = {
        {0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.5f}, {-0.25f, 0.5f}, {1.25f, 0.5f}, {2.0f, 0.0f},
    };
    for (const FloatCase& c : cases)
        EXPECT_FLOAT_EQ(CFilterMath::Triangle(c.input), c.expected) << c.input;
}

TEST(FilterMathTest, ModIsNeverNegativeAndAModulusOfZeroGivesZero)
{
    const struct
    {
        float a;
        float b;
        float expected;
    } cases[] = {
        {5.5f, 2.0f, 1.5f},
        {-0.25f, 1.0f, 0.75f},
        {-3.0f, 2.0f, 1.0f},
        {3.0f, 0.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CFilterMath::Mod(c.a, c.b), c.expected) << c.a << " mod " << c.b;
    EXPECT_EQ(CFilterMath::Mod(-7, 3), 2);
    EXPECT_EQ(CFilterMath::Mod(7, 0), 0);
    EXPECT_EQ(CFilterMath::Mod(std::numeric_limits<int>::min(), -1), 0);
    EXPECT_DOUBLE_EQ(CFilterMath::Mod(-0.5, 2.0), 1.5);
}

TEST(FilterMathTest, SmoothStepIsZeroBelowOneFromTheTopAndTheCubicBetween)
{
    const struct
    {
        float a, b, x, expected;
    } cases[] = {
        {0, 1, -0.5f, 0}, {0, 1, 0, 0}, {0, 1, 0.5f, 0.5f}, {0, 1, 0.25f, 0.15625f}, {0, 1, 1, 1},
        {0, 1, 3, 1},     {2, 2, 1, 0}, {2, 2, 2, 1},       {1, 3, 2, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(CFilterMath::SmoothStep(c.a, c.b, c.x), c.expected)
            << c.a << " " << c.b << " " << c.x;
}

TEST(FilterMathTest, LerpColorsTruncatesEachChannelAndKeepsTheEnds)
{
    EXPECT_EQ(CFilterMath::LerpColors(0.5f, 0x00000000u, 0xFFFFFFFFu), 0x7F7F7F7Fu);
    EXPECT_EQ(CFilterMath::LerpColors(0.0f, 0x12345678u, 0x9ABCDEF0u), 0x12345678u);
    EXPECT_EQ(CFilterMath::LerpColors(1.0f, 0x12345678u, 0x9ABCDEF0u), 0x9ABCDEF0u);
    // Toward a smaller value the truncation goes toward zero, up the scale.
    EXPECT_EQ(CFilterMath::LerpColors(0.5f, 0xFF000000u, 0x00000000u), 0x7F000000u);
    EXPECT_EQ(CFilterMath::Lerp(std::numeric_limits<float>::quiet_NaN(), 3, 9), 3);
}

TEST(FilterMathTest, ClampBrightnessAndTheUnusedHelpersFollowTheirDefinitions)
{
    EXPECT_EQ(CFilterMath::Clamp(-5, 0, 10), 0);
    EXPECT_EQ(CFilterMath::Clamp(15, 0, 10), 10);
    EXPECT_EQ(CFilterMath::Clamp(7, 0, 10), 7);
    EXPECT_EQ(CFilterMath::Brightness(0xFF0A1420u), (0x0A + 0x14 + 0x20) / 3);
    EXPECT_EQ(CFilterMath::Mean(1, 2, 4), 2);
    EXPECT_FLOAT_EQ(CFilterMath::Bias(0.5f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(CFilterMath::Gain(0.25f, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(CFilterMath::CircleUp(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(CFilterMath::CircleDown(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(CFilterMath::Step(0.5f, 0.4f), 0.0f);
    EXPECT_FLOAT_EQ(CFilterMath::Pulse(0.2f, 0.4f, 0.4f), 0.0f);
    EXPECT_FLOAT_EQ(CFilterMath::Pulse(0.2f, 0.4f, 0.2f), 1.0f);
    EXPECT_FLOAT_EQ(CFilterMath::SmoothPulse(0, 1, 2, 3, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(CFilterMath::SmoothPulse(0, 1, 2, 3, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(CFilterMath::SmoothPulse(0, 1, 2, 3, 2.5f), 0.5f);
    EXPECT_FLOAT_EQ(CFilterMath::SmoothPulse(0, 1, 2, 3, 3.0f), 0.0f);
}

// The tables as the generator's draws define them, written out step by step
// from the rule: each component ((r mod 512) - 256) / 256, gradients drawn
// again while they have no length, then the backward shuffle.
struct ReferenceTables
{
    int permutation[514];
    float g1[514];
    float g2[514][2];
    float g3[514][3];
    int redrawn = 0;

    explicit ReferenceTables(int seed)
    {
        CRandom random(seed);
        const auto g = [&random] { return static_cast<float>(random.Next() % 512 - 256) / 256.0f; };
        for (int i = 0; i < 256; ++i) {
            permutation[i] = i;
            g1[i] = g();
            float x, y, z;
            for (;;) {
                x = g();
                y = g();
                if (x != 0 || y != 0)
                    break;
                ++redrawn;
            }
            const float l2 = static_cast<float>(std::sqrt(double(x) * x + double(y) * y));
            g2[i][0] = x / l2;
            g2[i][1] = y / l2;
            for (;;) {
                x = g();
                y = g();
                z = g();
                if (x != 0 || y != 0 || z != 0)
                    break;
                ++redrawn;
            }
            const float l3 = static_cast<float>(std::sqrt(double(x) * x + double(y) * y + double(z) * z));
            g3[i][0] = x / l3;
            g3[i][1] = y / l3;
            g3[i][2] = z / l3;
        }
        for (int j = 255; j >= 0; --j)
            std::swap(permutation[j], permutation[random.Next() % 256]);
        for (int i = 0; i < 258; ++i) {
            permutation[256 + i] = permutation[i];
            g1[256 + i] = g1[i];
            g2[256 + i][0] = g2[i][0];
            g2[256 + i][1] = g2[i][1];
            for (int k = 0; k < 3; ++k)
                g3[256 + i][k] = g3[i][k];
        }
    }

    static float Curve(float t) { return t * t * (3.0f - 2.0f * t); }

    float Noise2(float x, float y) const
    {
        const float tx = x + 4096.0f, ty = y + 4096.0f;
        const int bx0 = static_cast<int>(tx) & 255, by0 = static_cast<int>(ty) & 255;
        const int bx1 = (bx0 + 1) & 255, by1 = (by0 + 1) & 255;
        const float rx0 = tx - static_cast<int>(tx), ry0 = ty - static_cast<int>(ty);
        const float rx1 = rx0 - 1.0f, ry1 = ry0 - 1.0f;
        const int i = permutation[bx0], j = permutation[bx1];
        const int b00 = permutation[i + by0], b10 = permutation[j + by0];
        const int b01 = permutation[i + by1], b11 = permutation[j + by1];
        const float sx = Curve(rx0), sy = Curve(ry0);
        const auto at = [this](int b, float rx, float ry) { return rx * g2[b][0] + ry * g2[b][1]; };
        float u = at(b00, rx0, ry0), v = at(b10, rx1, ry0);
        const float a = u + sx * (v - u);
        u = at(b01, rx0, ry1);
        v = at(b11, rx1, ry1);
        const float b = u + sx * (v - u);
        return 1.5f * (a + sy * (b - a));
    }

    float Noise1(float x) const
    {
        const float t = x + 4096.0f;
        const int b0 = static_cast<int>(t) & 255, b1 = (b0 + 1) & 255;
        const float r0 = t - static_cast<int>(t), r1 = r0 - 1.0f;
        const float u = r0 * g1[permutation[b0]], v = r1 * g1[permutation[b1]];
        return 2.3f * (u + Curve(r0) * (v - u));
    }

    float Noise3(float x, float y, float z) const
    {
        const float t[3] = {x + 4096.0f, y + 4096.0f, z + 4096.0f};
        int b0[3], b1[3];
        float r0[3], r1[3], s[3];
        for (int k = 0; k < 3; ++k) {
            b0[k] = static_cast<int>(t[k]) & 255;
            b1[k] = (b0[k] + 1) & 255;
            r0[k] = t[k] - static_cast<int>(t[k]);
            r1[k] = r0[k] - 1.0f;
            s[k] = Curve(r0[k]);
        }
        const int i = permutation[b0[0]], j = permutation[b1[0]];
        const int b00 = permutation[i + b0[1]], b10 = permutation[j + b0[1]];
        const int b01 = permutation[i + b1[1]], b11 = permutation[j + b1[1]];
        const auto at = [this](int b, float rx, float ry, float rz) {
            return rx * g3[b][0] + ry * g3[b][1] + rz * g3[b][2];
        };
        const auto mix = [](float w, float u, float v) { return u + w * (v - u); };
        const auto plane = [&](int bz, float rz) {
            const float a = mix(s[0], at(b00 + bz, r0[0], r0[1], rz), at(b10 + bz, r1[0], r0[1], rz));
            const float b = mix(s[0], at(b01 + bz, r0[0], r1[1], rz), at(b11 + bz, r1[0], r1[1], rz));
            return mix(s[1], a, b);
        };
        return 1.5f * mix(s[2], plane(b0[2], r0[2]), plane(b1[2], r1[2]));
    }
};

void ExpectTablesEqual(const CNoiseTables& tables, const ReferenceTables& reference)
{
    for (int i = 0; i < CNoiseTables::kEntries; ++i) {
        ASSERT_EQ(tables.permutation[i], reference.permutation[i]) << i;
        ASSERT_EQ(tables.gradient1[i], reference.g1[i]) << i;
        ASSERT_EQ(tables.gradient2[i][0], reference.g2[i][0]) << i;
        ASSERT_EQ(tables.gradient2[i][1], reference.g2[i][1]) << i;
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(tables.gradient3[i][k], reference.g3[i][k]) << i;
    }
}

TEST(NoiseTablesTest, TablesFollowTheCallersGeneratorDrawForDraw)
{
    for (int seed : {1, 42, 123456789}) {
        SCOPED_TRACE(seed);
        CRandom random(seed);
        auto tables = std::make_unique<CNoiseTables>();
        tables->Init(random);
        ExpectTablesEqual(*tables, ReferenceTables(seed));
    }
}

TEST(NoiseTablesTest, TheSameSeedGivesTheSameTablesAndAnotherSeedOthers)
{
    CRandom first(7), second(7), third(8);
    auto a = std::make_unique<CNoiseTables>();
    auto b = std::make_unique<CNoiseTables>();
    auto c = std::make_unique<CNoiseTables>();
    a->Init(first);
    b->Init(second);
    c->Init(third);
    EXPECT_EQ(0, std::memcmp(a.get(), b.get(), sizeof(CNoiseTables)));
    EXPECT_NE(0, std::memcmp(a.get(), c.get(), sizeof(CNoiseTables)));
    // The generator carries on: a second Init from it differs.
    b->Init(second);
    EXPECT_NE(0, std::memcmp(a.get(), b.get(), sizeof(CNoiseTables)));
}

TEST(NoiseTablesTest, ThePermutationHoldsEveryIndexOnceAndTheTailRepeatsTheHead)
{
    CRandom random(99);
    auto tables = std::make_unique<CNoiseTables>();
    tables->Init(random);
    bool seen[256] = {};
    for (int i = 0; i < 256; ++i) {
        ASSERT_GE(tables->permutation[i], 0);
        ASSERT_LT(tables->permutation[i], 256);
        EXPECT_FALSE(seen[tables->permutation[i]]);
        seen[tables->permutation[i]] = true;
    }
    for (int i = 0; i < 258; ++i) {
        EXPECT_EQ(tables->permutation[256 + i], tables->permutation[i]);
        EXPECT_EQ(tables->gradient1[256 + i], tables->gradient1[i]);
    }
    for (int i = 0; i < 256; ++i) {
        const float* g2 = tables->gradient2[i];
        const float* g3 = tables->gradient3[i];
        EXPECT_NEAR(std::sqrt(g2[0] * g2[0] + g2[1] * g2[1]), 1.0f, 1e-5f);
        EXPECT_NEAR(std::sqrt(g3[0] * g3[0] + g3[1] * g3[1] + g3[2] * g3[2]), 1.0f, 1e-5f);
        EXPECT_GE(tables->gradient1[i], -1.0f);
        EXPECT_LT(tables->gradient1[i], 1.0f);
    }
}

TEST(NoiseTablesTest, AGradientDrawnWithoutLengthIsDrawnAgain)
{
    // Find a seed whose draws contain an all-zero gradient; about one seed
    // in a thousand has one.
    int seed = 0;
    for (int candidate = 1; candidate < 200000 && seed == 0; ++candidate) {
        CRandom random(candidate);
        for (int i = 0; i < 256 && seed == 0; ++i) {
            random.Next();
            const int x = random.Next() % 512, y = random.Next() % 512;
            if (x == 256 && y == 256)
                seed = candidate;
            random.Next();
            random.Next();
            random.Next();
        }
    }
    ASSERT_NE(seed, 0);
    const ReferenceTables reference(seed);
    ASSERT_GT(reference.redrawn, 0);
    CRandom random(seed);
    auto tables = std::make_unique<CNoiseTables>();
    tables->Init(random);
    ExpectTablesEqual(*tables, reference);
    for (int i = 0; i < 256; ++i)
        EXPECT_TRUE(std::isfinite(tables->gradient2[i][0]) && std::isfinite(tables->gradient2[i][1])) << i;
}

TEST(NoiseTablesTest, NoiseIsZeroAtEveryLatticePoint)
{
    CRandom random(5);
    auto tables = std::make_unique<CNoiseTables>();
    tables->Init(random);
    for (int x = -3; x <= 3; ++x) {
        EXPECT_EQ(tables->Noise1(static_cast<float>(x)), 0.0f) << x;
        for (int y = -3; y <= 3; ++y) {
            EXPECT_EQ(tables->Noise2(static_cast<float>(x), static_cast<float>(y)), 0.0f) << x << "," << y;
            EXPECT_EQ(tables->Noise3(static_cast<float>(x), static_cast<float>(y), 2.0f), 0.0f);
        }
    }
}

TEST(NoiseTablesTest, NoiseBetweenLatticePointsFollowsTheGradientRule)
{
    const int seed = 31337;
    CRandom random(seed);
    auto tables = std::make_unique<CNoiseTables>();
    tables->Init(random);
    const ReferenceTables reference(seed);
    const float points[][3] = {{0.5f, 0.5f, 0.5f},   {1.25f, 3.75f, 0.1f},   {-2.3f, 7.9f, 4.4f},
                               {100.7f, 0.2f, 9.9f}, {-0.01f, -0.99f, 3.3f}, {254.5f, 255.5f, 256.5f}};
    bool anyNonZero = false;
    for (const auto& p : points) {
        EXPECT_EQ(tables->Noise1(p[0]), reference.Noise1(p[0])) << p[0];
        EXPECT_EQ(tables->Noise2(p[0], p[1]), reference.Noise2(p[0], p[1])) << p[0] << "," << p[1];
        EXPECT_EQ(tables->Noise3(p[0], p[1], p[2]), reference.Noise3(p[0], p[1], p[2]));
        anyNonZero = anyNonZero || tables->Noise2(p[0], p[1]) != 0.0f;
    }
    EXPECT_TRUE(anyNonZero);
}

TEST(NoiseTablesTest, CoordinatesThatAreNotFiniteOrHugeGiveDefinedValues)
{
    CRandom random(3);
    auto tables = std::make_unique<CNoiseTables>();
    tables->Init(random);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(tables->Noise1(nan), 0.0f);
    EXPECT_EQ(tables->Noise2(inf, 1.5f), 0.0f);
    EXPECT_EQ(tables->Noise3(0.5f, -inf, nan), 0.0f);
    const float huge = tables->Noise2(3e20f, -7e25f);
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_TRUE(std::isfinite(CFilterMath::Turbulence2(*tables, 0.3f, 0.4f, inf)));
    EXPECT_TRUE(std::isfinite(CFilterMath::Turbulence3(*tables, 0.3f, 0.4f, 0.5f, 8.0f)));
}

} // namespace
