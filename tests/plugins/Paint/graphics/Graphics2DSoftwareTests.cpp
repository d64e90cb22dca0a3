#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2DSoftware.h"
#include "plugins/Paint/graphics/GraphicsContext.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The software back end computes exact coverage, so these tests work the
// expected pixels out by hand: a pixel is the unit square, sampled 16 x 16,
// and darkens by (count * 255 + 128) / 256.
namespace paint_graphics_software_tests {

using paint::CGraphics2D;
using paint::CGraphicsBrush;
using paint::CGraphicsContext;
using paint::CGraphicsPen;
using paint::CGraphicsPoint;
using paint::CGraphicsRect;
using paint::CSurface;

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kHalfBlue = 0x800000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;

std::vector<uint32_t> PixelsOf(const CSurface& surface)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x)
            pixels.push_back(surface.GetPixelAt(x, y));
    }
    return pixels;
}

// A surface of that size in one colour, and a software context over all of
// it (or over rect).
struct SoftwareCanvas
{
    CSurface target;
    CGraphicsContext context;
    CGraphics2D* graphics = nullptr;

    SoftwareCanvas(int width, int height, uint32_t color)
    {
        Start(width, height, color, RECT{0, 0, width, height});
    }
    SoftwareCanvas(int width, int height, uint32_t color, const RECT& rect)
    {
        Start(width, height, color, rect);
    }

    void Start(int width, int height, uint32_t color, const RECT& rect)
    {
        EXPECT_TRUE(target.Create(width, height));
        EXPECT_TRUE(target.FillAll(color));
        context.SetBackEnd(paint::kGraphicsSoftware);
        graphics = context.Begin(&target, rect);
        EXPECT_NE(nullptr, graphics);
    }

    uint32_t At(int x, int y) const { return target.GetPixelAt(x, y); }
};

// The coverage a shape leaves at each pixel: black drawn onto opaque white,
// so the blue byte falls by exactly the coverage.
int CoverageAt(const CSurface& drawn, int x, int y)
{
    return 255 - static_cast<int>(drawn.GetPixelAt(x, y) & 0xFF);
}

// ---- Coverage of the filled shapes ----

TEST(PaintGraphicsSoftware, AFilledRectangleCoversWholePixelsFullyAndEdgePixelsByTheirShare)
{
    SoftwareCanvas canvas(10, 8, kWhite);
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kBlack}, 2.5, 1.5, 6.0, 4.0));
    struct Case
    {
        int x, y, coverage;
    } cases[] = {
        {3, 2, 255}, // inside
        {7, 2, 0},   // right of it
        {3, 0, 0},   // above it
        {2, 2, 128}, // half a pixel: 8 of 16 columns, (128 * 255 + 128) / 256
        {3, 1, 128}, // half a row
        {2, 1, 64},  // a quarter: 64 samples, (64 * 255 + 128) / 256 = 64
        {5, 3, 255}, // the last whole pixel
        {6, 3, 0},   // the right edge falls on a pixel boundary
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(c.coverage, CoverageAt(canvas.target, c.x, c.y));
    }
}

TEST(PaintGraphicsSoftware, AFilledEllipseIsFullInsideEmptyOutsideAndPartialOnItsEdge)
{
    SoftwareCanvas canvas(24, 24, kWhite);
    ASSERT_TRUE(canvas.graphics->FillEllipse(CGraphicsBrush{kBlack}, 2, 2, 22, 22));
    EXPECT_EQ(255, CoverageAt(canvas.target, 12, 12));
    EXPECT_EQ(255, CoverageAt(canvas.target, 5, 12));
    EXPECT_EQ(0, CoverageAt(canvas.target, 0, 0));
    EXPECT_EQ(0, CoverageAt(canvas.target, 3, 3));
    // On the edge at the left, right, top and bottom, alike within rounding.
    const int left = CoverageAt(canvas.target, 2, 11);
    EXPECT_GT(left, 0);
    EXPECT_LT(left, 255);
    EXPECT_NEAR(left, CoverageAt(canvas.target, 21, 12), 3);
    EXPECT_NEAR(left, CoverageAt(canvas.target, 11, 2), 3);
    EXPECT_NEAR(left, CoverageAt(canvas.target, 12, 21), 3);
}

// ---- Compositing through the coverage ----

// The full composite of opaque red onto half-transparent blue, worked out
// from the composite table.
struct ModeCase
{
    int mode;
    uint32_t inside;
};

const ModeCase kModeCases[] = {
    {paint::kCompositeClear, 0x00000000u},
    {paint::kCompositeCopy, 0xFFFF0000u},
    {paint::kCompositeSourceOver, 0xFFFF0000u},
    // blue (128 * 255) / 255 = 128, red (255 * 127) / 255 = 127
    {paint::kCompositeDestinationOver, 0xFF7F0080u},
    {paint::kCompositeSourceIn, 0x80FF0000u},
    {paint::kCompositeDestinationIn, 0x800000FFu},
    {paint::kCompositeSourceOut, 0x7FFF0000u},
    {paint::kCompositeDestinationOut, 0x000000FFu},
};

TEST(PaintGraphicsSoftware, EachCompositeModeChangesPixelsInsideAndLeavesPixelsOutside)
{
    for (const ModeCase& c : kModeCases) {
        SCOPED_TRACE(c.mode);
        SoftwareCanvas canvas(10, 8, kHalfBlue);
        canvas.graphics->SetCompositeMode(c.mode);
        ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kRed}, 2.5, 1.0, 6.0, 4.0));
        EXPECT_EQ(c.inside, canvas.At(3, 2));
        EXPECT_EQ(kHalfBlue, canvas.At(7, 2));
        EXPECT_EQ(kHalfBlue, canvas.At(3, 5));
        // The edge pixel (coverage 128) is the same composite through a
        // mask of 128.
        uint8_t expected[4];
        paint::ColorToPixel(kHalfBlue, expected);
        uint8_t red[4];
        paint::ColorToPixel(kRed, red);
        ASSERT_TRUE(paint::CompositePixelMasked(expected, red, c.mode, 128));
        EXPECT_EQ(paint::PixelToColor(expected), canvas.At(2, 2));
    }
}

TEST(PaintGraphicsSoftware, CopyOnAHalfCoveredPixelMixesTheTargetHalfWayTowardTheColour)
{
    SoftwareCanvas canvas(10, 8, kHalfBlue);
    canvas.graphics->SetCompositeMode(paint::kCompositeCopy);
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kRed}, 2.5, 1.0, 6.0, 4.0));
    // Alpha 255 * 128 + 128 * 127 = 48896, rounded / 255 = 192; the blue's
    // weight 128 * 127 * 255 / 48896 = 84 keeps blue 84, red 171.
    EXPECT_EQ(0xC0AB0054u, canvas.At(2, 2));
}

TEST(PaintGraphicsSoftware, AnOpaqueRedLineOnATransparentLayerIsOpaqueInTheMiddleAndHalfTransparentAtItsEdges)
{
    SoftwareCanvas canvas(12, 12, 0x00000000u);
    ASSERT_TRUE(canvas.graphics->DrawLine(CGraphicsPen{1, kRed}, 1.0, 5.5, 10.0, 5.5));
    EXPECT_EQ(kRed, canvas.At(4, 5));
    // A line on a pixel boundary half covers the two rows beside it.
    ASSERT_TRUE(canvas.graphics->DrawLine(CGraphicsPen{1, kRed}, 1.0, 9.0, 10.0, 9.0));
    EXPECT_EQ(0x80FF0000u, canvas.At(4, 8));
    EXPECT_EQ(0x80FF0000u, canvas.At(4, 9));
    EXPECT_EQ(0x00000000u, canvas.At(4, 10));
}

TEST(PaintGraphicsSoftware, DestinationOutWithABlackBrushErasesTheLayerInsideAnEllipse)
{
    SoftwareCanvas canvas(20, 20, kGreen);
    canvas.graphics->SetCompositeMode(paint::kCompositeDestinationOut);
    ASSERT_TRUE(canvas.graphics->FillEllipse(CGraphicsBrush{kBlack}, 2, 2, 18, 18));
    EXPECT_EQ(0u, canvas.At(10, 10) >> 24);
    EXPECT_EQ(kGreen, canvas.At(0, 0));
    const uint32_t edge = canvas.At(2, 10);
    EXPECT_GT(edge >> 24, 0u);
    EXPECT_LT(edge >> 24, 255u);
    EXPECT_EQ(kGreen & 0xFFFFFFu, edge & 0xFFFFFFu);
}

// ---- Masks and target rectangles ----

TEST(PaintGraphicsSoftware, AMaskTransparentOnTheLeftHalfConfinesAShapeToTheRightHalf)
{
    CSurface mask;
    ASSERT_TRUE(mask.Create(20, 10));
    ASSERT_TRUE(mask.FillAll(0xFFFFFFFFu));
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            mask.SetPixelAt(x, y, 0x00000000u);
    }
    CSurface target;
    ASSERT_TRUE(target.Create(20, 10));
    ASSERT_TRUE(target.FillAll(kWhite));
    CGraphicsContext context;
    context.SetBackEnd(paint::kGraphicsSoftware);
    const RECT all{0, 0, 20, 10};
    CGraphics2D* graphics = context.Begin(&target, all, &mask, &all);
    ASSERT_NE(nullptr, graphics);
    ASSERT_TRUE(graphics->FillEllipse(CGraphicsBrush{kRed}, 0, 0, 20, 10));
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(kWhite, target.GetPixelAt(x, 5)) << x;
    EXPECT_EQ(kRed, target.GetPixelAt(10, 5));
    EXPECT_EQ(kRed, target.GetPixelAt(15, 5));
}

TEST(PaintGraphicsSoftware, AHalfMaskHalvesTheCoverage)
{
    CSurface mask;
    ASSERT_TRUE(mask.Create(4, 4));
    ASSERT_TRUE(mask.FillAll(0x80000000u));
    SoftwareCanvas canvas(4, 4, kWhite);
    canvas.context.End();
    const RECT all{0, 0, 4, 4};
    CGraphics2D* graphics = canvas.context.Begin(&canvas.target, all, &mask, &all);
    ASSERT_NE(nullptr, graphics);
    ASSERT_TRUE(graphics->FillRectangle(CGraphicsBrush{kBlack}, 0, 0, 4, 4));
    // Coverage 255 times mask 128 is 128: white mixed half way to black.
    EXPECT_EQ(127, static_cast<int>(canvas.At(1, 1) & 0xFF));
}

TEST(PaintGraphicsSoftware, DrawingUsesTargetCoordinatesAndChangesNothingOutsideTheTargetRectangle)
{
    SoftwareCanvas canvas(30, 30, kWhite, RECT{10, 5, 20, 15});
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kRed}, 0, 0, 30, 30));
    EXPECT_EQ(kRed, canvas.At(10, 5));
    EXPECT_EQ(kRed, canvas.At(19, 14));
    EXPECT_EQ(kWhite, canvas.At(9, 5));
    EXPECT_EQ(kWhite, canvas.At(10, 4));
    EXPECT_EQ(kWhite, canvas.At(20, 14));
    EXPECT_EQ(kWhite, canvas.At(19, 15));
    // A shape placed in target coordinates lands there.
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kBlack}, 12, 7, 13, 8));
    EXPECT_EQ(kBlack, canvas.At(12, 7));
    EXPECT_EQ(kRed, canvas.At(13, 7));
}

TEST(PaintGraphicsSoftware, BeginRefusesAMaskRectangleOfAnotherSize)
{
    CSurface target, mask;
    ASSERT_TRUE(target.Create(10, 10));
    ASSERT_TRUE(mask.Create(10, 10));
    CGraphicsContext context;
    context.SetBackEnd(paint::kGraphicsSoftware);
    const RECT targetRect{0, 0, 10, 10};
    const RECT smaller{0, 0, 9, 10};
    EXPECT_EQ(nullptr, context.Begin(&target, targetRect, &mask, &smaller));
    EXPECT_NE(nullptr, context.Begin(&target, targetRect, &mask, &targetRect));
}

TEST(PaintGraphicsSoftware, AnEmptyTargetRectangleAttachesButDrawsNothing)
{
    SoftwareCanvas canvas(10, 10, kWhite, RECT{4, 4, 4, 9});
    EXPECT_FALSE(canvas.graphics->FillRectangle(CGraphicsBrush{kRed}, 0, 0, 10, 10));
    EXPECT_EQ(kWhite, canvas.At(4, 5));
}

// ---- Rounded rectangles and capsules ----

TEST(PaintGraphicsSoftware, ARoundedRectangleWithRadiusZeroIsExactlyTheRectangle)
{
    SoftwareCanvas rounded(50, 30, kWhite);
    SoftwareCanvas plain(50, 30, kWhite);
    ASSERT_TRUE(rounded.graphics->FillRoundRect(CGraphicsBrush{kBlack}, 45.5, 25.25, 3.5, 2.0, 0.0));
    ASSERT_TRUE(plain.graphics->FillRectangle(CGraphicsBrush{kBlack}, 3.5, 2.0, 45.5, 25.25));
    EXPECT_EQ(PixelsOf(plain.target), PixelsOf(rounded.target));
}

TEST(PaintGraphicsSoftware, ARadiusOfHalfTheShorterSideOrMoreMakesOneCapsuleWithoutHoles)
{
    SoftwareCanvas capsule(44, 24, kWhite);
    SoftwareCanvas larger(44, 24, kWhite);
    ASSERT_TRUE(capsule.graphics->FillRoundRect(CGraphicsBrush{kBlack}, 2, 2, 42, 22, 10.0));
    ASSERT_TRUE(larger.graphics->FillRoundRect(CGraphicsBrush{kBlack}, 2, 2, 42, 22, 40.0));
    EXPECT_EQ(PixelsOf(capsule.target), PixelsOf(larger.target));
    // Straight sides between x = 12 and 32, half circles of radius 10 at
    // both ends, nothing left unfilled inside.
    EXPECT_EQ(255, CoverageAt(capsule.target, 22, 2));
    EXPECT_EQ(255, CoverageAt(capsule.target, 22, 21));
    EXPECT_EQ(0, CoverageAt(capsule.target, 3, 3));
    EXPECT_EQ(0, CoverageAt(capsule.target, 40, 20));
    for (int y = 5; y < 19; ++y) {
        for (int x = 6; x < 38; ++x) {
            const double dx = x + 0.5 < 12 ? 12 - (x + 0.5) : (x + 0.5 > 32 ? x + 0.5 - 32 : 0);
            const double dy = y + 0.5 - 12;
            if (std::hypot(dx, dy) < 8.5) {
                ASSERT_EQ(255, CoverageAt(capsule.target, x, y)) << x << "," << y;
            }
        }
    }
    // An upright capsule is the same turned.
    SoftwareCanvas upright(24, 44, kWhite);
    ASSERT_TRUE(upright.graphics->FillRoundRect(CGraphicsBrush{kBlack}, 2, 2, 22, 42, 10.0));
    EXPECT_EQ(255, CoverageAt(upright.target, 2, 22));
    EXPECT_EQ(0, CoverageAt(upright.target, 3, 3));
    EXPECT_EQ(255, CoverageAt(upright.target, 12, 3));
}

TEST(PaintGraphicsSoftware, ASmallRadiusRoundsOnlyTheCorners)
{
    SoftwareCanvas canvas(44, 24, kWhite);
    ASSERT_TRUE(canvas.graphics->FillRoundRect(CGraphicsBrush{kBlack}, 2, 2, 42, 22, 5.0));
    EXPECT_EQ(0, CoverageAt(canvas.target, 2, 2));
    EXPECT_EQ(255, CoverageAt(canvas.target, 8, 2));
    EXPECT_EQ(255, CoverageAt(canvas.target, 2, 8));
    EXPECT_EQ(255, CoverageAt(canvas.target, 22, 12));
    const int corner = CoverageAt(canvas.target, 3, 3);
    EXPECT_GT(corner, 0);
    EXPECT_LT(corner, 255);
}

// ---- Pens and smoothing ----

struct PenCase
{
    int width;
    double y;
    int rowAbove, row, rowBelow; // coverage at rows 8, 9 and 10, x = 5
};

TEST(PaintGraphicsSoftware, PensCoverTheirWidthCentredOnTheLine)
{
    const PenCase cases[] = {
        {1, 9.5, 0, 255, 0},   // one pixel row exactly
        {1, 9.0, 128, 128, 0}, // half of rows 8 and 9
        {3, 9.5, 255, 255, 255}, {2, 9.5, 128, 255, 128},
        {0, 9.5, 0, 255, 0}, // a zero width still draws one pixel
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " at " << c.y);
        SoftwareCanvas canvas(12, 14, kWhite);
        ASSERT_TRUE(canvas.graphics->DrawLine(CGraphicsPen{c.width, kBlack}, 2.0, c.y, 9.0, c.y));
        EXPECT_EQ(c.rowAbove, CoverageAt(canvas.target, 5, 8));
        EXPECT_EQ(c.row, CoverageAt(canvas.target, 5, 9));
        EXPECT_EQ(c.rowBelow, CoverageAt(canvas.target, 5, 10));
        // Flat ends: nothing before the start or past the end.
        EXPECT_EQ(0, CoverageAt(canvas.target, 1, 9));
        EXPECT_EQ(0, CoverageAt(canvas.target, 9, 9));
    }
}

TEST(PaintGraphicsSoftware, AWidePenOutlinesARectangleWithSquareCorners)
{
    SoftwareCanvas canvas(20, 20, kWhite);
    ASSERT_TRUE(canvas.graphics->DrawRectangle(CGraphicsPen{2, kBlack}, 4, 4, 16, 16));
    EXPECT_EQ(255, CoverageAt(canvas.target, 3, 3)); // the mitred corner
    EXPECT_EQ(255, CoverageAt(canvas.target, 4, 10));
    EXPECT_EQ(255, CoverageAt(canvas.target, 16, 16));
    EXPECT_EQ(0, CoverageAt(canvas.target, 10, 10));
    EXPECT_EQ(0, CoverageAt(canvas.target, 2, 10));
    EXPECT_EQ(0, CoverageAt(canvas.target, 17, 10));
}

std::vector<int> DiagonalCoverages(int smoothing)
{
    SoftwareCanvas canvas(24, 24, kWhite);
    canvas.graphics->SetSmoothingMode(smoothing);
    EXPECT_TRUE(canvas.graphics->DrawLine(CGraphicsPen{1, kBlack}, 2.0, 3.0, 21.0, 17.0));
    std::vector<int> coverages;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x)
            coverages.push_back(CoverageAt(canvas.target, x, y));
    }
    return coverages;
}

TEST(PaintGraphicsSoftware, SmoothingModeOneDrawsOnlyFullPixelsAndEveryOtherModeAntiAliases)
{
    const std::vector<int> hard = DiagonalCoverages(paint::kSmoothingNone);
    int full = 0;
    for (int coverage : hard) {
        EXPECT_TRUE(coverage == 0 || coverage == 255) << coverage;
        full += coverage == 255;
    }
    EXPECT_GE(full, 19);
    for (int mode : {0, 2, 4}) {
        const std::vector<int> smooth = DiagonalCoverages(mode);
        int partial = 0;
        for (int coverage : smooth)
            partial += coverage > 0 && coverage < 255;
        EXPECT_GT(partial, 19) << mode;
    }
}

// ---- Curves, arcs and pies ----

TEST(PaintGraphicsSoftware, ArcsAndPiesFollowTheAnglesClockwiseFromTheXAxis)
{
    SoftwareCanvas canvas(40, 40, kWhite);
    // A quarter pie from 0 to 90 degrees: the lower right quarter.
    ASSERT_TRUE(canvas.graphics->FillPie(CGraphicsBrush{kBlack}, CGraphicsRect{4, 4, 36, 36}, 0.0f, 90.0f));
    EXPECT_EQ(255, CoverageAt(canvas.target, 26, 26));
    EXPECT_EQ(0, CoverageAt(canvas.target, 12, 26));
    EXPECT_EQ(0, CoverageAt(canvas.target, 26, 12));
    EXPECT_EQ(0, CoverageAt(canvas.target, 12, 12));
    // An arc over the top half touches the top but not the bottom.
    SoftwareCanvas arc(40, 40, kWhite);
    ASSERT_TRUE(arc.graphics->DrawArc(CGraphicsPen{2, kBlack}, CGraphicsRect{4, 4, 36, 36}, 180.0f, 180.0f));
    EXPECT_GT(CoverageAt(arc.target, 20, 4), 200);
    EXPECT_EQ(0, CoverageAt(arc.target, 20, 35));
    EXPECT_EQ(0, CoverageAt(arc.target, 20, 20));
}

TEST(PaintGraphicsSoftware, CurvesAndBeziersPassThroughTheirEndPoints)
{
    const CGraphicsPoint curve[] = {{3.5, 20.5}, {15.5, 4.5}, {27.5, 20.5}};
    SoftwareCanvas through(32, 24, kWhite);
    ASSERT_TRUE(through.graphics->DrawCurve(CGraphicsPen{2, kBlack}, curve, 3));
    EXPECT_GT(CoverageAt(through.target, 15, 4), 100);
    EXPECT_GT(CoverageAt(through.target, 4, 20), 100);
    EXPECT_EQ(0, CoverageAt(through.target, 15, 20));
    const CGraphicsPoint bezier[] = {{3.5, 20.5}, {3.5, 4.5}, {27.5, 4.5}, {27.5, 20.5}};
    SoftwareCanvas bent(32, 24, kWhite);
    ASSERT_TRUE(bent.graphics->DrawBeziers(CGraphicsPen{2, kBlack}, bezier, 4));
    // The midpoint of this curve is at (15.5, 8.5).
    EXPECT_GT(CoverageAt(bent.target, 15, 8), 100);
    EXPECT_EQ(0, CoverageAt(bent.target, 15, 4));
}

// ---- Path operations ----

TEST(PaintGraphicsSoftware, APathFillsByTheAlternateRuleSoAnInnerFigureIsAHole)
{
    SoftwareCanvas canvas(24, 24, kWhite);
    CGraphics2D& g = *canvas.graphics;
    ASSERT_TRUE(g.BeginPath());
    ASSERT_TRUE(g.AddRectangle(2, 2, 22, 22));
    ASSERT_TRUE(g.AddEllipse(6, 6, 18, 18));
    ASSERT_TRUE(g.EndPath());
    ASSERT_TRUE(g.FillPath(CGraphicsBrush{kBlack}));
    EXPECT_EQ(kBlack, canvas.At(3, 3));
    EXPECT_EQ(kWhite, canvas.At(12, 12));
    EXPECT_EQ(kWhite, canvas.At(0, 0));
}

TEST(PaintGraphicsSoftware, LinesAddedToAPathJoinIntoOneFigure)
{
    SoftwareCanvas canvas(24, 24, kWhite);
    CGraphics2D& g = *canvas.graphics;
    ASSERT_TRUE(g.BeginPath());
    ASSERT_TRUE(g.AddLine(2, 2, 20, 2));
    ASSERT_TRUE(g.AddLine(20, 20, 2, 20));
    ASSERT_TRUE(g.EndPath());
    // Filled, the two lines and their connection make one closed quadrilateral.
    ASSERT_TRUE(g.FillPath(CGraphicsBrush{kBlack}));
    EXPECT_EQ(kBlack, canvas.At(11, 11));
}

TEST(PaintGraphicsSoftware, StrokingOrFillingNeedsAnEndedPath)
{
    SoftwareCanvas canvas(10, 10, kWhite);
    CGraphics2D& g = *canvas.graphics;
    EXPECT_FALSE(g.FillPath(CGraphicsBrush{kBlack}));
    ASSERT_TRUE(g.BeginPath());
    ASSERT_TRUE(g.AddRectangle(1, 1, 8, 8));
    EXPECT_FALSE(g.StrokePath(CGraphicsPen{1, kBlack}));
    EXPECT_FALSE(g.EndPath() && g.EndPath());
    EXPECT_EQ(std::vector<uint32_t>(100, kWhite), PixelsOf(canvas.target));
}

TEST(PaintGraphicsSoftware, PathBoundsWithAWidePenAreLargerThanWithout)
{
    SoftwareCanvas canvas(30, 30, kWhite);
    CGraphics2D& g = *canvas.graphics;
    RECT bounds{};
    EXPECT_FALSE(g.GetPathBounds(bounds, nullptr));
    ASSERT_TRUE(g.BeginPath());
    ASSERT_TRUE(g.AddRectangle(5, 6, 20, 25));
    ASSERT_TRUE(g.EndPath());
    ASSERT_TRUE(g.GetPathBounds(bounds, nullptr));
    EXPECT_EQ(5, bounds.left);
    EXPECT_EQ(6, bounds.top);
    EXPECT_EQ(20, bounds.right);
    EXPECT_EQ(25, bounds.bottom);
    const CGraphicsPen wide{5, kBlack};
    RECT stroked{};
    ASSERT_TRUE(g.GetPathBounds(stroked, &wide));
    EXPECT_LT(stroked.left, bounds.left);
    EXPECT_LT(stroked.top, bounds.top);
    EXPECT_GT(stroked.right, bounds.right);
    EXPECT_GT(stroked.bottom, bounds.bottom);
}

// ---- Failures leave the target as it was ----

TEST(PaintGraphicsSoftware, ADegenerateShapeAnswersFalseAndLeavesTheTargetUntouched)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const CGraphicsPoint two[] = {{1, 1}, {8, 8}};
    const CGraphicsPoint three[] = {{1, 1}, {8, 8}, {1, 8}};
    const CGraphicsPoint nanPoints[] = {{1, 1}, {nan, 8}, {1, 8}};
    const std::function<bool(CGraphics2D&)> failing[] = {
        [&](CGraphics2D& g) { return g.FillPolygon(CGraphicsBrush{kRed}, two, 2); },
        [&](CGraphics2D& g) { return g.FillPolygon(CGraphicsBrush{kRed}, nullptr, 3); },
        [&](CGraphics2D& g) { return g.FillPolygon(CGraphicsBrush{kRed}, nanPoints, 3); },
        [&](CGraphics2D& g) {
            return g.DrawLines(CGraphicsPen{1, kRed}, three, 1);
        },
        [&](CGraphics2D& g) {
            return g.DrawBeziers(CGraphicsPen{1, kRed}, three, 3);
        },
        [&](CGraphics2D& g) {
            return g.DrawCurve(CGraphicsPen{1, kRed}, three, 1);
        },
        [&](CGraphics2D& g) {
            return g.DrawLine(CGraphicsPen{1, kRed}, 1, nan, 8, 8);
        },
        [&](CGraphics2D& g) {
            return g.DrawArc(CGraphicsPen{1, kRed}, CGraphicsRect{2, 2, 2, 8}, 0.0f, 90.0f);
        },
        [&](CGraphics2D& g) {
            return g.FillPie(CGraphicsBrush{kRed}, CGraphicsRect{2, 2, 8, 2}, 0.0f, 90.0f);
        },
        [&](CGraphics2D& g) { return g.EndDraw(kRed); },
    };
    int index = 0;
    for (const auto& draw : failing) {
        SCOPED_TRACE(index++);
        SoftwareCanvas canvas(10, 10, kWhite);
        EXPECT_FALSE(draw(*canvas.graphics));
        EXPECT_EQ(std::vector<uint32_t>(100, kWhite), PixelsOf(canvas.target));
        // The next drawing works as usual.
        EXPECT_TRUE(canvas.graphics->FillPolygon(CGraphicsBrush{kRed}, three, 3));
    }
}

} // namespace paint_graphics_software_tests
