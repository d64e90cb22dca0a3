#include "base/core/Platform.h"

#include "plugins/Paint/toolbox/DrawIconCentered.h"

namespace paint {

void DrawIconCentered(HDC dc, const RECT& rect, HICON icon, SIZE iconSize)
{
    if (dc == nullptr || icon == nullptr)
        return;
    const int spareX = rect.right - rect.left - iconSize.cx;
    const int spareY = rect.bottom - rect.top - iconSize.cy;
    const int x = rect.left + (spareX > 0 ? spareX / 2 : 0);
    const int y = rect.top + (spareY > 0 ? spareY / 2 : 0);
    DrawIconEx(dc, x, y, icon, iconSize.cx, iconSize.cy, 0, nullptr, DI_NORMAL);
}

} // namespace paint
