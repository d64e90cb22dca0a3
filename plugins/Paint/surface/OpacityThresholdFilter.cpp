#include "base/core/Platform.h"

#include "plugins/Paint/surface/OpacityThresholdFilter.h"

#include "image/raster/Image.h"

#include <algorithm>

namespace paint {

bool COpacityThresholdFilter::Apply(CImage* image)
{
    if (!HasPixels(image))
        return false;
    if (image->GetBitCount() != 32 && (!image->IncreaseBitCount(32) || image->GetBitCount() != 32))
        return false;
    const int width = image->GetWidth();
    const int t = threshold;
    for (int row = 0; row < image->GetHeight(); ++row) {
        if (!StartRow(*image, row))
            return false;
        BYTE* alpha = image->GetRow(row) + 3;
        for (int x = 0; x < width; ++x, alpha += 4)
            *alpha = *alpha > t ? 255 : 0;
    }
    return true;
}

bool COpacityThresholdFilter::Run(CImage* image, int value)
{
    threshold = static_cast<uint8_t>(std::clamp(value, 0, 255));
    return Apply(image);
}

} // namespace paint
