#include "base/core/Platform.h"

#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace paint_surface_tests {

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kHalfGreen = 0x8000FF00u;

// A distinct opaque colour for every picture position, so a pixel that moved
// to the wrong place shows.
uint32_t PositionColor(int x, int y)
{
    return 0xFF000000u | static_cast<uint32_t>(x * 16 + 1) << 8 | static_cast<uint32_t>(y * 16 + 1);
}

void MakePositions(paint::CSurface& surface, int width, int height)
{
    ASSERT_TRUE(surface.Create(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            surface.SetPixelAt(x, y, PositionColor(x, y));
    }
}

void MakeFilled(paint::CSurface& surface, int width, int height, uint32_t color)
{
    ASSERT_TRUE(surface.Create(width, height));
    ASSERT_TRUE(surface.FillAll(color));
}

std::vector<uint32_t> PixelsOf(const paint::CSurface& surface)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x)
            pixels.push_back(surface.GetPixelAt(x, y));
    }
    return pixels;
}

// ---- Rows: picture lines are stored bottom-up ----

TEST(PaintSurface, PictureLineZeroIsTheLastRowInMemory)
{
    paint::CSurface surface;
    ASSERT_TRUE(surface.Create(2, 3));
    surface.SetPixelAt(1, 0, kRed);
    surface.SetPixelAt(0, 2, kBlue);
    uint32_t top = 0, bottom = 0;
    std::memcpy(&top, surface.GetBits() + 2 * surface.GetStride() + 4, 4);
    std::memcpy(&bottom, surface.GetBits(), 4);
    EXPECT_EQ(top, kRed);
    EXPECT_EQ(bottom, kBlue);
    EXPECT_EQ(surface.RowOfLine(0), 2);
    EXPECT_EQ(surface.RowOfLine(2), 0);
    EXPECT_EQ(surface.GetPixel(1, 2), kRed);
    EXPECT_EQ(surface.GetPixelAt(1, 0), kRed);
}

TEST(PaintSurface, PixelAccessOutsideTheSurfaceReadsZeroAndWritesNothing)
{
    paint::CSurface surface;
    MakeFilled(surface, 3, 3, kBlue);
    const std::vector<uint32_t> before = PixelsOf(surface);
    for (const POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{3, 0}, POINT{0, 3}}) {
        EXPECT_EQ(surface.GetPixelAt(p.x, p.y), 0u);
        surface.SetPixelAt(p.x, p.y, kRed);
    }
    EXPECT_EQ(PixelsOf(surface), before);
    paint::CSurface empty;
    EXPECT_EQ(empty.GetPixelAt(0, 0), 0u);
}

// ---- Composite rectangles ----

TEST(PaintSurface, CompositeRectPutsTheSourceAreaAtTheDestinationArea)
{
    paint::CSurface source, target;
    MakePositions(source, 4, 4);
    MakeFilled(target, 5, 5, kBlue);
    ASSERT_TRUE(target.CompositeRect(RECT{2, 1, 4, 4}, source, RECT{1, 0, 3, 3}, paint::kCompositeCopy));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 4;
            EXPECT_EQ(target.GetPixelAt(x, y), inside ? PositionColor(x - 1, y - 1) : kBlue) << x << "," << y;
        }
    }
}

TEST(PaintSurface, CompositeRectAppliesEachCodeToEveryPixel)
{
    const uint32_t source = 0x801E140Au;      // (10, 20, 30, 128)
    const uint32_t destination = 0xC03264C8u; // (200, 100, 50, 192)
    const struct
    {
        int mode;
        uint32_t expected;
    } cases[] = {
        {paint::kCompositeClear, 0u},
        {paint::kCompositeCopy, source},
        {paint::kCompositeSourceOver, 0xE026365Bu},      // (91, 54, 38, 224)
        {paint::kCompositeDestinationOver, 0xE02F58ACu}, // (172, 88, 47, 224)
        {paint::kCompositeSourceIn, 0x601E140Au},        // (10, 20, 30, 96)
        {paint::kCompositeDestinationIn, 0x603264C8u},   // (200, 100, 50, 96)
        {paint::kCompositeSourceOut, 0x201E140Au},       // (10, 20, 30, 32)
        {paint::kCompositeDestinationOut, 0x603264C8u},  // (200, 100, 50, 96)
    };
    for (const auto& c : cases) {
        paint::CSurface from, to;
        MakeFilled(from, 3, 2, source);
        MakeFilled(to, 3, 2, destination);
        ASSERT_TRUE(to.CompositeRect(to.GetBounds(), from, from.GetBounds(), c.mode));
        EXPECT_EQ(PixelsOf(to), std::vector<uint32_t>(6, c.expected)) << "mode " << c.mode;
    }
}

TEST(PaintSurface, UnknownCodesSucceedAndChangeNothing)
{
    paint::CSurface source, target;
    MakeFilled(source, 2, 2, kRed);
    MakeFilled(target, 2, 2, kBlue);
    paint::CSurface mask;
    MakeFilled(mask, 2, 2, 0xFF000000u);
    for (int mode : {0, 3, 10, -4}) {
        EXPECT_TRUE(target.CompositeRect(target.GetBounds(), source, source.GetBounds(), mode)) << mode;
        EXPECT_TRUE(target.CompositeRectMasked(target.GetBounds(), mask, mask.GetBounds(), source,
                                               source.GetBounds(), mode))
            << mode;
        EXPECT_EQ(PixelsOf(target), std::vector<uint32_t>(4, kBlue)) << mode;
    }
}

TEST(PaintSurface, RectanglesOfDifferentSizesAreRefused)
{
    paint::CSurface source, target, mask;
    MakeFilled(source, 4, 4, kRed);
    MakeFilled(target, 4, 4, kBlue);
    MakeFilled(mask, 4, 4, 0xFF000000u);
    const RECT two{0, 0, 2, 2};
    const RECT wider{0, 0, 3, 2};
    EXPECT_FALSE(target.CompositeRect(two, source, wider, paint::kCompositeCopy));
    EXPECT_FALSE(target.CompositeRect(wider, source, two, paint::kCompositeClear));
    EXPECT_FALSE(target.CompositeRectMasked(two, mask, wider, source, two, paint::kCompositeCopy));
    EXPECT_FALSE(target.CompositeRectMasked(two, mask, two, source, wider, paint::kCompositeCopy));
    EXPECT_FALSE(target.CopyMasked(two, mask, two, source, wider));
    EXPECT_FALSE(target.FillMasked(two, mask, wider, kRed));
    EXPECT_FALSE(target.BlendMasked(wider, mask, two, source, two));
    EXPECT_FALSE(target.MultiplyMask(two, mask, wider));
    EXPECT_EQ(PixelsOf(target), std::vector<uint32_t>(16, kBlue));
}

TEST(PaintSurface, OperationsOnEmptyOrNon32BitSurfacesAreRefused)
{
    paint::CSurface empty, full, mask;
    MakeFilled(full, 2, 2, kRed);
    MakeFilled(mask, 2, 2, 0xFF000000u);
    const RECT r{0, 0, 2, 2};
    EXPECT_FALSE(empty.CompositeRect(r, full, r, paint::kCompositeCopy));
    EXPECT_FALSE(full.CompositeRect(r, empty, r, paint::kCompositeCopy));
    EXPECT_FALSE(empty.BlendColorRect(r, kRed));
    EXPECT_FALSE(empty.DrawLine(0, 0, 1, 1, kRed, r));
    EXPECT_FALSE(empty.Fill(7));
    EXPECT_FALSE(empty.Resample(2, 2, 2));
    EXPECT_FALSE(empty.Rotate(90));
    EXPECT_FALSE(empty.Flip(true));
    EXPECT_FALSE(full.CopyMasked(r, empty, r, full, r));

    paint::CSurface rgb;
    ASSERT_TRUE(rgb.CImage::Create(2, 2, 24, false, true));
    EXPECT_FALSE(full.CompositeRect(r, rgb, r, paint::kCompositeCopy));
    EXPECT_FALSE(rgb.CompositeRect(r, full, r, paint::kCompositeCopy));
    EXPECT_FALSE(full.FillMasked(r, rgb, r, kBlue));
    EXPECT_EQ(PixelsOf(full), std::vector<uint32_t>(4, kRed));
}

TEST(PaintSurface, RectanglesReachingOutsideAreClippedInStep)
{
    paint::CSurface source, target;
    MakePositions(source, 4, 4);
    MakeFilled(target, 3, 3, kBlue);
    // The destination starts one pixel left of and above the target; the
    // source area moves with it, so (1, 1) of the source lands on (0, 0).
    ASSERT_TRUE(target.CompositeRect(RECT{-1, -1, 2, 2}, source, RECT{0, 0, 3, 3}, paint::kCompositeCopy));
    EXPECT_EQ(target.GetPixelAt(0, 0), PositionColor(1, 1));
    EXPECT_EQ(target.GetPixelAt(1, 1), PositionColor(2, 2));
    EXPECT_EQ(target.GetPixelAt(2, 0), kBlue);
    EXPECT_EQ(target.GetPixelAt(0, 2), kBlue);
    // A source area reaching past its image's right edge stops there too.
    ASSERT_TRUE(target.CompositeRect(RECT{0, 2, 3, 3}, source, RECT{2, 0, 5, 1}, paint::kCompositeCopy));
    EXPECT_EQ(target.GetPixelAt(0, 2), PositionColor(2, 0));
    EXPECT_EQ(target.GetPixelAt(1, 2), PositionColor(3, 0));
    EXPECT_EQ(target.GetPixelAt(2, 2), kBlue);
    // Nothing in common: refused, nothing changed.
    const std::vector<uint32_t> before = PixelsOf(target);
    EXPECT_FALSE(target.CompositeRect(RECT{5, 5, 7, 7}, source, RECT{0, 0, 2, 2}, paint::kCompositeCopy));
    EXPECT_FALSE(target.CompositeRect(RECT{INT32_MIN, 0, INT32_MIN + 2, 2}, source, RECT{0, 0, 2, 2},
                                      paint::kCompositeCopy));
    EXPECT_EQ(PixelsOf(target), before);
}

TEST(PaintSurface, AnAreaOfTheSurfaceItselfIsReadBeforeItIsWritten)
{
    for (int mode : {paint::kCompositeCopy, paint::kCompositeSourceOver, paint::kCompositeSourceIn}) {
        paint::CSurface surface;
        MakePositions(surface, 4, 4);
        // Down by one line: a top-down copy without a snapshot would repeat
        // line 0 all the way.
        ASSERT_TRUE(surface.CompositeRect(RECT{0, 1, 4, 4}, surface, RECT{0, 0, 4, 3}, mode));
        for (int y = 1; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(surface.GetPixelAt(x, y), PositionColor(x, y - 1)) << mode << ": " << x << "," << y;
        }
    }
    // Up by one line: a bottom-up copy without a snapshot repeats line 3.
    for (int mode : {paint::kCompositeCopy, paint::kCompositeSourceOver, paint::kCompositeSourceIn}) {
        paint::CSurface surface;
        MakePositions(surface, 4, 4);
        ASSERT_TRUE(surface.CompositeRect(RECT{0, 0, 4, 3}, surface, RECT{0, 1, 4, 4}, mode));
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(surface.GetPixelAt(x, y), PositionColor(x, y + 1)) << mode << ": " << x << "," << y;
        }
    }
    paint::CSurface surface;
    MakePositions(surface, 4, 1);
    ASSERT_TRUE(surface.CopyMasked(RECT{1, 0, 4, 1}, surface, RECT{0, 0, 3, 1}, surface, RECT{0, 0, 3, 1}));
    EXPECT_EQ(surface.GetPixelAt(3, 0), PositionColor(2, 0));
    ASSERT_TRUE(surface.BlendRect(RECT{0, 0, 3, 1}, surface, RECT{1, 0, 4, 1}, 255));
    EXPECT_EQ(surface.GetPixelAt(0, 0), PositionColor(0, 0));
    EXPECT_EQ(surface.GetPixelAt(2, 0), PositionColor(2, 0));
}

// ---- Masked operations ----

// The mask is given per pixel, left to right: its alpha is what counts.
void MakeMask(paint::CSurface& mask, const std::vector<uint8_t>& alphas)
{
    ASSERT_TRUE(mask.Create(static_cast<int>(alphas.size()), 1));
    for (size_t x = 0; x < alphas.size(); ++x)
        mask.SetPixelAt(static_cast<int>(x), 0, static_cast<uint32_t>(alphas[x]) << 24 | 0x00FFFFFFu);
}

TEST(PaintSurface, MaskedOperationsFollowTheMaskPixelByPixel)
{
    const uint32_t source = 0x801E140Au;      // (10, 20, 30, 128)
    const uint32_t destination = 0xC03264C8u; // (200, 100, 50, 192)
    const std::vector<uint8_t> alphas = {255, 0, 128, 1};
    paint::CSurface mask;
    MakeMask(mask, alphas);
    const RECT area{0, 0, 4, 1};
    struct Case
    {
        const char* name;
        std::vector<uint32_t> expected;
    };
    const Case cases[] = {
        // (10, 20, 30, 128) taken, kept, mixed by 128 (123, 68, 42, 160), by 1
        // (199, 100, 50, 192).
        {"copy", {source, destination, 0xA02A447Bu, 0xC03264C7u}},
        {"fill", {source, destination, 0xA02A447Bu, 0xC03264C7u}},
        // Over (91, 54, 38, 224), kept, mix by 128 (141, 75, 44, 208), by 1 (199, 100, 50, 192).
        {"blend", {0xE026365Bu, destination, 0xD02C4B8Du, 0xC03264C7u}},
        // Kept, 0, alpha mul255(192, 128) = 96, mul255(192, 1) = 1.
        {"multiply", {destination, 0u, 0x603264C8u, 0x013264C8u}},
        // Masked clear: 0, kept, alpha mul255(127, 192) = 96, mul255(254, 192) = 191.
        {"clear", {0u, destination, 0x603264C8u, 0xBF3264C8u}},
    };
    for (const Case& c : cases) {
        paint::CSurface from, to;
        MakeFilled(from, 4, 1, source);
        MakeFilled(to, 4, 1, destination);
        bool done = false;
        const std::string name = c.name;
        if (name == "copy")
            done = to.CopyMasked(area, mask, area, from, area);
        else if (name == "fill")
            done = to.FillMasked(area, mask, area, source);
        else if (name == "blend")
            done = to.BlendMasked(area, mask, area, from, area);
        else if (name == "multiply")
            done = to.MultiplyMask(area, mask, area);
        else
            done = to.CompositeRectMasked(area, mask, area, from, area, paint::kCompositeClear);
        ASSERT_TRUE(done) << name;
        EXPECT_EQ(PixelsOf(to), c.expected) << name;
    }
}

TEST(PaintSurface, MaskedCompositeMovesDestinationAlphaPartOfTheWay)
{
    paint::CSurface mask, from, to;
    MakeMask(mask, {255, 0, 128, 64});
    MakeFilled(from, 4, 1, 0x801E140Au);
    MakeFilled(to, 4, 1, 0xC03264C8u);
    const RECT area{0, 0, 4, 1};
    ASSERT_TRUE(to.CompositeRectMasked(area, mask, area, from, area, paint::kCompositeDestinationOut));
    // Full 96, kept 192, 192 -> 96 by 128/255 is 144, by 64/255 is 168.
    EXPECT_EQ(PixelsOf(to), (std::vector<uint32_t>{0x603264C8u, 0xC03264C8u, 0x903264C8u, 0xA83264C8u}));
}

TEST(PaintSurface, MaskAreasAreAlignedWithTheDestination)
{
    paint::CSurface mask, from, to;
    MakeMask(mask, {0, 0, 255, 255});
    MakeFilled(from, 2, 1, kRed);
    MakeFilled(to, 3, 1, kBlue);
    // The mask's right half steers destination pixels 1 and 2.
    ASSERT_TRUE(to.CopyMasked(RECT{1, 0, 3, 1}, mask, RECT{2, 0, 4, 1}, from, RECT{0, 0, 2, 1}));
    EXPECT_EQ(PixelsOf(to), (std::vector<uint32_t>{kBlue, kRed, kRed}));
}

// ---- Colour over a rectangle, lines ----

TEST(PaintSurface, BlendColorRectPutsTheColourOverTheClippedRectangle)
{
    paint::CSurface surface;
    MakeFilled(surface, 3, 2, 0xFF3264C8u);
    ASSERT_TRUE(surface.BlendColorRect(RECT{1, -5, 9, 1}, 0x801E140Au));
    // (10, 20, 30, 128) over (200, 100, 50, 255) = (104, 59, 39, 255).
    EXPECT_EQ(PixelsOf(surface), (std::vector<uint32_t>{0xFF3264C8u, 0xFF273B68u, 0xFF273B68u, 0xFF3264C8u,
                                                        0xFF3264C8u, 0xFF3264C8u}));
    EXPECT_FALSE(surface.BlendColorRect(RECT{3, 0, 5, 2}, kRed));
    EXPECT_FALSE(surface.BlendColorRect(RECT{2, 1, 1, 2}, kRed));
}

using Spot = std::pair<int, int>; // x, y

std::vector<Spot> LitPoints(const paint::CSurface& surface, uint32_t background)
{
    std::vector<Spot> points;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            if (surface.GetPixelAt(x, y) != background)
                points.emplace_back(x, y);
        }
    }
    return points;
}

struct LineCase
{
    const char* name;
    POINT from;
    POINT to;
    RECT clip;
    std::vector<Spot> expected; // top to bottom, left to right
};

TEST(PaintSurface, DrawLineSetsTheBresenhamPixelsInsideTheClip)
{
    const RECT all{0, 0, 6, 5};
    const LineCase cases[] = {
        {"single point", {2, 2}, {2, 2}, all, {{2, 2}}},
        {"horizontal, both ends", {1, 1}, {4, 1}, all, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"vertical upwards", {3, 4}, {3, 2}, all, {{3, 2}, {3, 3}, {3, 4}}},
        {"diagonal", {0, 0}, {3, 3}, all, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        // y = 0.4 x rounded: no half-way points, so any correct stepping agrees.
        {"shallow", {0, 0}, {5, 2}, all, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        {"shallow backwards", {5, 2}, {0, 0}, all, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
        // x = y / 3 rounded.
        {"steep", {1, 3}, {0, 0}, all, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"through the corner", {-3, -3}, {2, 2}, all, {{0, 0}, {1, 1}, {2, 2}}},
        {"past the far edges", {4, 3}, {9, 8}, all, {{4, 3}, {5, 4}}},
        {"inside a clip", {0, 2}, {5, 2}, RECT{2, 0, 4, 5}, {{2, 2}, {3, 2}}},
        {"clip larger than the surface",
         {-2, 4},
         {8, 4},
         RECT{-100, -100, 100, 100},
         {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}},
        {"outside the clip", {0, 0}, {5, 0}, RECT{0, 1, 6, 5}, {}},
    };
    for (const LineCase& c : cases) {
        paint::CSurface surface;
        MakeFilled(surface, 6, 5, kBlue);
        ASSERT_TRUE(surface.DrawLine(c.from.x, c.from.y, c.to.x, c.to.y, kRed, c.clip)) << c.name;
        EXPECT_EQ(LitPoints(surface, kBlue), c.expected) << c.name;
        for (const Spot& p : c.expected)
            EXPECT_EQ(surface.GetPixelAt(p.first, p.second), kRed) << c.name;
    }
}

TEST(PaintSurface, DrawLineBlendsItsColourOverEachPixel)
{
    paint::CSurface surface;
    MakeFilled(surface, 3, 1, 0xFF3264C8u);
    ASSERT_TRUE(surface.DrawLine(0, 0, 2, 0, 0x801E140Au, surface.GetBounds()));
    EXPECT_EQ(PixelsOf(surface), std::vector<uint32_t>(3, 0xFF273B68u));
}

// ---- Whole-surface operations ----

TEST(PaintSurface, FillSetsEveryByteAndClearMakesTransparentBlack)
{
    paint::CSurface surface;
    MakeFilled(surface, 3, 2, kRed);
    ASSERT_TRUE(surface.Fill(0x7F));
    EXPECT_EQ(PixelsOf(surface), std::vector<uint32_t>(6, 0x7F7F7F7Fu));
    ASSERT_TRUE(surface.Clear());
    EXPECT_EQ(PixelsOf(surface), std::vector<uint32_t>(6, 0u));
}

TEST(PaintSurface, ResampleKeepsTheSameSizeAndRefusesNoSize)
{
    paint::CSurface surface;
    MakePositions(surface, 5, 4);
    const std::vector<uint32_t> before = PixelsOf(surface);
    const BYTE* bits = surface.GetBits();
    EXPECT_TRUE(surface.Resample(5, 4, 2));
    EXPECT_EQ(surface.GetBits(), bits);
    EXPECT_EQ(PixelsOf(surface), before);
    EXPECT_FALSE(surface.Resample(0, 4, 2));
    EXPECT_FALSE(surface.Resample(5, -1, 2));
    EXPECT_EQ(PixelsOf(surface), before);
    ASSERT_TRUE(surface.Resample(10, 2, 1));
    EXPECT_EQ(surface.GetWidth(), 10);
    EXPECT_EQ(surface.GetHeight(), 2);
    EXPECT_EQ(surface.GetBitCount(), 32);
}

TEST(PaintSurface, ScaleMultipliesBothSides)
{
    paint::CSurface surface;
    MakeFilled(surface, 8, 6, kRed);
    ASSERT_TRUE(surface.Scale(0.5));
    EXPECT_EQ(surface.GetWidth(), 4);
    EXPECT_EQ(surface.GetHeight(), 3);
    EXPECT_EQ(surface.GetPixelAt(1, 1), kRed);
    EXPECT_FALSE(surface.Scale(0.0));
    EXPECT_FALSE(surface.Scale(0.1)); // 0 x 0
    EXPECT_FALSE(surface.Scale(1e12));
    EXPECT_EQ(surface.GetWidth(), 4);
}

TEST(PaintSurface, RotateTurnsByRightAnglesOnly)
{
    // The top-left pixel of a 3 x 2 picture, and where each turn puts it.
    const struct
    {
        int angle;
        bool done;
        SIZE size;
        POINT topLeftGoesTo;
    } cases[] = {
        {0, true, {3, 2}, {0, 0}},    {90, true, {2, 3}, {1, 0}},  {180, true, {3, 2}, {2, 1}},
        {270, true, {2, 3}, {0, 2}},  {45, false, {3, 2}, {0, 0}}, {-90, false, {3, 2}, {0, 0}},
        {360, false, {3, 2}, {0, 0}},
    };
    for (const auto& c : cases) {
        paint::CSurface surface;
        MakePositions(surface, 3, 2);
        EXPECT_EQ(surface.Rotate(c.angle), c.done) << c.angle;
        EXPECT_EQ(surface.GetWidth(), c.size.cx) << c.angle;
        EXPECT_EQ(surface.GetHeight(), c.size.cy) << c.angle;
        EXPECT_EQ(surface.GetPixelAt(c.topLeftGoesTo.x, c.topLeftGoesTo.y), PositionColor(0, 0)) << c.angle;
    }
}

TEST(PaintSurface, RotateByAngleTurnsClockwiseWithClearCorners)
{
    paint::CSurface surface;
    MakePositions(surface, 3, 2);
    ASSERT_TRUE(surface.RotateByAngle(90.0));
    EXPECT_EQ(surface.GetWidth(), 2);
    EXPECT_EQ(surface.GetHeight(), 3);
    EXPECT_EQ(surface.GetPixelAt(1, 0), PositionColor(0, 0));

    paint::CSurface square;
    MakeFilled(square, 20, 20, kRed);
    ASSERT_TRUE(square.RotateByAngle(45.0));
    EXPECT_GT(square.GetWidth(), 20);
    EXPECT_EQ(square.GetBitCount(), 32);
    EXPECT_EQ(square.GetPixelAt(0, 0) >> 24, 0u);
    EXPECT_EQ(square.GetPixelAt(square.GetWidth() / 2, square.GetHeight() / 2), kRed);
}

TEST(PaintSurface, FlipMirrorsOrTurnsUpsideDown)
{
    paint::CSurface surface;
    MakePositions(surface, 3, 2);
    ASSERT_TRUE(surface.Flip(true));
    EXPECT_EQ(surface.GetPixelAt(0, 1), PositionColor(0, 0));
    EXPECT_EQ(surface.GetPixelAt(2, 0), PositionColor(2, 1));
    ASSERT_TRUE(surface.Flip(false));
    EXPECT_EQ(surface.GetPixelAt(2, 1), PositionColor(0, 0));
    EXPECT_EQ(surface.GetPixelAt(0, 0), PositionColor(2, 1));
}

// ---- Text ----

TEST(PaintSurface, DrawTextMeasuresWithoutDrawing)
{
    paint::CSurface surface;
    MakeFilled(surface, 200, 60, 0u);
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    RECT rect{5, 7, 5, 7};
    ASSERT_TRUE(surface.DrawText(L"Wide text", rect, DT_CALCRECT | DT_LEFT, font, kRed));
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.top, 7);
    EXPECT_GT(rect.right - rect.left, 20);
    EXPECT_GT(rect.bottom - rect.top, 5);
    EXPECT_EQ(PixelsOf(surface), std::vector<uint32_t>(200 * 60, 0u));

    RECT two{0, 0, 0, 0};
    ASSERT_TRUE(surface.DrawText(L"Wide text\nWide text", two, DT_CALCRECT, font, kRed));
    EXPECT_GT(two.bottom, rect.bottom - rect.top);
}

TEST(PaintSurface, DrawTextBlendsTheTextInsideItsRectangle)
{
    paint::CSurface surface;
    MakeFilled(surface, 120, 40, 0u);
    const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    RECT rect{10, 10, 10, 10};
    ASSERT_TRUE(surface.DrawText(L"Text", rect, DT_CALCRECT, font, kRed));
    ASSERT_TRUE(surface.DrawText(L"Text", rect, 0, font, kRed));
    int inked = 0;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x) {
            const uint32_t pixel = surface.GetPixelAt(x, y);
            if (pixel == 0)
                continue;
            ++inked;
            EXPECT_TRUE(x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom)
                << x << "," << y;
            EXPECT_EQ(pixel & 0x00FFFFFFu, 0x00FF0000u) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 10);
}

} // namespace paint_surface_tests
