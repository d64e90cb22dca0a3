#include "base/core/Platform.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintFreeHandResources.h"
#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/brushes/BrushTip.h"
#include "plugins/Paint/freehand/BrushTool.h"
#include "plugins/Paint/freehand/EraserTool.h"
#include "plugins/Paint/options/FreeHandToolConfigBox.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace freehand_box_tests {

using paint::CFreeHandToolConfigBox;
using paint::CToolConfigItem;

bool AddFreeHandBoxTips(paint::CBrushMgr& brushes, int count)
{
    for (int i = 0; i < count; ++i)
        if (!brushes.Add(std::make_unique<paint::CBrushTip>(1.0f + i, 1.0f, 1.0f, 1.0f, 0.0f)))
            return false;
    return true;
}

std::vector<CToolConfigItem*> BoxItems(const CFreeHandToolConfigBox& box)
{
    std::vector<CToolConfigItem*> items;
    for (int i = 0; i < box.GetItemCount(); ++i)
        items.push_back(box.GetItem(i));
    return items;
}

struct SSpacingCase
{
    const wchar_t* text;
    int read;
};

TEST(FreeHandToolConfigBoxTest, TheSpacingFieldReadsAsANumberClampedToOneToAThousand)
{
    const SSpacingCase cases[] = {
        {L"", 1},
        {L"0", 1},
        {L"-5", 1},
        {L"abc", 1},
        {L"1", 1},
        {L"12", 12},
        {L" 12", 12},
        {L"7px", 7},
        {L"1000", 1000},
        {L"1001", 1000},
        {L"99999999999999999999", 1000},
    };
    CFreeHandToolConfigBox box;
    for (const SSpacingCase& c : cases) {
        box.GetSpacingItem().SetText(CString(c.text));
        EXPECT_EQ(c.read, box.GetSpacing()) << static_cast<const wchar_t*>(CString(c.text));
    }
}

TEST(FreeHandToolConfigBoxTest, TheSpacingWriterKeepsTheNumberAsGiven)
{
    CFreeHandToolConfigBox box;
    box.SetSpacing(5000);
    CString text;
    box.GetSpacingItem().GetText(text);
    EXPECT_STREQ(L"5000", static_cast<const wchar_t*>(text));
    EXPECT_EQ(1000, box.GetSpacing());
    box.SetSpacing(-3);
    EXPECT_EQ(1, box.GetSpacing());
}

TEST(FreeHandToolConfigBoxTest, TheBrushBoxShowsDrawModeBrushPressureSpacingThenTheCommonItems)
{
    paint::CBrushMgr brushes;
    ASSERT_TRUE(AddFreeHandBoxTips(brushes, 3));
    paint::CBrushTool brush;
    CFreeHandToolConfigBox box;
    ASSERT_TRUE(box.SetToolAndBrushes(&brush, &brushes));
    EXPECT_EQ(&brush, box.GetFreeHandTool());
    const std::vector<CToolConfigItem*> expected = {
        &box.GetDrawModeItem(), &box.GetBrushPicker(),     &box.GetPressureSlider(),
        &box.GetSpacingItem(),  &box.GetPaintModePicker(), &box.GetSelectionModePicker(),
    };
    EXPECT_EQ(expected, BoxItems(box));
    // The field's spin runs 1..1000.
    EXPECT_TRUE(box.GetSpacingItem().HasSpin());
    EXPECT_EQ(1, box.GetSpacingItem().GetMinimum());
    EXPECT_EQ(1000, box.GetSpacingItem().GetMaximum());
    // Labels from the string table.
    const struct
    {
        CToolConfigItem* item;
        UINT id;
    } labels[] = {{&box.GetBrushPicker(), IDS_PAINT_LABEL_BRUSH},
                  {&box.GetPressureSlider(), IDS_PAINT_LABEL_PRESSURE},
                  {&box.GetSpacingItem(), IDS_PAINT_LABEL_SPACING}};
    for (const auto& label : labels) {
        CString shown, table;
        label.item->GetItemLabel(shown);
        ASSERT_TRUE(kit::LoadLibraryText(label.id, table));
        EXPECT_FALSE(table.IsEmpty());
        EXPECT_STREQ(static_cast<const wchar_t*>(table), static_cast<const wchar_t*>(shown));
    }
    // Populating again lists every item once.
    ASSERT_TRUE(box.SetToolAndBrushes(&brush, &brushes));
    EXPECT_EQ(expected, BoxItems(box));
}

TEST(FreeHandToolConfigBoxTest, TheEraserBoxHasNoDrawModeAndNoCommonItems)
{
    paint::CBrushMgr brushes;
    ASSERT_TRUE(AddFreeHandBoxTips(brushes, 1));
    paint::CEraserTool eraser;
    CFreeHandToolConfigBox box;
    ASSERT_TRUE(box.SetToolAndBrushes(&eraser, &brushes));
    const std::vector<CToolConfigItem*> expected = {
        &box.GetBrushPicker(),
        &box.GetPressureSlider(),
        &box.GetSpacingItem(),
    };
    EXPECT_EQ(expected, BoxItems(box));
}

TEST(FreeHandToolConfigBoxTest, TheBrushStartsAtTheFirstTipAndIgnoresIndexesOutsideTheList)
{
    paint::CBrushMgr brushes;
    ASSERT_TRUE(AddFreeHandBoxTips(brushes, 3));
    paint::CBrushTool brush;
    CFreeHandToolConfigBox box;
    ASSERT_TRUE(box.SetToolAndBrushes(&brush, &brushes));
    EXPECT_EQ(0, box.GetBrush());
    box.SetBrush(2);
    EXPECT_EQ(2, box.GetBrush());
    box.SetBrush(-1);
    EXPECT_EQ(2, box.GetBrush());
    box.SetBrush(3);
    EXPECT_EQ(2, box.GetBrush());
    box.SetPressure(0.75f);
    EXPECT_FLOAT_EQ(0.75f, box.GetPressure());
}

} // namespace freehand_box_tests
