#include "base/core/Platform.h"

#include "viewer/layout/ImageFit.h"

#include "window/drawing/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
constexpr double kMaxExtent = INT_MAX / 4;

LONG HoldExtent(double value)
{
    if (!(value > 0.0))
        return 0;
    return static_cast<LONG>(std::min(value, kMaxExtent));
}
} // namespace

bool IsWindowFittedZoom(int zoomMode, int fitMode)
{
    return zoomMode == 0 && (fitMode == FitPicture || fitMode == FillView || fitMode == FitView);
}

bool IsScrollAxisMatching(int scrollMode, int fitMode)
{
    if (scrollMode == 1)
        return fitMode == FitWidth || fitMode == LimitWidth;
    if (scrollMode == 0)
        return fitMode == FitHeight || fitMode == LimitHeight;
    return false;
}

bool IsContinuousUsable(int zoomMode, int fitMode, int scrollMode)
{
    return zoomMode == 0 &&
           (IsWindowFittedZoom(zoomMode, fitMode) || IsScrollAxisMatching(scrollMode, fitMode));
}

ImageViewLayoutKind ChooseImageViewLayout(int viewMode, int scrollMode, int zoomMode, int fitMode)
{
    if (viewMode == 1 && IsContinuousUsable(zoomMode, fitMode, scrollMode))
        return IsScrollAxisMatching(scrollMode, fitMode) ? kLayoutStrip : kLayoutCells;
    return IsWindowFittedZoom(zoomMode, fitMode) ? kLayoutSingleFitted : kLayoutSingleScrolled;
}

SIZE FitImageSize(SIZE image, SIZE area, int zoomMode, float scale, int fitMode)
{
    if (image.cx <= 0 || image.cy <= 0)
        return SIZE{std::max<LONG>(image.cx, 0), std::max<LONG>(image.cy, 0)};
    if (zoomMode == 1) {
        // A scale that is not a number counts as no scale at all.
        const double factor = scale > 0.0f && std::isfinite(scale) ? scale : 1.0;
        return SIZE{HoldExtent(image.cx * factor), HoldExtent(image.cy * factor)};
    }
    area.cx = std::max<LONG>(area.cx, 0);
    area.cy = std::max<LONG>(area.cy, 0);
    if (fitMode == FillView)
        return area;
    if (fitMode < FitPicture || fitMode > LimitHeight)
        fitMode = FitPicture;
    const float zoom = std::isfinite(scale) && scale > 0.0f ? std::min(scale, kImageViewMaxScale) : 0.0f;
    RECT box{0, 0, area.cx, area.cy};
    FitSizeToRect(image, box, fitMode, zoom);
    return SIZE{std::clamp<LONG>(box.right, 0, static_cast<LONG>(kMaxExtent)),
                std::clamp<LONG>(box.bottom, 0, static_cast<LONG>(kMaxExtent))};
}

RECT FillViewSourceRect(SIZE image, SIZE destination)
{
    RECT source{0, 0, image.cx, image.cy};
    if (image.cx <= 0 || image.cy <= 0 || destination.cx <= 0 || destination.cy <= 0)
        return source;
    const double ratio = static_cast<double>(destination.cx) / destination.cy;
    const double w = image.cx;
    const double h = image.cy;
    if (w > h * ratio) {
        const LONG cut = static_cast<LONG>((w - h * ratio) / 2.0);
        source.left = cut;
        source.right = image.cx - cut;
    } else {
        const LONG cut = static_cast<LONG>((h - w / ratio) / 2.0);
        source.top = cut;
        source.bottom = image.cy - cut;
    }
    return source;
}

bool IsZoomAccepted(int zoomMode, float scale, int fitMode)
{
    if (zoomMode == 1 || fitMode == LimitWidth || fitMode == LimitHeight)
        return !(scale > kImageViewMaxScale) && !std::isnan(scale);
    return true;
}
