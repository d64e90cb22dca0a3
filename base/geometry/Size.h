#pragma once

#include "base/core/Platform.h"

#include <cstddef>

class CPoint;
class CRect;

// An integer extent laid out exactly like SIZE, so a CSize (or a pointer to
// one) goes straight to USER and GDI. The default constructor leaves the
// fields uninitialised, like SIZE itself.
class CSize : public tagSIZE
{
public:
    CSize() = default;
    CSize(int cx, int cy)
    {
        this->cx = cx;
        this->cy = cy;
    }
    CSize(SIZE size)
    {
        cx = size.cx;
        cy = size.cy;
    }
    explicit CSize(POINT point)
    {
        cx = point.x;
        cy = point.y;
    }
    // Packed coordinates (a message's lParam): cx is the low word and cy the
    // high word, each sign-extended.
    explicit CSize(DWORD packed)
    {
        cx = static_cast<short>(LOWORD(packed));
        cy = static_cast<short>(HIWORD(packed));
    }

    bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(SIZE other) const { return !(*this == other); }

    void operator+=(SIZE other)
    {
        cx += other.cx;
        cy += other.cy;
    }
    void operator-=(SIZE other)
    {
        cx -= other.cx;
        cy -= other.cy;
    }

    CSize operator+(SIZE other) const { return CSize(cx + other.cx, cy + other.cy); }
    CSize operator-(SIZE other) const { return CSize(cx - other.cx, cy - other.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }

    // The results are complete types only where base/Point.h or base/Rect.h
    // is included.
    CPoint operator+(POINT point) const;
    CPoint operator-(POINT point) const;
    CRect operator+(const RECT& rect) const;
    CRect operator-(const RECT& rect) const;
};

static_assert(sizeof(CSize) == sizeof(SIZE));
static_assert(offsetof(CSize, cx) == offsetof(SIZE, cx) && offsetof(CSize, cy) == offsetof(SIZE, cy));
