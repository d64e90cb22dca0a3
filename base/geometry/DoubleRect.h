#pragma once

#include "base/geometry/DoublePoint.h"

// A double-precision rectangle for geometric transforms. A rectangle with a
// negative width or height is "not yet set": AddPoint then starts from the
// first point, so a bounding box is built from (0, 0, -1, -1). The default
// constructor leaves the fields uninitialised.
class CDoubleRect
{
public:
    CDoubleRect() = default;
    CDoubleRect(double left, double top, double right, double bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {}
    CDoubleRect(const CDoublePoint& topLeft, const CDoublePoint& bottomRight)
        : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y)
    {}
    CDoubleRect(const CDoubleRect&) = default;
    CDoubleRect& operator=(const CDoubleRect&) = default;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    double Area() const { return Width() * Height(); }
    // The corners as points that can be read and written in place.
    CDoublePoint& TopLeft() { return *reinterpret_cast<CDoublePoint*>(&left); }
    CDoublePoint& BottomRight() { return *reinterpret_cast<CDoublePoint*>(&right); }
    const CDoublePoint& TopLeft() const { return *reinterpret_cast<const CDoublePoint*>(&left); }
    const CDoublePoint& BottomRight() const { return *reinterpret_cast<const CDoublePoint*>(&right); }
    CDoublePoint CenterPoint() const { return CDoublePoint((left + right) * 0.5, (top + bottom) * 0.5); }

    // The common part; rectangles that only share an edge give one of width
    // or height 0, disjoint ones (0, 0, 0, 0).
    CDoubleRect Intersect(const CDoubleRect& other) const;
    // Grows the rectangle to include the point; a rectangle that is not yet
    // set becomes the point.
    void AddPoint(double x, double y);
    void AddPoint(const CDoublePoint& point) { AddPoint(point.x, point.y); }

    double left;
    double top;
    double right;
    double bottom;
};
