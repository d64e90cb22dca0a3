#include "base/core/Platform.h"

#include "plugins/Paint/graphics/GraphicsContext.h"
#include "plugins/Paint/shapes/ArcTool.h"
#include "plugins/Paint/shapes/ArrowTool.h"
#include "plugins/Paint/shapes/CurveTool.h"
#include "plugins/Paint/shapes/LineTool.h"
#include "plugins/Paint/shapes/RegularPolygonTool.h"
#include "plugins/Paint/shapes/RoundRectangleTool.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using paint::CArcTool;
using paint::CArrowTool;
using paint::CCurveTool;
using paint::CGraphicsPoint;
using paint::CLineTool;
using paint::CRegularPolygonTool;
using paint::CRoundRectangleTool;
using test::CPaintToolRig;

constexpr uint32_t kGeometryInk = 0xFF101010u;

template <class Tool> struct SGeometryRig
{
    CPaintToolRig rig;
    Tool* tool = nullptr;

    bool Make(SIZE size = SIZE{32, 28})
    {
        if (!rig.Make(size))
            return false;
        tool = rig.AddTool(std::make_unique<Tool>());
        if (tool == nullptr)
            return false;
        tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
        tool->GetShapeConfig()->SetDrawMode(paint::CPaintTool::kDrawReplace);
        tool->GetShapeConfig()->SetSmoothingMode(paint::kSmoothingNone);
        tool->GetShapeConfig()->SetLineSize(1);
        rig.colorBox.SetForeColorOnly(kGeometryInk);
        return rig.Activate(tool);
    }
};

double GeometryDistance(const CGraphicsPoint& a, POINT centre)
{
    return std::hypot(a.x - centre.x, a.y - centre.y);
}

TEST(ShapeGeometryTest, RoundRectangleCornerValues)
{
    struct SCornerCase
    {
        int width;
        int height;
        int radius;
        int corner;
    };
    const SCornerCase cases[] = {
        {40, 200, 0, 10},   {40, 200, 50, 20}, {200, 200, 0, 20},
        {-40, -200, 0, 10}, {10, 6, 4, 3},     {0, 50, 0, 0},
    };
    for (const SCornerCase& c : cases)
        EXPECT_EQ(CRoundRectangleTool::GetCornerValue(c.width, c.height, c.radius), c.corner)
            << c.width << "x" << c.height << " r" << c.radius;
}

TEST(ShapeGeometryTest, AFivePointedStarAlternatesFullAndInnerRadius)
{
    const POINT centre{100, 100};
    const std::vector<CGraphicsPoint> star =
        CRegularPolygonTool::MakeVertices(centre, POINT{200, 100}, 5, true, 0.4);
    ASSERT_EQ(star.size(), 10u);
    for (size_t i = 0; i < star.size(); ++i) {
        const double expected = i % 2 == 0 ? 100.0 : 40.0;
        // Truncation moves a vertex by less than a pixel on each axis.
        EXPECT_NEAR(GeometryDistance(star[i], centre), expected, 1.5) << i;
    }
    EXPECT_EQ(star[0].x, 200.0) << "the first vertex points at the pointer";
    EXPECT_EQ(star[0].y, 100.0);
    const std::vector<CGraphicsPoint> simple =
        CRegularPolygonTool::MakeVertices(centre, POINT{100, 50}, 4, false, 0.4);
    ASSERT_EQ(simple.size(), 4u);
    EXPECT_EQ(simple[0].y, 50.0);
    EXPECT_EQ(simple[2].y, 150.0);
}

TEST(ShapeGeometryTest, PolygonSettingsClampAndStoreTheRatioRoundedDown)
{
    SGeometryRig<CRegularPolygonTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.settings.SetInt(L"PolygonTool.Sides", 1);
    shape.rig.settings.SetInt(L"PolygonTool.InnerRadius", 375);
    shape.rig.settings.SetInt(L"PolygonTool.Style", 1);
    shape.tool->LoadSettings();
    paint::CRegularPolygonToolConfig& config =
        static_cast<paint::CRegularPolygonToolConfig&>(*shape.tool->GetShapeConfig());
    EXPECT_EQ(config.GetSides(), 3);
    EXPECT_FLOAT_EQ(config.GetInnerRadius(), 0.375f);
    EXPECT_EQ(config.GetPolygonStyle(), 1);
    config.SetInnerRadius(0.4567f);
    shape.tool->SaveSettings();
    EXPECT_EQ(shape.rig.settings.GetInt(L"PolygonTool.InnerRadius"), 456);
    EXPECT_EQ(shape.rig.settings.GetInt(L"PolygonTool.Sides"), 3);
}

TEST(ShapeGeometryTest, ThePolygonIsCentredOnThePressAndCommitsInItsBounds)
{
    SGeometryRig<CRegularPolygonTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.tool->GetShapeConfig()->SetFillMode(0);
    const std::vector<uint32_t> before = shape.rig.WorkPixels();
    shape.rig.Drag(POINT{16, 14}, {}, POINT{24, 14});
    const RECT bounds = shape.tool->GetShapeBounds();
    EXPECT_LE(bounds.left, 8);
    EXPECT_GE(bounds.right, 25);
    EXPECT_EQ(shape.rig.Work().GetPixelAt(16, 14), before[14 * 32 + 16]) << "outline only";
    EXPECT_EQ(shape.rig.Work().GetPixelAt(0, 0), before[0]);
    shape.rig.Key(VK_ESCAPE);
    EXPECT_EQ(shape.rig.WorkPixels(), before);
}

TEST(ShapeGeometryTest, ArcStartAngleMirrorsWithTheDragDirection)
{
    struct SArcCase
    {
        const char* name;
        POINT start;
        POINT end;
        double drawn;
    };
    // The initial arc is the top half (180 to 360); up or left turns it
    // into the bottom half, both into the top half again.
    const SArcCase cases[] = {
        {"down-right", {0, 0}, {10, 10}, 180.0},
        {"up-right", {0, 10}, {10, 0}, 0.0},
        {"down-left", {10, 0}, {0, 10}, 180.0},
        {"up-left", {10, 10}, {0, 0}, 0.0},
    };
    for (const SArcCase& c : cases)
        EXPECT_DOUBLE_EQ(CArcTool::MirrorAngle(180.0, 180.0, c.start, c.end), c.drawn) << c.name;
    // A quarter arc shows each mirror separately.
    EXPECT_DOUBLE_EQ(CArcTool::MirrorAngle(0.0, 90.0, POINT{0, 10}, POINT{10, 0}), 270.0);
    EXPECT_DOUBLE_EQ(CArcTool::MirrorAngle(0.0, 90.0, POINT{10, 0}, POINT{0, 10}), 90.0);
    EXPECT_DOUBLE_EQ(CArcTool::MirrorAngle(0.0, 90.0, POINT{10, 10}, POINT{0, 0}), 180.0);
}

TEST(ShapeGeometryTest, ArcHandlesSitOnTheEllipseAndMoveTheArcEnds)
{
    const RECT box{0, 0, 20, 10};
    const POINT right = CArcTool::PointOnEllipse(box, 0.0);
    EXPECT_EQ(right.x, 20);
    EXPECT_EQ(right.y, 5);
    const POINT bottom = CArcTool::PointOnEllipse(box, 90.0);
    EXPECT_EQ(bottom.x, 10);
    EXPECT_EQ(bottom.y, 10);

    SGeometryRig<CArcTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.Drag(POINT{4, 4}, {}, POINT{24, 24});
    ASSERT_EQ(shape.tool->GetControlPoints().GetCount(), 4);
    const POINT startHandle = shape.tool->GetControlPoints().GetImagePoint(2);
    const POINT endHandle = shape.tool->GetControlPoints().GetImagePoint(3);
    // Truncation may take a coordinate a pixel below its exact value (the
    // sine of 360 degrees is a hair below 0).
    EXPECT_EQ(startHandle.x, 4) << "180 degrees: the box's left";
    EXPECT_NEAR(startHandle.y, 14, 1);
    EXPECT_EQ(endHandle.x, 24) << "360 degrees: the box's right";
    EXPECT_NEAR(endHandle.y, 14, 1);
    // The end handle dragged a quarter turn back, to the top: the sweep
    // becomes 90 and the start stays.
    shape.rig.Press(POINT{24, 14});
    shape.rig.MoveTo(POINT{14, 4});
    shape.rig.Release(POINT{14, 4});
    EXPECT_NEAR(shape.tool->GetSweep(), 90.0, 1e-9);
    EXPECT_NEAR(shape.tool->GetDrawnStartAngle(), 180.0, 1e-9);
    EXPECT_NEAR(shape.tool->GetControlPoints().GetImagePoint(3).x, 14, 1);
    EXPECT_NEAR(shape.tool->GetControlPoints().GetImagePoint(3).y, 4, 1);
    // The next shape starts with the initial angles again.
    shape.rig.Press(POINT{30, 26});
    EXPECT_DOUBLE_EQ(shape.tool->GetSweep(), 180.0);
    shape.rig.Key(VK_ESCAPE);
    EXPECT_EQ(shape.rig.editor.GetUndoMgr().GetUndoStack().GetCount(), 1);
}

TEST(ShapeGeometryTest, AnOpenEndHeadOfLineSizeOne)
{
    const CArrowTool::CArrowGeometry g = CArrowTool::MakeGeometry(
        POINT{10, 10}, POINT{30, 10}, 1, CArrowTool::kHeadNone, CArrowTool::kHeadOpen, 3, 6);
    EXPECT_DOUBLE_EQ(g.shaftStart.x, 10.5);
    EXPECT_DOUBLE_EQ(g.shaftEnd.x, 29.5);
    EXPECT_DOUBLE_EQ(g.shaftEnd.y, 10.0);
    EXPECT_DOUBLE_EQ(g.endHead[1].x, 30.0) << "the tip";
    EXPECT_NEAR(g.endHead[0].x, 24.0, 1e-9);
    EXPECT_NEAR(g.endHead[0].y, 13.0, 1e-9);
    EXPECT_NEAR(g.endHead[2].x, 24.0, 1e-9);
    EXPECT_NEAR(g.endHead[2].y, 7.0, 1e-9);
}

TEST(ShapeGeometryTest, ArrowHeadsTurnWithTheShaftAndTrianglesPullTheShaftIn)
{
    // Straight down, line size 2, solid heads at both ends: W 6, L 12.
    const CArrowTool::CArrowGeometry g = CArrowTool::MakeGeometry(
        POINT{5, 0}, POINT{5, 40}, 2, CArrowTool::kHeadSolid, CArrowTool::kHeadClosed, 3, 6);
    EXPECT_NEAR(g.shaftStart.y, 12.0, 1e-9);
    EXPECT_NEAR(g.shaftEnd.y, 28.0, 1e-9);
    EXPECT_NEAR(g.startHead[0].y, 12.0, 1e-9);
    EXPECT_NEAR(std::fabs(g.startHead[0].x - 5.0), 6.0, 1e-9);
    EXPECT_NEAR(g.endHead[0].y, 28.0, 1e-9);
    // Without heads the shaft keeps its ends.
    const CArrowTool::CArrowGeometry bare = CArrowTool::MakeGeometry(
        POINT{0, 0}, POINT{8, 6}, 4, CArrowTool::kHeadNone, CArrowTool::kHeadNone, 3, 6);
    EXPECT_DOUBLE_EQ(bare.shaftStart.x, 0.0);
    EXPECT_DOUBLE_EQ(bare.shaftEnd.x, 8.0);
}

TEST(ShapeGeometryTest, AnArrowOfNoLengthDrawsAndCommitsNothing)
{
    SGeometryRig<CArrowTool> shape;
    ASSERT_TRUE(shape.Make());
    const std::vector<uint32_t> before = shape.rig.WorkPixels();
    shape.rig.Drag(POINT{10, 10}, {}, POINT{10, 10});
    const RECT bounds = shape.tool->GetShapeBounds();
    EXPECT_TRUE(IsRectEmpty(&bounds) != 0);
    shape.rig.Press(POINT{28, 2});
    shape.rig.Key(VK_ESCAPE);
    EXPECT_EQ(shape.rig.WorkPixels(), before);
    EXPECT_FALSE(shape.rig.editor.GetUndoMgr().CanUndo());

    shape.rig.Drag(POINT{4, 14}, {}, POINT{26, 14});
    // A one-pixel shaft along y = 14 covers half of rows 13 and 14.
    EXPECT_TRUE(shape.rig.Work().GetPixelAt(15, 14) == kGeometryInk ||
                shape.rig.Work().GetPixelAt(15, 13) == kGeometryInk);
    EXPECT_NE(shape.rig.WorkPixels(), before);
}

TEST(ShapeGeometryTest, ArrowSettingsOutsideTheirRangesReadAsDefaults)
{
    SGeometryRig<CArrowTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.settings.SetInt(L"ArrowTool.StartStyle", 9);
    shape.rig.settings.SetInt(L"ArrowTool.EndStyle", 3);
    shape.rig.settings.SetInt(L"ArrowTool.ArrowWidth", 0);
    shape.rig.settings.SetInt(L"ArrowTool.ArrowLength", 500);
    shape.tool->LoadSettings();
    paint::CArrowToolConfig& config = static_cast<paint::CArrowToolConfig&>(*shape.tool->GetShapeConfig());
    EXPECT_EQ(config.GetStartStyle(), 0);
    EXPECT_EQ(config.GetEndStyle(), 3);
    EXPECT_EQ(config.GetArrowWidth(), 3);
    EXPECT_EQ(config.GetArrowLength(), 6);
    config.SetStartStyle(-1);
    shape.tool->SaveSettings();
    EXPECT_EQ(shape.rig.settings.GetInt(L"ArrowTool.StartStyle"), 0);
    EXPECT_EQ(shape.rig.settings.GetInt(L"ArrowTool.EndStyle"), 3);
}

TEST(ShapeGeometryTest, TheCurveGetsItsThirdsAndAnUnshapedSplineIsTheLine)
{
    SGeometryRig<CCurveTool> curve;
    ASSERT_TRUE(curve.Make());
    curve.rig.Drag(POINT{2, 3}, {POINT{10, 10}}, POINT{27, 13});
    const paint::CControlPoints& points = curve.tool->GetControlPoints();
    ASSERT_EQ(points.GetCount(), 4);
    EXPECT_EQ(points.GetImagePoint(1).x, 10) << "2 + 25/3 truncated";
    EXPECT_EQ(points.GetImagePoint(1).y, 6);
    EXPECT_EQ(points.GetImagePoint(2).x, 18);
    EXPECT_EQ(points.GetImagePoint(2).y, 9);

    SGeometryRig<CLineTool> line;
    ASSERT_TRUE(line.Make());
    line.rig.Drag(POINT{2, 3}, {}, POINT{27, 13});
    const std::vector<uint32_t> linePixels = line.rig.WorkPixels();
    const std::vector<uint32_t> curvePixels = curve.rig.WorkPixels();
    // The thirds are truncated, so the spline may leave the line by a pixel
    // in a few places; it is never far from it.
    int differing = 0;
    for (size_t i = 0; i < linePixels.size(); ++i)
        differing += linePixels[i] != curvePixels[i] ? 1 : 0;
    EXPECT_LE(differing, 6);
}

TEST(ShapeGeometryTest, DraggingAnInnerCurvePointBendsItAndEscRemovesIt)
{
    SGeometryRig<CCurveTool> curve;
    ASSERT_TRUE(curve.Make());
    const std::vector<uint32_t> before = curve.rig.WorkPixels();
    curve.rig.Drag(POINT{2, 14}, {}, POINT{29, 14});
    const std::vector<uint32_t> straight = curve.rig.WorkPixels();
    const POINT inner = curve.tool->GetControlPoints().GetImagePoint(1);
    curve.rig.Press(inner);
    curve.rig.MoveTo(POINT{inner.x, 2});
    curve.rig.Release(POINT{inner.x, 2});
    EXPECT_EQ(curve.tool->GetStartPoint().x, 2) << "an inner point moves only the curve";
    EXPECT_EQ(curve.tool->GetEndPoint().x, 29);
    EXPECT_NE(curve.rig.WorkPixels(), straight);
    EXPECT_NE(curve.rig.Work().GetPixelAt(inner.x, 14), kGeometryInk) << "the straight line was put back";
    curve.rig.Key(VK_ESCAPE);
    EXPECT_EQ(curve.rig.WorkPixels(), before);
}

} // namespace
