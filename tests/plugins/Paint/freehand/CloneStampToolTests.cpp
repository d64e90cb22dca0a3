#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/brushes/BrushTip.h"
#include "plugins/Paint/freehand/BrushTool.h"
#include "plugins/Paint/freehand/CloneStampTool.h"
#include "plugins/Paint/freehand/EraserTool.h"
#include "plugins/Paint/renderers/ControlPointRenderer.h"
#include "plugins/Paint/renderers/RendererList.h"
#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace clone_stamp_tool_tests {

constexpr SIZE kCloneImage{14, 12};

class CCloneStampToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(kCloneImage));
        auto tip = std::make_unique<paint::CBrushTip>(1.0f, 1.0f, 0.0f, 1.0f, 0.0f);
        ASSERT_TRUE(tip->FillAll(0xFF000000u));
        ASSERT_TRUE(brushes.Add(std::move(tip)));
        rig.frame.brushMgr = &brushes;
        tool = rig.AddTool(std::make_unique<paint::CCloneStampTool>());
        ASSERT_NE(nullptr, tool);
        tool->LoadSettings();
        // Replace: the cloned pixels land exactly as they are in the source.
        tool->GetConfigObject()->SetDrawMode(paint::CPaintTool::kDrawReplace);
        ASSERT_TRUE(rig.Activate(tool));
        original = rig.WorkPixels();
    }

    uint32_t Original(int x, int y) const { return original[static_cast<size_t>(y * kCloneImage.cx + x)]; }

    // The 3 x 3 dab centred at dab holds the original pixels around source.
    void ExpectCloned(POINT dab, POINT source)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                EXPECT_EQ(Original(source.x + dx, source.y + dy),
                          rig.Work().GetPixelAt(dab.x + dx, dab.y + dy))
                    << dab.x + dx << "," << dab.y + dy;
    }

    int UndoCount() { return rig.editor.GetUndoMgr().GetUndoStack().GetCount(); }

    paint::CBrushMgr brushes;
    test::CPaintToolRig rig;
    paint::CCloneStampTool* tool = nullptr;
    std::vector<uint32_t> original;
};

TEST_F(CCloneStampToolTest, TheFirstPressOnlySetsTheSourceAndShowsItsBlinkingMarker)
{
    rig.Click(POINT{3, 3});
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_EQ(0, UndoCount());
    EXPECT_TRUE(tool->IsSourceSet());
    EXPECT_FALSE(tool->IsDestinationFixed());
    EXPECT_TRUE(tool->GetMarker().IsVisible());
    ASSERT_EQ(1, tool->GetMarker().GetPoints().GetCount());
    EXPECT_EQ(3, tool->GetMarker().GetPoints().GetImagePoint(0).x);
    EXPECT_TRUE(rig.viewContext.IsTimerRunning(paint::CControlPointHandler::kBlinkTimer));
    ASSERT_FALSE(rig.viewContext.timersStarted.empty());
    EXPECT_EQ(200u, rig.viewContext.timersStarted.back().milliseconds);
    EXPECT_EQ(L"3,3", rig.viewContext.LastStatus().text1);
    // A tick of the blink timer moves the marker's pulse on.
    const int phase = tool->GetMarker().GetRenderer()->GetPhase();
    EXPECT_EQ(1, rig.Tick(paint::CControlPointHandler::kBlinkTimer, POINT{0, 0}));
    EXPECT_NE(phase, tool->GetMarker().GetRenderer()->GetPhase());
}

TEST_F(CCloneStampToolTest, StrokesKeepTheOffsetUntilCtrlReanchorsIt)
{
    rig.Click(POINT{3, 3});
    // Destination fixed at (9, 4): offset (-6, -1).
    rig.Click(POINT{9, 4});
    ExpectCloned(POINT{9, 4}, POINT{3, 3});
    EXPECT_TRUE(tool->IsDestinationFixed());
    EXPECT_EQ(L"3,3", rig.viewContext.LastStatus().text1);
    EXPECT_EQ(L"9,4", rig.viewContext.LastStatus().text2);
    // The same offset for a later stroke elsewhere.
    rig.Click(POINT{10, 9});
    ExpectCloned(POINT{10, 9}, POINT{4, 8});
    // Ctrl re-anchors: (5, 9) now pairs with the source (3, 3).
    rig.Click(POINT{5, 9}, test::kPaintCtrl);
    ExpectCloned(POINT{5, 9}, POINT{3, 3});
    EXPECT_EQ(3, UndoCount());
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_EQ(original, rig.LayerPixels(0));
}

TEST_F(CCloneStampToolTest, ShiftPressMovesOnlyTheSourceAndTheNextPressFixesTheDestination)
{
    rig.Click(POINT{3, 3});
    rig.Click(POINT{9, 4});
    const std::vector<uint32_t> afterFirst = rig.WorkPixels();
    rig.Click(POINT{2, 8}, test::kPaintShift);
    EXPECT_EQ(afterFirst, rig.WorkPixels());
    EXPECT_FALSE(tool->IsDestinationFixed());
    EXPECT_EQ(2, tool->GetMarker().GetPoints().GetImagePoint(0).x);
    EXPECT_EQ(8, tool->GetMarker().GetPoints().GetImagePoint(0).y);
    rig.Click(POINT{11, 8});
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            EXPECT_EQ(afterFirst[static_cast<size_t>((8 + dy) * kCloneImage.cx + 2 + dx)],
                      rig.Work().GetPixelAt(11 + dx, 8 + dy));
}

TEST_F(CCloneStampToolTest, EscDuringACloneDragRevertsIt)
{
    rig.Click(POINT{3, 3});
    rig.Press(POINT{9, 4});
    rig.MoveTo(POINT{10, 6});
    ASSERT_NE(original, rig.WorkPixels());
    ASSERT_TRUE(rig.editor.CancelPendingEdit());
    EXPECT_EQ(original, rig.WorkPixels());
    rig.MoveTo(POINT{11, 7});
    rig.Release(POINT{11, 7});
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_EQ(0, UndoCount());
}

TEST_F(CCloneStampToolTest, LeavingTheToolForgetsTheSourceAndTakesTheMarkerAway)
{
    rig.Click(POINT{3, 3});
    paint::CRendererList& list = rig.paper.GetContext().GetRendererList();
    ASSERT_TRUE(list.Contains(tool->GetMarker().GetRenderer()));
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_FALSE(list.Contains(tool->GetMarker().GetRenderer()));
    EXPECT_FALSE(rig.viewContext.IsTimerRunning(paint::CControlPointHandler::kBlinkTimer));
    EXPECT_FALSE(tool->GetMarker().IsVisible());
    ASSERT_TRUE(rig.Activate(tool));
    EXPECT_FALSE(tool->IsSourceSet());
    EXPECT_FALSE(tool->GetMarker().IsVisible());
    // The first press sets the source again.
    rig.Click(POINT{9, 4});
    EXPECT_EQ(original, rig.WorkPixels());
}

TEST_F(CCloneStampToolTest, SettingsUseTheCloneStampKeys)
{
    rig.settings.SetInt(L"CloneStampTool.Spacing", 9);
    rig.settings.SetInt(L"CloneStampTool.Pressure", 250);
    tool->LoadSettings();
    EXPECT_EQ(9, tool->GetConfigObject()->GetSpacing());
    EXPECT_FLOAT_EQ(0.25f, tool->GetConfigObject()->GetPressure());
    tool->SaveSettings();
    EXPECT_EQ(250, rig.settings.GetInt(L"CloneStampTool.Pressure"));
    EXPECT_FALSE(rig.settings.HasInt(L"BrushTool.Pressure"));
}

// The clone stamp's own name keeps a lookup of "Brush Tool" on the brush,
// even though lookups by name run from the last tool and the clone stamp
// comes after the brush.
TEST(CloneStampToolNameTest, ALookupOfTheBrushNameFindsTheBrushNotTheCloneStamp)
{
    test::CPaintToolRig rig;
    ASSERT_TRUE(rig.Make(SIZE{4, 4}));
    paint::CBrushTool* brush = rig.AddTool(std::make_unique<paint::CBrushTool>());
    paint::CEraserTool* eraser = rig.AddTool(std::make_unique<paint::CEraserTool>());
    paint::CCloneStampTool* clone = rig.AddTool(std::make_unique<paint::CCloneStampTool>());
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ(L"Clone Stamp Tool", clone->GetName());
    EXPECT_EQ(brush, rig.toolMgr.FindByName(L"Brush Tool"));
    EXPECT_EQ(eraser, rig.toolMgr.FindByName(L"Eraser Tool"));
    EXPECT_EQ(clone, rig.toolMgr.FindByName(L"Clone Stamp Tool"));
    EXPECT_FALSE(clone->HasShortcutKey());
}

} // namespace clone_stamp_tool_tests
