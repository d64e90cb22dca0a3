#include "base/core/Platform.h"

#include "base/geometry/Rect.h"

#include <algorithm>
#include <cstdint>
#include <utility>

CPoint CRect::CenterPoint() const
{
    // In 64 bits so that rectangles near the ends of the range do not
    // overflow; the division truncates toward 0.
    return CPoint(static_cast<int>((int64_t{left} + right) / 2),
                  static_cast<int>((int64_t{top} + bottom) / 2));
}

CRect CRect::operator+(POINT point) const
{
    CRect result(*this);
    result.OffsetRect(point.x, point.y);
    return result;
}

CRect CRect::operator+(SIZE size) const
{
    CRect result(*this);
    result.OffsetRect(size.cx, size.cy);
    return result;
}

CRect CRect::operator-(POINT point) const
{
    CRect result(*this);
    result.OffsetRect(-point.x, -point.y);
    return result;
}

CRect CRect::operator-(SIZE size) const
{
    CRect result(*this);
    result.OffsetRect(-size.cx, -size.cy);
    return result;
}

void CRect::InflateRect(int l, int t, int r, int b)
{
    left -= l;
    top -= t;
    right += r;
    bottom += b;
}

CRect CRect::operator+(const RECT& amounts) const
{
    CRect result(*this);
    result.InflateRect(&amounts);
    return result;
}

CRect CRect::operator-(const RECT& amounts) const
{
    CRect result(*this);
    result.DeflateRect(&amounts);
    return result;
}

bool CRect::IntersectRect(const RECT* a, const RECT* b)
{
    // a or b may be this rectangle: read everything before writing.
    CRect result(std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                 std::min(a->bottom, b->bottom));
    if (result.IsRectEmpty()) {
        SetRectEmpty();
        return false;
    }
    *this = result;
    return true;
}

CRect CRect::operator&(const RECT& rect) const
{
    CRect result;
    result.IntersectRect(this, &rect);
    return result;
}

bool CRect::UnionRect(const RECT* a, const RECT* b)
{
    const CRect first(a);
    const CRect second(b);
    if (first.IsRectEmpty()) {
        if (second.IsRectEmpty()) {
            SetRectEmpty();
            return false;
        }
        *this = second;
        return true;
    }
    if (second.IsRectEmpty()) {
        *this = first;
        return true;
    }
    SetRect(std::min(first.left, second.left), std::min(first.top, second.top),
            std::max(first.right, second.right), std::max(first.bottom, second.bottom));
    return true;
}

CRect CRect::operator|(const RECT& rect) const
{
    CRect result;
    result.UnionRect(this, &rect);
    return result;
}

bool CRect::SubtractRect(const RECT* a, const RECT* b)
{
    const RECT first = *a;
    const RECT second = *b;
    return ::SubtractRect(this, &first, &second) != FALSE;
}

void CRect::NormalizeRect()
{
    if (right < left)
        std::swap(left, right);
    if (bottom < top)
        std::swap(top, bottom);
}

void CRect::SwapLeftRight()
{
    std::swap(left, right);
}

CRect CRect::MulDiv(int numerator, int denominator) const
{
    return CRect(::MulDiv(left, numerator, denominator), ::MulDiv(top, numerator, denominator),
                 ::MulDiv(right, numerator, denominator), ::MulDiv(bottom, numerator, denominator));
}
