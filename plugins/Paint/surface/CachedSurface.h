#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

namespace paint {

// A surface that only grows: the canvas's view buffer, asked for the view's
// size on every paint. A request that fits in the pixels already held only
// records the size in use, so resizing the view down and up again
// allocates nothing.
class CCachedSurface : public CSurface
{
public:
    CCachedSurface() = default;
    ~CCachedSurface() override = default;

    // Records width x height as the used size when the surface is already
    // at least that large both ways; otherwise frees the pixels and creates a
    // 32-bit surface of exactly that size (transparent black). False when
    // that cannot be made; the surface is then empty and nothing is in use.
    bool Ensure(int width, int height);

    int GetUsedWidth() const { return m_usedWidth; }
    int GetUsedHeight() const { return m_usedHeight; }

private:
    int m_usedWidth = 0;
    int m_usedHeight = 0;
};

} // namespace paint
