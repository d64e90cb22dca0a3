#include "base/core/Platform.h"

#include "plugins/Paint/graphics/Graphics2DGdi.h"
#include "plugins/Paint/graphics/GraphicsContext.h"
#include "plugins/Paint/surface/Surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The plain GDI back end: whole pixels, no curves through points, no arcs.
namespace paint_graphics_gdi_tests {

using paint::CGraphics2D;
using paint::CGraphicsBrush;
using paint::CGraphicsContext;
using paint::CGraphicsPen;
using paint::CGraphicsPoint;
using paint::CGraphicsRect;
using paint::CSurface;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

struct GdiCanvas
{
    CSurface target;
    CGraphicsContext context;
    CGraphics2D* graphics = nullptr;

    GdiCanvas(int width, int height, const RECT& rect)
    {
        EXPECT_TRUE(target.Create(width, height));
        EXPECT_TRUE(target.FillAll(kWhite));
        context.SetBackEnd(paint::kGraphicsGdi);
        graphics = context.Begin(&target, rect);
        EXPECT_NE(nullptr, dynamic_cast<paint::CGraphics2DGdi*>(graphics));
    }
};

TEST(PaintGraphicsGdi, AFilledRectangleCoversItsWholePixelsInTargetCoordinates)
{
    GdiCanvas canvas(20, 20, RECT{5, 5, 15, 15});
    ASSERT_TRUE(canvas.graphics->FillRectangle(CGraphicsBrush{kBlack}, 9.7, 8.2, 6.5, 12.9));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 6 && x < 9 && y >= 8 && y < 12;
            ASSERT_EQ(inside ? kBlack : kWhite, canvas.target.GetPixelAt(x, y)) << x << "," << y;
        }
    }
}

TEST(PaintGraphicsGdi, AOnePixelPenDrawsAHorizontalLineWithoutItsLastPixel)
{
    GdiCanvas canvas(12, 12, RECT{0, 0, 12, 12});
    ASSERT_TRUE(canvas.graphics->DrawLine(CGraphicsPen{1, kBlack}, 2, 5, 9, 5));
    EXPECT_EQ(kBlack, canvas.target.GetPixelAt(2, 5));
    EXPECT_EQ(kBlack, canvas.target.GetPixelAt(8, 5));
    EXPECT_EQ(kWhite, canvas.target.GetPixelAt(9, 5));
    EXPECT_EQ(kWhite, canvas.target.GetPixelAt(5, 4));
}

TEST(PaintGraphicsGdi, WhatPlainGdiCannotDrawAnswersFalseAndChangesNothing)
{
    GdiCanvas canvas(12, 12, RECT{0, 0, 12, 12});
    const CGraphicsPoint points[] = {{1, 1}, {8, 8}, {1, 8}};
    const CGraphicsRect rect{1, 1, 10, 10};
    RECT bounds{};
    EXPECT_FALSE(canvas.graphics->DrawCurve(CGraphicsPen{}, points, 3));
    EXPECT_FALSE(canvas.graphics->DrawArc(CGraphicsPen{}, rect, 0.0f, 90.0f));
    EXPECT_FALSE(canvas.graphics->DrawPie(CGraphicsPen{}, rect, 0.0f, 90.0f));
    EXPECT_FALSE(canvas.graphics->FillPie(CGraphicsBrush{}, rect, 0.0f, 90.0f));
    EXPECT_FALSE(canvas.graphics->DrawLines(CGraphicsPen{}, points, 1));
    EXPECT_FALSE(canvas.graphics->GetPathBounds(bounds, nullptr));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(kWhite, canvas.target.GetPixelAt(x, y));
    }
}

TEST(PaintGraphicsGdi, AGdiPathIsStrokedOnlyOnceEnded)
{
    GdiCanvas canvas(12, 12, RECT{0, 0, 12, 12});
    CGraphics2D& g = *canvas.graphics;
    ASSERT_TRUE(g.BeginDraw());
    ASSERT_TRUE(g.BeginPath());
    ASSERT_TRUE(g.AddRectangle(2, 2, 10, 10));
    EXPECT_FALSE(g.PrimFillPath(CGraphicsBrush{}));
    ASSERT_TRUE(g.EndPath());
    ASSERT_TRUE(g.PrimFillPath(CGraphicsBrush{}));
    ASSERT_TRUE(g.EndDraw(kBlack));
    EXPECT_EQ(kBlack, canvas.target.GetPixelAt(5, 5));
    EXPECT_EQ(kWhite, canvas.target.GetPixelAt(0, 0));
}

} // namespace paint_graphics_gdi_tests
