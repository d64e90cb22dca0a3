#include "base/core/Platform.h"

#include "plugins/Paint/options/ShapeToolConfigBox.h"

#include "plugins/Paint/options/ArcToolConfigBox.h"
#include "plugins/Paint/options/ArrowToolConfigBox.h"
#include "plugins/Paint/options/CurveToolConfigBox.h"
#include "plugins/Paint/options/RegularPolygonToolConfigBox.h"
#include "plugins/Paint/options/RoundRectangleToolConfigBox.h"
#include "plugins/Paint/shapes/ArcTool.h"
#include "plugins/Paint/shapes/ArrowTool.h"
#include "plugins/Paint/shapes/CurveTool.h"
#include "plugins/Paint/shapes/LineTool.h"
#include "plugins/Paint/shapes/RectangleTool.h"
#include "plugins/Paint/shapes/RegularPolygonTool.h"
#include "plugins/Paint/shapes/RoundRectangleTool.h"

#include "support/PaintToolFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> ShapeBoxLabels(const paint::CToolConfigWindow& box)
{
    std::vector<std::wstring> labels;
    for (int i = 0; i < box.GetItemCount(); ++i) {
        CString label;
        box.GetItem(i)->GetItemLabel(label);
        labels.emplace_back(static_cast<const wchar_t*>(label));
    }
    return labels;
}

paint::CToolConfigWindow& ShapeBoxOf(paint::CShapeTool& tool)
{
    return *tool.GetShapeConfig()->GetBox();
}

TEST(ShapeToolConfigBox, EachShapeBoxListsItsItemsInOrder)
{
    test::CPaintToolSettings settings;
    paint::CRectangleTool rectangle;
    paint::CLineTool line;
    paint::CArcTool arc;
    paint::CArrowTool arrow;
    paint::CCurveTool curve;
    paint::CRegularPolygonTool polygon;
    paint::CRoundRectangleTool roundRectangle;
    const std::wstring draw = L"Draw Mode: ", fill = L"Fill Mode: ", width = L"Line Width: ",
                       smoothing = L"Smoothing: ", operation = L"Operation:", selection = L"Selection Mode: ";
    struct SBoxCase
    {
        const char* name;
        paint::CShapeTool* tool;
        std::vector<std::wstring> labels;
    };
    const SBoxCase cases[] = {
        {"rectangle", &rectangle, {draw, fill, width, smoothing, operation, selection}},
        {"line (cannot fill)", &line, {draw, width, smoothing, operation, selection}},
        {"arc", &arc, {draw, fill, width, smoothing, L"Arc Style:", operation, selection}},
        {"arrow",
         &arrow,
         {draw, width, smoothing, L"Start: ", L"End: ", L"Arrow Width: ", L"Arrow Length: ", operation,
          selection}},
        {"curve", &curve, {draw, width, smoothing, L"Curve Type: ", operation, selection}},
        {"polygon",
         &polygon,
         {draw, fill, width, smoothing, L"Type: ", L"Sides: ", L"Inner Radius: ", operation, selection}},
        {"round rectangle",
         &roundRectangle,
         {draw, fill, width, smoothing, L"Round Radius: ", operation, selection}},
    };
    for (const SBoxCase& c : cases) {
        paint::CToolConfigWindow& box = ShapeBoxOf(*c.tool);
        EXPECT_EQ(ShapeBoxLabels(box), c.labels) << c.name;
        auto* shapeBox = static_cast<paint::CShapeToolConfigBox*>(&box);
        EXPECT_FALSE(shapeBox->UsesWideDrawMode()) << c.name;
        EXPECT_EQ(shapeBox->GetShapeTool(), c.tool) << c.name;
    }
}

struct SShapeFieldCase
{
    const wchar_t* text;
    int arrowWidth;
    int arrowLength;
    int sides;
    int radius;
};

const SShapeFieldCase kShapeFieldCases[] = {
    {L"", 3, 6, 3, 0},          {L"0", 3, 6, 3, 0},
    {L"-5", 3, 6, 3, 0},        {L"250", 100, 100, 100, 250},
    {L"2", 2, 2, 3, 2},         {L"letters", 3, 6, 3, 0},
    {L"12abc", 12, 12, 12, 12}, {L"5000", 100, 100, 100, 1000},
    {L"-1", 3, 6, 3, 0},        {L"99999999999", 100, 100, 100, 1000},
};

TEST(ShapeToolConfigBox, EditFieldsReadClampedValues)
{
    paint::CArrowToolConfigBox arrow;
    paint::CRegularPolygonToolConfigBox polygon;
    paint::CRoundRectangleToolConfigBox roundRectangle;
    for (const SShapeFieldCase& c : kShapeFieldCases) {
        const CString text(c.text);
        arrow.GetWidthItem().SetText(text);
        arrow.GetLengthItem().SetText(text);
        polygon.GetSidesItem().SetText(text);
        roundRectangle.GetRadiusItem().SetText(text);
        EXPECT_EQ(arrow.GetArrowWidth(), c.arrowWidth) << static_cast<const wchar_t*>(text);
        EXPECT_EQ(arrow.GetArrowLength(), c.arrowLength) << static_cast<const wchar_t*>(text);
        EXPECT_EQ(polygon.GetSides(), c.sides) << static_cast<const wchar_t*>(text);
        EXPECT_EQ(roundRectangle.GetRoundRadius(), c.radius) << static_cast<const wchar_t*>(text);
    }
}

TEST(ShapeToolConfigBox, WritersStoreTheNumberUnclamped)
{
    paint::CArrowToolConfigBox arrow;
    arrow.SetArrowWidth(250);
    CString text;
    arrow.GetWidthItem().GetText(text);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(text)), L"250");
    EXPECT_EQ(arrow.GetArrowWidth(), 100);
}

TEST(ShapeToolConfigBox, PickersSelectAndHeadStylesMayBeLeftUnselected)
{
    paint::CArrowToolConfigBox arrow;
    arrow.SetStartStyle(-1);
    EXPECT_EQ(arrow.GetStartStyle(), -1);
    arrow.SetEndStyle(2);
    EXPECT_EQ(arrow.GetEndStyle(), 2);
    EXPECT_TRUE(arrow.GetStartPicker().IsMirrored());
    EXPECT_FALSE(arrow.GetEndPicker().IsMirrored());

    paint::CArcToolConfigBox arc;
    arc.SetArcStyle(1);
    EXPECT_EQ(arc.GetArcStyle(), 1);
    arc.SetArcStyle(-4);
    EXPECT_EQ(arc.GetArcStyle(), 0);
    paint::CCurveToolConfigBox curve;
    curve.SetCurveStyle(-1);
    EXPECT_EQ(curve.GetCurveStyle(), 0);
    paint::CShapeToolConfigBox shape;
    shape.SetSmoothingMode(-2);
    EXPECT_EQ(shape.GetSmoothingMode(), 0);
    shape.SetSmoothingMode(1);
    EXPECT_EQ(shape.GetSmoothingMode(), 1);
    shape.SetFillMode(2);
    EXPECT_EQ(shape.GetFillMode(), 2);
    shape.SetLineSize(4);
    EXPECT_EQ(shape.GetLineSize(), 4);
}

} // namespace
