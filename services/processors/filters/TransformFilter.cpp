#include "base/core/Platform.h"

#include "services/processors/filters/TransformFilter.h"

#include "image/raster/Image.h"

#include <algorithm>

bool CTransformFilter::Apply(CImage* image)
{
    return Transform(image, interpolation, edgeMode, background, nullptr);
}

bool CTransformFilter::Transform(CImage* image, int interpolationMethod, int edge, uint32_t backgroundColor,
                                 CImage* target)
{
    if (!HasPixels(image))
        return false;
    const int sourceHeight = image->GetHeight();
    sourceRect = RECT{0, 0, image->GetWidth(), sourceHeight};
    destRect = sourceRect;
    AdjustDestRect(destRect);
    const int width = destRect.right - destRect.left;
    const int height = destRect.bottom - destRect.top;
    if (width <= 0 || height <= 0)
        return false;

    CImage result;
    result.CopyInfo(*image);
    if (!result.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                       static_cast<uint32_t>(image->GetBitCount())))
        return false;
    if (image->HasPalette() && result.HasPalette())
        result.SetPalette(image->GetPalette(), std::min<uint32_t>(image->GetPaletteCount(), 256));
    if (edge == 3 && !result.IncreaseBitCount(32))
        return false;

    for (int y = destRect.top + height - 1; y >= destRect.top; --y) {
        const int row = destRect.top + height - 1 - y;
        if (!StartRow(*image, row))
            return false;
        for (int x = destRect.left; x < destRect.right; ++x) {
            float sourceX = static_cast<float>(x);
            float sourceY = static_cast<float>(y);
            if (!MapPoint(x, y, sourceX, sourceY)) {
                sourceX = static_cast<float>(x);
                sourceY = static_cast<float>(y);
            }
            const uint32_t color =
                image->GetPixelColorInterpolated(sourceX, static_cast<float>(sourceHeight - 1) - sourceY,
                                                 interpolationMethod, edge, &backgroundColor);
            result.SetPixelColor(x - destRect.left, row, color, true);
        }
    }
    return PlaceResult(result, *image, target);
}

void CTransformFilter::GetSourceBounds(CDoubleRect& bounds, const CImage& image)
{
    bounds = CDoubleRect(0.0, 0.0, image.GetWidth(), image.GetHeight());
}

void CTransformFilter::TransformPoint(CDoublePoint& out, const CDoublePoint& in)
{
    out = in;
}

void CTransformFilter::AdjustDestRect(RECT&) {}

bool CTransformFilter::MapPoint(int, int, float&, float&)
{
    return false;
}
