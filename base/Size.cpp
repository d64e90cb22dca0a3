#include "base/Platform.h"

#include "base/Size.h"

#include "base/Point.h"
#include "base/Rect.h"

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
