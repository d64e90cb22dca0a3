#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"

#include <algorithm>
#include <cstdint>

namespace paint {

// The part of a covered view rectangle that a view renderer may write: inside
// the view and inside the buffer, which may be larger than the rectangle (the
// view buffer only grows) but never smaller without the rest being lost.
struct ViewArea
{
    RECT view{0, 0, 0, 0}; // view coordinates
    bool empty = true;
};

inline ViewArea ClipViewArea(const CSurface& target, const RECT& covered, SIZE viewSize)
{
    ViewArea area;
    if (!target.Is32Bit())
        return area;
    area.view.left = std::max<LONG>(covered.left, 0);
    area.view.top = std::max<LONG>(covered.top, 0);
    area.view.right = std::min<LONG>({covered.right, viewSize.cx, covered.left + target.GetWidth()});
    area.view.bottom = std::min<LONG>({covered.bottom, viewSize.cy, covered.top + target.GetHeight()});
    area.empty = area.view.left >= area.view.right || area.view.top >= area.view.bottom;
    return area;
}

// Image coordinate i (0 to imageExtent) in view coordinates, i * view /
// image truncated. The mapping's own image-to-view tables stop at the last
// view pixel, so their far-edge entry is not the view's edge; this is.
inline int ImageToView(int i, int imageExtent, int viewExtent)
{
    if (imageExtent <= 0)
        return 0;
    return static_cast<int>(static_cast<int64_t>(i) * viewExtent / imageExtent);
}

// The buffer's pixel for view point (x, y) of a buffer covering covered.
inline uint8_t* BufferPixel(CSurface& target, const RECT& covered, int x, int y)
{
    return target.GetRow(target.RowOfLine(y - covered.top)) + 4 * (x - covered.left);
}

} // namespace paint
