#include "base/core/Platform.h"

#include "services/processors/filters/CentredMapping.h"

#include "services/processors/filters/ImageFilter.h"

#include "image/raster/Image.h"

#include <algorithm>

bool PrepareCentredMapping(const CImage* image, float centreX, float centreY, float& radius, float& pixelX,
                           float& pixelY, float& radius2)
{
    if (!CImageFilter::HasPixels(image))
        return false;
    pixelX = static_cast<float>(image->GetWidth()) * centreX;
    pixelY = static_cast<float>(image->GetHeight()) * centreY;
    if (radius == 0.0f)
        radius = std::min(pixelX, pixelY);
    radius2 = radius * radius;
    return true;
}
