#include "base/core/Platform.h"

#include "services/processors/filters/BackgroundStripFilter.h"

#include "services/processors/filters/MaskFilter.h"
#include "services/processors/filters/OpacityMaskFilter.h"

#include "image/color/ColorMath.h"
#include "image/raster/Image.h"

bool CBackgroundStripFilter::Apply(CImage* image)
{
    return Run(image, keyColour, tolerance, colourToAlpha, nullptr);
}

bool CBackgroundStripFilter::Run(CImage* image, uint32_t key, float tolerance, bool colourToAlpha,
                                 CImage* target)
{
    if (!HasPixels(image))
        return false;
    CImage mask;
    if (!CMaskFilter::Run(image, key, tolerance, &mask))
        return false;
    if (!colourToAlpha) {
        if (!mask.Negative())
            return false;
        return COpacityMaskFilter::Run(image, &mask, target);
    }

    CImage copy;
    if (!copy.Copy(*image, true, false) || !copy.IncreaseBitCount(32) || copy.GetBitCount() != 32)
        return false;
    const uint8_t keyBytes[4] = {static_cast<uint8_t>(key), static_cast<uint8_t>(key >> 8),
                                 static_cast<uint8_t>(key >> 16), static_cast<uint8_t>(key >> 24)};
    const int width = copy.GetWidth();
    const int height = copy.GetHeight();
    for (int row = 0; row < height; ++row) {
        BYTE* pixel = copy.GetRow(row);
        const BYTE* values = mask.GetRow(row);
        for (int x = 0; x < width; ++x, pixel += 4) {
            if (values[x] == 255)
                ColorToAlpha(keyBytes, pixel, pixel);
        }
    }
    return PlaceResult(copy, *image, target);
}
