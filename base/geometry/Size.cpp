#include "base/core/Platform.h"

#include "base/geometry/Size.h"

#include "base/geometry/Point.h"
#include "base/geometry/Rect.h"

CPoint CSize::operator+(POINT point) const
{
    return CPoint(cx + point.x, cy + point.y);
}

CPoint CSize::operator-(POINT point) const
{
    return CPoint(cx - point.x, cy - point.y);
}

CRect CSize::operator+(const RECT& rect) const
{
    CRect result(rect);
    result.OffsetRect(cx, cy);
    return result;
}

CRect CSize::operator-(const RECT& rect) const
{
    CRect result(rect);
    result.OffsetRect(-cx, -cy);
    return result;
}
