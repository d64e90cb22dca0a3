#include "base/core/Platform.h"

#include "plugins/Paint/fill/FloodFillFilter.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using paint::CFloodFillFilter;
using paint::CSurface;

constexpr uint32_t kFloodWhite = 0xFFFFFFFF;
constexpr uint32_t kFloodBlack = 0xFF000000;
constexpr uint32_t kFloodRed = 0xFFFF0000;

// A surface drawn from rows of characters: '.' white, '#' black, anything
// else a grey of that character's code.
bool MakeFloodPicture(CSurface& surface, const std::vector<std::string>& rows)
{
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    if (!surface.Create(width, height))
        return false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char c = rows[y][x];
            const uint32_t grey = static_cast<uint8_t>(c);
            surface.SetPixelAt(x, y,
                               c == '.'   ? kFloodWhite
                               : c == '#' ? kFloodBlack
                                          : 0xFF000000 | grey << 16 | grey << 8 | grey);
        }
    }
    return true;
}

// The picture back as rows: 'R' where the fill colour is, '.' white, '#'
// black, '?' anything else.
std::vector<std::string> ReadFloodPicture(const CSurface& surface, uint32_t fill)
{
    std::vector<std::string> rows;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < surface.GetWidth(); ++x) {
            const uint32_t pixel = surface.GetPixelAt(x, y);
            row += pixel == fill ? 'R' : pixel == kFloodWhite ? '.' : pixel == kFloodBlack ? '#' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

bool SameFloodRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct SFloodShapeCase
{
    const char* name;
    std::vector<std::string> picture;
    POINT seed;
    std::vector<std::string> expected;
    RECT out;
};

class FloodFillFilterShapeTest : public testing::TestWithParam<SFloodShapeCase>
{};

TEST_P(FloodFillFilterShapeTest, FillsTheFourConnectedRegionOfTheSeedOnly)
{
    const SFloodShapeCase& c = GetParam();
    CSurface surface;
    ASSERT_TRUE(MakeFloodPicture(surface, c.picture));
    RECT out{};
    CFloodFillFilter filter(2);
    ASSERT_TRUE(filter.Fill(out, surface, surface, surface.GetBounds(), c.seed, kFloodRed, 0));
    EXPECT_EQ(ReadFloodPicture(surface, kFloodRed), c.expected);
    EXPECT_TRUE(SameFloodRect(out, c.out))
        << out.left << "," << out.top << "," << out.right << "," << out.bottom;
}

INSTANTIATE_TEST_SUITE_P(
    Connectivity, FloodFillFilterShapeTest,
    testing::Values(SFloodShapeCase{"CheckerboardFillsOnlyTheClickedPixel",
                                    {".#.#", "#.#.", ".#.#"},
                                    {1, 1},
                                    {".#.#", "#R#.", ".#.#"},
                                    {1, 1, 2, 2}},
                    SFloodShapeCase{"DiagonalGapDoesNotConnect",
                                    {"..#.", "..#.", "##..", "...."},
                                    {0, 0},
                                    {"RR#.", "RR#.", "##..", "...."},
                                    {0, 0, 2, 2}},
                    SFloodShapeCase{"USpiralReachesBackAboveTheSeed",
                                    {"......", ".####.", ".#..#.", ".#.##.", ".#....", ".#####"},
                                    {2, 2},
                                    {"RRRRRR", "R####R", "R#RR#R", "R#R##R", "R#RRRR", "R#####"},
                                    {0, 0, 6, 6}},
                    SFloodShapeCase{"EnclosedHoleStaysUntouched",
                                    {".....", ".###.", ".#.#.", ".###.", "....."},
                                    {0, 4},
                                    {"RRRRR", "R###R", "R#.#R", "R###R", "RRRRR"},
                                    {0, 0, 5, 5}},
                    SFloodShapeCase{"SeedOnTheBorderFillsTheBorderOnly",
                                    {".....", ".###.", ".#.#.", ".###.", "....."},
                                    {1, 1},
                                    {".....", ".RRR.", ".R.R.", ".RRR.", "....."},
                                    {1, 1, 4, 4}}),
    [](const testing::TestParamInfo<SFloodShapeCase>& info) { return std::string(info.param.name); });

TEST(FloodFillFilterTest, ClipRectangleBoundsTheFillAndTheOutRectangle)
{
    CSurface surface;
    ASSERT_TRUE(MakeFloodPicture(surface, {"......", "......", "......"}));
    RECT out{};
    ASSERT_TRUE(CFloodFillFilter(2).Fill(out, surface, surface, RECT{1, 1, 4, 3}, POINT{2, 1}, kFloodRed, 0));
    EXPECT_EQ(ReadFloodPicture(surface, kFloodRed), (std::vector<std::string>{"......", ".RRR..", ".RRR.."}));
    EXPECT_TRUE(SameFloodRect(out, RECT{1, 1, 4, 3}));
}

TEST(FloodFillFilterTest, SeedOutsideTheClipOrAnEmptyClipChangesNothing)
{
    const RECT clips[] = {{1, 1, 4, 3}, {2, 2, 2, 3}, {-5, -5, -1, -1}, {0, 0, 6, 3}};
    const POINT seeds[] = {{0, 0}, {2, 2}, {-3, -3}, {6, 1}};
    for (int i = 0; i < 4; ++i) {
        CSurface surface;
        ASSERT_TRUE(MakeFloodPicture(surface, {"......", "......", "......"}));
        RECT out{9, 9, 9, 9};
        EXPECT_TRUE(CFloodFillFilter(2).Fill(out, surface, surface, clips[i], seeds[i], kFloodRed, 0)) << i;
        EXPECT_TRUE(IsRectEmpty(&out)) << i;
        EXPECT_EQ(ReadFloodPicture(surface, kFloodRed),
                  (std::vector<std::string>{"......", "......", "......"}))
            << i;
    }
}

TEST(FloodFillFilterTest, UnusableSurfacesAnswerFalse)
{
    CSurface empty, surface;
    ASSERT_TRUE(surface.Create(4, 4));
    RECT out{};
    EXPECT_FALSE(CFloodFillFilter(2).Fill(out, surface, empty, RECT{0, 0, 4, 4}, POINT{0, 0}, kFloodRed, 0));
    EXPECT_FALSE(CFloodFillFilter(2).Fill(out, empty, surface, RECT{0, 0, 4, 4}, POINT{0, 0}, kFloodRed, 0));
}

struct SFloodMatchCase
{
    const char* name;
    uint32_t reference;
    uint32_t pixel;
    int tolerance;
    bool matches;
};

class FloodFillFilterMatchTest : public testing::TestWithParam<SFloodMatchCase>
{};

TEST_P(FloodFillFilterMatchTest, ComparesTheDistanceWithFourTimesTheToleranceSquared)
{
    const SFloodMatchCase& c = GetParam();
    EXPECT_EQ(CFloodFillFilter::Matches(c.reference, c.pixel, c.tolerance), c.matches);
}

// D for an opaque reference: floor(255 (d^2 + 1) / 256) per colour channel
// plus the alpha difference squared.
INSTANTIATE_TEST_SUITE_P(
    Distance, FloodFillFilterMatchTest,
    testing::Values(SFloodMatchCase{"EqualPixelsMatchAtZero", 0xFF123456, 0xFF123456, 0, true},
                    SFloodMatchCase{"OneStepOfOneChannelFailsAtZero", 0xFF123456, 0xFF123457, 0, false},
                    SFloodMatchCase{"HalfTransparentCopyMatchesItself", 0x80123456, 0x80123456, 0, true},
                    // 4 * 16^2 = 1024; 32^2 = 1024 -> D = floor(255 * 1025 / 256) = 1020.
                    SFloodMatchCase{"DefaultToleranceTakesThirtyTwoOfOneChannel", 0xFF000000, 0xFF000020, 16,
                                    true},
                    // 33^2 + 1 = 1090 -> D = 1085 > 1024.
                    SFloodMatchCase{"DefaultToleranceRefusesThirtyThree", 0xFF000000, 0xFF000021, 16, false},
                    // Two channels of 22: 2 * floor(255 * 485 / 256) = 2 * 483 = 966.
                    SFloodMatchCase{"DistancesOfChannelsAddUp", 0xFF000000, 0xFF001616, 16, true},
                    // Two of 23: 2 * floor(255 * 530 / 256) = 2 * 527 = 1054 > 1024.
                    SFloodMatchCase{"SumPastTheLimitFails", 0xFF000000, 0xFF001717, 16, false},
                    SFloodMatchCase{"AlphaDifferenceCountsSquared", 0xFF000000, 0xDF000000, 16, true},
                    SFloodMatchCase{"AlphaDifferenceOfThirtyThreeFails", 0xFF000000, 0xDE000000, 16, false},
                    SFloodMatchCase{"TransparentReferenceIgnoresColour", 0x00000000, 0x0AFFFFFF, 5, true},
                    SFloodMatchCase{"TransparentReferenceCountsAlphaOnly", 0x00000000, 0x0BFFFFFF, 5, false},
                    SFloodMatchCase{"FullToleranceMatchesOpposites", 0xFFFFFFFF, 0x00000000, 256, true},
                    SFloodMatchCase{"NegativeToleranceReadsAsZero", 0xFF123456, 0xFF123456, -7, true}),
    [](const testing::TestParamInfo<SFloodMatchCase>& info) { return std::string(info.param.name); });

TEST(FloodFillFilterTest, ToleranceSpreadsOverNearColoursAndStopsAtFarOnes)
{
    CSurface surface;
    ASSERT_TRUE(surface.Create(4, 1));
    const uint32_t row[] = {0xFF808080, 0xFF909090, 0xFFA0A0A0, 0xFFB0B0B0};
    for (int x = 0; x < 4; ++x)
        surface.SetPixelAt(x, 0, row[x]);
    // Against the seed 0x80: 0x10 in three channels is 3 * floor(255 * 257
    // / 256) = 765 <= 1024; 0x20 is 3 * 1020 = 3060 > 1024.
    RECT out{};
    ASSERT_TRUE(
        CFloodFillFilter(2).Fill(out, surface, surface, surface.GetBounds(), POINT{0, 0}, kFloodRed, 16));
    EXPECT_EQ(surface.GetPixelAt(0, 0), kFloodRed);
    EXPECT_EQ(surface.GetPixelAt(1, 0), kFloodRed);
    EXPECT_EQ(surface.GetPixelAt(2, 0), 0xFFA0A0A0u);
    EXPECT_TRUE(SameFloodRect(out, RECT{0, 0, 2, 1}));
}

TEST(FloodFillFilterTest, MatchesAgainstTheSourceAndWritesTheTarget)
{
    CSurface source, target;
    ASSERT_TRUE(MakeFloodPicture(source, {"..#", "#..", "..."}));
    ASSERT_TRUE(target.Create(3, 3));
    target.FillAll(0x00000000);
    RECT out{};
    ASSERT_TRUE(
        CFloodFillFilter(2).Fill(out, target, source, source.GetBounds(), POINT{0, 0}, 0xFF000000, 0));
    EXPECT_EQ(ReadFloodPicture(target, 0xFF000000), (std::vector<std::string>{"RR?", "?RR", "RRR"}));
    EXPECT_EQ(ReadFloodPicture(source, kFloodRed), (std::vector<std::string>{"..#", "#..", "..."}));
}

struct SFloodWriteCase
{
    const char* name;
    int mode;
    uint32_t pixel;
    uint32_t color;
    uint32_t expected;
};

class FloodFillFilterWriteTest : public testing::TestWithParam<SFloodWriteCase>
{};

TEST_P(FloodFillFilterWriteTest, WritesThePixelByTheMode)
{
    const SFloodWriteCase& c = GetParam();
    EXPECT_EQ(CFloodFillFilter::WritePixel(c.pixel, c.color, c.mode), c.expected);
}

// Blend over 0x80FF0000 on 0xFF0000FF: d = (255 * 127 + 128 + ...) -> 127,
// alpha 128 + 127 = 255, red 255 * 128 / 255 = 128, blue 255 * 127 / 255 =
// 127. On a half-transparent pixel 0x800000FF: x = 128 * 127 + 128 =
// 16384, d = (16384 + 64) >> 8 = 64, alpha 192, red 32640 / 192 = 170, blue
// 16320 / 192 = 85.
INSTANTIATE_TEST_SUITE_P(
    Modes, FloodFillFilterWriteTest,
    testing::Values(SFloodWriteCase{"EraseClearsThePixel", 1, 0xFF123456, 0xFFFFFFFF, 0x00000000},
                    SFloodWriteCase{"ReplaceTakesTheColour", 2, 0xFF123456, 0x80FF0000, 0x80FF0000},
                    SFloodWriteCase{"UnknownModeReplaces", 7, 0xFF123456, 0x80FF0000, 0x80FF0000},
                    SFloodWriteCase{"BlendOverOpaque", 4, 0xFF0000FF, 0x80FF0000, 0xFF80007F},
                    SFloodWriteCase{"BlendOverHalfTransparent", 4, 0x800000FF, 0x80FF0000, 0xC0AA0055},
                    SFloodWriteCase{"BlendOverTransparentOnTransparent", 4, 0x00FFFFFF, 0x00FF0000,
                                    0x00000000},
                    SFloodWriteCase{"BlendOverOpaqueColourCovers", 4, 0xFF0000FF, 0xFF00FF00, 0xFF00FF00}),
    [](const testing::TestParamInfo<SFloodWriteCase>& info) { return std::string(info.param.name); });

TEST(FloodFillFilterTest, BlendOverOnOneSurfaceBlendsEachPixelOnce)
{
    // Source and target are one surface: a blended pixel no longer matches
    // the reference, yet it must not be entered again.
    CSurface surface;
    ASSERT_TRUE(surface.Create(5, 4));
    surface.FillAll(0xFF0000FF);
    RECT out{};
    ASSERT_TRUE(
        CFloodFillFilter(4).Fill(out, surface, surface, surface.GetBounds(), POINT{2, 2}, 0x80FF0000, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(surface.GetPixelAt(x, y), 0xFF80007Fu) << x << "," << y;
}

TEST(FloodFillFilterTest, MaskKeepsUnselectedPixelsAndWeighsPartialOnes)
{
    CSurface surface, mask;
    ASSERT_TRUE(surface.Create(4, 1));
    surface.FillAll(0xFF000000);
    ASSERT_TRUE(mask.Create(4, 1));
    const uint32_t weights[] = {0xFF000000, 0x80000000, 0x00000000, 0xFF000000};
    for (int x = 0; x < 4; ++x)
        mask.SetPixelAt(x, 0, weights[x]);
    RECT out{};
    ASSERT_TRUE(CFloodFillFilter(2).Fill(out, surface, surface, surface.GetBounds(), POINT{0, 0}, 0xFFFFFFFF,
                                         0, &mask));
    EXPECT_EQ(surface.GetPixelAt(0, 0), 0xFFFFFFFFu);
    // Half selected: half-way from black to white.
    const uint32_t half = surface.GetPixelAt(1, 0);
    EXPECT_EQ(half >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 1);
    // The unselected pixel stops the fill: the one past it is not reached.
    EXPECT_EQ(surface.GetPixelAt(2, 0), 0xFF000000u);
    EXPECT_EQ(surface.GetPixelAt(3, 0), 0xFF000000u);
    EXPECT_TRUE(SameFloodRect(out, RECT{0, 0, 2, 1}));
}

TEST(FloodFillFilterTest, SeedOnAnUnselectedPixelChangesNothing)
{
    CSurface surface, mask;
    ASSERT_TRUE(surface.Create(3, 3));
    surface.FillAll(0xFF000000);
    ASSERT_TRUE(mask.Create(3, 3));
    mask.FillAll(0xFF000000);
    mask.SetPixelAt(1, 1, 0);
    RECT out{};
    ASSERT_TRUE(CFloodFillFilter(2).Fill(out, surface, surface, surface.GetBounds(), POINT{1, 1}, 0xFFFFFFFF,
                                         0, &mask));
    EXPECT_TRUE(IsRectEmpty(&out));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(surface.GetPixelAt(x, y), 0xFF000000u);
}

TEST(FloodFillFilterTest, HugeUniformRegionFillsWithoutRecursion)
{
    // A serpentine of one-pixel corridors makes the longest seed chain a
    // recursive fill could meet; then a plain 2048 x 2048 block.
    CSurface surface;
    constexpr int kSide = 1024;
    ASSERT_TRUE(surface.Create(kSide, kSide));
    surface.FillAll(kFloodWhite);
    for (int y = 1; y < kSide; y += 2) {
        const int gap = (y / 2) % 2 == 0 ? kSide - 1 : 0;
        for (int x = 0; x < kSide; ++x)
            if (x != gap)
                surface.SetPixelAt(x, y, kFloodBlack);
    }
    RECT out{};
    ASSERT_TRUE(
        CFloodFillFilter(2).Fill(out, surface, surface, surface.GetBounds(), POINT{0, 0}, kFloodRed, 0));
    EXPECT_TRUE(SameFloodRect(out, RECT{0, 0, kSide, kSide}));
    EXPECT_EQ(surface.GetPixelAt(kSide - 1, kSide - 2), kFloodRed);
    EXPECT_EQ(surface.GetPixelAt(5, kSide - 1), kFloodBlack);

    CSurface block;
    ASSERT_TRUE(block.Create(2048, 2048));
    block.FillAll(kFloodWhite);
    ASSERT_TRUE(
        CFloodFillFilter(2).Fill(out, block, block, block.GetBounds(), POINT{1000, 1000}, kFloodRed, 0));
    EXPECT_TRUE(SameFloodRect(out, RECT{0, 0, 2048, 2048}));
    EXPECT_EQ(block.GetPixelAt(0, 0), kFloodRed);
    EXPECT_EQ(block.GetPixelAt(2047, 2047), kFloodRed);
}

} // namespace
