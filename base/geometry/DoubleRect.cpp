#include "base/geometry/DoubleRect.h"

#include <algorithm>

CDoubleRect CDoubleRect::Intersect(const CDoubleRect& other) const
{
    const CDoubleRect result(std::max(left, other.left), std::max(top, other.top),
                             std::min(right, other.right), std::min(bottom, other.bottom));
    if (result.left <= result.right && result.top <= result.bottom)
        return result;
    return CDoubleRect(0.0, 0.0, 0.0, 0.0);
}

void CDoubleRect::AddPoint(double x, double y)
{
    if (Width() < 0.0 || Height() < 0.0) {
        left = right = x;
        top = bottom = y;
        return;
    }
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
}
