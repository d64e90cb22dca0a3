#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"
#include "base/geometry/Size.h"

// The list view's styles, as the "ThumbnailStyle" setting stores them.
enum ImageListStyle : int
{
    kListStyleThumbnails = 0,
    kListStyleLargeIcons = 1,
    kListStyleSmallIcons = 2,
    kListStyleDetails = 3,
    kListStyleTiles = 4,
    kListStyleCount = 5,
};

// What one cell's size and rectangles depend on. The view fills it from its
// settings, its fonts, the system image lists and the details header; the
// painter gets the same record, so both always agree on where things are.
struct SListCellMetrics
{
    // ImageListStyle; any other value is read as thumbnails.
    int style = kListStyleThumbnails;
    // The thumbnail edge S: the setting times the scale, truncated.
    int thumbnailSize = 196;
    // The caption width C of the icon, list and tile styles.
    int captionSize = 240;
    // The caption line height L.
    int lineHeight = 20;
    // Thumbnails carry a caption line under the picture.
    int showUri = 1;
    // Icon sizes of the system image lists; 0 for a list that is missing.
    CSize largeIcon{0, 0};
    CSize smallIcon{0, 0};
    CSize extraLargeIcon{0, 0};
    // Details: the header's total width, its height and column 0's width.
    int headerWidth = 0;
    int headerHeight = 0;
    int firstColumnWidth = 0;
};

// The cell arithmetic of the list view. Every rectangle is computed from the
// cell rectangle on demand; nothing is stored per item.
class CImageListGeometry
{
public:
    // Insets of the two frame skins: A for the icon, list and details
    // styles, B for thumbnails.
    static constexpr int kSkinInsetA = 3;
    static constexpr int kSkinInsetB = 4;

    // An out-of-range style read as thumbnails.
    static int NormalizeStyle(int style) { return style >= 0 && style < kListStyleCount ? style : 0; }
    static int MarginX(int style);
    static int MarginY(int style);
    static int SkinInset(int style)
    {
        return NormalizeStyle(style) == kListStyleThumbnails ? kSkinInsetB : kSkinInsetA;
    }

    static CSize GetCellSize(const SListCellMetrics& metrics);
    // The cell less the room around the selection frame, which is drawn over
    // this rectangle.
    static CRect GetInnerRect(int style, const RECT& cell);
    // The inner rectangle less the skin's insets.
    static CRect GetContentRect(int style, const RECT& inner);
    // Where the picture or icon goes, from the content rectangle.
    static CRect GetImageRect(const SListCellMetrics& metrics, const RECT& content);
    // Where the caption goes, from the content rectangle.
    static CRect GetCaptionRect(const SListCellMetrics& metrics, const RECT& content);
    // A picture of that size shrunk (never enlarged) to fit the image
    // rectangle keeping its aspect, then centred in it. An empty picture
    // gives an empty rectangle at the image rectangle's centre.
    static CRect GetPictureRect(const RECT& image, SIZE picture);

    // The whole chain for one cell.
    static CRect GetInnerRectOf(const SListCellMetrics& metrics, const RECT& cell)
    {
        return GetInnerRect(metrics.style, cell);
    }
    static CRect GetContentRectOf(const SListCellMetrics& metrics, const RECT& cell)
    {
        return GetContentRect(metrics.style, GetInnerRect(metrics.style, cell));
    }
    static CRect GetImageRectOf(const SListCellMetrics& metrics, const RECT& cell)
    {
        return GetImageRect(metrics, GetContentRectOf(metrics, cell));
    }
    static CRect GetCaptionRectOf(const SListCellMetrics& metrics, const RECT& cell)
    {
        return GetCaptionRect(metrics, GetContentRectOf(metrics, cell));
    }
};
