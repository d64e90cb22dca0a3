#pragma once

#include "base/core/Platform.h"

#include "window/drawing/MemDC.h"

// A memory surface kept between uses that only grows: a request no larger
// than the surface in both directions only records the size in use, which is
// the surface's top-left part.
class CCachedDC : public CMemDC
{
public:
    int Create(int width, int height, bool colorManaged = false)
    {
        return CreateCompatible(nullptr, width, height, colorManaged);
    }
    int CreateCompatible(HDC reference, int width, int height, bool colorManaged = false);

    int GetUsedWidth() const { return m_usedWidth; }
    int GetUsedHeight() const { return m_usedHeight; }

private:
    int m_usedWidth = 0;
    int m_usedHeight = 0;
};
