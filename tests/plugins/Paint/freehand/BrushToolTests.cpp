#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/brushes/BrushTip.h"
#include "plugins/Paint/freehand/BrushTool.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace brush_tool_tests {

constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr SIZE kImageSize{12, 10};

// A tip of the given radius whose every pixel is fully covered, so a dab's
// pixels are exactly the paint laid.
std::unique_ptr<paint::CBrushTip> SolidBrushTip(float radius)
{
    auto tip = std::make_unique<paint::CBrushTip>(radius, 1.0f, 0.0f, 1.0f, 0.0f);
    if (!tip->IsValid() || !tip->FillAll(0xFF000000u))
        return nullptr;
    return tip;
}

uint32_t BrushDabResult(uint32_t destination, uint32_t color, int mode, int coverage)
{
    uint8_t pixel[4];
    uint8_t source[4];
    paint::ColorToPixel(destination, pixel);
    paint::ColorToPixel(color, source);
    paint::CompositePixelMasked(pixel, source, mode, coverage);
    return paint::PixelToColor(pixel);
}

bool InRect(const RECT& rect, int x, int y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

class CBrushToolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(kImageSize));
        // Tip 0 is 3 x 3, tip 1 is 5 x 5.
        ASSERT_TRUE(brushes.Add(SolidBrushTip(1.0f)));
        ASSERT_TRUE(brushes.Add(SolidBrushTip(2.0f)));
        rig.frame.brushMgr = &brushes;
        tool = rig.AddTool(std::make_unique<paint::CBrushTool>());
        ASSERT_NE(nullptr, tool);
        tool->LoadSettings();
        rig.colorBox.SetForeColor(kBlue);
        ASSERT_EQ(kBlue, tool->GetForeColor());
        ASSERT_TRUE(rig.Activate(tool));
        original = rig.WorkPixels();
    }

    int UndoCount() { return rig.editor.GetUndoMgr().GetUndoStack().GetCount(); }

    // The original pixels with every pixel of rect replaced by color.
    std::vector<uint32_t> OriginalWith(const RECT& rect, uint32_t color) const
    {
        std::vector<uint32_t> pixels = original;
        for (int y = 0; y < kImageSize.cy; ++y)
            for (int x = 0; x < kImageSize.cx; ++x)
                if (InRect(rect, x, y))
                    pixels[static_cast<size_t>(y * kImageSize.cx + x)] = color;
        return pixels;
    }

    paint::CBrushMgr brushes;
    test::CPaintToolRig rig;
    paint::CBrushTool* tool = nullptr;
    std::vector<uint32_t> original;
};

TEST_F(CBrushToolTest, AClickPaintsOneDabAndCommitsItAsOneUndoStep)
{
    rig.Click(POINT{5, 5});
    const std::vector<uint32_t> painted = OriginalWith(RECT{4, 4, 7, 7}, kBlue);
    EXPECT_EQ(painted, rig.WorkPixels());
    EXPECT_EQ(painted, rig.LayerPixels(0));
    EXPECT_FALSE(tool->HasPendingEdit());
    ASSERT_EQ(1, UndoCount());
    // The step's pixels went through the undo spool and come back from it.
    ASSERT_NE(nullptr, rig.editor.GetUndoMgr().GetDataManager());
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    EXPECT_EQ(original, rig.LayerPixels(0));
    EXPECT_EQ(original, rig.WorkPixels());
    ASSERT_TRUE(rig.editor.GetUndoMgr().Redo());
    EXPECT_EQ(painted, rig.LayerPixels(0));
    EXPECT_EQ(painted, rig.WorkPixels());
}

TEST_F(CBrushToolTest, AWholeDragIsOneUndoStepCoveringEveryDab)
{
    rig.Drag(POINT{2, 2}, {{4, 2}, {6, 2}, {8, 2}}, POINT{9, 2});
    // With spacing 1 the 3 x 3 dabs overlap into one band along row 2.
    const std::vector<uint32_t> work = rig.WorkPixels();
    EXPECT_EQ(kBlue, work[2 * kImageSize.cx + 1]);
    EXPECT_EQ(kBlue, work[2 * kImageSize.cx + 6]);
    EXPECT_EQ(original[5 * kImageSize.cx + 5], work[5 * kImageSize.cx + 5]);
    EXPECT_EQ(work, rig.LayerPixels(0));
    ASSERT_EQ(1, UndoCount());
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_EQ(original, rig.LayerPixels(0));
    ASSERT_TRUE(rig.editor.GetUndoMgr().Redo());
    EXPECT_EQ(work, rig.LayerPixels(0));
}

TEST_F(CBrushToolTest, EscDuringADragRevertsItAndTheRestOfTheDragPaintsNothing)
{
    rig.Press(POINT{3, 3});
    rig.MoveTo(POINT{5, 4});
    rig.MoveTo(POINT{7, 5});
    ASSERT_NE(original, rig.WorkPixels());
    ASSERT_TRUE(rig.editor.CancelPendingEdit());
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_FALSE(tool->IsStroking());
    rig.MoveTo(POINT{9, 6});
    rig.Release(POINT{9, 6});
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_EQ(original, rig.LayerPixels(0));
    EXPECT_EQ(0, UndoCount());
    EXPECT_FALSE(rig.editor.CancelPendingEdit());
}

TEST_F(CBrushToolTest, PressureHalfGivesDabsOfAQuarterOpacity)
{
    tool->GetConfigObject()->SetPressure(0.5f);
    rig.Click(POINT{5, 5});
    const int coverage = paint::Mul255(255, 63);
    const std::vector<uint32_t> work = rig.WorkPixels();
    for (int y = 4; y < 7; ++y)
        for (int x = 4; x < 7; ++x) {
            const size_t at = static_cast<size_t>(y * kImageSize.cx + x);
            EXPECT_EQ(BrushDabResult(original[at], kBlue, paint::kCompositeSourceOver, coverage), work[at]);
        }
}

TEST_F(CBrushToolTest, WithASelectionNothingOutsideItsBoundsChangesAndTheMaskWeightsTheDab)
{
    const RECT bounds{3, 3, 7, 7};
    ASSERT_TRUE(rig.paper.GetSelection().SelectRect(bounds));
    // Partial strengths inside the selection.
    rig.Mask().SetPixelAt(4, 5, 0x40000000u);
    rig.Mask().SetPixelAt(5, 5, 0xC0000000u);
    rig.Click(POINT{4, 5});
    std::vector<uint32_t> work = rig.WorkPixels();
    for (int y = 0; y < kImageSize.cy; ++y)
        for (int x = 0; x < kImageSize.cx; ++x) {
            const size_t at = static_cast<size_t>(y * kImageSize.cx + x);
            const bool dab = InRect(RECT{3, 4, 6, 7}, x, y);
            const uint32_t expected =
                dab ? BrushDabResult(original[at], kBlue, paint::kCompositeSourceOver, rig.MaskAt(x, y))
                    : original[at];
            ASSERT_EQ(expected, work[at]) << x << "," << y;
        }
    // A drag across the whole image stays inside the bounds.
    rig.Drag(POINT{0, 5}, {{4, 5}, {8, 6}}, POINT{11, 6});
    work = rig.WorkPixels();
    for (int y = 0; y < kImageSize.cy; ++y) {
        for (int x = 0; x < kImageSize.cx; ++x) {
            const size_t at = static_cast<size_t>(y * kImageSize.cx + x);
            if (!InRect(bounds, x, y)) {
                ASSERT_EQ(original[at], work[at]) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(2, UndoCount());
}

TEST_F(CBrushToolTest, PaintingTheMaskKeepsNoUndoStepAndEscPutsTheMaskBack)
{
    tool->GetConfigObject()->SetPaintMode(paint::CPaintTool::kPaintMask);
    const std::vector<uint32_t> maskBefore = rig.MaskPixels();
    rig.Press(POINT{5, 5});
    rig.MoveTo(POINT{7, 5});
    EXPECT_EQ(255, rig.MaskAt(5, 5));
    ASSERT_TRUE(rig.editor.CancelPendingEdit());
    EXPECT_EQ(maskBefore, rig.MaskPixels());
    rig.Release(POINT{7, 5});

    rig.Click(POINT{5, 5});
    EXPECT_EQ(255, rig.MaskAt(4, 4));
    EXPECT_EQ(255, rig.MaskAt(6, 6));
    EXPECT_EQ(0, rig.MaskAt(7, 5));
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_FALSE(tool->HasBackup());
    EXPECT_EQ(0, UndoCount());
}

TEST_F(CBrushToolTest, LeavingTheToolCommitsAStrokeStillUnderThePointer)
{
    rig.Press(POINT{5, 5});
    rig.MoveTo(POINT{6, 5});
    ASSERT_TRUE(tool->HasPendingEdit());
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_FALSE(tool->HasPendingEdit());
    EXPECT_EQ(1, UndoCount());
    EXPECT_EQ(rig.WorkPixels(), rig.LayerPixels(0));
    EXPECT_NE(original, rig.LayerPixels(0));
}

// A release the window never delivered (the button let go over another
// window) must not merge two strokes: the next press commits the first.
TEST_F(CBrushToolTest, APressAfterALostReleaseCommitsTheFirstStrokeAsItsOwnStep)
{
    rig.Press(POINT{2, 2});
    rig.MoveTo(POINT{4, 2});
    ASSERT_NE(original, rig.WorkPixels());
    rig.Press(POINT{2, 7});
    EXPECT_EQ(1, UndoCount()) << "the first stroke is committed at the second press";
    // Finished to its last point, as a release would have finished it.
    const std::vector<uint32_t> first = rig.LayerPixels(0);
    EXPECT_EQ(kBlue, first[2 * kImageSize.cx + 4]);
    EXPECT_EQ(original[7 * kImageSize.cx + 6], first[7 * kImageSize.cx + 6]);
    rig.MoveTo(POINT{4, 7});
    rig.Release(POINT{4, 7});
    ASSERT_EQ(2, UndoCount());
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    EXPECT_EQ(first, rig.WorkPixels()) << "undo takes back the second stroke alone";
    ASSERT_TRUE(rig.editor.GetUndoMgr().Undo());
    EXPECT_EQ(original, rig.WorkPixels());
}

TEST_F(CBrushToolTest, BrushIndexesOutsideTheListAreClampedToTheFirstOrLastTip)
{
    EXPECT_EQ(brushes.GetAt(0), tool->GetBrushTip(-3));
    EXPECT_EQ(brushes.GetAt(0), tool->GetBrushTip(0));
    EXPECT_EQ(brushes.GetAt(1), tool->GetBrushTip(1));
    EXPECT_EQ(brushes.GetAt(1), tool->GetBrushTip(99));
    paint::CBrushMgr none;
    rig.frame.brushMgr = &none;
    EXPECT_EQ(nullptr, tool->GetBrushTip(0));
    // Without tips a stroke paints nothing and commits nothing.
    rig.Drag(POINT{2, 2}, {{4, 4}}, POINT{6, 6});
    EXPECT_EQ(original, rig.WorkPixels());
    EXPECT_EQ(0, UndoCount());
    rig.frame.brushMgr = &brushes;
}

TEST_F(CBrushToolTest, TheSecondTipAndTheSpacingComeFromTheOptions)
{
    tool->GetConfigObject()->SetBrush(1);
    rig.Click(POINT{5, 5});
    EXPECT_EQ(OriginalWith(RECT{3, 3, 8, 8}, kBlue), rig.WorkPixels());
}

TEST_F(CBrushToolTest, SettingsLoadFromTheToolsKeysAndSaveBack)
{
    rig.settings.SetInt(L"BrushTool.Brush", 1);
    rig.settings.SetInt(L"BrushTool.Spacing", 7);
    rig.settings.SetInt(L"BrushTool.Pressure", 500);
    tool->LoadSettings();
    paint::CFreeHandToolConfig* config = tool->GetConfigObject();
    EXPECT_EQ(1, config->GetBrush());
    EXPECT_EQ(7, config->GetSpacing());
    EXPECT_FLOAT_EQ(0.5f, config->GetPressure());
    config->SetPressure(0.3339f);
    config->SetSpacing(2500);
    tool->SaveSettings();
    // Pressure is stored rounded down to thousandths; the spacing as read.
    EXPECT_EQ(333, rig.settings.GetInt(L"BrushTool.Pressure"));
    EXPECT_EQ(1000, rig.settings.GetInt(L"BrushTool.Spacing"));
    EXPECT_EQ(1, rig.settings.GetInt(L"BrushTool.Brush"));
    // A stored pressure outside 0..1000 is held to the slider's range, and
    // an index past the tips leaves the selection where it was.
    rig.settings.SetInt(L"BrushTool.Pressure", 4000);
    rig.settings.SetInt(L"BrushTool.Brush", 40);
    tool->LoadSettings();
    EXPECT_FLOAT_EQ(1.0f, config->GetPressure());
    EXPECT_EQ(1, config->GetBrush());
}

TEST_F(CBrushToolTest, TheBrushHasTheBrushRowsIdentity)
{
    EXPECT_STREQ(L"Brush Tool", tool->GetName());
    EXPECT_TRUE(tool->HasShortcutKey());
    EXPECT_EQ('B', tool->GetShortcutKey());
    EXPECT_TRUE(tool->SupportsMaskPainting());
    EXPECT_TRUE(tool->SupportsDrawMode());
    EXPECT_EQ(static_cast<void*>(static_cast<paint::CToolConfig*>(tool->GetConfigObject())),
              tool->GetConfig());
}

} // namespace brush_tool_tests
