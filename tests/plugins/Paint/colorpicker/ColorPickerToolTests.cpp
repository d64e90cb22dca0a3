#include "base/core/Platform.h"

#include "plugins/Paint/colorpicker/ColorPickerTool.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using paint::CColorPickerTool;
using paint::CColorPickerToolConfig;
using test::CPaintToolRig;

constexpr uint32_t kPickerStartColor = 0xFF123456u;

// A tool that answers another row's internal name: two tools of one name, as
// the brush and the clone stamp once were, which a lookup by name cannot
// tell apart.
class CPickerNameTwinTool : public test::CRowTool
{
public:
    CPickerNameTwinTool(int row, int nameRow) : test::CRowTool(row), m_nameRow(nameRow) {}
    const wchar_t* GetName() const override { return paint::GetToolInfo(m_nameRow)->name; }

private:
    int m_nameRow;
};

class ColorPickerToolTest : public testing::Test
{
protected:
    CPaintToolRig rig;
    CColorPickerTool* picker = nullptr;
    paint::CAbstractTool* pencil = nullptr;
    paint::CAbstractTool* brush = nullptr;
    paint::CAbstractTool* brushTwin = nullptr;

    // Tools in table order: the picker (0), the pencil (1), the brush (2)
    // and, last, a tool that calls itself the brush too (3).
    void SetUp() override
    {
        ASSERT_TRUE(rig.Make(SIZE{6, 4}, 2));
        picker = rig.AddTool(std::make_unique<CColorPickerTool>());
        pencil = rig.AddTool(std::make_unique<test::CRowTool>(paint::kToolPencil));
        brush = rig.AddTool(std::make_unique<test::CRowTool>(paint::kToolBrush));
        brushTwin =
            rig.AddTool(std::make_unique<CPickerNameTwinTool>(paint::kToolCloneStamp, paint::kToolBrush));
        ASSERT_NE(brushTwin, nullptr);
        rig.colorBox.SetForeColorOnly(kPickerStartColor);
    }

    uint32_t WorkAt(int x, int y) { return rig.Work().GetPixelAt(x, y); }
};

TEST_F(ColorPickerToolTest, APickTakesTheWorkSurfacePixelIncludingUncommittedPaint)
{
    ASSERT_TRUE(rig.Activate(picker));
    // Painted into the work surface only, as a stroke not yet committed.
    rig.Work().SetPixelAt(2, 1, 0x80A0B0C0u);
    ASSERT_NE(rig.LayerPixels(1)[1 * 6 + 2], 0x80A0B0C0u);
    rig.Click(POINT{2, 1});
    EXPECT_EQ(rig.colorBox.GetForeColor(), 0x80A0B0C0u);
    EXPECT_EQ(rig.viewContext.LastStatus().text1, L"2,1");
    EXPECT_EQ(rig.viewContext.LastStatus().text2, L"160,176,192,128");
    // The bottom layer's pixel differs: the picker reads the active layer,
    // not the composed picture.
    EXPECT_NE(rig.LayerPixels(0)[1 * 6 + 2], 0x80A0B0C0u);
}

TEST_F(ColorPickerToolTest, DraggingUpdatesTheColourAndLeavingTheImageKeepsIt)
{
    ASSERT_TRUE(rig.Activate(picker));
    rig.Press(POINT{0, 0});
    EXPECT_EQ(rig.colorBox.GetForeColor(), WorkAt(0, 0));
    EXPECT_TRUE(picker->IsPicking());
    rig.MoveTo(POINT{3, 2});
    EXPECT_EQ(rig.colorBox.GetForeColor(), WorkAt(3, 2));
    const uint32_t last = WorkAt(5, 3);
    rig.MoveTo(POINT{5, 3});
    for (POINT outside : {POINT{6, 3}, POINT{5, 4}, POINT{-1, 0}, POINT{40, 40}})
        rig.MoveTo(outside);
    EXPECT_EQ(rig.colorBox.GetForeColor(), last);
    rig.Release(POINT{9, 9});
    EXPECT_EQ(rig.colorBox.GetForeColor(), last);
    EXPECT_FALSE(picker->IsPicking());
    // Without the button the pointer only shows where it is.
    const uint32_t picked = rig.colorBox.GetForeColor();
    rig.MoveTo(POINT{1, 1});
    EXPECT_EQ(rig.colorBox.GetForeColor(), picked);
    EXPECT_EQ(rig.viewContext.LastStatus().text1, L"1,1");
}

TEST_F(ColorPickerToolTest, AReleaseWithoutAPressAnswersMinusOne)
{
    ASSERT_TRUE(rig.Activate(picker));
    EXPECT_EQ(picker->OnLButtonUp(nullptr, POINT{1, 1}), -1);
    EXPECT_EQ(rig.colorBox.GetForeColor(), kPickerStartColor);
}

TEST_F(ColorPickerToolTest, AlternateReturnsToTheToolItWasChosenFrom)
{
    picker->GetPickerConfig()->SetPickingMode(CColorPickerToolConfig::kPickAlternate);
    ASSERT_TRUE(rig.Activate(pencil));
    // Chosen by its letter: the frame selects it by index.
    ASSERT_TRUE(rig.frame.SelectTool(0));
    EXPECT_EQ(rig.editor.GetCurrentTool(), picker);
    EXPECT_EQ(picker->GetPreviousToolIndex(), 1);
    rig.Click(POINT{4, 2});
    EXPECT_EQ(rig.colorBox.GetForeColor(), WorkAt(4, 2));
    EXPECT_EQ(rig.editor.GetCurrentTool(), pencil);
}

TEST_F(ColorPickerToolTest, AlternateAfterTheBrushReturnsToTheBrushNotToATwinOfItsName)
{
    picker->GetPickerConfig()->SetPickingMode(CColorPickerToolConfig::kPickAlternate);
    ASSERT_STREQ(brush->GetName(), brushTwin->GetName());
    ASSERT_EQ(rig.toolMgr.FindByName(brush->GetName()), brushTwin) << "a lookup by name finds the last";
    ASSERT_TRUE(rig.Activate(brush));
    ASSERT_TRUE(rig.frame.SelectTool(0));
    rig.Click(POINT{1, 1});
    EXPECT_EQ(rig.editor.GetCurrentTool(), brush);
    // And from the twin, back to the twin.
    ASSERT_TRUE(rig.frame.SelectTool(0));
    rig.Click(POINT{1, 1});
    ASSERT_TRUE(rig.Activate(brushTwin));
    ASSERT_TRUE(rig.frame.SelectTool(0));
    rig.Click(POINT{1, 2});
    EXPECT_EQ(rig.editor.GetCurrentTool(), brushTwin);
}

TEST_F(ColorPickerToolTest, RepeatAndAPickerChosenWithNoToolCurrentStay)
{
    const struct
    {
        const char* name;
        int mode;
        bool fromPencil;
    } cases[] = {{"repeat from the pencil", CColorPickerToolConfig::kPickRepeat, true},
                 {"alternate with no tool before", CColorPickerToolConfig::kPickAlternate, false}};
    for (const auto& c : cases) {
        picker->GetPickerConfig()->SetPickingMode(c.mode);
        ASSERT_TRUE(rig.Activate(nullptr));
        if (c.fromPencil) {
            ASSERT_TRUE(rig.Activate(pencil));
        }
        ASSERT_TRUE(rig.Activate(picker));
        EXPECT_EQ(picker->GetPreviousToolIndex(), c.fromPencil ? 1 : -1) << c.name;
        rig.Click(POINT{2, 2});
        EXPECT_EQ(rig.editor.GetCurrentTool(), picker) << c.name;
        EXPECT_EQ(rig.colorBox.GetForeColor(), WorkAt(2, 2)) << c.name;
    }
}

TEST_F(ColorPickerToolTest, ActivatedAgainWhileCurrentItKeepsTheToolBefore)
{
    picker->GetPickerConfig()->SetPickingMode(CColorPickerToolConfig::kPickAlternate);
    ASSERT_TRUE(rig.Activate(pencil));
    ASSERT_TRUE(rig.Activate(picker));
    ASSERT_TRUE(rig.editor.ReactivateTool());
    EXPECT_EQ(picker->GetPreviousToolIndex(), 1);
    rig.Click(POINT{0, 3});
    EXPECT_EQ(rig.editor.GetCurrentTool(), pencil);
}

TEST_F(ColorPickerToolTest, ThePickingModeIsStoredUnderItsKeyAsSpelt)
{
    EXPECT_STREQ(CColorPickerTool::kPickingModeKey, L"ColorPickierTool.PickingMode");
    const struct
    {
        int stored;
        int read;
    } cases[] = {{1, 1}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        rig.settings.SetInt(CColorPickerTool::kPickingModeKey, c.stored);
        picker->LoadSettings();
        EXPECT_EQ(picker->GetPickerConfig()->GetPickingMode(), c.read) << c.stored;
    }
    picker->GetPickerConfig()->SetPickingMode(1);
    picker->SaveSettings();
    EXPECT_EQ(rig.settings.GetInt(CColorPickerTool::kPickingModeKey), 1);
}

TEST_F(ColorPickerToolTest, ItsIdentityComesFromTheToolTableAndLeavingClearsTheStatus)
{
    EXPECT_STREQ(picker->GetName(), L"Color Picker Tool");
    EXPECT_EQ(picker->GetShortcutKey(), 'C');
    EXPECT_EQ(paint::GetToolConfig(picker), static_cast<paint::CToolConfig*>(picker->GetPickerConfig()));
    ASSERT_TRUE(rig.Activate(picker));
    rig.MoveTo(POINT{1, 1});
    ASSERT_TRUE(rig.Activate(nullptr));
    EXPECT_EQ(rig.viewContext.LastStatus(), test::CRecordingViewContext::SStatus());
}

} // namespace
