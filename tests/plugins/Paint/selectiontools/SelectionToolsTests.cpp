#include "base/core/Platform.h"

#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/selectiontools/EllipseSelectionTool.h"
#include "plugins/Paint/selectiontools/LassoSelectionTool.h"
#include "plugins/Paint/selectiontools/RectangleSelectionTool.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using paint::CEllipseSelectionTool;
using paint::CLassoSelectionTool;
using paint::CRectangleSelectionTool;
using paint::CShapeTool;
using paint::CShapeToolConfig;
using test::CPaintToolRig;

enum class ESelectionToolKind
{
    kRectangle,
    kEllipse,
    kLasso,
};

// The selection mask as rows: 'S' fully selected, '.' not, '?' partly.
std::vector<std::string> ReadSelectionToolMask(CPaintToolRig& rig)
{
    std::vector<std::string> rows;
    for (int y = 0; y < rig.Mask().GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < rig.Mask().GetWidth(); ++x) {
            const int alpha = rig.MaskAt(x, y);
            row += alpha == 255 ? 'S' : alpha == 0 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

class SelectionToolsTest : public testing::Test
{
protected:
    CPaintToolRig rig;

    void SetUp() override { ASSERT_TRUE(rig.Make(SIZE{10, 8})); }

    // A tool of the kind with exact coverage: the software back end, no
    // anti-aliasing, the interior only (fill mode 1), lasso style "Free Line".
    CShapeTool* AddSelectionTool(ESelectionToolKind kind, int mode)
    {
        CShapeTool* tool = nullptr;
        switch (kind) {
        case ESelectionToolKind::kRectangle:
            tool = rig.AddTool(std::make_unique<CRectangleSelectionTool>());
            break;
        case ESelectionToolKind::kEllipse:
            tool = rig.AddTool(std::make_unique<CEllipseSelectionTool>());
            break;
        case ESelectionToolKind::kLasso:
            tool = rig.AddTool(std::make_unique<CLassoSelectionTool>());
            break;
        }
        if (tool == nullptr)
            return nullptr;
        tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
        CShapeToolConfig* config = tool->GetShapeConfig();
        config->SetFillMode(1);
        config->SetSmoothingMode(1);
        config->SetSelectionMode(mode);
        return rig.Activate(tool) ? tool : nullptr;
    }

    // Selected before each drag: the top-left 3 x 3 square.
    void SelectTopLeftSquare() { ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{0, 0, 3, 3})); }

    // Drags the shape spanning image rectangle {2, 2, 6, 5}: a two-point drag,
    // or a lasso round its corners.
    void DragSelectionShape(ESelectionToolKind kind, bool release = true)
    {
        if (kind == ESelectionToolKind::kLasso) {
            rig.Press(POINT{2, 2});
            for (POINT point : {POINT{6, 2}, POINT{6, 5}, POINT{2, 5}})
                rig.MoveTo(point);
            if (release)
                rig.Release(POINT{2, 5});
            return;
        }
        rig.Press(POINT{2, 2});
        rig.MoveTo(POINT{4, 3});
        rig.MoveTo(POINT{6, 5});
        if (release)
            rig.Release(POINT{6, 5});
    }
};

struct SSelectionModeCase
{
    const char* name;
    ESelectionToolKind kind;
    int mode;
    std::vector<std::string> expected;
};

const std::vector<std::string> kSelectionReplaced = {
    "..........", "..........", "..SSSS....", "..SSSS....",
    "..SSSS....", "..........", "..........", "..........",
};
const std::vector<std::string> kSelectionAdded = {
    "SSS.......", "SSS.......", "SSSSSS....", "..SSSS....",
    "..SSSS....", "..........", "..........", "..........",
};
const std::vector<std::string> kSelectionSubtracted = {
    "SSS.......", "SSS.......", "SS........", "..........",
    "..........", "..........", "..........", "..........",
};

class SelectionToolsModeTest : public SelectionToolsTest,
                               public testing::WithParamInterface<SSelectionModeCase>
{};

TEST_P(SelectionToolsModeTest, TheShapeCombinesWithTheSelectionByTheModeWithoutAnUndoStep)
{
    CShapeTool* tool = AddSelectionTool(GetParam().kind, GetParam().mode);
    ASSERT_NE(tool, nullptr);
    SelectTopLeftSquare();
    const std::vector<uint32_t> workBefore = rig.WorkPixels();
    DragSelectionShape(GetParam().kind);
    EXPECT_EQ(ReadSelectionToolMask(rig), GetParam().expected);
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), workBefore) << "only the mask changes";
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo()) << "a selection change is no image edit";
    EXPECT_FALSE(tool->HasBackup()) << "the committed change keeps no selection backup";
    const RECT bounds = rig.paper.GetSelection().GetBounds();
    EXPECT_FALSE(IsRectEmpty(&bounds)) << "the selection's bounds follow the mask";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SelectionToolsModeTest,
    testing::Values(
        SSelectionModeCase{"RectangleReplace", ESelectionToolKind::kRectangle, 0, kSelectionReplaced},
        SSelectionModeCase{"RectangleAdd", ESelectionToolKind::kRectangle, 1, kSelectionAdded},
        SSelectionModeCase{"RectangleSubtract", ESelectionToolKind::kRectangle, 2, kSelectionSubtracted},
        SSelectionModeCase{"LassoReplace", ESelectionToolKind::kLasso, 0, kSelectionReplaced},
        SSelectionModeCase{"LassoAdd", ESelectionToolKind::kLasso, 1, kSelectionAdded},
        SSelectionModeCase{"LassoSubtract", ESelectionToolKind::kLasso, 2, kSelectionSubtracted}),
    [](const testing::TestParamInfo<SSelectionModeCase>& info) { return std::string(info.param.name); });

struct SSelectionEscapeCase
{
    const char* name;
    ESelectionToolKind kind;
    int mode;
};

class SelectionToolsEscapeTest : public SelectionToolsTest,
                                 public testing::WithParamInterface<SSelectionEscapeCase>
{};

TEST_P(SelectionToolsEscapeTest, EscMidDragBringsBackThePreviousSelection)
{
    CShapeTool* tool = AddSelectionTool(GetParam().kind, GetParam().mode);
    ASSERT_NE(tool, nullptr);
    SelectTopLeftSquare();
    const std::vector<uint32_t> maskBefore = rig.MaskPixels();
    DragSelectionShape(GetParam().kind, false);
    ASSERT_TRUE(tool->HasPendingEdit());
    ASSERT_NE(rig.MaskPixels(), maskBefore) << "the drag shows the shape in the mask";
    rig.Key(VK_ESCAPE);
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.MaskPixels(), maskBefore);
    const RECT bounds = rig.paper.GetSelection().GetBounds();
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 3);
    EXPECT_EQ(bounds.bottom, 3);
    // The release that follows changes nothing more.
    rig.Release(POINT{6, 5});
    EXPECT_EQ(rig.MaskPixels(), maskBefore);
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SelectionToolsEscapeTest,
    testing::Values(SSelectionEscapeCase{"RectangleReplace", ESelectionToolKind::kRectangle, 0},
                    SSelectionEscapeCase{"RectangleAdd", ESelectionToolKind::kRectangle, 1},
                    SSelectionEscapeCase{"RectangleSubtract", ESelectionToolKind::kRectangle, 2},
                    SSelectionEscapeCase{"EllipseReplace", ESelectionToolKind::kEllipse, 0},
                    SSelectionEscapeCase{"LassoReplace", ESelectionToolKind::kLasso, 0},
                    SSelectionEscapeCase{"LassoSubtract", ESelectionToolKind::kLasso, 2}),
    [](const testing::TestParamInfo<SSelectionEscapeCase>& info) { return std::string(info.param.name); });

TEST_F(SelectionToolsTest, ARectangleDraggedInAnyDirectionSelectsTheSameArea)
{
    CShapeTool* tool = AddSelectionTool(ESelectionToolKind::kRectangle, 0);
    ASSERT_NE(tool, nullptr);
    const POINT corners[4][2] = {
        {{2, 2}, {6, 5}},
        {{6, 5}, {2, 2}},
        {{6, 2}, {2, 5}},
        {{2, 5}, {6, 2}},
    };
    for (const auto& corner : corners) {
        rig.Drag(corner[0], {}, corner[1]);
        EXPECT_EQ(ReadSelectionToolMask(rig), kSelectionReplaced) << corner[0].x << "," << corner[0].y;
    }
}

TEST_F(SelectionToolsTest, AnEllipseSelectsItsInsideAndNotTheCorners)
{
    CShapeTool* tool = AddSelectionTool(ESelectionToolKind::kEllipse, 0);
    ASSERT_NE(tool, nullptr);
    rig.Drag(POINT{0, 0}, {POINT{4, 4}}, POINT{8, 8});
    EXPECT_EQ(rig.MaskAt(4, 4), 255);
    EXPECT_EQ(rig.MaskAt(0, 4), 255) << "the middle of the left edge";
    EXPECT_EQ(rig.MaskAt(0, 0), 0);
    EXPECT_EQ(rig.MaskAt(7, 7), 0);
    EXPECT_EQ(rig.MaskAt(9, 4), 0) << "outside the dragged box";
}

TEST_F(SelectionToolsTest, TheDefaultsReplaceBySomethingThatCoversTheOutlineToo)
{
    auto* tool = rig.AddTool(std::make_unique<CRectangleSelectionTool>());
    ASSERT_NE(tool, nullptr);
    tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
    ASSERT_TRUE(rig.Activate(tool));
    EXPECT_EQ(tool->GetShapeConfig()->GetFillMode(), 2);
    EXPECT_EQ(tool->GetShapeConfig()->GetLineSize(), 1);
    EXPECT_EQ(tool->GetSelectionMode(), 0);
    SelectTopLeftSquare();
    rig.Drag(POINT{4, 3}, {}, POINT{8, 6});
    for (int y = 3; y < 6; ++y)
        for (int x = 4; x < 8; ++x)
            EXPECT_EQ(rig.MaskAt(x, y), 255) << x << "," << y;
    EXPECT_GT(rig.MaskAt(3, 4), 0) << "the outline reaches half a pixel out";
    EXPECT_EQ(rig.MaskAt(1, 1), 0) << "the old selection is replaced";
    EXPECT_EQ(rig.MaskAt(4, 0), 0);
    EXPECT_EQ(rig.MaskAt(9, 7), 0);
}

TEST_F(SelectionToolsTest, ALassoOutlineSelectsOnlyTheLineNotTheInside)
{
    auto* tool = rig.AddTool(std::make_unique<CLassoSelectionTool>());
    ASSERT_NE(tool, nullptr);
    tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
    tool->GetShapeConfig()->SetFillMode(0);
    ASSERT_TRUE(rig.Activate(tool));
    rig.Drag(POINT{1, 1}, {POINT{8, 1}, POINT{8, 7}}, POINT{1, 7});
    EXPECT_EQ(rig.MaskAt(4, 4), 0) << "the inside stays unselected";
    EXPECT_GT(rig.MaskAt(4, 1), 0) << "the top edge";
    EXPECT_GT(rig.MaskAt(1, 4), 0) << "the closing edge back to the start";
    EXPECT_FALSE(tool->HasPendingEdit());
}

TEST_F(SelectionToolsTest, ALassoInPolygonStyleClosesNearItsFirstVertex)
{
    auto* tool = rig.AddTool(std::make_unique<CLassoSelectionTool>());
    ASSERT_NE(tool, nullptr);
    tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
    tool->GetShapeConfig()->SetFillMode(1);
    tool->GetShapeConfig()->SetSmoothingMode(1);
    tool->GetLassoConfig().SetFreeformStyle(1);
    ASSERT_TRUE(rig.Activate(tool));
    for (POINT vertex : {POINT{1, 1}, POINT{9, 1}, POINT{9, 7}, POINT{1, 7}}) {
        rig.MoveTo(vertex);
        rig.Click(vertex);
        EXPECT_TRUE(tool->HasPendingEdit());
    }
    rig.MoveTo(POINT{2, 2});
    rig.Click(POINT{2, 2});
    EXPECT_FALSE(tool->HasPendingEdit()) << "a click within reach of the first vertex closes the lasso";
    EXPECT_EQ(ReadSelectionToolMask(rig), (std::vector<std::string>{
                                              "..........",
                                              ".SSSSSSSS.",
                                              ".SSSSSSSS.",
                                              ".SSSSSSSS.",
                                              ".SSSSSSSS.",
                                              ".SSSSSSSS.",
                                              ".SSSSSSSS.",
                                              "..........",
                                          }));
}

TEST_F(SelectionToolsTest, TheyKeepTheSelectionKeysAndNoPaintOrShapeKeys)
{
    rig.settings.SetInt(L"Selection.LineSize", 3);
    rig.settings.SetInt(L"Selection.FillMode", 1);
    rig.settings.SetInt(L"Selection.Mode", 2);
    rig.settings.SetInt(L"Selection.SmoothingMode", 1);
    rig.settings.SetInt(L"LassoTool.FreeformStyle", 2);
    rig.settings.SetInt(L"ShapeTool.FillMode", 0);
    auto* rectangle = rig.AddTool(std::make_unique<CRectangleSelectionTool>());
    auto* lasso = rig.AddTool(std::make_unique<CLassoSelectionTool>());
    ASSERT_NE(rectangle, nullptr);
    ASSERT_NE(lasso, nullptr);
    rectangle->LoadSettings();
    lasso->LoadSettings();
    EXPECT_EQ(rectangle->GetShapeConfig()->GetLineSize(), 3);
    EXPECT_EQ(rectangle->GetShapeConfig()->GetFillMode(), 1);
    EXPECT_EQ(rectangle->GetShapeConfig()->GetSmoothingMode(), 1);
    EXPECT_EQ(rectangle->GetSelectionMode(), 2);
    EXPECT_EQ(lasso->GetSelectionMode(), 2);
    EXPECT_EQ(lasso->GetFreeformStyle(), 2);
    rectangle->GetShapeConfig()->SetSelectionMode(1);
    rectangle->SaveSettings();
    EXPECT_EQ(rig.settings.GetInt(L"Selection.Mode"), 1);
    EXPECT_EQ(rig.settings.GetInt(L"ShapeTool.FillMode"), 0);
    EXPECT_FALSE(rig.settings.HasInt(L"ShapeTool.LineSize"));
    EXPECT_FALSE(rig.settings.HasInt(L"PaintTool.PaintMode"));
}

TEST_F(SelectionToolsTest, IdentityComesFromTheToolTable)
{
    CRectangleSelectionTool rectangle;
    CEllipseSelectionTool ellipse;
    CLassoSelectionTool lasso;
    EXPECT_STREQ(rectangle.GetName(), L"Rectangle Selection Tool");
    EXPECT_STREQ(ellipse.GetName(), L"Ellipse Selection Tool");
    EXPECT_STREQ(lasso.GetName(), L"Lasso Tool");
    for (paint::CPaintTool* tool :
         {static_cast<paint::CPaintTool*>(&rectangle), static_cast<paint::CPaintTool*>(&ellipse),
          static_cast<paint::CPaintTool*>(&lasso)}) {
        EXPECT_TRUE(tool->IsPaintingMask());
        EXPECT_FALSE(tool->SupportsMaskPainting());
        EXPECT_FALSE(tool->SupportsDrawMode());
    }
}

} // namespace
