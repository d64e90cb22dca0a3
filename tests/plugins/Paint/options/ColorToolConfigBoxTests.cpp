#include "base/core/Platform.h"

#include "plugins/Paint/options/ColorPickerToolConfigBox.h"
#include "plugins/Paint/options/GradientToolConfigBox.h"

#include "plugins/Paint/colorpicker/ColorPickerTool.h"
#include "plugins/Paint/fill/GradientTool.h"
#include "plugins/Paint/renderers/LinearClampedGradientRenderer.h"
#include "plugins/Paint/renderers/RadialGradientRenderer.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> ColorToolBoxLabels(const paint::CToolConfigWindow& box)
{
    std::vector<std::wstring> labels;
    for (int i = 0; i < box.GetItemCount(); ++i) {
        CString label;
        box.GetItem(i)->GetItemLabel(label);
        labels.emplace_back(static_cast<const wchar_t*>(label));
    }
    return labels;
}

TEST(ColorToolConfigBox, TheGradientBoxShowsDrawModeTypeAndTheCommonItems)
{
    test::CPaintToolSettings settings;
    paint::CGradientTool gradient;
    paint::CGradientToolConfigBox* box = gradient.GetGradientConfig().GetBox();
    ASSERT_EQ(box->GetItemCount(), 4);
    EXPECT_EQ(box->GetItem(0), &box->GetDrawModeItem());
    EXPECT_EQ(box->GetItem(1), static_cast<paint::CToolConfigItem*>(&box->GetRendererPicker()));
    EXPECT_EQ(ColorToolBoxLabels(*box),
              (std::vector<std::wstring>{L"Draw Mode: ", L"Type: ", L"Operation:", L"Selection Mode: "}));
    EXPECT_EQ(box->GetGradientTool(), &gradient);
    gradient.GetGradientConfig().SetTool(&gradient);
    EXPECT_EQ(box->GetItemCount(), 4) << "filled anew, not doubled";
}

TEST(ColorToolConfigBox, TheGradientBoxAnswersTheSelectedRendererObject)
{
    paint::CGradientToolConfigBox box;
    EXPECT_EQ(box.GetRendererIndex(), 0);
    EXPECT_NE(dynamic_cast<paint::CLinearClampedGradientRenderer*>(box.GetRenderer()), nullptr);
    const struct
    {
        int set;
        int read;
    } cases[] = {{3, 3}, {-1, 0}, {2, 2}, {4, 2}};
    for (const auto& c : cases) {
        box.SetRenderer(c.set);
        EXPECT_EQ(box.GetRendererIndex(), c.read) << c.set;
    }
    box.SetRenderer(3);
    EXPECT_NE(dynamic_cast<paint::CRadialGradientRenderer*>(box.GetRenderer()), nullptr);
}

TEST(ColorToolConfigBox, TheColorPickerBoxShowsOnlyItsMode)
{
    test::CPaintToolSettings settings;
    paint::CColorPickerTool picker;
    paint::CColorPickerToolConfigBox& box = picker.GetPickerConfig()->GetBox();
    ASSERT_EQ(box.GetItemCount(), 1);
    EXPECT_EQ(box.GetItem(0), static_cast<paint::CToolConfigItem*>(&box.GetPickingModePicker()));
    EXPECT_EQ(ColorToolBoxLabels(box), (std::vector<std::wstring>{L"Mode: "}));
    EXPECT_EQ(box.GetColorPickerTool(), &picker);
    picker.GetPickerConfig()->SetTool(&picker);
    EXPECT_EQ(box.GetItemCount(), 1) << "filled anew, not doubled";
}

TEST(ColorToolConfigBox, ThePickingModeReadsNegativeValuesAsRepeat)
{
    paint::CColorPickerToolConfig config;
    EXPECT_EQ(config.GetPickingMode(), 0);
    const struct
    {
        int set;
        int read;
    } cases[] = {{1, 1}, {-2, 0}, {1, 1}, {7, 1}};
    for (const auto& c : cases) {
        config.SetPickingMode(c.set);
        EXPECT_EQ(config.GetPickingMode(), c.read) << c.set;
    }
}

} // namespace
