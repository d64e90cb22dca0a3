#include "base/core/Platform.h"

#include "plugins/Paint/graphics/GraphicsContext.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/shapes/EllipseTool.h"
#include "plugins/Paint/shapes/LineTool.h"
#include "plugins/Paint/shapes/RectangleTool.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using paint::CControlPointShapeTool;
using paint::CEllipseTool;
using paint::CLineTool;
using paint::CRectangleTool;
using paint::CRectangularShapeTool;
using test::CPaintToolRig;

constexpr uint32_t kShapeInk = 0xFF2040C0u;
constexpr uint32_t kShapePaper = 0xFFE0C040u;
constexpr SIZE kShapeImage{24, 20};

// A rig whose shape tool draws in kShapeInk over kShapePaper as the
// background colour, exactly (software back end, no anti-aliasing) and by
// replacing pixels.
template <class Tool> struct SShapeRig
{
    CPaintToolRig rig;
    Tool* tool = nullptr;

    bool Make(int fillMode = 0, int lineSize = 1)
    {
        if (!rig.Make(kShapeImage))
            return false;
        tool = rig.AddTool(std::make_unique<Tool>());
        if (tool == nullptr)
            return false;
        tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
        paint::CShapeToolConfig* config = tool->GetShapeConfig();
        config->SetDrawMode(paint::CPaintTool::kDrawReplace);
        config->SetSmoothingMode(paint::kSmoothingNone);
        config->SetFillMode(fillMode);
        config->SetLineSize(lineSize);
        rig.colorBox.SetForeColorOnly(kShapeInk);
        rig.colorBox.SetBackColorOnly(kShapePaper);
        return rig.Activate(tool);
    }
};

// Every pixel outside rect is as in before.
bool OnlyInsideShapeRect(CPaintToolRig& rig, const std::vector<uint32_t>& before, const RECT& rect)
{
    const std::vector<uint32_t> now = rig.WorkPixels();
    for (int y = 0; y < kShapeImage.cy; ++y) {
        for (int x = 0; x < kShapeImage.cx; ++x) {
            const POINT p{x, y};
            const size_t i = static_cast<size_t>(y * kShapeImage.cx + x);
            if (!PtInRect(&rect, p) && now[i] != before[i])
                return false;
        }
    }
    return true;
}

// ---- constraints -----------------------------------------------------

struct SShapeConstraintCase
{
    const char* name;
    POINT start;
    POINT end;
    int mode;
    double ratio;
    POINT squareEnd;
    POINT axisEnd;
};

const SShapeConstraintCase kShapeConstraintCases[] = {
    {"no keys change nothing", {10, 10}, {16, 13}, 0, 1.0, {16, 13}, {16, 13}},
    {"ctrl, wide drag down-right", {10, 10}, {16, 13}, 1, 1.0, {13, 13}, {16, 10}},
    {"ctrl, tall drag up-left", {10, 10}, {7, 2}, 1, 1.0, {7, 7}, {10, 2}},
    {"ctrl, wide drag up-left", {10, 10}, {2, 7}, 1, 1.0, {7, 7}, {2, 10}},
    {"ctrl, tall drag down-left", {10, 10}, {8, 20}, 1, 1.0, {8, 12}, {10, 20}},
    {"aspect 2, wide drag", {0, 0}, {18, 6}, 3, 2.0, {12, 6}, {6, 6}},
    {"aspect 2, tall drag up", {0, 0}, {4, -9}, 3, 2.0, {4, -2}, {4, -4}},
    {"aspect rounds toward zero", {0, 0}, {10, 3}, 3, 1.5, {4, 3}, {3, 3}},
};

TEST(ShapeToolConstraintTest, SquareAndAxisRulesFollowTheDragQuadrant)
{
    for (const SShapeConstraintCase& c : kShapeConstraintCases) {
        POINT square = c.end;
        CRectangularShapeTool::ConstrainSquare(c.start, square, c.mode, c.ratio);
        EXPECT_EQ(square.x, c.squareEnd.x) << c.name;
        EXPECT_EQ(square.y, c.squareEnd.y) << c.name;
        POINT axis = c.end;
        CRectangularShapeTool::ConstrainAxis(c.start, axis, c.mode, c.ratio);
        EXPECT_EQ(axis.x, c.axisEnd.x) << c.name;
        EXPECT_EQ(axis.y, c.axisEnd.y) << c.name;
    }
}

TEST(ShapeToolConstraintTest, CtrlDragOfARectangleGivesASquareBox)
{
    SShapeRig<CRectangleTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.Press(POINT{12, 10}, test::kPaintCtrl);
    shape.rig.MoveTo(POINT{4, 7}, test::kPaintCtrl);
    EXPECT_EQ(shape.tool->GetEndPoint().x, 9);
    EXPECT_EQ(shape.tool->GetEndPoint().y, 7);
    shape.rig.Release(POINT{4, 7}, test::kPaintCtrl);
    EXPECT_EQ(shape.tool->GetEndPoint().x, 9);
}

TEST(ShapeToolConstraintTest, ShiftKeepsTheRatioSeenFirstAndReleasingItDropsIt)
{
    SShapeRig<CRectangleTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.Press(POINT{2, 2});
    shape.rig.MoveTo(POINT{10, 6});
    EXPECT_FALSE(shape.tool->IsAspectLocked());
    // 8 x 4: the ratio 2 is locked when Shift is first seen.
    shape.rig.MoveTo(POINT{10, 6}, test::kPaintShift);
    ASSERT_TRUE(shape.tool->IsAspectLocked());
    EXPECT_DOUBLE_EQ(shape.tool->GetAspectRatio(), 2.0);
    shape.rig.MoveTo(POINT{20, 8}, test::kPaintShift);
    EXPECT_EQ(shape.tool->GetEndPoint().x, 14) << "height 6 times 2";
    EXPECT_EQ(shape.tool->GetEndPoint().y, 8);
    shape.rig.MoveTo(POINT{20, 8});
    EXPECT_FALSE(shape.tool->IsAspectLocked());
    EXPECT_EQ(shape.tool->GetEndPoint().x, 20);
    // 18 x 3 now: pressing Shift again locks 6.
    shape.rig.MoveTo(POINT{20, 5}, test::kPaintShift);
    EXPECT_DOUBLE_EQ(shape.tool->GetAspectRatio(), 6.0);
    shape.rig.Release(POINT{20, 5}, test::kPaintShift);
    EXPECT_FALSE(shape.tool->IsAspectLocked());
}

TEST(ShapeToolConstraintTest, ShiftOnABoxWithoutAreaWaitsForOne)
{
    SShapeRig<CEllipseTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.Press(POINT{5, 5}, test::kPaintShift);
    shape.rig.MoveTo(POINT{12, 5}, test::kPaintShift);
    EXPECT_FALSE(shape.tool->IsAspectLocked());
    EXPECT_EQ(shape.tool->GetEndPoint().x, 12);
    shape.rig.MoveTo(POINT{11, 7}, test::kPaintShift);
    EXPECT_TRUE(shape.tool->IsAspectLocked());
    shape.rig.Release(POINT{11, 7}, test::kPaintShift);
}

TEST(ShapeToolConstraintTest, LineWithCtrlIsAxisAlignedAndWithShiftDiagonal)
{
    SShapeRig<CLineTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.Drag(POINT{3, 3}, {POINT{9, 5}}, POINT{15, 6}, test::kPaintCtrl);
    EXPECT_EQ(shape.tool->GetEndPoint().y, 3);
    EXPECT_EQ(shape.tool->GetEndPoint().x, 15);
    shape.rig.Key(VK_ESCAPE);
    shape.rig.Drag(POINT{3, 3}, {POINT{9, 5}}, POINT{15, 7}, test::kPaintShift);
    EXPECT_EQ(shape.tool->GetEndPoint().x, 7);
    EXPECT_EQ(shape.tool->GetEndPoint().y, 7);
}

// ---- drawing ---------------------------------------------------------

struct SShapeDirectionCase
{
    const char* name;
    POINT from;
    POINT to;
};

const SShapeDirectionCase kShapeDirections[] = {
    {"down-right", {4, 3}, {17, 14}},
    {"up-left", {17, 14}, {4, 3}},
    {"down-left", {17, 3}, {4, 14}},
    {"up-right", {4, 14}, {17, 3}},
};

template <class Tool> std::vector<uint32_t> DrawShapeOnce(POINT from, POINT to, int fillMode)
{
    SShapeRig<Tool> shape;
    if (!shape.Make(fillMode, 2))
        return {};
    shape.rig.Drag(from, {POINT{(from.x + to.x) / 2, (from.y + to.y) / 2}}, to);
    return shape.rig.WorkPixels();
}

TEST(ShapeToolDrawTest, RectangleAndEllipseDraggedInAnyDirectionGiveTheSamePixels)
{
    for (int fillMode = 0; fillMode < 3; ++fillMode) {
        const std::vector<uint32_t> rectangle =
            DrawShapeOnce<CRectangleTool>(kShapeDirections[0].from, kShapeDirections[0].to, fillMode);
        const std::vector<uint32_t> ellipse =
            DrawShapeOnce<CEllipseTool>(kShapeDirections[0].from, kShapeDirections[0].to, fillMode);
        ASSERT_FALSE(rectangle.empty());
        for (const SShapeDirectionCase& c : kShapeDirections) {
            EXPECT_EQ(DrawShapeOnce<CRectangleTool>(c.from, c.to, fillMode), rectangle) << c.name << fillMode;
            EXPECT_EQ(DrawShapeOnce<CEllipseTool>(c.from, c.to, fillMode), ellipse) << c.name << fillMode;
        }
    }
}

TEST(ShapeToolDrawTest, FillModesPaintOutlineAndInteriorInTheirColours)
{
    struct SFillCase
    {
        int fillMode;
        uint32_t centre;
        bool outlineInk;
    };
    const SFillCase cases[] = {{0, 0u, true}, {1, kShapeInk, false}, {2, kShapePaper, true}};
    for (const SFillCase& c : cases) {
        SShapeRig<CRectangleTool> shape;
        ASSERT_TRUE(shape.Make(c.fillMode, 1));
        const std::vector<uint32_t> before = shape.rig.WorkPixels();
        shape.rig.Drag(POINT{4, 4}, {}, POINT{16, 14});
        const uint32_t centre = shape.rig.Work().GetPixelAt(10, 9);
        if (c.centre == 0u)
            EXPECT_EQ(centre, before[9 * kShapeImage.cx + 10]) << c.fillMode;
        else
            EXPECT_EQ(centre, c.centre) << c.fillMode;
        // The outline runs along x = 4; the interior's pixels are ink only
        // in fill mode 1.
        int inkOnEdge = 0;
        for (int x = 3; x <= 5; ++x)
            inkOnEdge += shape.rig.Work().GetPixelAt(x, 9) == kShapeInk ? 1 : 0;
        EXPECT_EQ(inkOnEdge > 0, c.outlineInk || c.fillMode == 1) << c.fillMode;
        EXPECT_TRUE(OnlyInsideShapeRect(shape.rig, before, RECT{2, 2, 19, 17})) << c.fillMode;
    }
}

TEST(ShapeToolDrawTest, ACommittedShapeIsOneUndoStepAlsoAfterTheSpoolRoundTrip)
{
    SShapeRig<CEllipseTool> shape;
    ASSERT_TRUE(shape.Make(2, 3));
    const std::vector<uint32_t> before = shape.rig.WorkPixels();
    shape.rig.Drag(POINT{3, 2}, {POINT{9, 9}}, POINT{18, 15});
    EXPECT_TRUE(shape.tool->HasPendingEdit()) << "editable until another shape starts";
    EXPECT_FALSE(shape.rig.editor.GetUndoMgr().CanUndo());
    const std::vector<uint32_t> after = shape.rig.WorkPixels();
    ASSERT_NE(after, before);
    // Pressing off the handles commits it and starts the next one.
    shape.rig.Press(POINT{0, 19});
    EXPECT_TRUE(shape.tool->HasPendingEdit());
    shape.rig.Key(VK_ESCAPE);
    EXPECT_EQ(shape.rig.WorkPixels(), after);
    EXPECT_EQ(shape.rig.LayerPixels(0), after);
    paint::CUndoMgr& history = shape.rig.editor.GetUndoMgr();
    EXPECT_EQ(history.GetUndoStack().GetCount(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.Undo()) << round;
        EXPECT_EQ(shape.rig.WorkPixels(), before) << round;
        EXPECT_EQ(shape.rig.LayerPixels(0), before) << round;
        ASSERT_TRUE(history.Redo()) << round;
        EXPECT_EQ(shape.rig.WorkPixels(), after) << round;
        EXPECT_EQ(shape.rig.LayerPixels(0), after) << round;
    }
}

TEST(ShapeToolDrawTest, ChangingToolCommitsThePendingShape)
{
    SShapeRig<CRectangleTool> shape;
    ASSERT_TRUE(shape.Make(1, 1));
    shape.rig.Drag(POINT{2, 2}, {}, POINT{8, 8});
    const std::vector<uint32_t> after = shape.rig.WorkPixels();
    ASSERT_TRUE(shape.rig.Activate(nullptr));
    EXPECT_FALSE(shape.tool->HasPendingEdit());
    EXPECT_EQ(shape.rig.LayerPixels(0), after);
    EXPECT_EQ(shape.rig.editor.GetUndoMgr().GetUndoStack().GetCount(), 1);
    EXPECT_FALSE(shape.rig.viewContext.IsTimerRunning(CControlPointShapeTool::kPointTimerId));
}

TEST(ShapeToolDrawTest, NothingOutsideTheSelectionChanges)
{
    SShapeRig<CRectangleTool> shape;
    ASSERT_TRUE(shape.Make(1, 1));
    ASSERT_TRUE(shape.rig.paper.GetSelection().SelectRect(RECT{6, 5, 12, 10}));
    const std::vector<uint32_t> before = shape.rig.WorkPixels();
    shape.rig.Drag(POINT{1, 1}, {}, POINT{20, 18});
    EXPECT_TRUE(OnlyInsideShapeRect(shape.rig, before, RECT{6, 5, 12, 10}));
    EXPECT_EQ(shape.rig.Work().GetPixelAt(8, 7), kShapeInk);
}

TEST(ShapeToolDrawTest, AShapeThatLeftTheImageCommitsNothing)
{
    SShapeRig<CRectangleTool> shape;
    ASSERT_TRUE(shape.Make(1, 1));
    const std::vector<uint32_t> before = shape.rig.WorkPixels();
    shape.rig.Drag(POINT{40, 40}, {}, POINT{60, 50});
    shape.rig.Press(POINT{70, 70});
    shape.rig.Key(VK_ESCAPE);
    EXPECT_EQ(shape.rig.WorkPixels(), before);
    EXPECT_FALSE(shape.rig.editor.GetUndoMgr().CanUndo());
}

TEST(ShapeToolDrawTest, PaintingTheMaskSelectsTheShapeAndLeavesTheImage)
{
    SShapeRig<CRectangleTool> shape;
    ASSERT_TRUE(shape.Make(1, 1));
    shape.tool->GetShapeConfig()->SetPaintMode(paint::CPaintTool::kPaintMask);
    ASSERT_TRUE(shape.rig.Activate(nullptr));
    ASSERT_TRUE(shape.rig.Activate(shape.tool));
    ASSERT_TRUE(shape.rig.paper.GetSelection().SelectRect(RECT{0, 0, 3, 3}));
    const std::vector<uint32_t> oldMask = shape.rig.MaskPixels();
    const std::vector<uint32_t> work = shape.rig.WorkPixels();

    shape.rig.Press(POINT{6, 5});
    shape.rig.MoveTo(POINT{14, 12});
    EXPECT_EQ(shape.rig.MaskAt(10, 8), 255) << "the filled box is selected while it is dragged";
    EXPECT_EQ(shape.rig.MaskAt(1, 1), 255) << "the old selection stays";
    EXPECT_EQ(shape.rig.MaskAt(18, 16), 0);
    EXPECT_EQ(shape.rig.WorkPixels(), work) << "the image is not painted";
    shape.rig.Key(VK_ESCAPE);
    EXPECT_EQ(shape.rig.MaskPixels(), oldMask);

    shape.rig.Drag(POINT{6, 5}, {}, POINT{14, 12});
    ASSERT_TRUE(shape.rig.Activate(nullptr)) << "leaving the tool commits the shape";
    EXPECT_EQ(shape.rig.MaskAt(10, 8), 255);
    EXPECT_EQ(shape.rig.WorkPixels(), work);
    EXPECT_EQ(shape.rig.LayerPixels(0), work);
    EXPECT_FALSE(shape.rig.editor.GetUndoMgr().CanUndo()) << "the layer's history records nothing";
}

// GDI+ draws the same shapes as the software back end, give or take a pixel
// along the edges (it places half-pixel boundaries its own way), and stays
// inside the shape's bounds.
TEST(ShapeToolDrawTest, GdiPlusDrawsTheShapesWithinAPixelOfTheSoftwareBackEnd)
{
    const auto inkOf = [](paint::GraphicsBackEnd backEnd, int fillMode, bool ellipse) {
        CPaintToolRig rig;
        std::vector<bool> ink;
        if (!rig.Make(kShapeImage))
            return ink;
        paint::CShapeTool* tool = nullptr;
        if (ellipse)
            tool = rig.AddTool(std::make_unique<CEllipseTool>());
        else
            tool = rig.AddTool(std::make_unique<CRectangleTool>());
        tool->SetGraphicsBackEnd(backEnd);
        tool->GetShapeConfig()->SetDrawMode(paint::CPaintTool::kDrawReplace);
        tool->GetShapeConfig()->SetSmoothingMode(paint::kSmoothingNone);
        tool->GetShapeConfig()->SetFillMode(fillMode);
        tool->GetShapeConfig()->SetLineSize(1);
        rig.colorBox.SetForeColorOnly(kShapeInk);
        rig.colorBox.SetBackColorOnly(kShapePaper);
        if (!rig.Activate(tool))
            return ink;
        rig.Drag(POINT{4, 3}, {POINT{10, 9}}, POINT{19, 16});
        for (uint32_t pixel : rig.WorkPixels())
            ink.push_back(pixel == kShapeInk);
        return ink;
    };
    for (bool ellipse : {false, true}) {
        for (int fillMode : {0, 1}) {
            const std::vector<bool> exact = inkOf(paint::kGraphicsSoftware, fillMode, ellipse);
            const std::vector<bool> gdiPlus = inkOf(paint::kGraphicsGdiPlus, fillMode, ellipse);
            ASSERT_EQ(exact.size(), gdiPlus.size());
            int exactCount = 0;
            for (int y = 0; y < kShapeImage.cy; ++y) {
                for (int x = 0; x < kShapeImage.cx; ++x) {
                    const size_t i = static_cast<size_t>(y * kShapeImage.cx + x);
                    exactCount += exact[i] ? 1 : 0;
                    if (gdiPlus[i] == exact[i])
                        continue;
                    // A differing pixel has a neighbour the other back end inked.
                    bool adjacent = false;
                    for (int dy = -1; dy <= 1 && !adjacent; ++dy) {
                        for (int dx = -1; dx <= 1 && !adjacent; ++dx) {
                            const int nx = x + dx;
                            const int ny = y + dy;
                            if (nx < 0 || ny < 0 || nx >= kShapeImage.cx || ny >= kShapeImage.cy)
                                continue;
                            const size_t n = static_cast<size_t>(ny * kShapeImage.cx + nx);
                            adjacent = gdiPlus[i] ? exact[n] : gdiPlus[n];
                        }
                    }
                    EXPECT_TRUE(adjacent) << (ellipse ? "ellipse" : "rectangle") << " fill " << fillMode
                                          << " at " << x << "," << y;
                }
            }
            EXPECT_GT(exactCount, 20) << (ellipse ? "ellipse" : "rectangle") << " fill " << fillMode;
        }
    }
}

// ---- Esc and control points -------------------------------------------

TEST(ShapeToolEditTest, EscDuringEveryKindOfDragPutsThePixelsBack)
{
    enum EStage
    {
        kCreating,
        kPointsShown,
        kDraggingPoint,
    };
    for (EStage stage : {kCreating, kPointsShown, kDraggingPoint}) {
        SShapeRig<CRectangleTool> shape;
        ASSERT_TRUE(shape.Make(2, 2));
        const std::vector<uint32_t> before = shape.rig.WorkPixels();
        shape.rig.Press(POINT{3, 3});
        shape.rig.MoveTo(POINT{12, 10});
        if (stage != kCreating) {
            shape.rig.Release(POINT{12, 10});
            EXPECT_TRUE(shape.rig.viewContext.IsTimerRunning(CControlPointShapeTool::kPointTimerId));
        }
        if (stage == kDraggingPoint) {
            shape.rig.Press(POINT{12, 10});
            ASSERT_TRUE(shape.tool->IsDraggingPoint());
            shape.rig.MoveTo(POINT{18, 16});
        }
        ASSERT_NE(shape.rig.WorkPixels(), before) << stage;
        EXPECT_EQ(shape.rig.Key(VK_ESCAPE), 1) << stage;
        EXPECT_FALSE(shape.tool->HasPendingEdit()) << stage;
        EXPECT_EQ(shape.rig.WorkPixels(), before) << stage;
        EXPECT_EQ(shape.tool->GetControlPoints().GetCount(), 0) << stage;
        EXPECT_FALSE(shape.rig.viewContext.IsTimerRunning(CControlPointShapeTool::kPointTimerId)) << stage;
        // The rest of the drag draws nothing.
        shape.rig.MoveTo(POINT{15, 12});
        shape.rig.Release(POINT{15, 12});
        EXPECT_EQ(shape.rig.WorkPixels(), before) << stage;
        EXPECT_FALSE(shape.rig.editor.GetUndoMgr().CanUndo()) << stage;
    }
}

TEST(ShapeToolEditTest, DraggingTheEndHandleReshapesAndRestoresWhatItCoveredBefore)
{
    SShapeRig<CRectangleTool> edited;
    ASSERT_TRUE(edited.Make(2, 1));
    edited.rig.Drag(POINT{3, 3}, {}, POINT{16, 14});
    ASSERT_EQ(edited.tool->GetControlPoints().GetCount(), 2);
    EXPECT_EQ(edited.tool->HitTestPoint(POINT{17, 13}), 1);
    EXPECT_EQ(edited.tool->HitTestPoint(POINT{3, 3}), 0);
    EXPECT_EQ(edited.tool->HitTestPoint(POINT{9, 9}), -1);
    // Grabbed 1 pixel off its centre: the handle follows the pointer's
    // movement, not its position.
    edited.rig.Press(POINT{17, 13});
    edited.rig.MoveTo(POINT{12, 10});
    edited.rig.Release(POINT{10, 9});
    EXPECT_EQ(edited.tool->GetEndPoint().x, 9);
    EXPECT_EQ(edited.tool->GetEndPoint().y, 10);
    EXPECT_TRUE(edited.tool->HasPendingEdit());

    SShapeRig<CRectangleTool> direct;
    ASSERT_TRUE(direct.Make(2, 1));
    direct.rig.Drag(POINT{3, 3}, {}, POINT{9, 10});
    EXPECT_EQ(edited.rig.WorkPixels(), direct.rig.WorkPixels());
}

TEST(ShapeToolEditTest, TheHandleShowsTheControlPointCursor)
{
    SShapeRig<CLineTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.Drag(POINT{3, 3}, {}, POINT{16, 14});
    const HCURSOR overHandle = shape.tool->GetCursor(&shape.rig.paper, POINT{16, 14});
    const HCURSOR elsewhere = shape.tool->GetCursor(&shape.rig.paper, POINT{8, 2});
    EXPECT_EQ(overHandle, paint::LoadToolCursor(141));
    EXPECT_EQ(elsewhere, paint::LoadToolCursor(131));
}

TEST(ShapeToolEditTest, TheTimerAnimatesThePointsOnlyWhileTheyAreShown)
{
    SShapeRig<CLineTool> shape;
    ASSERT_TRUE(shape.Make());
    shape.rig.Drag(POINT{3, 3}, {}, POINT{16, 14});
    ASSERT_EQ(shape.rig.viewContext.timersStarted.size(), 1u);
    EXPECT_EQ(shape.rig.viewContext.timersStarted[0].id, CControlPointShapeTool::kPointTimerId);
    EXPECT_EQ(shape.rig.viewContext.timersStarted[0].milliseconds, 200u);
    EXPECT_EQ(shape.rig.Tick(CControlPointShapeTool::kPointTimerId, POINT{0, 0}), 1);
    shape.rig.Key(VK_ESCAPE);
    EXPECT_EQ(shape.rig.Tick(CControlPointShapeTool::kPointTimerId, POINT{0, 0}), 0);
}

TEST(ShapeToolEditTest, SettingsRoundTripThroughTheSharedKeys)
{
    SShapeRig<CRectangleTool> shape;
    ASSERT_TRUE(shape.Make(2, 3));
    shape.tool->GetShapeConfig()->SetSmoothingMode(1);
    shape.tool->SaveSettings();
    EXPECT_EQ(shape.rig.settings.GetInt(L"ShapeTool.LineSize"), 3);
    EXPECT_EQ(shape.rig.settings.GetInt(L"ShapeTool.FillMode"), 2);
    EXPECT_EQ(shape.rig.settings.GetInt(L"ShapeTool.SmoothingMode"), 1);
    EXPECT_TRUE(shape.rig.settings.HasInt(L"ShapeTool.DrawMode"));
    // Values no box can yield read as the defaults.
    shape.rig.settings.SetInt(L"ShapeTool.FillMode", 7);
    shape.rig.settings.SetInt(L"ShapeTool.SmoothingMode", -3);
    shape.rig.settings.SetInt(L"ShapeTool.LineSize", 999);
    shape.tool->LoadSettings();
    EXPECT_EQ(shape.tool->GetShapeConfig()->GetFillMode(), 0);
    EXPECT_EQ(shape.tool->GetShapeConfig()->GetSmoothingMode(), 0);
    EXPECT_EQ(shape.tool->GetShapeConfig()->GetLineSize(), 1);
}

} // namespace
