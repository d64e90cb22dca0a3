#include "base/core/Platform.h"

#include "base/geometry/Point.h"

#include "base/geometry/Rect.h"

CRect CPoint::operator+(const RECT& rect) const
{
    CRect result(rect);
    result.OffsetRect(x, y);
    return result;
}

CRect CPoint::operator-(const RECT& rect) const
{
    CRect result(rect);
    result.OffsetRect(-x, -y);
    return result;
}
