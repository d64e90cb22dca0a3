#include "base/core/Platform.h"

#include "plugins/Paint/options/FloodToolConfigBox.h"
#include "plugins/Paint/options/WandSelectionToolConfigBox.h"

#include "plugins/Paint/fill/FillTool.h"
#include "plugins/Paint/fill/WandSelectionTool.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> FloodBoxLabels(const paint::CToolConfigWindow& box)
{
    std::vector<std::wstring> labels;
    for (int i = 0; i < box.GetItemCount(); ++i) {
        CString label;
        box.GetItem(i)->GetItemLabel(label);
        labels.emplace_back(static_cast<const wchar_t*>(label));
    }
    return labels;
}

TEST(FloodToolConfigBox, TheFillBoxShowsDrawModeToleranceAndTheCommonItems)
{
    test::CPaintToolSettings settings;
    paint::CFillTool fill;
    paint::CFloodToolConfigBox* box = fill.GetFloodConfig()->GetBox();
    ASSERT_EQ(box->GetItemCount(), 4);
    EXPECT_EQ(box->GetItem(0), &box->GetDrawModeItem());
    EXPECT_EQ(box->GetItem(1), static_cast<paint::CToolConfigItem*>(&box->GetToleranceSlider()));
    EXPECT_EQ(FloodBoxLabels(*box), (std::vector<std::wstring>{L"Draw Mode: ", L"Tolerance: ", L"Operation:",
                                                               L"Selection Mode: "}));
    EXPECT_EQ(box->GetFloodTool(), &fill);
}

TEST(FloodToolConfigBox, TheWandBoxShowsItsOwnSelectionModeAndTheToleranceOnly)
{
    test::CPaintToolSettings settings;
    paint::CWandSelectionTool wand;
    paint::CWandSelectionToolConfigBox* box = wand.GetWandConfig().GetBox();
    ASSERT_EQ(box->GetItemCount(), 2);
    EXPECT_EQ(box->GetItem(0), static_cast<paint::CToolConfigItem*>(&box->GetWandSelectionPicker()));
    EXPECT_EQ(box->GetItem(1), static_cast<paint::CToolConfigItem*>(&box->GetToleranceSlider()));
    EXPECT_EQ(FloodBoxLabels(*box), (std::vector<std::wstring>{L"Selection Mode: ", L"Tolerance: "}));
    EXPECT_EQ(box->GetFloodTool(), &wand);
    // Set again, the row is refilled, not doubled.
    wand.GetWandConfig().SetTool(&wand);
    EXPECT_EQ(box->GetItemCount(), 2);
}

TEST(FloodToolConfigBox, TheWandsSelectionModeIsItsOwnPickersAndNegativeValuesSelectReplace)
{
    paint::CWandSelectionToolConfigBox box;
    EXPECT_EQ(box.GetWandSelectionMode(), 0);
    box.SetWandSelectionMode(2);
    EXPECT_EQ(box.GetWandSelectionMode(), 2);
    EXPECT_EQ(box.GetSelectionMode(), 1) << "the common picker keeps its own value";
    box.SetWandSelectionMode(-3);
    EXPECT_EQ(box.GetWandSelectionMode(), 0);
}

TEST(FloodToolConfigBox, TheToleranceIsHeldBetweenZeroAndOne)
{
    paint::CFloodToolConfigBox box;
    EXPECT_FLOAT_EQ(box.GetTolerance(), 0.25f);
    const struct
    {
        float set;
        float read;
    } cases[] = {{0.6f, 0.6f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& c : cases) {
        box.SetTolerance(c.set);
        EXPECT_FLOAT_EQ(box.GetTolerance(), c.read) << c.set;
    }
}

} // namespace
