#include "base/Platform.h"

#include "base/Point.h"

#include "base/Rect.h"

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
