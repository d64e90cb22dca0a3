#include "base/core/Platform.h"

#include "services/processors/BoxPlacement.h"

#include "window/images/RelativePosition.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

LONG HoldToLong(int64_t value)
{
    return static_cast<LONG>(std::clamp<int64_t>(value, LONG_MIN, LONG_MAX));
}

// One axis: the area [start, start + length - endMargin) (never reversed),
// the box in it by alignment; answers the box's start and its length.
void PlaceOnAxis(int64_t start, int64_t length, int64_t endMargin, int64_t overlay, int align,
                 int64_t& boxStart, int64_t& boxLength)
{
    const int64_t areaLength = std::max<int64_t>(0, length - endMargin);
    boxLength = areaLength > overlay ? overlay : areaLength;
    boxStart = start;
    if (boxLength >= areaLength)
        return;
    if (align == CRelativePosition::AlignCenter)
        boxStart += (areaLength - boxLength) / 2;
    else if (align == CRelativePosition::AlignEnd)
        boxStart += areaLength - boxLength;
}

} // namespace

RECT PlaceOverlayBox(const CRelativePosition& position, int width, int height, SIZE overlay)
{
    const RECT& margins = *position.GetOffsets();
    int64_t left = 0, boxWidth = 0, top = 0, boxHeight = 0;
    PlaceOnAxis(margins.left, width, margins.right, overlay.cx, position.GetHorizontalAlign(), left,
                boxWidth);
    PlaceOnAxis(margins.top, height, margins.bottom, overlay.cy, position.GetVerticalAlign(), top, boxHeight);
    return RECT{HoldToLong(left), HoldToLong(top), HoldToLong(left + boxWidth), HoldToLong(top + boxHeight)};
}
