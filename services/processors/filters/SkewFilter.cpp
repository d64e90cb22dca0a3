#include "base/core/Platform.h"

#include "services/processors/filters/SkewFilter.h"

#include "services/processors/filters/ResultImage.h"

#include "image/raster/Image.h"

#include <cmath>

namespace {

// floor(side * |t| + 0.5), or -1 when that is not a size a picture can
// have: a slant near a right angle would ask for billions of pixels.
int SlantExtent(int side, float t)
{
    const double extent = std::floor(static_cast<double>(side) * std::fabs(t) + 0.5);
    if (!(extent >= 0.0) || extent > 1048576.0)
        return -1;
    return static_cast<int>(extent);
}

} // namespace

bool CSkewFilter::Run(CImage* image, float horizontalAngle, float verticalAngle, int interpolation,
                      int edgeMode, const uint32_t* background, bool keepSize)
{
    if (!HasPixels(image) || !std::isfinite(horizontalAngle) || !std::isfinite(verticalAngle))
        return false;
    if (edgeMode == 3 && !image->IncreaseBitCount(32))
        return false;
    const uint32_t fill = background ? *background : 0x00FFFFFFu;
    if (horizontalAngle != 0.0f &&
        !SkewHorizontally(*image, horizontalAngle, interpolation, edgeMode, fill, keepSize))
        return false;
    if (verticalAngle != 0.0f &&
        !SkewVertically(*image, verticalAngle, interpolation, edgeMode, fill, keepSize))
        return false;
    return true;
}

bool CSkewFilter::SkewHorizontally(CImage& image, float angle, int interpolation, int edgeMode,
                                   uint32_t background, bool keepSize)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const float t = std::tan(angle);
    const int extent = SlantExtent(height, t);
    if (extent < 0)
        return false;
    const int newWidth = keepSize ? width : width + extent;
    const float offset = keepSize ? static_cast<float>(extent) : 0.0f;
    CImage result;
    if (!CreateResultImage(image, newWidth, height, edgeMode, result))
        return false;
    for (int i = 0; i < height; ++i) {
        if (image.IsCancelled())
            return false;
        const float row = static_cast<float>(i);
        const float shift = t < 0.0f ? row * t : (row - static_cast<float>(height)) * t + offset;
        for (int j = 0; j < newWidth; ++j) {
            const uint32_t color = image.GetPixelColorInterpolated(static_cast<float>(j) + shift, row,
                                                                   interpolation, edgeMode, &background);
            result.SetPixelColor(j, i, color, true);
        }
    }
    return PlaceResult(result, image, nullptr);
}

bool CSkewFilter::SkewVertically(CImage& image, float angle, int interpolation, int edgeMode,
                                 uint32_t background, bool keepSize)
{
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const float t = std::tan(angle);
    const int extent = SlantExtent(width, t);
    if (extent < 0)
        return false;
    const int newHeight = keepSize ? height : height + extent;
    const float lift = t < 0.0f ? 0.0f : static_cast<float>(newHeight - height);
    CImage result;
    if (!CreateResultImage(image, width, newHeight, edgeMode, result))
        return false;
    for (int i = 0; i < newHeight; ++i) {
        if (image.IsCancelled())
            return false;
        const float row = static_cast<float>(i);
        for (int j = 0; j < width; ++j) {
            const float column = static_cast<float>(j);
            const uint32_t color = image.GetPixelColorInterpolated(column, row + column * t - lift,
                                                                   interpolation, edgeMode, &background);
            result.SetPixelColor(j, i, color, true);
        }
    }
    return PlaceResult(result, image, nullptr);
}
