#include "base/core/Platform.h"

#include "services/processors/filters/AdaptiveOpacityFilter.h"

#include "image/raster/Image.h"

bool CAdaptiveOpacityFilter::Apply(CImage* image)
{
    return Run(image, threshold);
}

bool CAdaptiveOpacityFilter::Run(CImage* image, int thresholdValue)
{
    if (!HasPixels(image))
        return false;
    CImage grey;
    if (!grey.Copy(*image, true, false))
        return false;
    if (grey.GetBitCount() == 32 && !grey.DropAlpha())
        return false;
    if (grey.GetBitCount() < 8 && !grey.IncreaseBitCount(8))
        return false;
    if (!grey.ConvertToGray(8) || grey.GetBitCount() != 8)
        return false;
    // The grey palette is the ramp, so an index is its own grey value.
    const int width = grey.GetWidth();
    for (int row = 0; row < grey.GetHeight(); ++row) {
        BYTE* value = grey.GetRow(row);
        for (int x = 0; x < width; ++x, ++value)
            *value = static_cast<BYTE>(*value < thresholdValue ? 255 : 255 - *value);
    }
    if (image->HasPalette() && !image->IncreaseBitCount(24))
        return false;
    return image->SetAlphaFromGrey8(grey);
}
