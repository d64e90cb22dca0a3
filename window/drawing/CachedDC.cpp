#include "base/core/Platform.h"

#include "window/drawing/CachedDC.h"

int CCachedDC::CreateCompatible(HDC reference, int width, int height, bool colorManaged)
{
    if (IsValid() && width > 0 && height > 0 && GetWidth() >= width && GetHeight() >= height) {
        m_usedWidth = width;
        m_usedHeight = height;
        return 1;
    }
    const int created = CMemDC::CreateCompatible(reference, width, height, colorManaged);
    if (created) {
        m_usedWidth = width;
        m_usedHeight = height;
    }
    return created;
}
