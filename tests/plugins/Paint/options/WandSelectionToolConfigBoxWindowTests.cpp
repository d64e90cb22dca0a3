#include "base/core/Platform.h"

#include "plugins/Paint/options/WandSelectionToolConfigBox.h"

#include "plugins/Paint/fill/FillTool.h"
#include "plugins/Paint/fill/WandSelectionTool.h"
#include "plugins/Paint/freehand/PencilTool.h"

#include "support/OptionBoxFixtures.h"
#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

namespace {

// The left edge of an item's window in its box's client area.
int FillBoxItemLeft(const paint::CToolConfigItem& item)
{
    RECT rect{};
    GetWindowRect(item.GetItemWindow(), &rect);
    MapWindowPoints(nullptr, GetParent(item.GetItemWindow()), reinterpret_cast<POINT*>(&rect), 2);
    return rect.left;
}

class FillToolBoxesWindowTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_strip.Create(700, 36)); }
    void TearDown() override { m_strip.frame.Editor().SetCurrentTool(nullptr); }

    bool Show(paint::CTool* tool)
    {
        m_strip.frame.Editor().SetCurrentTool(tool);
        return m_strip.host.OnToolChanged();
    }

    test::CPaintToolSettings m_settings;
    test::COptionBoxStrip m_strip;
};

TEST_F(FillToolBoxesWindowTest, TheWandBoxShowsItsStoredModeAndToleranceLeftToRightAndSavesThem)
{
    m_settings.SetInt(L"Selection.Mode", 2);
    m_settings.SetInt(L"FloodTool.Tolerance", 600);
    paint::CWandSelectionTool wand;
    ASSERT_TRUE(Show(&wand));
    paint::CWandSelectionToolConfigBox* box = wand.GetWandConfig().GetBox();
    ASSERT_NE(box->GetHandle(), nullptr);
    ASSERT_NE(box->GetWandSelectionPicker().GetItemWindow(), nullptr);
    ASSERT_NE(box->GetToleranceSlider().GetItemWindow(), nullptr);
    EXPECT_LT(FillBoxItemLeft(box->GetWandSelectionPicker()), FillBoxItemLeft(box->GetToleranceSlider()));
    EXPECT_EQ(box->GetWandSelectionMode(), 2);
    EXPECT_FLOAT_EQ(box->GetTolerance(), 0.6f);

    box->SetWandSelectionMode(1);
    box->SetTolerance(0.35f);
    Show(nullptr); // no tool: the old box is hidden and nothing is shown
    EXPECT_EQ(box->GetHandle(), nullptr);
    EXPECT_EQ(m_settings.GetInt(L"Selection.Mode"), 1);
    EXPECT_EQ(m_settings.GetInt(L"FloodTool.Tolerance"), 350);
}

TEST_F(FillToolBoxesWindowTest, ThePencilAndFillBoxesMakeEveryShownItemsWindow)
{
    m_settings.SetInt(L"PencilTool.LineSize", 30);
    paint::CPencilTool pencil;
    ASSERT_TRUE(Show(&pencil));
    paint::CFreeLineToolConfigBox* lineBox = pencil.GetFreeLineConfig().GetBox();
    ASSERT_NE(lineBox->GetLineSizePicker().GetItemWindow(), nullptr);
    EXPECT_LT(FillBoxItemLeft(lineBox->GetDrawModeItem()), FillBoxItemLeft(lineBox->GetLineSizePicker()));
    EXPECT_EQ(lineBox->GetLineSize(), 30);

    paint::CFillTool fill;
    ASSERT_TRUE(Show(&fill));
    EXPECT_EQ(lineBox->GetHandle(), nullptr);
    paint::CFloodToolConfigBox* floodBox = fill.GetFloodConfig()->GetBox();
    ASSERT_NE(floodBox->GetToleranceSlider().GetItemWindow(), nullptr);
    EXPECT_LT(FillBoxItemLeft(floodBox->GetToleranceSlider()),
              FillBoxItemLeft(floodBox->GetPaintModePicker()));
    EXPECT_FLOAT_EQ(floodBox->GetTolerance(), 0.25f);
    Show(nullptr); // no tool: the old box is hidden and nothing is shown
    EXPECT_EQ(m_settings.GetInt(L"PencilTool.LineSize"), 30);
    EXPECT_EQ(m_settings.GetInt(L"FloodTool.Tolerance"), 250);
}

} // namespace
