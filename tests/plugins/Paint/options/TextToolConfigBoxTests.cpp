#include "base/core/Platform.h"

#include "plugins/Paint/options/TextToolConfigBox.h"
#include "plugins/Paint/text/TextTool.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> TextBoxLabels(const paint::CToolConfigWindow& box)
{
    std::vector<std::wstring> labels;
    for (int i = 0; i < box.GetItemCount(); ++i) {
        CString label;
        box.GetItem(i)->GetItemLabel(label);
        labels.emplace_back(static_cast<const wchar_t*>(label));
    }
    return labels;
}

TEST(TextToolConfigBox, TheTextToolsBoxShowsTheInlineDrawModeThenTheCommonItems)
{
    test::CPaintToolSettings settings;
    paint::CTextTool tool;
    paint::CTextToolConfigBox* box = tool.GetTextConfig().GetBox();
    ASSERT_EQ(box->GetItemCount(), 3);
    EXPECT_EQ(box->GetItem(0), &box->GetDrawModeItem());
    EXPECT_EQ(box->GetItem(1), static_cast<paint::CToolConfigItem*>(&box->GetPaintModePicker()));
    EXPECT_EQ(box->GetItem(2), static_cast<paint::CToolConfigItem*>(&box->GetSelectionModePicker()));
    EXPECT_EQ(TextBoxLabels(*box),
              (std::vector<std::wstring>{L"Draw Mode: ", L"Operation:", L"Selection Mode: "}));
    EXPECT_TRUE(box->UsesWideDrawMode());
    EXPECT_FALSE(box->IsItemShown(box->GetItem(2))) << "a tool with a draw mode hides the selection mode";
    EXPECT_EQ(box->GetTextTool(), &tool);
}

TEST(TextToolConfigBox, ABoxWithoutATextToolAnswersNone)
{
    paint::CTextToolConfigBox box;
    EXPECT_EQ(box.GetTextTool(), nullptr);
    EXPECT_EQ(box.GetItemCount(), 0);
}

TEST(TextToolConfigBox, TheDrawAndPaintModesGoThroughTheConfiguration)
{
    test::CPaintToolSettings settings;
    paint::CTextTool tool;
    paint::CTextToolConfig& config = tool.GetTextConfig();
    const struct
    {
        int set;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {-3, 0}};
    for (const auto& c : cases) {
        config.SetDrawMode(c.set);
        EXPECT_EQ(config.GetDrawMode(), c.read) << c.set;
    }
    config.SetPaintMode(1);
    EXPECT_EQ(config.GetPaintMode(), 1);
}

} // namespace
