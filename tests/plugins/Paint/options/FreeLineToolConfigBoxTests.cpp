#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeLineToolConfigBox.h"

#include "plugins/Paint/freehand/PencilTool.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> FreeLineBoxLabels(const paint::CToolConfigWindow& box)
{
    std::vector<std::wstring> labels;
    for (int i = 0; i < box.GetItemCount(); ++i) {
        CString label;
        box.GetItem(i)->GetItemLabel(label);
        labels.emplace_back(static_cast<const wchar_t*>(label));
    }
    return labels;
}

TEST(FreeLineToolConfigBox, ThePencilsBoxShowsDrawModeLineWidthAndTheCommonItems)
{
    test::CPaintToolSettings settings;
    paint::CPencilTool pencil;
    paint::CFreeLineToolConfigBox* box = pencil.GetFreeLineConfig().GetBox();
    ASSERT_EQ(box->GetItemCount(), 4);
    EXPECT_EQ(box->GetItem(0), &box->GetDrawModeItem());
    EXPECT_EQ(box->GetItem(1), static_cast<paint::CToolConfigItem*>(&box->GetLineSizePicker()));
    EXPECT_EQ(box->GetItem(2), static_cast<paint::CToolConfigItem*>(&box->GetPaintModePicker()));
    EXPECT_EQ(box->GetItem(3), static_cast<paint::CToolConfigItem*>(&box->GetSelectionModePicker()));
    EXPECT_EQ(FreeLineBoxLabels(*box), (std::vector<std::wstring>{L"Draw Mode: ", L"Line Width: ",
                                                                  L"Operation:", L"Selection Mode: "}));
    EXPECT_TRUE(box->UsesWideDrawMode());
    EXPECT_FALSE(box->IsItemShown(box->GetItem(3))) << "a tool with a draw mode hides the selection mode";
    EXPECT_EQ(box->GetFreeLineTool(), &pencil);
}

TEST(FreeLineToolConfigBox, TheLineWidthIsOneOfTheListOrTheFirst)
{
    paint::CFreeLineToolConfigBox box;
    EXPECT_EQ(box.GetLineSize(), 1);
    const struct
    {
        int set;
        int read;
    } cases[] = {{17, 17}, {300, 300}, {12, 1}, {-1, 1}, {100, 100}};
    for (const auto& c : cases) {
        box.SetLineSize(c.set);
        EXPECT_EQ(box.GetLineSize(), c.read) << c.set;
    }
    EXPECT_EQ(box.GetFreeLineTool(), nullptr);
}

} // namespace
