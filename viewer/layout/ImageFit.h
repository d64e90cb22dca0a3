#pragma once

#include "base/core/Platform.h"

// The image view's zoom and fit arithmetic, free of windows so that every
// case can be checked on its own. Zoom mode 1 shows an image at a scale;
// zoom mode 0 fits it into an area by one of the fit modes of
// window/drawing/Layout.h. Results are whole pixels, truncated.

// The largest zoom factor the view accepts in zoom mode 1 and in the limit
// fit modes (10000 %).
constexpr float kImageViewMaxScale = 100.0f;

// How the view lays its images out.
enum ImageViewLayoutKind : int
{
    kLayoutSingleFitted = 0,   // one image, always wholly inside the window
    kLayoutSingleScrolled = 1, // one image, scroll bars when it is larger
    kLayoutCells = 2,          // every image in a window-sized cell, one after another
    kLayoutStrip = 3,          // every image in a band of its own extent along the axis
};

// Zoom mode 0 with FitPicture, FillView or FitView.
bool IsWindowFittedZoom(int zoomMode, int fitMode);
// Scroll mode 1 (vertical) with FitWidth or LimitWidth, or scroll mode 0 with
// FitHeight or LimitHeight.
bool IsScrollAxisMatching(int scrollMode, int fitMode);
// Zoom mode 0 and either of the two above.
bool IsContinuousUsable(int zoomMode, int fitMode, int scrollMode);
ImageViewLayoutKind ChooseImageViewLayout(int viewMode, int scrollMode, int zoomMode, int fitMode);

// The size an image of the given size is shown at in an area. An image of
// unknown size (0 either way) keeps it; a scale of 0 or less counts as 1 in
// zoom mode 1; a fit mode outside 0..6 counts as FitPicture. Sizes are held
// below a quarter of INT_MAX so that sums of them stay in range.
SIZE FitImageSize(SIZE image, SIZE area, int zoomMode, float scale, int fitMode);
// The largest centred part of the image with the destination's aspect ratio
// (FillView's source); the whole image when either is empty.
RECT FillViewSourceRect(SIZE image, SIZE destination);
// Whether the view takes the scale: at most kImageViewMaxScale in zoom mode 1
// and the limit modes, anything elsewhere (the scale is not used there).
bool IsZoomAccepted(int zoomMode, float scale, int fitMode);
