#pragma once

#include "base/core/Platform.h"

// How a child window has its parent paint the parent's background under it,
// so that bars and panels over a painted surface look transparent. The child
// maps its client rectangle with MapRectFromWindow (its own window as the
// source) and calls PaintBackgroundFor with its DC and the mapped rectangle.
class CBackgroundPainter
{
public:
    // rect, in source's client coordinates, in the painter's client ones.
    virtual RECT MapRectFromWindow(HWND source, const RECT& rect) const = 0;
    // area: the child's rectangle in the painter's client coordinates; dc:
    // the child's. 1.
    virtual int PaintBackgroundFor(HDC dc, const RECT& area) = 0;

protected:
    ~CBackgroundPainter() = default;
};
