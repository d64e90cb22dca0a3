#pragma once

#include "base/core/Platform.h"

#include "browser/listview/ImageListGeometry.h"

// The rectangles of one item cell, in the coordinates of the DC it is drawn
// on. The painter draws the selection frame over the inner rectangle, the
// picture or icon in the image rectangle and the caption in the caption
// rectangle; the content rectangle is the inner one less the frame skin's
// insets.
struct CListCellRects
{
    RECT cell{};
    RECT inner{};
    RECT content{};
    RECT image{};
    RECT caption{};
};

// The view's geometry applied to one cell.
void GetListCellRects(const SListCellMetrics& metrics, const RECT& cell, CListCellRects& rects);
