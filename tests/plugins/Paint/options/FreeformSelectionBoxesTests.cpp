#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeformShapeToolConfigBox.h"
#include "plugins/Paint/options/LassoSelectionToolConfigBox.h"
#include "plugins/Paint/options/SelectionShapeToolConfigBox.h"
#include "plugins/Paint/selectiontools/EllipseSelectionTool.h"
#include "plugins/Paint/selectiontools/LassoSelectionTool.h"
#include "plugins/Paint/selectiontools/RectangleSelectionTool.h"
#include "plugins/Paint/shapes/FreeShapeTool.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> FreeformBoxLabels(const paint::CToolConfigWindow& box)
{
    std::vector<std::wstring> labels;
    for (int i = 0; i < box.GetItemCount(); ++i) {
        CString label;
        box.GetItem(i)->GetItemLabel(label);
        labels.emplace_back(static_cast<const wchar_t*>(label));
    }
    return labels;
}

TEST(FreeformSelectionBoxes, EachBoxListsItsItemsInOrder)
{
    test::CPaintToolSettings settings;
    paint::CFreeShapeTool freeShape;
    paint::CLassoSelectionTool lasso;
    paint::CRectangleSelectionTool rectangle;
    paint::CEllipseSelectionTool ellipse;
    const std::wstring draw = L"Draw Mode: ", fill = L"Fill Mode: ", width = L"Line Width: ",
                       smoothing = L"Smoothing: ", type = L"Type: ", operation = L"Operation:",
                       selection = L"Selection Mode: ";
    struct SFreeformBoxCase
    {
        const char* name;
        paint::CShapeTool* tool;
        std::vector<std::wstring> labels;
    };
    const SFreeformBoxCase cases[] = {
        {"free shape", &freeShape, {draw, fill, width, smoothing, type, operation, selection}},
        {"lasso", &lasso, {selection, fill, width, smoothing, type}},
        {"rectangle selection", &rectangle, {selection, fill, width, smoothing}},
        {"ellipse selection", &ellipse, {selection, fill, width, smoothing}},
    };
    for (const SFreeformBoxCase& c : cases) {
        auto* box = c.tool->GetShapeConfig()->GetBox();
        EXPECT_EQ(FreeformBoxLabels(*box), c.labels) << c.name;
        EXPECT_EQ(box->GetShapeTool(), c.tool) << c.name;
    }
}

TEST(FreeformSelectionBoxes, PickerValuesRoundTripAndNegativesSelectTheFirst)
{
    paint::CFreeformShapeToolConfigBox freeform;
    paint::CLassoSelectionToolConfigBox lasso;
    paint::CSelectionShapeToolConfigBox shape;
    EXPECT_EQ(lasso.GetLassoSelectionMode(), 0) << "replace until a stored mode is loaded";
    EXPECT_EQ(shape.GetShapeSelectionMode(), 0);
    for (int value : {2, 1, 0}) {
        freeform.SetFreeformStyle(value);
        lasso.SetLassoSelectionMode(value);
        shape.SetShapeSelectionMode(value);
        EXPECT_EQ(freeform.GetFreeformStyle(), value);
        EXPECT_EQ(lasso.GetLassoSelectionMode(), value);
        EXPECT_EQ(shape.GetShapeSelectionMode(), value);
    }
    freeform.SetFreeformStyle(2);
    lasso.SetLassoSelectionMode(2);
    shape.SetShapeSelectionMode(2);
    freeform.SetFreeformStyle(-3);
    lasso.SetLassoSelectionMode(-3);
    shape.SetShapeSelectionMode(-3);
    EXPECT_EQ(freeform.GetFreeformStyle(), 0);
    EXPECT_EQ(lasso.GetLassoSelectionMode(), 0);
    EXPECT_EQ(shape.GetShapeSelectionMode(), 0);
}

} // namespace
