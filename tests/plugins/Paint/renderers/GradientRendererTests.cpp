#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearClampedGradientRenderer.h"
#include "plugins/Paint/renderers/LinearDiamondGradientRenderer.h"
#include "plugins/Paint/renderers/LinearReflectedGradientRenderer.h"
#include "plugins/Paint/renderers/RadialGradientRenderer.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

// The expected pixels below were worked out by hand from the gradient's
// rules (single-precision parameters, the alpha-weighted table, mul255 and
// the over and mix rules) and are fixed here as numbers.
namespace gradient_renderer_tests {

using paint::CGradientRenderer;
using paint::CLinearClampedGradientRenderer;
using paint::CLinearDiamondGradientRenderer;
using paint::CLinearReflectedGradientRenderer;
using paint::CRadialGradientRenderer;
using paint::CSurface;

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kHalfGround = 0x80204060;

std::unique_ptr<CSurface> MakeGradientSurface(int width, int height, uint32_t ground)
{
    auto surface = std::make_unique<CSurface>();
    if (!surface->Create(width, height))
        return nullptr;
    surface->FillAll(ground);
    return surface;
}

void Configure(CGradientRenderer& renderer, POINT start, POINT end, uint32_t startColor, uint32_t endColor,
               int mode)
{
    renderer.SetStartPoint(start);
    renderer.SetEndPoint(end);
    renderer.SetStartColor(startColor);
    renderer.SetEndColor(endColor);
    renderer.SetPixelMode(mode);
}

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// --- The colour table ---

struct TableCase
{
    uint32_t start;
    uint32_t end;
    int index;
    uint32_t entry;
};

TEST(GradientTable, InterpolatesEachEntryWeightedByTheEndsAlpha)
{
    const TableCase cases[] = {
        // Opaque ends: a plain blend, entry i is grey level i.
        {kOpaqueBlack, kOpaqueWhite, 0, 0xFF000000},
        {kOpaqueBlack, kOpaqueWhite, 127, 0xFF7F7F7F},
        {kOpaqueBlack, kOpaqueWhite, 255, 0xFFFFFFFF},
        // From transparent black the colour stays pure white; only alpha
        // grows.
        {0x00000000, kOpaqueWhite, 128, 0x80FFFFFF},
        {0x00000000, kOpaqueWhite, 1, 0x01FFFFFF},
        // Both ends transparent: every byte 0.
        {0x00000000, 0x00000000, 0, 0x00000000},
        {0x00FF00FF, 0x0000FF00, 200, 0x00000000},
        // Half-transparent red to opaque blue at 100: d = 78, e = 100,
        // f = 178; red 255 * 78 / 178 = 111, blue 255 * 100 / 178 = 143.
        {0x80FF0000, 0xFF0000FF, 100, 0xB26F008F},
        {0x80FF0000, 0xFF0000FF, 0, 0x80FF0000},
        {0x80FF0000, 0xFF0000FF, 255, 0xFF0000FF},
    };
    for (const TableCase& c : cases) {
        CLinearClampedGradientRenderer renderer;
        renderer.SetStartColor(c.start);
        renderer.SetEndColor(c.end);
        renderer.Prepare();
        ASSERT_TRUE(renderer.IsTableReady());
        EXPECT_EQ(renderer.GetTableEntry(c.index), c.entry)
            << std::hex << c.start << " to " << c.end << " entry " << std::dec << c.index;
    }
}

TEST(GradientTable, IsBuiltAgainOnlyAfterAColourReallyChanged)
{
    CRadialGradientRenderer renderer;
    EXPECT_FALSE(renderer.IsTableReady());
    renderer.SetStartColor(kOpaqueBlack);
    renderer.SetEndColor(kOpaqueWhite);
    renderer.Prepare();
    EXPECT_TRUE(renderer.IsTableReady());
    renderer.SetStartColor(kOpaqueBlack);
    renderer.SetEndColor(kOpaqueWhite);
    EXPECT_TRUE(renderer.IsTableReady());
    renderer.SetEndColor(0xFFFF0000);
    EXPECT_FALSE(renderer.IsTableReady());
    renderer.Prepare();
    EXPECT_EQ(renderer.GetTableEntry(255), 0xFFFF0000u);
    EXPECT_EQ(renderer.GetTableEntry(-1), 0u);
    EXPECT_EQ(renderer.GetTableEntry(256), 0u);
}

// --- Parameters and mapping ---

struct ParameterCase
{
    const char* shape;
    POINT start;
    POINT end;
    POINT at;
    float parameter;
    float mapped;
};

std::unique_ptr<CGradientRenderer> MakeShape(const char* shape)
{
    const std::string name = shape;
    if (name == "clamped")
        return std::make_unique<CLinearClampedGradientRenderer>();
    if (name == "reflected")
        return std::make_unique<CLinearReflectedGradientRenderer>();
    if (name == "diamond")
        return std::make_unique<CLinearDiamondGradientRenderer>();
    return std::make_unique<CRadialGradientRenderer>();
}

TEST(GradientParameters, EachShapeGivesItsParameterAndMapping)
{
    const ParameterCase cases[] = {
        {"clamped", {0, 0}, {100, 0}, {50, 7}, 0.5f, 0.5f},
        {"clamped", {0, 0}, {100, 0}, {0, -40}, 0.0f, 0.0f},
        {"clamped", {0, 0}, {100, 0}, {100, 3}, 1.0f, 1.0f},
        {"clamped", {0, 0}, {100, 0}, {-30, 0}, -0.3f, 0.0f},
        {"clamped", {0, 0}, {100, 0}, {150, 0}, 1.5f, 1.0f},
        // Along a vertical axis x plays no part.
        {"clamped", {4, 0}, {4, 10}, {-99, 5}, 0.5f, 0.5f},
        // A diagonal: the parameter is constant across the direction.
        {"clamped", {0, 0}, {10, 10}, {10, 0}, 0.5f, 0.5f},
        {"clamped", {0, 0}, {10, 10}, {0, 10}, 0.5f, 0.5f},
        {"reflected", {0, 0}, {100, 0}, {-50, 0}, -0.5f, 0.5f},
        {"reflected", {0, 0}, {100, 0}, {-150, 0}, -1.5f, 1.0f},
        {"reflected", {0, 0}, {100, 0}, {70, 0}, 0.7f, 0.7f},
        // Diamond levels: |along| + |across|.
        {"diamond", {10, 10}, {20, 10}, {13, 12}, 0.5f, 0.5f},
        {"diamond", {10, 10}, {20, 10}, {10, 15}, 0.5f, 0.5f},
        {"diamond", {10, 10}, {20, 10}, {5, 10}, 0.5f, 0.5f},
        {"diamond", {10, 10}, {20, 10}, {10, 20}, 1.0f, 1.0f},
        {"diamond", {0, 0}, {10, 10}, {5, 5}, 0.5f, 0.5f},
        {"radial", {50, 50}, {60, 50}, {55, 50}, 0.5f, 0.5f},
        {"radial", {50, 50}, {60, 50}, {53, 54}, 0.5f, 0.5f},
        {"radial", {50, 50}, {60, 50}, {50, 40}, 1.0f, 1.0f},
        {"radial", {50, 50}, {60, 50}, {50, 53}, 0.3f, 0.3f},
        {"radial", {50, 50}, {60, 50}, {62, 50}, 1.2f, 1.0f},
    };
    for (const ParameterCase& c : cases) {
        auto renderer = MakeShape(c.shape);
        renderer->SetStartPoint(c.start);
        renderer->SetEndPoint(c.end);
        renderer->Prepare();
        const float t = renderer->GetParameter(c.at.x, c.at.y);
        EXPECT_FLOAT_EQ(t, c.parameter) << c.shape << " at " << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(renderer->MapParameter(t), c.mapped) << c.shape << " at " << c.at.x << "," << c.at.y;
    }
}

TEST(GradientParameters, InRangeIsTheMappedRangeOrItsMirrorForReflected)
{
    CLinearClampedGradientRenderer clamped;
    EXPECT_TRUE(clamped.IsInRange(0.0f, clamped.MapParameter(0.0f)));
    EXPECT_TRUE(clamped.IsInRange(1.0f, clamped.MapParameter(1.0f)));
    EXPECT_FALSE(clamped.IsInRange(-0.01f, clamped.MapParameter(-0.01f)));
    EXPECT_FALSE(clamped.IsInRange(1.01f, clamped.MapParameter(1.01f)));
    CLinearReflectedGradientRenderer reflected;
    EXPECT_TRUE(reflected.IsInRange(-1.0f, reflected.MapParameter(-1.0f)));
    EXPECT_TRUE(reflected.IsInRange(-0.4f, reflected.MapParameter(-0.4f)));
    EXPECT_FALSE(reflected.IsInRange(-1.01f, reflected.MapParameter(-1.01f)));
    EXPECT_FALSE(reflected.IsInRange(1.01f, reflected.MapParameter(1.01f)));
}

TEST(GradientParameters, FactorsAreExactForAxisAlignedLinesAndZeroAcrossThem)
{
    CLinearClampedGradientRenderer across;
    across.SetStartPoint(POINT{0, 0});
    across.SetEndPoint(POINT{100, 0});
    across.Prepare();
    EXPECT_FLOAT_EQ(across.GetFactorX(), 0.01f);
    EXPECT_EQ(across.GetFactorY(), 0.0f);
    CLinearClampedGradientRenderer down;
    down.SetStartPoint(POINT{7, 3});
    down.SetEndPoint(POINT{7, -5});
    down.Prepare();
    EXPECT_EQ(down.GetFactorX(), 0.0f);
    EXPECT_FLOAT_EQ(down.GetFactorY(), -0.125f);
    // Start on end: no direction at all, no division by zero.
    CLinearDiamondGradientRenderer none;
    none.SetStartPoint(POINT{5, 5});
    none.SetEndPoint(POINT{5, 5});
    none.Prepare();
    EXPECT_EQ(none.GetFactorX(), 0.0f);
    EXPECT_EQ(none.GetFactorY(), 0.0f);
    CRadialGradientRenderer point;
    point.SetStartPoint(POINT{5, 5});
    point.SetEndPoint(POINT{5, 5});
    point.Prepare();
    EXPECT_EQ(point.GetInverseLength(), 0.0f);
    EXPECT_EQ(point.GetParameter(9, 9), 0.0f);
}

// --- Pixels of small renders ---

struct PixelModeCase
{
    int mode;
    // Pixels at x = 0, 1, 2, 3, 53, 103, 104, 105, 106 of the row.
    uint32_t pixels[9];
};

TEST(GradientRender, ClampedRowInEachPixelModeWithItsFadeBands)
{
    // Start at x = 3 and end at x = 103: x = 53 is the middle (entry 127),
    // x = 2 and 104 lie 1 % beyond the ends (weight 155), x = 1 and 105 2 %
    // (weight 55), x = 0 and 106 3 %, past the band and untouched.
    const int xs[9] = {0, 1, 2, 3, 53, 103, 104, 105, 106};
    const PixelModeCase cases[] = {
        // Erase: full weight clears the pixel, the band scales its alpha.
        {CGradientRenderer::kPixelModeErase,
         {kHalfGround, 0x64204060, 0x32204060, 0, 0, 0, 0x32204060, 0x64204060, kHalfGround}},
        // Over: the table colour (alpha scaled by the weight) over the ground.
        {CGradientRenderer::kPixelModeOver,
         {kHalfGround, 0x9B142998, 0xCD070FD8, 0xFF0000FF, 0xE04D099F, 0xC0B41520, 0xA7882233, 0x8E4B334D,
          kHalfGround}},
        // Replace: the colour itself, the band mixing toward it.
        {CGradientRenderer::kPixelModeReplace,
         {kHalfGround, 0x9B152999, 0xCD0810D8, 0xFF0000FF, 0xC05500AA, 0x80FF0000, 0x80A81926, 0x8050324B,
          kHalfGround}},
        // Any other value replaces too.
        {7,
         {kHalfGround, 0x9B152999, 0xCD0810D8, 0xFF0000FF, 0xC05500AA, 0x80FF0000, 0x80A81926, 0x8050324B,
          kHalfGround}},
    };
    for (const PixelModeCase& c : cases) {
        auto target = MakeGradientSurface(110, 2, kHalfGround);
        ASSERT_TRUE(target);
        CLinearClampedGradientRenderer renderer;
        Configure(renderer, POINT{3, 0}, POINT{103, 0}, 0xFF0000FF, 0x80FF0000, c.mode);
        RECT out{};
        ASSERT_TRUE(renderer.Render(*target, RECT{0, 0, 110, 2}, out));
        EXPECT_TRUE(SameRect(out, RECT{1, 0, 106, 2})) << "mode " << c.mode;
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(target->GetPixelAt(xs[i], 0), c.pixels[i]) << "mode " << c.mode << " x " << xs[i];
            EXPECT_EQ(target->GetPixelAt(xs[i], 1), c.pixels[i]) << "mode " << c.mode << " x " << xs[i];
        }
    }
}

TEST(GradientRender, MidpointAndBandOfABlackToWhiteLine)
{
    auto target = MakeGradientSurface(110, 1, 0);
    ASSERT_TRUE(target);
    CLinearClampedGradientRenderer renderer;
    Configure(renderer, POINT{0, 0}, POINT{100, 0}, kOpaqueBlack, kOpaqueWhite,
              CGradientRenderer::kPixelModeReplace);
    RECT out{};
    ASSERT_TRUE(renderer.Render(*target, RECT{0, 0, 110, 1}, out));
    EXPECT_EQ(target->GetPixelAt(50, 0), 0xFF7F7F7Fu);
    // t = 1.01: white mixed into transparent black by 155.
    EXPECT_EQ(target->GetPixelAt(101, 0), 0x9BFFFFFFu);
    EXPECT_EQ(target->GetPixelAt(103, 0), 0u);
    EXPECT_TRUE(SameRect(out, RECT{0, 0, 103, 1}));
}

TEST(GradientRender, VerticalGradientDependsOnTheLineOnly)
{
    auto target = MakeGradientSurface(3, 16, 0x11223344);
    ASSERT_TRUE(target);
    CLinearClampedGradientRenderer renderer;
    Configure(renderer, POINT{0, 2}, POINT{0, 12}, kOpaqueBlack, kOpaqueWhite,
              CGradientRenderer::kPixelModeReplace);
    RECT out{};
    ASSERT_TRUE(renderer.Render(*target, RECT{0, 0, 3, 16}, out));
    for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(target->GetPixelAt(x, 1), 0x11223344u);
        EXPECT_EQ(target->GetPixelAt(x, 2), kOpaqueBlack);
        EXPECT_EQ(target->GetPixelAt(x, 7), 0xFF7F7F7Fu);
        EXPECT_EQ(target->GetPixelAt(x, 12), kOpaqueWhite);
        EXPECT_EQ(target->GetPixelAt(x, 13), 0x11223344u);
    }
    EXPECT_TRUE(SameRect(out, RECT{0, 2, 3, 13}));
}

TEST(GradientRender, ReflectedIsSymmetricAndFadesBeyondBothEnds)
{
    // Start at x = 60, end at x = 110: 2 % of the length per pixel.
    auto target = MakeGradientSurface(160, 1, 0);
    ASSERT_TRUE(target);
    CLinearReflectedGradientRenderer renderer;
    Configure(renderer, POINT{60, 0}, POINT{110, 0}, kOpaqueBlack, kOpaqueWhite,
              CGradientRenderer::kPixelModeReplace);
    RECT out{};
    ASSERT_TRUE(renderer.Render(*target, RECT{0, 0, 160, 1}, out));
    EXPECT_EQ(target->GetPixelAt(60, 0), kOpaqueBlack);
    EXPECT_EQ(target->GetPixelAt(35, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(target->GetPixelAt(85, 0), 0xFF7F7F7Fu);
    EXPECT_EQ(target->GetPixelAt(11, 0), 0xFFF9F9F9u);
    EXPECT_EQ(target->GetPixelAt(109, 0), 0xFFF9F9F9u);
    // t = -1.02 and 1.02: both 2 % beyond an end, white at weight 55.
    EXPECT_EQ(target->GetPixelAt(9, 0), 0x37FFFFFFu);
    EXPECT_EQ(target->GetPixelAt(111, 0), 0x37FFFFFFu);
    EXPECT_EQ(target->GetPixelAt(8, 0), 0u);
    EXPECT_EQ(target->GetPixelAt(112, 0), 0u);
    for (int d = 0; d <= 52; ++d)
        EXPECT_EQ(target->GetPixelAt(60 - d, 0), target->GetPixelAt(60 + d, 0)) << "distance " << d;
    EXPECT_TRUE(SameRect(out, RECT{9, 0, 112, 1}));
}

TEST(GradientRender, DiamondAndRadialDrawTheirLevelShapes)
{
    struct ShapeCase
    {
        const char* shape;
        POINT start;
        POINT end;
        POINT at;
        uint32_t pixel;
    };
    const ShapeCase cases[] = {
        {"diamond", {10, 10}, {20, 10}, {15, 10}, 0xFF7F7F7F},
        {"diamond", {10, 10}, {20, 10}, {10, 15}, 0xFF7F7F7F},
        {"diamond", {10, 10}, {20, 10}, {13, 12}, 0xFF7F7F7F},
        {"diamond", {10, 10}, {20, 10}, {10, 10}, 0xFF000000},
        {"diamond", {10, 10}, {20, 10}, {10, 0}, 0xFFFFFFFF},
        // Beyond the band (t = 1.2): the ground.
        {"diamond", {10, 10}, {20, 10}, {16, 16}, 0xFF336699},
        {"radial", {10, 10}, {20, 10}, {15, 10}, 0xFF7F7F7F},
        {"radial", {10, 10}, {20, 10}, {13, 14}, 0xFF7F7F7F},
        {"radial", {10, 10}, {20, 10}, {10, 13}, 0xFF4C4C4C},
        {"radial", {10, 10}, {20, 10}, {17, 17}, 0xFFFCFCFC},
        {"radial", {10, 10}, {20, 10}, {10, 0}, 0xFFFFFFFF},
        {"radial", {10, 10}, {20, 10}, {10, 21}, 0xFF336699},
    };
    for (const ShapeCase& c : cases) {
        auto target = MakeGradientSurface(22, 22, 0xFF336699);
        ASSERT_TRUE(target);
        auto renderer = MakeShape(c.shape);
        Configure(*renderer, c.start, c.end, kOpaqueBlack, kOpaqueWhite,
                  CGradientRenderer::kPixelModeReplace);
        RECT out{};
        ASSERT_TRUE(renderer->Render(*target, RECT{0, 0, 22, 22}, out));
        EXPECT_EQ(target->GetPixelAt(c.at.x, c.at.y), c.pixel)
            << c.shape << " at " << c.at.x << "," << c.at.y;
    }
}

TEST(GradientRender, StartOnEndDrawsNothingAndLeavesTheOutRectangleEmpty)
{
    for (const char* shape : {"clamped", "reflected", "diamond", "radial"}) {
        auto target = MakeGradientSurface(8, 8, kHalfGround);
        ASSERT_TRUE(target);
        auto renderer = MakeShape(shape);
        Configure(*renderer, POINT{4, 4}, POINT{4, 4}, kOpaqueBlack, kOpaqueWhite,
                  CGradientRenderer::kPixelModeReplace);
        RECT out{1, 2, 3, 4};
        EXPECT_TRUE(renderer->Render(*target, RECT{0, 0, 8, 8}, out)) << shape;
        EXPECT_TRUE(IsRectEmpty(&out)) << shape;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(target->GetPixelAt(x, y), kHalfGround) << shape;
    }
}

TEST(GradientRender, ClipsTheRectangleToTheTarget)
{
    auto target = MakeGradientSurface(20, 10, 0);
    ASSERT_TRUE(target);
    CLinearClampedGradientRenderer renderer;
    Configure(renderer, POINT{0, 0}, POINT{19, 0}, kOpaqueBlack, kOpaqueWhite,
              CGradientRenderer::kPixelModeReplace);
    RECT out{};
    ASSERT_TRUE(renderer.Render(*target, RECT{-5, -5, 30, 30}, out));
    EXPECT_TRUE(SameRect(out, RECT{0, 0, 20, 10}));
    EXPECT_EQ(target->GetPixelAt(19, 9), kOpaqueWhite);

    // A part of the target only; a rectangle wholly outside draws nothing.
    target->FillAll(0);
    ASSERT_TRUE(renderer.Render(*target, RECT{15, 8, 40, 40}, out));
    EXPECT_TRUE(SameRect(out, RECT{15, 8, 20, 10}));
    EXPECT_EQ(target->GetPixelAt(14, 8), 0u);
    EXPECT_EQ(target->GetPixelAt(15, 7), 0u);
    ASSERT_TRUE(renderer.Render(*target, RECT{LONG_MIN, LONG_MIN, LONG_MIN + 10, LONG_MIN + 10}, out));
    EXPECT_TRUE(IsRectEmpty(&out));
    ASSERT_TRUE(renderer.Render(*target, RECT{LONG_MAX - 10, 0, LONG_MAX, 10}, out));
    EXPECT_TRUE(IsRectEmpty(&out));

    CSurface empty;
    EXPECT_FALSE(renderer.Render(empty, RECT{0, 0, 4, 4}, out));
    EXPECT_TRUE(IsRectEmpty(&out));
}

TEST(GradientRender, DrawsWithThePointsOfTheMomentEvenWithoutPrepare)
{
    auto target = MakeGradientSurface(110, 1, 0);
    ASSERT_TRUE(target);
    CLinearClampedGradientRenderer renderer;
    Configure(renderer, POINT{0, 0}, POINT{10, 0}, kOpaqueBlack, kOpaqueWhite,
              CGradientRenderer::kPixelModeReplace);
    renderer.Prepare();
    // The tool moves the end point while dragging and renders again.
    renderer.SetEndPoint(POINT{100, 0});
    RECT out{};
    ASSERT_TRUE(renderer.Render(*target, RECT{0, 0, 110, 1}, out));
    EXPECT_EQ(target->GetPixelAt(50, 0), 0xFF7F7F7Fu);
    EXPECT_TRUE(SameRect(out, RECT{0, 0, 103, 1}));
}

// --- Through a mask ---

TEST(GradientRenderMasked, PartialMaskValuesWeightTheColourInRangeAndInTheBand)
{
    auto target = MakeGradientSurface(110, 1, kHalfGround);
    // The mask lies one line down and ten pixels right in a larger image.
    auto mask = MakeGradientSurface(120, 3, 0xC8000000);
    ASSERT_TRUE(target && mask);
    struct MaskCase
    {
        int x;
        int mask;
        uint32_t pixel;
    };
    const MaskCase cases[] = {
        {1, 0, kHalfGround},                            // band, masked out
        {2, 128, 0xA71122AB},                           // band 155 through 128: weight 78
        {3, 200, 0xE40408EC},                           // start, weight 200
        {53, 0, kHalfGround},                           // masked out
        {54, 128, 0x9F411A8B},                          // weight 128
        {55, 255, 0xBD5900A5},                          // full: the colour itself
        {80, 200, 0x97880C5F}, {104, 64, 0x80423651},   // band 155 through 64: weight 39
        {105, 0, kHalfGround}, {106, 200, kHalfGround}, // past the band
    };
    for (const MaskCase& c : cases)
        mask->SetPixelAt(10 + c.x, 1, static_cast<uint32_t>(c.mask) << 24);
    CLinearClampedGradientRenderer renderer;
    Configure(renderer, POINT{3, 0}, POINT{103, 0}, 0xFF0000FF, 0x80FF0000,
              CGradientRenderer::kPixelModeReplace);
    RECT out{};
    ASSERT_TRUE(renderer.RenderMasked(*target, RECT{0, 0, 110, 1}, *mask, RECT{10, 1, 120, 2}, out));
    for (const MaskCase& c : cases)
        EXPECT_EQ(target->GetPixelAt(c.x, 0), c.pixel) << "x " << c.x << " mask " << c.mask;
    // x = 1 and 105 were in the band but masked out.
    EXPECT_TRUE(SameRect(out, RECT{2, 0, 105, 1}));
}

TEST(GradientRenderMasked, RefusesAMaskRectangleOfAnotherSize)
{
    auto target = MakeGradientSurface(10, 10, kHalfGround);
    auto mask = MakeGradientSurface(10, 10, kOpaqueWhite);
    ASSERT_TRUE(target && mask);
    CLinearClampedGradientRenderer renderer;
    Configure(renderer, POINT{0, 0}, POINT{9, 0}, kOpaqueBlack, kOpaqueWhite,
              CGradientRenderer::kPixelModeReplace);
    RECT out{1, 1, 2, 2};
    EXPECT_FALSE(renderer.RenderMasked(*target, RECT{0, 0, 10, 10}, *mask, RECT{0, 0, 9, 10}, out));
    EXPECT_TRUE(IsRectEmpty(&out));
    EXPECT_EQ(target->GetPixelAt(0, 0), kHalfGround);
    CSurface noPixels;
    EXPECT_FALSE(renderer.RenderMasked(*target, RECT{0, 0, 10, 10}, noPixels, RECT{0, 0, 10, 10}, out));
    // A mask smaller than the rectangle limits the render to its part.
    auto small = MakeGradientSurface(4, 4, kOpaqueWhite);
    ASSERT_TRUE(small);
    ASSERT_TRUE(renderer.RenderMasked(*target, RECT{0, 0, 10, 10}, *small, RECT{0, 0, 10, 10}, out));
    EXPECT_TRUE(SameRect(out, RECT{0, 0, 4, 4}));
    EXPECT_EQ(target->GetPixelAt(4, 0), kHalfGround);
}

TEST(GradientRenderMasked, ATargetThatIsItsOwnMaskIsReadAsItWasBefore)
{
    // Line 0 opaque, line 1 transparent, line 2 opaque. The mask is the
    // target one line up: line 1 takes line 0's alpha (drawn), line 2 takes
    // line 1's, which was 0 before line 1 was drawn.
    auto target = MakeGradientSurface(1, 3, 0xFF102030);
    ASSERT_TRUE(target);
    target->SetPixelAt(0, 1, 0x00102030);
    CLinearClampedGradientRenderer renderer;
    Configure(renderer, POINT{0, 0}, POINT{0, 10}, kOpaqueWhite, kOpaqueWhite,
              CGradientRenderer::kPixelModeReplace);
    RECT out{};
    ASSERT_TRUE(renderer.RenderMasked(*target, RECT{0, 1, 1, 3}, *target, RECT{0, 0, 1, 2}, out));
    EXPECT_EQ(target->GetPixelAt(0, 1), kOpaqueWhite);
    EXPECT_EQ(target->GetPixelAt(0, 2), 0xFF102030u);
    EXPECT_TRUE(SameRect(out, RECT{0, 1, 1, 2}));
}

} // namespace gradient_renderer_tests
