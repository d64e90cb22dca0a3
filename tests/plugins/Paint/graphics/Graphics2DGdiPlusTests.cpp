#include "base/core/Platform.h"

#include "plugins/Paint/graphics/GdiPlusSession.h"
#include "plugins/Paint/graphics/Graphics2DGdiPlus.h"
#include "plugins/Paint/graphics/GraphicsContext.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

// The GDI+ back end the editor draws with. Wine's GDI+ draws edges without
// partial coverage (the coverage probe records it), so the tests are exact
// with smoothing off and only tolerant with it on: the middle of a shape is
// full, far outside is untouched, and every pixel is black on white or grey
// between.
namespace paint_graphics_gdiplus_tests {

using namespace Gdiplus::DllExports;
using paint::CGraphics2DGdiPlus;
using paint::CGraphicsBrush;
using paint::CGraphicsContext;
using paint::CGraphicsPen;
using paint::CGraphicsPoint;
using paint::CSurface;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;

std::vector<uint32_t> PixelsOf(const CSurface& surface)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface.GetHeight(); ++y) {
        for (int x = 0; x < surface.GetWidth(); ++x)
            pixels.push_back(surface.GetPixelAt(x, y));
    }
    return pixels;
}

// GDI+ running, a white target and the product's graphics object over rect.
struct GdiPlusCanvas
{
    paint::CGdiPlusSession session;
    CSurface target;
    CGraphicsContext context;
    CGraphics2DGdiPlus* graphics = nullptr;

    GdiPlusCanvas(int width, int height, int smoothing)
        : GdiPlusCanvas(width, height, smoothing, {0, 0, width, height})
    {}
    GdiPlusCanvas(int width, int height, int smoothing, const RECT& rect)
    {
        EXPECT_TRUE(session.IsStarted());
        EXPECT_TRUE(target.Create(width, height));
        EXPECT_TRUE(target.FillAll(kWhite));
        graphics = dynamic_cast<CGraphics2DGdiPlus*>(context.Begin(&target, rect));
        EXPECT_NE(nullptr, graphics);
        if (graphics != nullptr)
            graphics->SetSmoothingMode(smoothing);
    }
    ~GdiPlusCanvas() { context.End(); }

    uint32_t At(int x, int y) const { return target.GetPixelAt(x, y); }
};

std::vector<uint32_t> WhiteWithBlack(int width, int height, const RECT& black)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const POINT p{x, y};
            pixels.push_back(PtInRect(&black, p) ? kBlack : kWhite);
        }
    }
    return pixels;
}

TEST(PaintGraphicsGdiPlus, TheContextMakesTheGdiPlusBackEndUnlessAskedOtherwise)
{
    paint::CGdiPlusSession session;
    CSurface target;
    ASSERT_TRUE(target.Create(4, 4));
    CGraphicsContext context;
    EXPECT_EQ(paint::kGraphicsGdiPlus, context.GetBackEnd());
    EXPECT_NE(nullptr, dynamic_cast<CGraphics2DGdiPlus*>(context.Begin(&target, RECT{0, 0, 4, 4})));
    context.SetBackEnd(paint::kGraphicsSoftware);
    EXPECT_EQ(nullptr, dynamic_cast<CGraphics2DGdiPlus*>(context.Begin(&target, RECT{0, 0, 4, 4})));
}

TEST(PaintGraphicsGdiPlus, SmoothingModeOneMapsToNoSmoothingAndEveryOtherModeToAntiAlias)
{
    GdiPlusCanvas canvas(8, 8, 0);
    ASSERT_NE(nullptr, canvas.graphics);
    struct Case
    {
        int mode;
        Gdiplus::SmoothingMode expected;
    } cases[] = {
        {0, Gdiplus::SmoothingModeAntiAlias},  {1, Gdiplus::SmoothingModeNone},
        {2, Gdiplus::SmoothingModeAntiAlias},  {4, Gdiplus::SmoothingModeAntiAlias},
        {-1, Gdiplus::SmoothingModeAntiAlias},
    };
    for (const Case& c : cases) {
        canvas.graphics->SetSmoothingMode(c.mode);
        Gdiplus::SmoothingMode mode = Gdiplus::SmoothingModeInvalid;
        ASSERT_EQ(Gdiplus::Ok, GdipGetSmoothingMode(canvas.graphics->GetGdiPlusGraphics(), &mode));
        EXPECT_EQ(c.expected, mode) << c.mode;
    }
}

TEST(PaintGraphicsGdiPlus, ANewGraphicsObjectDrawsAntiAliased)
{
    paint::CGdiPlusSession session;
    CSurface target;
    ASSERT_TRUE(target.Create(4, 4));
    CGraphicsContext context;
    auto* graphics = dynamic_cast<CGraphics2DGdiPlus*>(context.Begin(&target, RECT{0, 0, 4, 4}));
    ASSERT_NE(nullptr, graphics);
    Gdiplus::SmoothingMode mode = Gdiplus::SmoothingModeInvalid;
    ASSERT_EQ(Gdiplus::Ok, GdipGetSmoothingMode(graphics->GetGdiPlusGraphics(), &mode));
    EXPECT_EQ(Gdiplus::SmoothingModeAntiAlias, mode);
}

TEST(PaintGraphicsGdiPlus, WithoutSmoothingAFilledRectangleCoversExactlyItsPixels)
{
    GdiPlusCanvas canvas(10, 8, paint::kSmoothingNone);
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kBlack}, 6, 4, 2, 1));
    EXPECT_EQ(WhiteWithBlack(10, 8, RECT{2, 1, 6, 4}), PixelsOf(canvas.target));
}

TEST(PaintGraphicsGdiPlus, DrawingUsesTargetCoordinatesInsideAnOffsetTargetRectangle)
{
    GdiPlusCanvas canvas(30, 30, paint::kSmoothingNone, RECT{10, 5, 20, 15});
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kBlack}, 12, 7, 14, 9));
    EXPECT_EQ(WhiteWithBlack(30, 30, RECT{12, 7, 14, 9}), PixelsOf(canvas.target));
    // A shape larger than the rectangle stops at its edges.
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kBlack}, 0, 0, 30, 30));
    EXPECT_EQ(WhiteWithBlack(30, 30, RECT{10, 5, 20, 15}), PixelsOf(canvas.target));
}

TEST(PaintGraphicsGdiPlus, ARedFillGoesThroughTheCoverageInTheCompositeMode)
{
    GdiPlusCanvas canvas(10, 8, paint::kSmoothingNone);
    canvas.graphics->SetCompositeMode(paint::kCompositeDestinationOut);
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kRed}, 2, 1, 6, 4));
    EXPECT_EQ(0x00FFFFFFu, canvas.At(3, 2));
    EXPECT_EQ(kWhite, canvas.At(7, 2));
}

TEST(PaintGraphicsGdiPlus, AnAntiAliasedEllipseIsFullInsideUntouchedOutsideAndGreyBetween)
{
    GdiPlusCanvas canvas(24, 24, 0);
    ASSERT_TRUE(canvas.graphics->FillEllipse(CGraphicsBrush{kBlack}, 2, 2, 22, 22));
    EXPECT_EQ(kBlack, canvas.At(12, 12));
    EXPECT_EQ(kBlack, canvas.At(5, 12));
    EXPECT_EQ(kWhite, canvas.At(0, 0));
    EXPECT_EQ(kWhite, canvas.At(3, 3));
    for (uint32_t pixel : PixelsOf(canvas.target)) {
        const uint32_t blue = pixel & 0xFF;
        EXPECT_EQ(0xFF000000u | blue << 16 | blue << 8 | blue, pixel);
    }
}

TEST(PaintGraphicsGdiPlus, RoundedRectanglesFollowTheCapsuleRule)
{
    GdiPlusCanvas plain(44, 24, paint::kSmoothingNone);
    GdiPlusCanvas radiusZero(44, 24, paint::kSmoothingNone);
    ASSERT_TRUE(plain.graphics->FillRectangle(CGraphicsBrush{kBlack}, 2, 2, 42, 22));
    ASSERT_TRUE(radiusZero.graphics->FillRoundRect(CGraphicsBrush{kBlack}, 2, 2, 42, 22, 0.0));
    EXPECT_EQ(PixelsOf(plain.target), PixelsOf(radiusZero.target));

    GdiPlusCanvas capsule(44, 24, paint::kSmoothingNone);
    GdiPlusCanvas larger(44, 24, paint::kSmoothingNone);
    ASSERT_TRUE(capsule.graphics->FillRoundRect(CGraphicsBrush{kBlack}, 2, 2, 42, 22, 10.0));
    ASSERT_TRUE(larger.graphics->FillRoundRect(CGraphicsBrush{kBlack}, 2, 2, 42, 22, 30.0));
    EXPECT_EQ(PixelsOf(capsule.target), PixelsOf(larger.target));
    EXPECT_EQ(kWhite, capsule.At(3, 3));
    EXPECT_EQ(kWhite, capsule.At(40, 20));
    // The straight sides and the inside, without holes.
    for (int y = 4; y < 20; ++y) {
        for (int x = 12; x < 32; ++x)
            ASSERT_EQ(kBlack, capsule.At(x, y)) << x << "," << y;
    }
    EXPECT_EQ(kBlack, capsule.At(4, 12));
    EXPECT_EQ(kBlack, capsule.At(39, 12));
}

TEST(PaintGraphicsGdiPlus, PenWidthsOfOneAndMoreCoverThatManyRows)
{
    for (int width : {1, 3, 5}) {
        GdiPlusCanvas canvas(16, 20, paint::kSmoothingNone);
        ASSERT_TRUE(canvas.graphics->DrawLine(CGraphicsPen{width, kBlack}, 2, 10, 13, 10));
        int black = 0;
        for (int y = 0; y < 20; ++y)
            black += canvas.At(7, y) == kBlack;
        EXPECT_EQ(width, black) << width;
        EXPECT_EQ(kWhite, canvas.At(0, 10));
        EXPECT_EQ(kWhite, canvas.At(15, 10));
    }
}

TEST(PaintGraphicsGdiPlus, WithSmoothingModeOneADiagonalLineHasOnlyFullPixels)
{
    GdiPlusCanvas canvas(24, 24, paint::kSmoothingNone);
    ASSERT_TRUE(canvas.graphics->DrawLine(CGraphicsPen{1, kBlack}, 2.3, 3.1, 21.6, 17.4));
    int black = 0;
    for (uint32_t pixel : PixelsOf(canvas.target)) {
        EXPECT_TRUE(pixel == kBlack || pixel == kWhite) << std::hex << pixel;
        black += pixel == kBlack;
    }
    EXPECT_GE(black, 19);
}

TEST(PaintGraphicsGdiPlus, PathBoundsWithAFivePixelPenAreLargerThanWithout)
{
    GdiPlusCanvas canvas(30, 30, 0);
    auto& g = *canvas.graphics;
    RECT bounds{};
    ASSERT_TRUE(g.BeginPath());
    EXPECT_FALSE(g.GetPathBounds(bounds, nullptr));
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

TEST(PaintGraphicsGdiPlus, APathFilledByTheAlternateRuleLeavesAnInnerFigureOpen)
{
    GdiPlusCanvas canvas(24, 24, paint::kSmoothingNone);
    auto& g = *canvas.graphics;
    ASSERT_TRUE(g.BeginPath());
    ASSERT_TRUE(g.AddRectangle(2, 2, 22, 22));
    ASSERT_TRUE(g.AddRectangle(8, 8, 16, 16));
    ASSERT_TRUE(g.EndPath());
    EXPECT_FALSE(g.EndPath());
    ASSERT_TRUE(g.FillPath(CGraphicsBrush{kBlack}));
    EXPECT_EQ(kBlack, canvas.At(4, 4));
    EXPECT_EQ(kWhite, canvas.At(12, 12));
}

// A GDI+ call that fails makes the drawing "not drawn": false, the target as
// it was, and the failing status kept.
TEST(PaintGraphicsGdiPlus, AFailedGdiPlusCallAnswersFalseKeepsItsStatusAndLeavesTheTargetUntouched)
{
    const CGraphicsPoint three[] = {{1, 1}, {8, 8}, {1, 8}};
    const std::function<bool(CGraphics2DGdiPlus&)> failing[] = {
        [&](CGraphics2DGdiPlus& g) { return g.FillPolygon(CGraphicsBrush{kRed}, three, 2); },
        [&](CGraphics2DGdiPlus& g) {
            return g.DrawBeziers(CGraphicsPen{1, kRed}, three, 3);
        },
        [&](CGraphics2DGdiPlus& g) {
            return g.DrawCurve(CGraphicsPen{1, kRed}, three, 1);
        },
    };
    int index = 0;
    for (const auto& draw : failing) {
        SCOPED_TRACE(index++);
        GdiPlusCanvas canvas(10, 10, 0);
        ASSERT_NE(nullptr, canvas.graphics);
        EXPECT_FALSE(draw(*canvas.graphics));
        EXPECT_NE(Gdiplus::Ok, canvas.graphics->GetLastStatus());
        EXPECT_EQ(std::vector<uint32_t>(100, kWhite), PixelsOf(canvas.target));
        EXPECT_TRUE(canvas.graphics->FillPolygon(CGraphicsBrush{kRed}, three, 3));
        EXPECT_EQ(Gdiplus::Ok, canvas.graphics->GetLastStatus());
    }
}

} // namespace paint_graphics_gdiplus_tests
