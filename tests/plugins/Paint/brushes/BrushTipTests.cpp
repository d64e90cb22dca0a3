#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushTip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numbers>

// Expected coverages were worked out by hand from the tip's rule: the
// distance (|v|^p + |u|^p)^q with p = 2 / e and q = e / 2, u = (j sin +
// i cos) / aspect and v = j cos - i sin, then 255 times 1 - smoothstep(R -
// hR, R, d), truncated. (i, j) are the row and column offsets from the
// centre; row i = -n is the first row in memory.
namespace paint_brush_tip_tests {

using paint::CBrushTip;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2.0f;

int HalfSide(const CBrushTip& tip)
{
    return (tip.GetWidth() - 1) / 2;
}

BYTE AlphaAt(const CBrushTip& tip, int i, int j)
{
    const int n = HalfSide(tip);
    return tip.GetRow(i + n)[4 * (j + n) + 3];
}

struct TipShape
{
    float radius;
    float roundness;
    float hardness;
    float aspect;
    float angle;
};

struct CoverageCase
{
    const char* what;
    TipShape shape;
    int i;
    int j;
    int alpha;
};

const CoverageCase kCoverageCases[] = {
    // Hardness 1 falls off from the centre: the middle row of a radius-2 tip
    // reads 0, 127, 255, 127, 0.
    {"soft centre", {2, 1, 1, 1, 0}, 0, 0, 255},
    {"soft half radius", {2, 1, 1, 1, 0}, 0, 1, 127},
    {"soft half radius, other side", {2, 1, 1, 1, 0}, 0, -1, 127},
    {"soft edge", {2, 1, 1, 1, 0}, 0, 2, 0},
    {"soft corner", {2, 1, 1, 1, 0}, 2, 2, 0},
    {"soft far corner", {2, 1, 1, 1, 0}, -2, -2, 0},
    // d = sqrt 2: t = 0.707, smoothstep 0.793, 255 x 0.207.
    {"soft diagonal", {2, 1, 1, 1, 0}, 1, 1, 52},
    {"large soft centre", {150, 1, 1, 1, 0}, 0, 0, 255},
    {"large soft next to centre", {150, 1, 1, 1, 0}, 0, 1, 254},
    {"large soft half radius", {150, 1, 1, 1, 0}, 0, 75, 127},
    {"large soft just inside", {150, 1, 1, 1, 0}, 0, 149, 0},
    {"large soft edge", {150, 1, 1, 1, 0}, 0, 150, 0},
    // Hardness 0.5 keeps the inner half (distance up to 5) fully covered.
    {"half hard inner radius", {10, 1, 0.5f, 1, 0}, 0, 5, 255},
    {"half hard inside inner", {10, 1, 0.5f, 1, 0}, 0, 4, 255},
    {"half hard inner radius diagonal", {10, 1, 0.5f, 1, 0}, 3, 4, 255},
    // t = 0.4: smoothstep 0.352.
    {"half hard fall-off", {10, 1, 0.5f, 1, 0}, 0, 7, 165},
    // t = 0.8: smoothstep 0.896.
    {"half hard near edge", {10, 1, 0.5f, 1, 0}, 0, 9, 26},
    {"half hard edge", {10, 1, 0.5f, 1, 0}, 0, 10, 0},
    {"half hard edge diagonal", {10, 1, 0.5f, 1, 0}, 6, 8, 0},
    // Hardness 0: a hard disc, covered below the radius, bare from it on.
    {"hard inside", {5, 1, 0, 1, 0}, 0, 4, 255},
    {"hard inside diagonal", {5, 1, 0, 1, 0}, 4, 2, 255},
    {"hard at the radius", {5, 1, 0, 1, 0}, 0, 5, 0},
    {"hard at the radius diagonal", {5, 1, 0, 1, 0}, 3, 4, 0},
    {"hard at the radius other diagonal", {5, 1, 0, 1, 0}, 4, 3, 0},
    // Hardness above 1 squares the fall-off: inner = -4, so the centre is
    // already at t = 0.5 (k = 0.5, squared 0.25).
    {"squared fall-off centre", {4, 1, 2, 1, 0}, 0, 0, 63},
    // t = 0.75: k = 0.15625, squared 0.0244.
    {"squared fall-off middle", {4, 1, 2, 1, 0}, 0, 2, 6},
    {"squared fall-off edge", {4, 1, 2, 1, 0}, 0, 4, 0},
    // Roundness 2 measures |u| + |v|: a diamond.
    {"diamond inside", {4, 2, 0, 1, 0}, 2, 1, 255},
    {"diamond on the edge", {4, 2, 0, 1, 0}, 2, 2, 0},
    {"diamond on the axis", {4, 2, 0, 1, 0}, 0, 3, 255},
    {"diamond outside", {4, 2, 0, 1, 0}, 3, 1, 0},
    // Roundness 0.01 is nearly max(|u|, |v|): a square that keeps (3, 3),
    // which a circle of radius 4 leaves bare.
    {"square corner area", {4, 0.01f, 0, 1, 0}, 3, 3, 255},
    {"square other corner area", {4, 0.01f, 0, 1, 0}, 3, -3, 255},
    {"square outer corner", {4, 0.01f, 0, 1, 0}, 4, 4, 0},
    // Aspect 2 halves the distance across rows: the shape reaches beyond
    // the surface, whose first and last rows stay covered.
    {"aspect cut-off row", {4, 1, 0, 2, 0}, 4, 0, 255},
    {"aspect cut-off other row", {4, 1, 0, 2, 0}, -4, 0, 255},
    {"aspect along the row", {4, 1, 0, 2, 0}, 0, 4, 0},
    {"aspect widened diagonal", {4, 1, 0, 2, 0}, 3, 3, 255},
    // A quarter turn lays the same shape along the columns.
    {"turned along the column", {4, 1, 0, 2, kQuarterTurn}, 0, 4, 255},
    {"turned across the row", {4, 1, 0, 2, kQuarterTurn}, 4, 0, 0},
    {"turned widened diagonal", {4, 1, 0, 2, kQuarterTurn}, 3, 2, 255},
};

TEST(PaintBrushTip, CoverageAtChosenPixelsFollowsTheFallOff)
{
    for (const CoverageCase& c : kCoverageCases) {
        const CBrushTip tip(c.shape.radius, c.shape.roundness, c.shape.hardness, c.shape.aspect,
                            c.shape.angle);
        ASSERT_TRUE(tip.IsValid()) << c.what;
        EXPECT_EQ(AlphaAt(tip, c.i, c.j), c.alpha) << c.what << " at (" << c.i << ", " << c.j << ")";
    }
}

struct SizeCase
{
    float radius;
    int side;
};

// The radius is rounded up before doubling; a radius of 0 is one bare pixel.
const SizeCase kSizeCases[] = {
    {0.0f, 1},  {0.01f, 3},    {1.0f, 3},     {2.0f, 5},
    {7.5f, 17}, {150.0f, 301}, {150.5f, 303}, {CBrushTip::kMaxRadius, 2001},
};

TEST(PaintBrushTip, SideIsTwiceTheRoundedUpRadiusPlusOne)
{
    for (const SizeCase& c : kSizeCases) {
        const CBrushTip tip(c.radius, 1, 1, 1, 0);
        ASSERT_TRUE(tip.IsValid()) << c.radius;
        EXPECT_EQ(tip.GetWidth(), c.side) << c.radius;
        EXPECT_EQ(tip.GetHeight(), c.side) << c.radius;
        EXPECT_EQ(tip.GetBitCount(), 32) << c.radius;
    }
}

TEST(PaintBrushTip, KeepsTheFiveValuesItWasMadeFrom)
{
    const CBrushTip tip(7.5f, 1.5f, 0.25f, 3.0f, 0.5f);
    EXPECT_EQ(tip.GetRadius(), 7.5f);
    EXPECT_EQ(tip.GetRoundness(), 1.5f);
    EXPECT_EQ(tip.GetHardness(), 0.25f);
    EXPECT_EQ(tip.GetAspect(), 3.0f);
    EXPECT_EQ(tip.GetAngle(), 0.5f);
}

TEST(PaintBrushTip, ColourBytesAreZeroEverywhere)
{
    const CBrushTip tip(9.5f, 1.3f, 0.7f, 1.5f, 0.4f);
    ASSERT_TRUE(tip.IsValid());
    for (int row = 0; row < tip.GetHeight(); ++row) {
        const BYTE* pixel = tip.GetRow(row);
        for (int x = 0; x < tip.GetWidth(); ++x, pixel += 4)
            ASSERT_EQ(pixel[0] | pixel[1] | pixel[2], 0) << x << ", " << row;
    }
}

TEST(PaintBrushTip, HardTipIsADiscOfTheRadius)
{
    for (const float radius : {1.0f, 2.0f, 5.0f, 12.0f, 150.0f}) {
        const CBrushTip tip(radius, 1, 0, 1, 0);
        const int n = HalfSide(tip);
        for (int i = -n; i <= n; ++i) {
            for (int j = -n; j <= n; ++j) {
                const bool inside = i * i + j * j < radius * radius;
                ASSERT_EQ(AlphaAt(tip, i, j), inside ? 255 : 0) << radius << " at " << i << ", " << j;
            }
        }
    }
}

TEST(PaintBrushTip, HalfHardTipCoversTheInnerHalfFully)
{
    for (const float radius : {2.0f, 3.0f, 9.0f, 30.0f, 150.0f}) {
        const CBrushTip tip(radius, 1, 0.5f, 1, 0);
        const int n = HalfSide(tip);
        for (int i = -n; i <= n; ++i) {
            for (int j = -n; j <= n; ++j) {
                if (4 * (i * i + j * j) <= radius * radius) {
                    ASSERT_EQ(AlphaAt(tip, i, j), 255) << radius << " at " << i << ", " << j;
                }
            }
        }
    }
}

TEST(PaintBrushTip, CoverageNeverGrowsAwayFromTheCentre)
{
    for (const float hardness : {0.0f, 0.3f, 0.5f, 1.0f, 1.5f}) {
        const CBrushTip tip(20, 1, hardness, 1, 0);
        for (int j = 1; j <= HalfSide(tip); ++j)
            ASSERT_LE(AlphaAt(tip, 0, j), AlphaAt(tip, 0, j - 1)) << hardness << " at " << j;
    }
}

// Turning an elongated tip by a quarter turn transposes it; half a turn
// gives it back. A pixel may differ by one step where the turned distance
// lands a rounding step away from the plain one.
TEST(PaintBrushTip, QuarterTurnTransposesAnElongatedTip)
{
    const CBrushTip plain(12, 1, 0.5f, 3, 0);
    const CBrushTip turned(12, 1, 0.5f, 3, kQuarterTurn);
    const CBrushTip halfTurned(12, 1, 0.5f, 3, 2 * kQuarterTurn);
    ASSERT_EQ(turned.GetWidth(), plain.GetWidth());
    const int n = HalfSide(plain);
    int differences = 0;
    for (int i = -n; i <= n; ++i) {
        for (int j = -n; j <= n; ++j) {
            ASSERT_LE(std::abs(AlphaAt(turned, i, j) - AlphaAt(plain, j, i)), 1) << i << ", " << j;
            ASSERT_LE(std::abs(AlphaAt(halfTurned, i, j) - AlphaAt(plain, i, j)), 1) << i << ", " << j;
            differences += AlphaAt(plain, i, j) != AlphaAt(plain, j, i);
        }
    }
    // The plain tip is not symmetric itself, or the transposition proves
    // nothing.
    EXPECT_GT(differences, 100);
}

// Roundness at or below 0.01 counts as 0.01: 0 and negative values give the
// same square tip, never a division by zero.
TEST(PaintBrushTip, RoundnessBelowTheFloorCountsAsTheFloor)
{
    const CBrushTip floor(6, 0.01f, 0.5f, 1, 0);
    for (const float roundness : {0.0f, -0.0f, 0.001f, -3.0f}) {
        const CBrushTip tip(6, roundness, 0.5f, 1, 0);
        ASSERT_TRUE(tip.IsValid()) << roundness;
        const int n = HalfSide(tip);
        for (int i = -n; i <= n; ++i)
            for (int j = -n; j <= n; ++j)
                ASSERT_EQ(AlphaAt(tip, i, j), AlphaAt(floor, i, j)) << roundness << " at " << i << ", " << j;
    }
}

struct RefusedCase
{
    const char* what;
    TipShape shape;
};

// Values that describe no tip leave it without pixels (nothing allocated,
// nothing computed) instead of dividing by zero, converting a NaN to a byte
// or asking for gigabytes.
const RefusedCase kRefusedCases[] = {
    {"negative radius", {-1, 1, 1, 1, 0}},
    {"slightly negative radius", {-0.001f, 1, 1, 1, 0}},
    {"radius not a number", {kNaN, 1, 1, 1, 0}},
    {"infinite radius", {kInfinity, 1, 1, 1, 0}},
    {"radius above the largest", {CBrushTip::kMaxRadius + 1, 1, 1, 1, 0}},
    {"giant radius", {1e9f, 1, 1, 1, 0}},
    {"largest float radius", {std::numeric_limits<float>::max(), 1, 1, 1, 0}},
    {"aspect 0", {5, 1, 1, 0, 0}},
    {"aspect minus 0", {5, 1, 1, -0.0f, 0}},
    {"aspect not a number", {5, 1, 1, kNaN, 0}},
    {"infinite aspect", {5, 1, 1, kInfinity, 0}},
    {"roundness not a number", {5, kNaN, 1, 1, 0}},
    {"infinite roundness", {5, kInfinity, 1, 1, 0}},
    {"hardness not a number", {5, 1, kNaN, 1, 0}},
    {"infinite hardness", {5, 1, -kInfinity, 1, 0}},
    {"angle not a number", {5, 1, 1, 1, kNaN}},
    {"infinite angle", {5, 1, 1, 1, kInfinity}},
};

TEST(PaintBrushTip, ValuesThatDescribeNoTipAreRefused)
{
    for (const RefusedCase& c : kRefusedCases) {
        const TipShape& s = c.shape;
        EXPECT_FALSE(CBrushTip::IsDrawable(s.radius, s.roundness, s.hardness, s.aspect, s.angle)) << c.what;
        const CBrushTip tip(s.radius, s.roundness, s.hardness, s.aspect, s.angle);
        EXPECT_FALSE(tip.IsValid()) << c.what;
        EXPECT_EQ(tip.GetWidth(), 0) << c.what;
        EXPECT_EQ(tip.GetHeight(), 0) << c.what;
        EXPECT_EQ(tip.GetBits(), nullptr) << c.what;
    }
}

TEST(PaintBrushTip, RadiusZeroIsOneBarePixel)
{
    const CBrushTip tip(0, 1, 1, 1, 0);
    ASSERT_TRUE(tip.IsValid());
    ASSERT_EQ(tip.GetWidth(), 1);
    EXPECT_EQ(AlphaAt(tip, 0, 0), 0);
}

TEST(PaintBrushTip, TinyRadiusIsAHardCentrePixel)
{
    const CBrushTip tip(0.25f, 1, 0, 1, 0);
    ASSERT_EQ(tip.GetWidth(), 3);
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            EXPECT_EQ(AlphaAt(tip, i, j), i == 0 && j == 0 ? 255 : 0) << i << ", " << j;
}

// A hardness so large that R - hR overflows to minus infinity makes the
// fall-off infinity over infinity; that pixel gets no coverage rather than
// an undefined byte.
TEST(PaintBrushTip, OverflowingHardnessCoversNothing)
{
    const CBrushTip tip(150, 1, std::numeric_limits<float>::max(), 1, 0);
    ASSERT_TRUE(tip.IsValid());
    const int n = HalfSide(tip);
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            ASSERT_EQ(AlphaAt(tip, i, j), 0) << i << ", " << j;
}

// A vanishing aspect squeezes the tip onto its middle row.
TEST(PaintBrushTip, VanishingAspectLeavesTheMiddleRow)
{
    const CBrushTip tip(4, 1, 0, 1e-30f, 0);
    ASSERT_TRUE(tip.IsValid());
    EXPECT_EQ(AlphaAt(tip, 0, 0), 255);
    EXPECT_EQ(AlphaAt(tip, 0, 3), 255);
    EXPECT_EQ(AlphaAt(tip, 0, 4), 0);
    EXPECT_EQ(AlphaAt(tip, 1, 0), 0);
    EXPECT_EQ(AlphaAt(tip, -1, 0), 0);
}

// A negative aspect measures the same distance as its size.
TEST(PaintBrushTip, NegativeAspectMatchesItsSize)
{
    const CBrushTip positive(8, 1, 0.5f, 2, 0.3f);
    const CBrushTip negative(8, 1, 0.5f, -2, 0.3f);
    ASSERT_TRUE(negative.IsValid());
    const int n = HalfSide(positive);
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            ASSERT_EQ(AlphaAt(negative, i, j), AlphaAt(positive, i, j)) << i << ", " << j;
}

} // namespace paint_brush_tip_tests
