#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Point.h"
#include "base/geometry/Size.h"

#include <cstddef>

// An integer rectangle laid out exactly like RECT (right and bottom
// exclusive), so a CRect goes straight to USER and GDI, by value or as an
// LPRECT. The default constructor leaves the fields uninitialised, like RECT
// itself.
class CRect : public tagRECT
{
public:
    CRect() = default;
    CRect(int left, int top, int right, int bottom) { SetRect(left, top, right, bottom); }
    CRect(const RECT& rect) { CopyRect(&rect); }
    explicit CRect(const RECT* rect) { CopyRect(rect); }
    CRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft, bottomRight); }
    CRect(POINT topLeft, SIZE size)
    {
        SetRect(topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy);
    }

    CRect& operator=(const RECT& rect)
    {
        CopyRect(&rect);
        return *this;
    }
    void CopyRect(const RECT* rect) { SetRect(rect->left, rect->top, rect->right, rect->bottom); }

    void SetRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void SetRect(POINT topLeft, POINT bottomRight)
    {
        SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // The corners as points that can be read and written in place.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Each coordinate's midpoint, truncated toward 0.
    CPoint CenterPoint() const;

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    bool EqualRect(const RECT* rect) const
    {
        return left == rect->left && top == rect->top && right == rect->right && bottom == rect->bottom;
    }
    bool operator==(const RECT& rect) const { return EqualRect(&rect); }
    bool operator!=(const RECT& rect) const { return !EqualRect(&rect); }

    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    bool PtInRect(POINT point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }

    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    void operator+=(POINT point) { OffsetRect(point.x, point.y); }
    void operator+=(SIZE size) { OffsetRect(size.cx, size.cy); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    CRect operator+(POINT point) const;
    CRect operator+(SIZE size) const;
    CRect operator-(POINT point) const;
    CRect operator-(SIZE size) const;

    // Grows (or with Deflate shrinks) each side by its own amount.
    void InflateRect(int l, int t, int r, int b);
    void InflateRect(int dx, int dy) { InflateRect(dx, dy, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy, size.cx, size.cy); }
    // The rectangle's four fields are the amounts for the four sides.
    void InflateRect(const RECT* amounts)
    {
        InflateRect(amounts->left, amounts->top, amounts->right, amounts->bottom);
    }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy, -dx, -dy); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy, -size.cx, -size.cy); }
    void DeflateRect(const RECT* amounts)
    {
        DeflateRect(amounts->left, amounts->top, amounts->right, amounts->bottom);
    }
    void operator+=(const RECT& amounts) { InflateRect(&amounts); }
    void operator-=(const RECT& amounts) { DeflateRect(&amounts); }
    CRect operator+(const RECT& amounts) const;
    CRect operator-(const RECT& amounts) const;

    // The common part of a and b; all four fields 0 (and false) when it is
    // empty.
    bool IntersectRect(const RECT* a, const RECT* b);
    void operator&=(const RECT& rect) { IntersectRect(this, &rect); }
    CRect operator&(const RECT& rect) const;
    // The smallest rectangle holding both; an empty operand is ignored, and
    // two empty operands give all 0. False when the result is empty.
    bool UnionRect(const RECT* a, const RECT* b);
    void operator|=(const RECT& rect) { UnionRect(this, &rect); }
    CRect operator|(const RECT& rect) const;
    // The system's subtraction: a, shrunk when b covers a whole side of it.
    bool SubtractRect(const RECT* a, const RECT* b);

    // Swaps left/right and top/bottom where they are reversed.
    void NormalizeRect();
    void SwapLeftRight();
    // Each field scaled by the system's MulDiv (64-bit product, rounded; -1
    // for a zero denominator or a result outside 32 bits).
    CRect MulDiv(int numerator, int denominator) const;
};

static_assert(sizeof(CRect) == sizeof(RECT));
static_assert(offsetof(CRect, left) == offsetof(RECT, left) && offsetof(CRect, top) == offsetof(RECT, top) &&
              offsetof(CRect, right) == offsetof(RECT, right) &&
              offsetof(CRect, bottom) == offsetof(RECT, bottom));
