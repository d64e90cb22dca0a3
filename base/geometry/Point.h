#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Size.h"

#include <cstddef>

class CRect;

// An integer point laid out exactly like POINT, so a CPoint (or a pointer to
// one) goes straight to USER and GDI. The default constructor leaves the
// fields uninitialised, like POINT itself.
class CPoint : public tagPOINT
{
public:
    CPoint() = default;
    CPoint(int x, int y)
    {
        this->x = x;
        this->y = y;
    }
    CPoint(POINT point)
    {
        x = point.x;
        y = point.y;
    }
    explicit CPoint(SIZE size)
    {
        x = size.cx;
        y = size.cy;
    }
    // Packed coordinates (a mouse message's lParam): x is the low word and y
    // the high word, each sign-extended, so positions left of or above a
    // window come out negative.
    explicit CPoint(DWORD packed)
    {
        x = static_cast<short>(LOWORD(packed));
        y = static_cast<short>(HIWORD(packed));
    }

    bool operator==(POINT other) const { return x == other.x && y == other.y; }
    bool operator!=(POINT other) const { return !(*this == other); }

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    void operator+=(POINT point) { Offset(point.x, point.y); }
    void operator+=(SIZE size) { Offset(size.cx, size.cy); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }

    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CSize operator-(POINT point) const { return CSize(x - point.x, y - point.y); }
    CPoint operator-() const { return CPoint(-x, -y); }

    // The rectangle moved by (x, y) or (-x, -y). The result is a complete
    // type only where base/Rect.h is included.
    CRect operator+(const RECT& rect) const;
    CRect operator-(const RECT& rect) const;
};

static_assert(sizeof(CPoint) == sizeof(POINT));
static_assert(offsetof(CPoint, x) == offsetof(POINT, x) && offsetof(CPoint, y) == offsetof(POINT, y));
