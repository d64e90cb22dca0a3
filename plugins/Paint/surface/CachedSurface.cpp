#include "base/core/Platform.h"

#include "plugins/Paint/surface/CachedSurface.h"

namespace paint {

bool CCachedSurface::Ensure(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    if (Is32Bit() && GetWidth() >= width && GetHeight() >= height) {
        m_usedWidth = width;
        m_usedHeight = height;
        return true;
    }
    Destroy();
    m_usedWidth = 0;
    m_usedHeight = 0;
    if (!Create(width, height))
        return false;
    m_usedWidth = width;
    m_usedHeight = height;
    return true;
}

} // namespace paint
