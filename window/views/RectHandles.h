#pragma once

#include "base/core/Platform.h"

// What a point hits on a rectangle the user moves and sizes by its handles
// (the crop board's, the red-eye editor's eye). Classes with such a
// rectangle derive from this to name the codes as their own.
struct CRectHandleCodes
{
    enum : int
    {
        kOutside = 0,
        kInside = 1,
        kTopLeft = 2,
        kTop = 3,
        kTopRight = 4,
        kBottomLeft = 5,
        kBottom = 6,
        kBottomRight = 7,
        kLeft = 8,
        kRight = 9,
    };
};

// The system's shared cursor for a hit: moving inside, sizing at a corner or
// an edge; null for kOutside and unknown codes. Never destroyed.
HCURSOR GetRectHandleCursor(int hit);
