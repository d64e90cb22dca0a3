#include "base/core/Platform.h"

#include "services/processors/filters/ThresholdFilter.h"

#include "image/raster/Image.h"

bool CThresholdFilter::Apply(CImage* image)
{
    return Run(image, threshold);
}

bool CThresholdFilter::Run(CImage* image, uint8_t thresholdValue)
{
    if (!HasPixels(image))
        return false;
    if (image->GetBitCount() == 1)
        return true;
    if (!image->ConvertToGray(8) || image->GetBitCount() != 8)
        return false;

    const int width = image->GetWidth();
    const int height = image->GetHeight();
    CImage result;
    result.CopyInfo(*image);
    if (!result.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 1, false, true))
        return false;
    result.SetTransparentIndex(-1);
    for (int row = 0; row < height; ++row) {
        if (!StartRow(*image, row))
            return false;
        const BYTE* grey = image->GetRow(row);
        BYTE* bits = result.GetRow(row);
        for (int x = 0; x < width; ++x) {
            if (grey[x] > thresholdValue)
                bits[x >> 3] = static_cast<BYTE>(bits[x >> 3] | (0x80 >> (x & 7)));
        }
    }
    const RGBQUAD palette[2] = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    result.SetPalette(palette, 2);
    return image->TakeOver(result, false);
}
