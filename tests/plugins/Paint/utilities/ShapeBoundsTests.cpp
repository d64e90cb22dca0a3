#include "base/core/Platform.h"

#include "plugins/Paint/utilities/ShapeBounds.h"

#include "plugins/Paint/graphics/GdiPlusSession.h"

#include <gtest/gtest.h>

#include <vector>

namespace paint_shape_bounds_tests {

bool SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PaintShapeBounds, InflatingByAWidthGrowsByOneMoreOnEverySide)
{
    const struct
    {
        int width;
        RECT expected;
    } cases[] = {{0, {10, 10, 20, 20}}, {3, {6, 6, 24, 24}}, {1, {8, 8, 22, 22}}};
    for (const auto& c : cases)
        EXPECT_TRUE(SameRect(paint::InflateRectBy(RECT{10, 10, 20, 20}, c.width), c.expected)) << c.width;
}

TEST(PaintShapeBounds, PointBoundsCoverThePixelsOfThePoints)
{
    const struct
    {
        const char* name;
        std::vector<POINT> points;
        RECT expected;
    } cases[] = {
        {"no points", {}, {0, 0, 0, 0}},
        {"one point", {{5, 7}}, {5, 7, 6, 8}},
        {"a spread", {{5, 7}, {-2, 9}, {3, -4}}, {-2, -4, 6, 10}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(SameRect(paint::GetPointsBounds(c.points), c.expected)) << c.name;
}

TEST(PaintShapeBounds, APathOfFewerThanTwoPointsHasNoBounds)
{
    paint::CGdiPlusSession session;
    const paint::CGraphicsPen pen{5};
    for (const std::vector<POINT>& points : {std::vector<POINT>{}, std::vector<POINT>{{4, 4}}})
        EXPECT_TRUE(SameRect(paint::GetPointPathBounds(points, &pen, paint::kSmoothingAntiAlias), RECT{}));
}

TEST(PaintShapeBounds, APolygonIsMeasuredThroughItsPointsAndAWiderPenGrowsIt)
{
    paint::CGdiPlusSession session;
    const std::vector<POINT> triangle = {{2, 3}, {12, 3}, {7, 9}};
    const RECT bare = paint::GetPointPathBounds(triangle, nullptr, paint::kSmoothingNone);
    EXPECT_TRUE(SameRect(bare, RECT{2, 3, 12, 9}))
        << bare.left << "," << bare.top << "," << bare.right << "," << bare.bottom;
    const paint::CGraphicsPen pen{6};
    const RECT wide = paint::GetPointPathBounds(triangle, &pen, paint::kSmoothingAntiAlias);
    EXPECT_LT(wide.left, bare.left);
    EXPECT_LT(wide.top, bare.top);
    EXPECT_GT(wide.right, bare.right);
    EXPECT_GT(wide.bottom, bare.bottom);
}

TEST(PaintShapeBounds, ALineWithoutAPenIsMeasuredAsAThinStroke)
{
    paint::CGdiPlusSession session;
    const RECT line = paint::GetPointPathBounds({{0, 5}, {10, 5}}, nullptr, paint::kSmoothingAntiAlias);
    EXPECT_LE(line.left, 0);
    EXPECT_GE(line.right, 10);
    EXPECT_LT(line.top, line.bottom) << "a horizontal line still has height";
    EXPECT_LE(line.top, 5);
    EXPECT_GE(line.bottom, 5);
}

} // namespace paint_shape_bounds_tests
