#include "base/core/Platform.h"

#include "browser/listview/painting/ListCellRects.h"

void GetListCellRects(const SListCellMetrics& metrics, const RECT& cell, CListCellRects& rects)
{
    const int style = CImageListGeometry::NormalizeStyle(metrics.style);
    rects.cell = cell;
    rects.inner = CImageListGeometry::GetInnerRect(style, cell);
    rects.content = CImageListGeometry::GetContentRect(style, rects.inner);
    SListCellMetrics normal = metrics;
    normal.style = style;
    rects.image = CImageListGeometry::GetImageRect(normal, rects.content);
    rects.caption = CImageListGeometry::GetCaptionRect(normal, rects.content);
}
