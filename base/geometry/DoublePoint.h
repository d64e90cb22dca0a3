#pragma once

// A double-precision point for geometric transforms.
class CDoublePoint
{
public:
    CDoublePoint() : x(0.0), y(0.0) {}
    CDoublePoint(double x, double y) : x(x), y(y) {}
    CDoublePoint(const CDoublePoint&) = default;
    CDoublePoint& operator=(const CDoublePoint&) = default;

    // The Euclidean distance to (px, py).
    double Distance(double px, double py) const;
    double Distance(const CDoublePoint& point) const { return Distance(point.x, point.y); }

    double x;
    double y;
};
