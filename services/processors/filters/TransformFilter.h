#pragma once

#include "base/core/Platform.h"

#include "base/geometry/DoublePoint.h"
#include "base/geometry/DoubleRect.h"
#include "services/processors/filters/ImageFilter.h"

#include <cstdint>

// A filter that builds its result by inverse mapping: for every result
// pixel MapPoint names the source point to read, and the image's sampler
// (CImage::GetPixelColorInterpolated) reads it with the filter's
// interpolation and edge mode. Coordinates of the mapping are top-down
// (y = 0 is the picture's top). The result keeps the source's depth and
// palette, except that edge mode 3 (transparent outside) makes it 32-bit.
// The cancel flag is read before each result row.
//
// Interpolation: 1 nearest, 2 bilinear (and any value outside 1 to 17),
// 3 to 17 the sampler's 4 x 4 kernels. Edge modes: 1 the background, 2 the
// transparent palette colour or the background, 3 the background with alpha
// 0, 4 wrap, 5 repeat the edge pixel, 6 mirror.
class CTransformFilter : public CImageFilter
{
public:
    CTransformFilter() = default;

    // Transform with the filter's own fields, no target.
    bool Apply(CImage* image) override;
    // False for no image or no pixels, a result that cannot be made, or a
    // cancel; the source then stays as it was. Else the result replaces the
    // target when given, else the image.
    virtual bool Transform(CImage* image, int interpolation, int edgeMode, uint32_t background,
                           CImage* target);
    // (0, 0, width, height) of the image.
    virtual void GetSourceBounds(CDoubleRect& bounds, const CImage& image);
    // The point unchanged.
    virtual void TransformPoint(CDoublePoint& out, const CDoublePoint& in);
    // May move or resize the result's rectangle; the base leaves it.
    virtual void AdjustDestRect(RECT& rect);
    // The top-down source point of result pixel (x, y); false means the pixel
    // reads its own place.
    virtual bool MapPoint(int x, int y, float& sourceX, float& sourceY);

    int interpolation = 2;
    int edgeMode = 2;
    // BGRA, alpha in the top byte; used by edge modes 1 to 3.
    uint32_t background = 0xFFFFFFFFu;
    // Set by each run: (0, 0, source width, source height).
    RECT sourceRect = {};
    // Set by each run: the result's rectangle in mapping coordinates.
    RECT destRect = {};
};
