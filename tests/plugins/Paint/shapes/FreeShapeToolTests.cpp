#include "base/core/Platform.h"

#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/shapes/FreeShapeTool.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CFreeShapeTool;
using test::CPaintToolRig;

constexpr uint32_t kFreeShapeWhite = 0xFFFFFFFFu;
constexpr uint32_t kFreeShapePaint = 0xFF2040C0u;

// The work surface as rows: 'F' the paint colour, '.' white, '?' anything
// else.
std::vector<std::string> ReadFreeShapeWork(CPaintToolRig& rig)
{
    std::vector<std::string> rows;
    for (int y = 0; y < rig.Work().GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < rig.Work().GetWidth(); ++x) {
            const uint32_t pixel = rig.Work().GetPixelAt(x, y);
            row += pixel == kFreeShapePaint ? 'F' : pixel == kFreeShapeWhite ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// The polygon {1, 1} {10, 1} {10, 8} {1, 8} filled on the 12 x 10 picture.
const std::vector<std::string> kFreeShapeFilled = {
    "............", ".FFFFFFFFF..", ".FFFFFFFFF..", ".FFFFFFFFF..", ".FFFFFFFFF..",
    ".FFFFFFFFF..", ".FFFFFFFFF..", ".FFFFFFFFF..", "............", "............",
};

class FreeShapeToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CFreeShapeTool* tool = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(SIZE{12, 10}));
        paint::CSurface* layer = rig.document.GetLayer(0);
        ASSERT_NE(layer, nullptr);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 12; ++x) {
                layer->SetPixelAt(x, y, kFreeShapeWhite);
                rig.Work().SetPixelAt(x, y, kFreeShapeWhite);
            }
        }
        tool = rig.AddTool(std::make_unique<CFreeShapeTool>());
        ASSERT_NE(tool, nullptr);
        tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
        // The interior in the foreground colour with exact coverage.
        tool->GetFreeformConfig()->SetFillMode(1);
        tool->GetFreeformConfig()->SetSmoothingMode(1);
        tool->GetFreeformConfig()->SetDrawMode(paint::CPaintTool::kDrawReplace);
        rig.colorBox.SetForeColorOnly(kFreeShapePaint);
        ASSERT_TRUE(rig.Activate(tool));
    }

    void ClickVertex(POINT point)
    {
        rig.MoveTo(point);
        rig.Click(point);
    }

    void ExpectOneUndoStep(const std::vector<uint32_t>& before)
    {
        const std::vector<uint32_t> after = rig.WorkPixels();
        EXPECT_EQ(rig.LayerPixels(0), after);
        paint::CUndoMgr& history = rig.editor.GetUndoMgr();
        EXPECT_EQ(history.GetUndoStack().GetCount(), 1);
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(history.Undo()) << round;
            EXPECT_EQ(rig.WorkPixels(), before) << round;
            ASSERT_TRUE(history.Redo()) << round;
            EXPECT_EQ(rig.WorkPixels(), after) << round;
        }
    }
};

TEST_F(FreeShapeToolTest, APolygonClosesWhenClickedNearItsFirstVertexAsOneUndoStep)
{
    EXPECT_EQ(tool->GetFreeformStyle(), CFreeShapeTool::kStylePolygon) << "the default style";
    const std::vector<uint32_t> before = rig.WorkPixels();
    for (POINT vertex : {POINT{1, 1}, POINT{10, 1}, POINT{10, 8}, POINT{1, 8}})
        ClickVertex(vertex);
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo()) << "nothing is committed while vertices are placed";
    ClickVertex(POINT{2, 1});
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(ReadFreeShapeWork(rig), kFreeShapeFilled) << "the closing click adds no vertex";
    ExpectOneUndoStep(before);
}

TEST_F(FreeShapeToolTest, AFreeLineFollowsTheDragAndClosesAtRelease)
{
    tool->GetFreeformConfig()->SetFreeformStyle(CFreeShapeTool::kStyleFreeLine);
    const std::vector<uint32_t> before = rig.WorkPixels();
    rig.Drag(POINT{1, 1}, {POINT{10, 1}, POINT{10, 8}}, POINT{1, 8});
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(ReadFreeShapeWork(rig), kFreeShapeFilled);
    ExpectOneUndoStep(before);
}

TEST_F(FreeShapeToolTest, CtrlAddsPointsWhileMovingInPolygonStyle)
{
    rig.MoveTo(POINT{1, 1});
    rig.Click(POINT{1, 1});
    rig.MoveTo(POINT{10, 1}, test::kPaintCtrl);
    rig.MoveTo(POINT{10, 8}, test::kPaintCtrl);
    rig.MoveTo(POINT{1, 8}, test::kPaintCtrl);
    rig.RightPress(POINT{1, 8});
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(ReadFreeShapeWork(rig), kFreeShapeFilled);
}

TEST_F(FreeShapeToolTest, ARightClickWithTooFewPointsLeavesTheShapePendingAndEscRemovesIt)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    ClickVertex(POINT{1, 1});
    rig.RightPress(POINT{10, 8});
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_EQ(tool->GetPoints().size(), 3u);
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
    rig.Key(VK_ESCAPE);
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_TRUE(tool->GetPoints().empty());
    EXPECT_EQ(rig.WorkPixels(), before);
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
}

TEST_F(FreeShapeToolTest, EscDuringAFreeLineDragPutsThePixelsBack)
{
    tool->GetFreeformConfig()->SetFreeformStyle(CFreeShapeTool::kStyleFreeLine);
    const std::vector<uint32_t> before = rig.WorkPixels();
    rig.Press(POINT{1, 1});
    rig.MoveTo(POINT{10, 1});
    rig.MoveTo(POINT{10, 8});
    ASSERT_NE(rig.WorkPixels(), before);
    rig.Key(VK_ESCAPE);
    EXPECT_EQ(rig.WorkPixels(), before);
    rig.Release(POINT{1, 8});
    EXPECT_EQ(rig.WorkPixels(), before);
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
}

TEST_F(FreeShapeToolTest, ADoubleClickEndsLinesAndItsTrailingReleaseStartsNoNewShape)
{
    tool->GetFreeformConfig()->SetFreeformStyle(CFreeShapeTool::kStyleLines);
    tool->GetFreeformConfig()->SetSmoothingMode(0);
    for (POINT vertex : {POINT{1, 1}, POINT{10, 1}, POINT{10, 8}})
        ClickVertex(vertex);
    // Down, up, double-click, up: what the window gets for a double-click.
    rig.DoubleClick(POINT{10, 8});
    EXPECT_FALSE(tool->HasPendingEdit());
    rig.Release(POINT{10, 8});
    EXPECT_FALSE(tool->HasPendingEdit()) << "the release after the double-click starts nothing";
    EXPECT_TRUE(tool->GetPoints().empty());
    EXPECT_EQ(rig.editor.GetUndoMgr().GetUndoStack().GetCount(), 1);
    // "Lines" is an open outline even with "Fill Interior".
    EXPECT_NE(rig.Work().GetPixelAt(5, 1), kFreeShapeWhite) << "the first line";
    EXPECT_NE(rig.Work().GetPixelAt(10, 5), kFreeShapeWhite) << "the second line";
    EXPECT_EQ(rig.Work().GetPixelAt(5, 5), kFreeShapeWhite) << "no interior";
    EXPECT_EQ(rig.Work().GetPixelAt(1, 5), kFreeShapeWhite) << "not closed";
}

TEST_F(FreeShapeToolTest, NothingOutsideTheSelectionChanges)
{
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{0, 0, 5, 10}));
    tool->GetFreeformConfig()->SetFreeformStyle(CFreeShapeTool::kStyleFreeLine);
    rig.Drag(POINT{1, 1}, {POINT{10, 1}, POINT{10, 8}}, POINT{1, 8});
    const std::vector<std::string> rows = ReadFreeShapeWork(rig);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(rows[y].substr(5), std::string(7, '.')) << y;
        EXPECT_EQ(rows[y].substr(0, 5), kFreeShapeFilled[y].substr(0, 5)) << y;
    }
}

// A sharp corner of a wide outline mitres far past its vertex: the whole
// mitre is drawn, redrawn away and taken back by undo.
TEST(FreeShapeToolMitre, ASharpCornersMitreIsDrawnWholeAndUndoneWhole)
{
    CPaintToolRig rig;
    ASSERT_TRUE(rig.Make(SIZE{160, 40}));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 160; ++x) {
            rig.document.GetLayer(0)->SetPixelAt(x, y, kFreeShapeWhite);
            rig.Work().SetPixelAt(x, y, kFreeShapeWhite);
        }
    }
    CFreeShapeTool* tool = rig.AddTool(std::make_unique<CFreeShapeTool>());
    ASSERT_NE(tool, nullptr);
    tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
    tool->GetFreeformConfig()->SetFreeformStyle(CFreeShapeTool::kStyleLines);
    tool->GetFreeformConfig()->SetLineSize(8);
    tool->GetFreeformConfig()->SetSmoothingMode(0);
    tool->GetFreeformConfig()->SetDrawMode(paint::CPaintTool::kDrawReplace);
    rig.colorBox.SetForeColorOnly(kFreeShapePaint);
    ASSERT_TRUE(rig.Activate(tool));
    const std::vector<uint32_t> before = rig.WorkPixels();

    // The corner at {100, 20} turns by 170 degrees: its mitre reaches about
    // 36 pixels to the right of it, far past the pen's own width.
    for (POINT vertex : {POINT{10, 10}, POINT{100, 20}}) {
        rig.MoveTo(vertex);
        rig.Click(vertex);
    }
    rig.MoveTo(POINT{10, 30});
    rig.DoubleClick(POINT{10, 30});
    rig.Release(POINT{10, 30});
    ASSERT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.Work().GetPixelAt(125, 20), kFreeShapePaint) << "the mitre is drawn past the pen's reach";
    EXPECT_EQ(rig.Work().GetPixelAt(150, 20), kFreeShapeWhite) << "and ends within its limit";

    paint::CUndoMgr& history = rig.editor.GetUndoMgr();
    ASSERT_EQ(history.GetUndoStack().GetCount(), 1);
    const std::vector<uint32_t> after = rig.WorkPixels();
    ASSERT_TRUE(history.Undo());
    EXPECT_EQ(rig.WorkPixels(), before) << "undo takes the whole mitre back";
    ASSERT_TRUE(history.Redo());
    EXPECT_EQ(rig.WorkPixels(), after);
}

TEST_F(FreeShapeToolTest, TheStyleKeyReadsNegativeAsFreeLineAndIsSaved)
{
    EXPECT_STREQ(tool->GetName(), L"Free Shape Tool");
    rig.settings.SetInt(L"FreeformShapeTool.FreeformStyle", -4);
    tool->LoadSettings();
    EXPECT_EQ(tool->GetFreeformStyle(), CFreeShapeTool::kStyleFreeLine);
    rig.settings.SetInt(L"FreeformShapeTool.FreeformStyle", 2);
    tool->LoadSettings();
    EXPECT_EQ(tool->GetFreeformStyle(), CFreeShapeTool::kStyleLines);
    tool->GetFreeformConfig()->SetFreeformStyle(1);
    tool->SaveSettings();
    EXPECT_EQ(rig.settings.GetInt(L"FreeformShapeTool.FreeformStyle"), 1);
    EXPECT_TRUE(rig.settings.HasInt(L"ShapeTool.FillMode")) << "the shared shape keys too";
}

} // namespace
