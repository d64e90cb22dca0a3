#include "base/core/Platform.h"

#include "window/images/RelativePosition.h"

namespace {

LONG PlaceOnAxis(LONG start, LONG space, LONG size, int align)
{
    if (size >= space)
        return start;
    if (align == CRelativePosition::AlignCenter)
        return start + (space - size) / 2;
    if (align == CRelativePosition::AlignEnd)
        return start + space - size;
    return start;
}

} // namespace

POINT CRelativePosition::PlaceBox(const RECT& image, SIZE box) const
{
    const LONG left = image.left + m_offsets.left;
    const LONG top = image.top + m_offsets.top;
    const LONG width = image.right - m_offsets.right - left;
    const LONG height = image.bottom - m_offsets.bottom - top;
    return POINT{PlaceOnAxis(left, width, box.cx, m_horizontalAlign),
                 PlaceOnAxis(top, height, box.cy, m_verticalAlign)};
}
