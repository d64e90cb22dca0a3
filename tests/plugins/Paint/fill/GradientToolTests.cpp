#include "base/core/Platform.h"

#include "plugins/Paint/fill/GradientTool.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/renderers/GradientMarkerRenderer.h"
#include "plugins/Paint/renderers/LinearClampedGradientRenderer.h"
#include "plugins/Paint/renderers/RadialGradientRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/undo/UndoMgr.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using paint::CGradientTool;
using test::CPaintToolRig;

constexpr uint32_t kGradientToolBlack = 0xFF000000u;
constexpr uint32_t kGradientToolWhite = 0xFFFFFFFFu;

// What a renderer of the given kind draws over the layer's committed pixels
// from start to end, through the mask when one is given: the work surface a
// gradient drag must leave, worked out apart from the tool.
template <class Renderer>
std::vector<uint32_t> ExpectedGradientPixels(CPaintToolRig& rig, POINT start, POINT end, uint32_t from,
                                             uint32_t to, int pixelMode, const RECT* area = nullptr,
                                             const paint::CSurface* mask = nullptr)
{
    const paint::CSurface& layer = *rig.document.GetLayer(0);
    paint::CSurface expected;
    if (!expected.CopyRectFrom(layer, layer.GetBounds()))
        return {};
    Renderer renderer;
    renderer.SetStartPoint(start);
    renderer.SetEndPoint(end);
    renderer.SetStartColor(from);
    renderer.SetEndColor(to);
    renderer.SetPixelMode(pixelMode);
    const RECT rect = area != nullptr ? *area : layer.GetBounds();
    RECT out{0, 0, 0, 0};
    if (mask != nullptr)
        renderer.RenderMasked(expected, rect, *mask, rect, out);
    else
        renderer.Render(expected, rect, out);
    return test::ReadPaintPixels(expected);
}

class GradientToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CGradientTool* tool = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(SIZE{8, 6}));
        tool = rig.AddTool(std::make_unique<CGradientTool>());
        ASSERT_NE(tool, nullptr);
        tool->GetGradientConfig().SetDrawMode(paint::CPaintTool::kDrawReplace);
        rig.colorBox.SetForeColorOnly(kGradientToolBlack);
        rig.colorBox.SetBackColorOnly(kGradientToolWhite);
        ASSERT_TRUE(rig.Activate(tool));
    }

    std::vector<uint32_t> Expected(POINT start, POINT end, int pixelMode = 2)
    {
        return ExpectedGradientPixels<paint::CLinearClampedGradientRenderer>(
            rig, start, end, rig.colorBox.GetForeColor(), rig.colorBox.GetBackColor(), pixelMode);
    }
};

TEST_F(GradientToolTest, TheDragRedrawsLiveAndTheReleaseCommitsOneUndoStep)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    rig.Press(POINT{0, 2});
    EXPECT_TRUE(tool->HasPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), before) << "a line of no length draws nothing";
    rig.MoveTo(POINT{3, 2});
    EXPECT_EQ(rig.WorkPixels(), Expected(POINT{0, 2}, POINT{3, 2}));
    rig.MoveTo(POINT{7, 2});
    EXPECT_EQ(rig.WorkPixels(), Expected(POINT{0, 2}, POINT{7, 2}));
    EXPECT_EQ(rig.LayerPixels(0), before) << "nothing is committed before the release";
    rig.Release(POINT{7, 4});
    EXPECT_FALSE(tool->HasPendingEdit());
    const std::vector<uint32_t> after = rig.WorkPixels();
    EXPECT_EQ(after, Expected(POINT{0, 2}, POINT{7, 4}));
    // The start point takes the foreground colour, the end point the
    // background colour.
    EXPECT_EQ(rig.Work().GetPixelAt(0, 2), kGradientToolBlack);
    EXPECT_EQ(rig.Work().GetPixelAt(7, 4), kGradientToolWhite);
    EXPECT_EQ(rig.LayerPixels(0), after);

    paint::CUndoMgr& history = rig.editor.GetUndoMgr();
    EXPECT_EQ(history.GetUndoStack().GetCount(), 1);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(history.Undo()) << round;
        EXPECT_EQ(rig.WorkPixels(), before) << round;
        EXPECT_EQ(rig.LayerPixels(0), before) << round;
        ASSERT_TRUE(history.Redo()) << round;
        EXPECT_EQ(rig.WorkPixels(), after) << round;
        EXPECT_EQ(rig.LayerPixels(0), after) << round;
    }
}

TEST_F(GradientToolTest, BlendedOverEachRedrawStartsFromThePixelsBeforeTheDrag)
{
    tool->GetGradientConfig().SetDrawMode(paint::CPaintTool::kDrawBlendOver);
    rig.colorBox.SetForeColorOnly(0x80FF0000u);
    rig.colorBox.SetBackColorOnly(0x400000FFu);
    const std::vector<uint32_t> expected = Expected(POINT{1, 1}, POINT{6, 4}, 4);
    rig.Press(POINT{1, 1});
    for (POINT point : {POINT{6, 1}, POINT{2, 5}, POINT{6, 4}, POINT{6, 4}})
        rig.MoveTo(point);
    EXPECT_EQ(rig.WorkPixels(), expected) << "one gradient over the layer, not one blended over the last";
    rig.Release(POINT{6, 4});
    EXPECT_EQ(rig.LayerPixels(0), expected);
}

TEST_F(GradientToolTest, TheStatusShowsTheStartAndTheEndPoint)
{
    rig.Press(POINT{1, 2});
    EXPECT_EQ(rig.viewContext.LastStatus().text1, L"1,2");
    EXPECT_EQ(rig.viewContext.LastStatus().text2, L"1,2");
    rig.MoveTo(POINT{5, 3});
    EXPECT_EQ(rig.viewContext.LastStatus().text1, L"1,2");
    EXPECT_EQ(rig.viewContext.LastStatus().text2, L"5,3");
    rig.Release(POINT{6, 0});
    EXPECT_EQ(rig.viewContext.LastStatus().text2, L"6,0");
    EXPECT_EQ(tool->GetStartPoint().x, 1);
    EXPECT_EQ(tool->GetEndPoint().x, 6);
}

TEST_F(GradientToolTest, EscDuringTheDragPutsEveryPixelBackAndRecordsNothing)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    rig.Press(POINT{0, 0});
    rig.MoveTo(POINT{7, 5});
    ASSERT_NE(rig.WorkPixels(), before);
    EXPECT_EQ(rig.Key(VK_ESCAPE), 1);
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.WorkPixels(), before);
    EXPECT_FALSE(tool->GetMarker()->IsVisible());
    rig.MoveTo(POINT{4, 4});
    rig.Release(POINT{4, 4});
    EXPECT_EQ(rig.WorkPixels(), before) << "nothing is drawn after Esc";
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
    EXPECT_FALSE(tool->CancelEdit()) << "nothing left to cancel";
}

TEST_F(GradientToolTest, OnlySelectedPixelsChangeWeightedByTheMask)
{
    const std::vector<uint32_t> before = rig.WorkPixels();
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{2, 1, 6, 5}));
    rig.Mask().SetPixelAt(3, 2, 0x80000000u);
    rig.Mask().SetPixelAt(4, 3, 0x00000000u);
    // Worked out over the layer before the drag commits into it.
    const RECT selected{2, 1, 6, 5};
    const std::vector<uint32_t> expected = ExpectedGradientPixels<paint::CLinearClampedGradientRenderer>(
        rig, POINT{0, 0}, POINT{7, 5}, kGradientToolBlack, kGradientToolWhite, 2, &selected, &rig.Mask());
    const std::vector<uint32_t> full = Expected(POINT{0, 0}, POINT{7, 5});
    rig.Drag(POINT{0, 0}, {POINT{3, 3}}, POINT{7, 5});
    const std::vector<uint32_t> after = rig.WorkPixels();
    EXPECT_EQ(after, expected);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const size_t i = static_cast<size_t>(y * 8 + x);
            const bool inside = x >= 2 && x < 6 && y >= 1 && y < 5 && !(x == 4 && y == 3);
            if (!inside) {
                EXPECT_EQ(after[i], before[i]) << x << "," << y;
            }
        }
    }
    // The half-selected pixel lies between the old pixel and the full
    // gradient's.
    const size_t half = 2 * 8 + 3;
    EXPECT_NE(after[half], before[half]);
    EXPECT_NE(after[half], full[half]);
    EXPECT_EQ(rig.LayerPixels(0), after);
    EXPECT_EQ(rig.editor.GetUndoMgr().GetUndoStack().GetCount(), 1);
}

TEST_F(GradientToolTest, PaintingTheMaskMakesAGradedSelectionAndEscRestoresTheOldOne)
{
    tool->GetGradientConfig().SetPaintMode(paint::CPaintTool::kPaintMask);
    ASSERT_TRUE(rig.Activate(nullptr));
    ASSERT_TRUE(rig.Activate(tool));
    // Opaque to clear: the selection fades from full to none along the line.
    rig.colorBox.SetForeColorOnly(kGradientToolBlack);
    rig.colorBox.SetBackColorOnly(0x00000000u);
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(RECT{5, 0, 8, 2}));
    const std::vector<uint32_t> oldMask = rig.MaskPixels();
    const std::vector<uint32_t> work = rig.WorkPixels();

    rig.Press(POINT{0, 0});
    rig.MoveTo(POINT{7, 0});
    EXPECT_EQ(rig.MaskAt(0, 3), 255);
    EXPECT_EQ(rig.MaskAt(7, 3), 0);
    EXPECT_GT(rig.MaskAt(3, 3), 0);
    EXPECT_LT(rig.MaskAt(3, 3), 255);
    EXPECT_GT(rig.MaskAt(2, 3), rig.MaskAt(5, 3));
    EXPECT_EQ(rig.WorkPixels(), work) << "the image is not painted";
    rig.Key(VK_ESCAPE);
    EXPECT_EQ(rig.MaskPixels(), oldMask);

    rig.Drag(POINT{0, 0}, {}, POINT{7, 0});
    EXPECT_EQ(rig.MaskAt(0, 5), 255);
    EXPECT_EQ(rig.MaskAt(7, 5), 0);
    EXPECT_FALSE(tool->HasBackup()) << "the committed mask keeps no backup";
    EXPECT_EQ(rig.WorkPixels(), work);
    EXPECT_FALSE(rig.editor.GetUndoMgr().CanUndo());
}

TEST_F(GradientToolTest, TheMarkerIsShownOnlyDuringTheDragAndLeavesWithTheTool)
{
    paint::CRendererList& list = rig.paper.GetContext().GetRendererList();
    paint::CGradientMarkerRenderer* marker = tool->GetMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(list.Contains(marker));
    EXPECT_FALSE(marker->IsVisible());
    rig.Press(POINT{1, 1});
    EXPECT_TRUE(marker->IsVisible());
    rig.MoveTo(POINT{6, 3});
    EXPECT_EQ(marker->GetStartPoint().x, 1);
    EXPECT_EQ(marker->GetEndPoint().x, 6);
    EXPECT_EQ(marker->GetEndPoint().y, 3);
    rig.Release(POINT{6, 3});
    EXPECT_FALSE(marker->IsVisible());
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_FALSE(list.Contains(marker));
    ASSERT_TRUE(rig.Activate(tool));
    EXPECT_TRUE(list.Contains(marker));
    EXPECT_EQ(tool->GetMarker(), marker) << "made once";
}

TEST_F(GradientToolTest, LeavingTheToolDuringADragCommitsTheGradient)
{
    rig.Press(POINT{0, 1});
    rig.MoveTo(POINT{7, 1});
    const std::vector<uint32_t> drawn = rig.WorkPixels();
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(rig.LayerPixels(0), drawn);
    EXPECT_EQ(rig.editor.GetUndoMgr().GetUndoStack().GetCount(), 1);
    EXPECT_EQ(rig.viewContext.LastStatus().text1, L"");
}

TEST_F(GradientToolTest, TheSelectedShapeDrawsAndIsStoredUnderItsKey)
{
    rig.settings.SetInt(CGradientTool::kRendererKey, 3);
    tool->LoadSettings();
    EXPECT_EQ(tool->GetGradientConfig().GetRendererIndex(), 3);
    rig.Drag(POINT{4, 3}, {}, POINT{7, 3});
    EXPECT_EQ(rig.WorkPixels(),
              (ExpectedGradientPixels<paint::CRadialGradientRenderer>(
                  rig, POINT{4, 3}, POINT{7, 3}, kGradientToolBlack, kGradientToolWhite, 2)));

    const struct
    {
        int stored;
        int read;
    } cases[] = {{1, 1}, {-4, 0}, {2, 2}, {9, 2}};
    for (const auto& c : cases) {
        rig.settings.SetInt(CGradientTool::kRendererKey, c.stored);
        tool->LoadSettings();
        EXPECT_EQ(tool->GetGradientConfig().GetRendererIndex(), c.read) << c.stored;
    }
    tool->GetGradientConfig().SetRendererIndex(1);
    tool->SaveSettings();
    EXPECT_EQ(rig.settings.GetInt(CGradientTool::kRendererKey), 1);
}

TEST_F(GradientToolTest, ItsIdentityComesFromTheToolTable)
{
    EXPECT_STREQ(tool->GetName(), L"Gradient Tool");
    EXPECT_TRUE(tool->HasShortcutKey());
    EXPECT_EQ(tool->GetShortcutKey(), 'G');
    EXPECT_TRUE(tool->SupportsMaskPainting());
    EXPECT_TRUE(tool->SupportsDrawMode());
    EXPECT_EQ(paint::GetToolConfig(tool), static_cast<paint::CToolConfig*>(&tool->GetGradientConfig()));
}

} // namespace
