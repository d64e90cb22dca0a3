#include "base/core/Platform.h"

#include "base/geometry/DoublePoint.h"
#include "base/geometry/DoubleRect.h"
#include "base/geometry/Point.h"
#include "base/geometry/Rect.h"
#include "base/geometry/Size.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

void ExpectRect(const RECT& rect, int left, int top, int right, int bottom)
{
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

void ExpectDoubleRect(const CDoubleRect& rect, double left, double top, double right, double bottom)
{
    EXPECT_DOUBLE_EQ(rect.left, left);
    EXPECT_DOUBLE_EQ(rect.top, top);
    EXPECT_DOUBLE_EQ(rect.right, right);
    EXPECT_DOUBLE_EQ(rect.bottom, bottom);
}

TEST(GeometryTest, PackedCoordinatesAreSignExtendedWords)
{
    struct Case
    {
        DWORD packed;
        int x;
        int y;
    } cases[] = {
        {0xFFFF0001u, 1, -1},
        {0x00028000u, -32768, 2},
        {0x80017FFFu, 32767, -32767},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        const CPoint point(c.packed);
        EXPECT_EQ(point.x, c.x);
        EXPECT_EQ(point.y, c.y);
        const CSize size(c.packed);
        EXPECT_EQ(size.cx, c.x);
        EXPECT_EQ(size.cy, c.y);
    }
}

TEST(GeometryTest, PointAndSizeArithmetic)
{
    CPoint point(10, 20);
    const CSize size(3, -4);
    EXPECT_EQ(point + size, CPoint(13, 16));
    EXPECT_EQ(point - size, CPoint(7, 24));
    EXPECT_EQ(point + CPoint(1, 2), CPoint(11, 22));
    EXPECT_EQ(point - CPoint(4, 30), CSize(6, -10)); // a difference of points is an extent
    EXPECT_EQ(-point, CPoint(-10, -20));
    EXPECT_EQ(size + CPoint(1, 1), CPoint(4, -3));
    EXPECT_EQ(size - CPoint(1, 1), CPoint(2, -5));
    EXPECT_EQ(-size, CSize(-3, 4));
    EXPECT_TRUE(point != CPoint(10, 21));

    point += size;
    point -= CPoint(1, 1);
    point.Offset(CSize(2, 2));
    EXPECT_EQ(point, CPoint(14, 17));

    ExpectRect(CPoint(5, 6) + CRect(0, 0, 10, 10), 5, 6, 15, 16);
    ExpectRect(CPoint(5, 6) - CRect(0, 0, 10, 10), -5, -6, 5, 4);
    ExpectRect(CSize(1, 2) + CRect(0, 0, 10, 10), 1, 2, 11, 12);
    ExpectRect(CSize(1, 2) - CRect(0, 0, 10, 10), -1, -2, 9, 8);
}

TEST(GeometryTest, RectConstructionAndCorners)
{
    ExpectRect(CRect(CPoint(1, 2), CSize(10, 20)), 1, 2, 11, 22);
    ExpectRect(CRect(CPoint(1, 2), CPoint(3, 4)), 1, 2, 3, 4);

    CRect rect(0, 0, 10, 10);
    rect.TopLeft() = CPoint(2, 3);
    rect.BottomRight().x = 20;
    ExpectRect(rect, 2, 3, 20, 10);
    EXPECT_EQ(rect.Size(), CSize(18, 7));

    // The rectangle goes to GDI and USER as it is.
    CRect copy;
    ASSERT_TRUE(::CopyRect(copy, rect));
    EXPECT_TRUE(copy.EqualRect(rect));
    EXPECT_TRUE(::PtInRect(rect, POINT{2, 3}));
}

TEST(GeometryTest, CenterPointTruncatesTowardZero)
{
    EXPECT_EQ(CRect(-3, 0, 0, 0).CenterPoint(), CPoint(-1, 0));
    EXPECT_EQ(CRect(0, -5, 3, 0).CenterPoint(), CPoint(1, -2));
    // The sum of the coordinates does not fit in 32 bits.
    EXPECT_EQ(CRect(INT_MAX - 2, 0, INT_MAX, 0).CenterPoint(), CPoint(INT_MAX - 1, 0));
}

TEST(GeometryTest, EmptinessAndHitTesting)
{
    const CRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(rect.PtInRect(CPoint(9, 9)));
    EXPECT_FALSE(rect.PtInRect(CPoint(10, 10)));
    EXPECT_FALSE(rect.PtInRect(CPoint(5, 10)));

    EXPECT_FALSE(rect.IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(6, 5, 5, 10).IsRectEmpty());
    EXPECT_TRUE(CRect(5, 5, 5, 10).IsRectNull() == false);
    EXPECT_TRUE(CRect(0, 0, 0, 0).IsRectNull());
}

TEST(GeometryTest, InflateDeflateAndOffset)
{
    CRect rect(10, 10, 20, 20);
    rect.InflateRect(1, 2);
    ExpectRect(rect, 9, 8, 21, 22);
    rect.DeflateRect(CSize(1, 2));
    ExpectRect(rect, 10, 10, 20, 20);
    rect.InflateRect(1, 2, 3, 4);
    ExpectRect(rect, 9, 8, 23, 24);
    rect -= CRect(1, 2, 3, 4);
    ExpectRect(rect, 10, 10, 20, 20);
    ExpectRect(rect + CRect(1, 1, 1, 1), 9, 9, 21, 21);
    ExpectRect(rect - CRect(1, 1, 1, 1), 11, 11, 19, 19);

    rect += CPoint(5, -5);
    ExpectRect(rect, 15, 5, 25, 15);
    rect -= CSize(5, -5);
    ExpectRect(rect, 10, 10, 20, 20);
    ExpectRect(rect + CSize(1, 2), 11, 12, 21, 22);
    ExpectRect(rect - CPoint(1, 2), 9, 8, 19, 18);
}

TEST(GeometryTest, IntersectionAndUnion)
{
    struct Case
    {
        const char* name;
        CRect a;
        CRect b;
        CRect intersection;
        bool intersects;
        CRect unionRect;
    } cases[] = {
        {"overlapping", {0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true, {0, 0, 20, 20}},
        {"disjoint", {0, 0, 10, 10}, {20, 20, 30, 30}, {0, 0, 0, 0}, false, {0, 0, 30, 30}},
        {"touching", {0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, false, {0, 0, 20, 10}},
        {"empty operand ignored", {0, 0, 10, 10}, {-50, -50, -50, 100}, {0, 0, 0, 0}, false, {0, 0, 10, 10}},
        {"both empty", {3, 3, 3, 3}, {7, 7, 6, 9}, {0, 0, 0, 0}, false, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRect result(-1, -1, -1, -1);
        EXPECT_EQ(result.IntersectRect(c.a, c.b), c.intersects);
        EXPECT_EQ(result, c.intersection);
        EXPECT_EQ(c.a & c.b, c.intersection);
        EXPECT_EQ(c.a | c.b, c.unionRect);
        EXPECT_EQ(c.b | c.a, c.unionRect);

        // The same through the system, for the rectangles it is defined on.
        RECT system;
        ::IntersectRect(&system, &c.a, &c.b);
        EXPECT_EQ(CRect(system), c.intersection);
    }

    // In place, with the rectangle as one of its own operands.
    CRect rect(0, 0, 10, 10);
    rect &= CRect(5, 5, 20, 20);
    ExpectRect(rect, 5, 5, 10, 10);
    rect |= CRect(0, 0, 1, 1);
    ExpectRect(rect, 0, 0, 10, 10);
}

TEST(GeometryTest, SubtractNormalizeSwapAndMulDiv)
{
    CRect rect;
    EXPECT_TRUE(rect.SubtractRect(CRect(0, 0, 10, 10), CRect(0, 0, 4, 10)));
    ExpectRect(rect, 4, 0, 10, 10);
    // A middle part cannot be cut out: the rectangle stays whole.
    rect.SubtractRect(CRect(0, 0, 10, 10), CRect(2, 2, 4, 4));
    ExpectRect(rect, 0, 0, 10, 10);

    rect.SetRect(10, 5, 0, 0);
    rect.NormalizeRect();
    ExpectRect(rect, 0, 0, 10, 5);
    rect.SwapLeftRight();
    ExpectRect(rect, 10, 0, 0, 5);

    ExpectRect(CRect(10, 15, -10, 3).MulDiv(1, 2), 5, 8, -5, 2);
    ExpectRect(CRect(0, 1, 2, 3).MulDiv(96, 72), 0, 1, 3, 4);
}

TEST(GeometryTest, DoublePointDistance)
{
    const CDoublePoint origin;
    EXPECT_DOUBLE_EQ(origin.x, 0.0);
    EXPECT_DOUBLE_EQ(origin.Distance(CDoublePoint(3.0, -4.0)), 5.0);
    EXPECT_DOUBLE_EQ(CDoublePoint(1.0, 1.0).Distance(1.0, 1.0), 0.0);
}

TEST(GeometryTest, DoubleRectIntersectKeepsSharedEdges)
{
    ExpectDoubleRect(CDoubleRect(0, 0, 1, 1).Intersect(CDoubleRect(2, 2, 3, 3)), 0, 0, 0, 0);
    ExpectDoubleRect(CDoubleRect(0, 0, 1, 1).Intersect(CDoubleRect(1, 0, 2, 1)), 1, 0, 1, 1);
    ExpectDoubleRect(CDoubleRect(0, 0, 4, 4).Intersect(CDoubleRect(1, 2, 6, 3)), 1, 2, 4, 3);
}

TEST(GeometryTest, DoubleRectBoundingBox)
{
    CDoubleRect box(0, 0, -1, -1);
    box.AddPoint(2, 3);
    ExpectDoubleRect(box, 2, 3, 2, 3);
    box.AddPoint(CDoublePoint(-1, 5));
    box.AddPoint(4, 4);
    ExpectDoubleRect(box, -1, 3, 4, 5);
    EXPECT_DOUBLE_EQ(box.Area(), 10.0);
    EXPECT_DOUBLE_EQ(box.CenterPoint().x, 1.5);
    EXPECT_DOUBLE_EQ(box.CenterPoint().y, 4.0);

    box.TopLeft() = CDoublePoint(0, 0);
    EXPECT_DOUBLE_EQ(box.Width(), 4.0);
    EXPECT_DOUBLE_EQ(box.BottomRight().y, 5.0);
}

} // namespace
