#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/brushes/BrushTip.h"
#include "plugins/Paint/freehand/EraserTool.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eraser_tool_tests {

constexpr SIZE kEraserImage{10, 8};

uint32_t ErasedPixel(uint32_t destination, int coverage)
{
    uint8_t pixel[4];
    uint8_t transparent[4] = {0, 0, 0, 0};
    paint::ColorToPixel(destination, pixel);
    paint::CompositePixelMasked(pixel, transparent, paint::kCompositeCopy, coverage);
    return paint::PixelToColor(pixel);
}

class CEraserToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(kEraserImage));
        auto tip = std::make_unique<paint::CBrushTip>(1.0f, 1.0f, 0.0f, 1.0f, 0.0f);
        ASSERT_TRUE(tip->FillAll(0xFF000000u));
        ASSERT_TRUE(brushes.Add(std::move(tip)));
        rig.frame.brushMgr = &brushes;
        tool = rig.AddTool(std::make_unique<paint::CEraserTool>());
        ASSERT_NE(nullptr, tool);
        tool->LoadSettings();
        ASSERT_TRUE(rig.Activate(tool));
        original = rig.WorkPixels();
    }

    // The click's dab at (4, 4) covers 3..5 x 3..5.
    void ExpectErasedDab(int coverage)
    {
        const std::vector<uint32_t> work = rig.WorkPixels();
        for (int y = 0; y < kEraserImage.cy; ++y)
            for (int x = 0; x < kEraserImage.cx; ++x) {
                const size_t at = static_cast<size_t>(y * kEraserImage.cx + x);
                const bool dab = x >= 3 && x < 6 && y >= 3 && y < 6;
                ASSERT_EQ(dab ? ErasedPixel(original[at], coverage) : original[at], work[at])
                    << x << "," << y;
            }
    }

    paint::CBrushMgr brushes;
    test::CPaintToolRig rig;
    paint::CEraserTool* tool = nullptr;
    std::vector<uint32_t> original;
};

TEST_F(CEraserToolTest, ADefaultDabWipesAtOpacityOneSixteenth)
{
    // The slider starts at 0.25: opacity 0.0625, coverage round-down(15.9).
    EXPECT_FLOAT_EQ(0.25f, tool->GetConfigObject()->GetPressure());
    rig.Click(POINT{4, 4});
    ExpectErasedDab(paint::Mul255(255, 15));
    EXPECT_EQ(1, rig.editor.GetUndoMgr().GetUndoStack().GetCount());
}

TEST_F(CEraserToolTest, ItReplacesWithTransparencyWhateverTheDrawModeAndPaintMode)
{
    paint::CFreeHandToolConfig* config = tool->GetConfigObject();
    config->SetPressure(1.0f);
    config->SetDrawMode(paint::CPaintTool::kDrawBlendOver);
    config->SetPaintMode(paint::CPaintTool::kPaintMask);
    const std::vector<uint32_t> mask = rig.MaskPixels();
    rig.Click(POINT{4, 4});
    ExpectErasedDab(255);
    EXPECT_EQ(mask, rig.MaskPixels());
    EXPECT_FALSE(tool->SupportsMaskPainting());
    EXPECT_FALSE(tool->SupportsDrawMode());
}

TEST_F(CEraserToolTest, EscDuringADragPutsTheErasedPixelsBack)
{
    tool->GetConfigObject()->SetPressure(1.0f);
    rig.Press(POINT{2, 2});
    rig.MoveTo(POINT{5, 3});
    ASSERT_NE(original, rig.WorkPixels());
    ASSERT_TRUE(rig.editor.CancelPendingEdit());
    EXPECT_EQ(original, rig.WorkPixels());
    rig.Release(POINT{6, 3});
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_EQ(0, rig.editor.GetUndoMgr().GetUndoStack().GetCount());
}

TEST_F(CEraserToolTest, ItStoresBrushAndSpacingButNoPressure)
{
    rig.settings.SetInt(L"EraserTool.Spacing", 4);
    tool->LoadSettings();
    EXPECT_EQ(4, tool->GetConfigObject()->GetSpacing());
    tool->GetConfigObject()->SetPressure(0.75f);
    tool->SaveSettings();
    EXPECT_EQ(0, rig.settings.GetInt(L"EraserTool.Brush"));
    EXPECT_EQ(4, rig.settings.GetInt(L"EraserTool.Spacing"));
    EXPECT_FALSE(rig.settings.HasInt(L"EraserTool.Pressure"));
    EXPECT_STREQ(L"Eraser Tool", tool->GetName());
}

TEST(EraserToolLifetimeTest, AnEraserWhoseOptionsHeldNoTipWritesNoBrushWhenDestroyed)
{
    test::CPaintToolSettings settings;
    {
        paint::CEraserTool eraser;
        // Bound without a frame: the picker holds no tips.
        eraser.GetConfigObject();
    }
    EXPECT_FALSE(settings.HasInt(L"EraserTool.Brush"));
}

} // namespace eraser_tool_tests
