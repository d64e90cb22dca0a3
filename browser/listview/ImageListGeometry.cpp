#include "base/core/Platform.h"

#include "browser/listview/ImageListGeometry.h"

#include "window/drawing/Layout.h"

#include <algorithm>

int CImageListGeometry::MarginX(int)
{
    return 2;
}

int CImageListGeometry::MarginY(int style)
{
    style = NormalizeStyle(style);
    return style == kListStyleSmallIcons || style == kListStyleDetails ? 0 : 2;
}

CSize CImageListGeometry::GetCellSize(const SListCellMetrics& metrics)
{
    const int style = NormalizeStyle(metrics.style);
    const int mx = MarginX(style);
    const int my = MarginY(style);
    const int a = kSkinInsetA;
    const int b = kSkinInsetB;
    const int s = metrics.thumbnailSize;
    const int c = metrics.captionSize;
    const int l = metrics.lineHeight;
    switch (style) {
    case kListStyleLargeIcons:
        return CSize(std::max(c, static_cast<int>(metrics.largeIcon.cx)) + 2 * mx + 2 * a + 6,
                     metrics.largeIcon.cy + 2 * my + l + 4 + 2 * a);
    case kListStyleSmallIcons:
        return CSize(c + metrics.smallIcon.cx + 2 * mx + 2 * a + 8,
                     std::max(static_cast<int>(metrics.smallIcon.cy), l) + 2 * my + 2 + 2 * a);
    case kListStyleDetails:
        return CSize(metrics.headerWidth + 2 * a + 2,
                     std::max(static_cast<int>(metrics.smallIcon.cy), l) + 2 * my + 2 + 2 * a);
    case kListStyleTiles:
        return CSize(c + metrics.extraLargeIcon.cx + 2 * mx + 2 * a + 8,
                     std::max(static_cast<int>(metrics.extraLargeIcon.cy), l) + 2 * my + 2 + 2 * a);
    default:
        return CSize(s + 2 * mx + 2 * b + 6, s + 2 * my + 2 * b + 8 + (metrics.showUri ? l : 0));
    }
}

CRect CImageListGeometry::GetInnerRect(int style, const RECT& cell)
{
    CRect inner(cell);
    switch (NormalizeStyle(style)) {
    case kListStyleThumbnails:
        inner.DeflateRect(3, 2);
        break;
    case kListStyleDetails:
        inner.DeflateRect(1, 1);
        break;
    default:
        inner.DeflateRect(3, 1);
        break;
    }
    return inner;
}

CRect CImageListGeometry::GetContentRect(int style, const RECT& inner)
{
    CRect content(inner);
    const int inset = SkinInset(style);
    content.DeflateRect(inset, inset);
    return content;
}

CRect CImageListGeometry::GetImageRect(const SListCellMetrics& metrics, const RECT& content)
{
    const int style = NormalizeStyle(metrics.style);
    const int mx = MarginX(style);
    const int my = MarginY(style);
    CRect image(content);
    switch (style) {
    case kListStyleThumbnails:
        image.bottom -= (metrics.showUri ? metrics.lineHeight : 0) + 4;
        break;
    case kListStyleLargeIcons:
        image.bottom -= metrics.lineHeight + 2;
        break;
    case kListStyleSmallIcons:
    case kListStyleTiles:
        image.right -= metrics.captionSize + 2;
        break;
    case kListStyleDetails:
        image.right =
            image.left + std::min(metrics.firstColumnWidth, 2 * mx + static_cast<int>(metrics.smallIcon.cx));
        break;
    }
    image.DeflateRect(mx, my);
    return image;
}

CRect CImageListGeometry::GetCaptionRect(const SListCellMetrics& metrics, const RECT& content)
{
    const int style = NormalizeStyle(metrics.style);
    const int l = metrics.lineHeight;
    CRect caption(content);
    switch (style) {
    case kListStyleThumbnails:
        caption.left += 4;
        caption.right -= 4;
        caption.top = content.bottom - l - 2;
        caption.bottom = content.bottom - 2;
        break;
    case kListStyleLargeIcons:
        caption.left += 4;
        caption.right -= 4;
        caption.top = content.bottom - l - 2;
        break;
    case kListStyleSmallIcons:
    case kListStyleTiles:
        caption.left = content.right - metrics.captionSize + 2;
        caption.right = content.right - 6;
        break;
    case kListStyleDetails: {
        const int offset = static_cast<int>(metrics.smallIcon.cx) + 2 * MarginX(style) + 4;
        caption.left = offset < content.right - content.left ? content.left + offset : content.right;
        break;
    }
    }
    return caption;
}

CRect CImageListGeometry::GetPictureRect(const RECT& image, SIZE picture)
{
    CRect box(image);
    if (picture.cx <= 0 || picture.cy <= 0 || box.IsRectEmpty()) {
        const CPoint centre = box.CenterPoint();
        return CRect(centre.x, centre.y, centre.x, centre.y);
    }
    FitSizeToRect(picture, box, FitPicture);
    CenterRectInRect(image, box);
    return box;
}
