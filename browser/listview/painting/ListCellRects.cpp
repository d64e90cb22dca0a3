#include "base/core/Platform.h"

#include "browser/listview/painting/ListCellRects.h"

#include "window/drawing/Layout.h"

#include <algorithm>

namespace {

enum : int
{
    kThumbnails = 0,
    kLargeIcons = 1,
    kSmallIcons = 2,
    kDetails = 3,
    kTiles = 4,
};

int NormalStyle(int style)
{
    return style >= kThumbnails && style <= kTiles ? style : kThumbnails;
}

void Deflate(RECT& rect, int left, int top, int right, int bottom)
{
    rect.left += left;
    rect.top += top;
    rect.right -= right;
    rect.bottom -= bottom;
}

} // namespace

int GetListCellMarginX(int)
{
    return 2;
}

int GetListCellMarginY(int style)
{
    style = NormalStyle(style);
    return style == kSmallIcons || style == kDetails ? 0 : 2;
}

int GetListFrameInset(int style)
{
    return NormalStyle(style) == kThumbnails ? 4 : 3;
}

void ComputeListCellRects(const CListCellMetrics& metrics, const RECT& cell, CListCellRects& rects)
{
    const int style = NormalStyle(metrics.style);
    const int mx = GetListCellMarginX(style);
    const int my = GetListCellMarginY(style);
    const int inset = GetListFrameInset(style);
    const int line = metrics.captionHeight;

    rects.cell = cell;
    rects.inner = cell;
    if (style == kThumbnails)
        Deflate(rects.inner, 3, 2, 3, 2);
    else if (style == kDetails)
        Deflate(rects.inner, 1, 1, 1, 1);
    else
        Deflate(rects.inner, 3, 1, 3, 1);

    rects.content = rects.inner;
    Deflate(rects.content, inset, inset, inset, inset);
    const RECT& content = rects.content;

    rects.image = content;
    switch (style) {
    case kThumbnails:
        rects.image.bottom -= (metrics.showCaption ? line : 0) + 4;
        break;
    case kLargeIcons:
        rects.image.bottom -= line + 2;
        break;
    case kSmallIcons:
    case kTiles:
        rects.image.right -= metrics.captionSize + 2;
        break;
    case kDetails:
        rects.image.right =
            rects.image.left + std::min<LONG>(metrics.firstColumnWidth, 2 * mx + metrics.smallIcon.cx);
        break;
    }
    Deflate(rects.image, mx, my, mx, my);

    rects.caption = content;
    switch (style) {
    case kThumbnails:
        rects.caption.left += 4;
        rects.caption.right -= 4;
        rects.caption.top = content.bottom - line - 2;
        rects.caption.bottom -= 2;
        break;
    case kLargeIcons:
        rects.caption.left += 4;
        rects.caption.right -= 4;
        rects.caption.top = content.bottom - line - 2;
        break;
    case kSmallIcons:
    case kTiles:
        rects.caption.left = content.right - metrics.captionSize + 2;
        rects.caption.right -= 6;
        break;
    case kDetails: {
        const int offset = metrics.smallIcon.cx + 2 * mx + 4;
        rects.caption.left = offset < content.right - content.left ? content.left + offset : content.right;
        break;
    }
    }
}

void ComputePictureRect(const RECT& image, SIZE picture, RECT& rect)
{
    rect = image;
    if (picture.cx <= 0 || picture.cy <= 0 || image.right <= image.left || image.bottom <= image.top) {
        const int x = image.left + (image.right - image.left) / 2;
        const int y = image.top + (image.bottom - image.top) / 2;
        rect = RECT{x, y, x, y};
        return;
    }
    FitSizeToRect(picture, rect, FitPicture);
    CenterRectInRect(image, rect);
}
