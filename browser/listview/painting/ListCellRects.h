#pragma once

#include "base/core/Platform.h"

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

// What the cell rectangles depend on besides the cell itself.
struct CListCellMetrics
{
    int style = 0;            // 0 thumbnails, 1 large icons, 2 small icons, 3 details, 4 tiles
    int captionHeight = 20;   // the caption line height L
    int captionSize = 240;    // caption width of the icon, list and tile styles
    bool showCaption = true;  // thumbnails: the caption line under the picture
    SIZE smallIcon{};         // details: the small icon width bounds the image part
    int firstColumnWidth = 0; // details: the width of header column 0
};

// Margins around the image rectangle: 2 across in every style, 2 down but
// 0 in small icons and details.
int GetListCellMarginX(int style);
int GetListCellMarginY(int style);
// Insets of the frame skins: 4 for the thumbnail skin, 3 for the other.
int GetListFrameInset(int style);

// Inner, content, image and caption rectangles of a cell. Styles outside
// 0..4 are thumbnails.
void ComputeListCellRects(const CListCellMetrics& metrics, const RECT& cell, CListCellRects& rects);

// The picture of the given size shrunk (never enlarged) to fit the image
// rectangle, keeping its aspect ratio, and centred in it. An empty picture
// size gives an empty rectangle at the image rectangle's centre.
void ComputePictureRect(const RECT& image, SIZE picture, RECT& rect);
