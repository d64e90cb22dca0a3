#include "base/core/Platform.h"

#include "services/processors/filters/OpacityMaskFilter.h"

#include "image/raster/Image.h"

bool COpacityMaskFilter::Apply(CImage* image)
{
    return Run(image, mask, nullptr);
}

bool COpacityMaskFilter::Run(CImage* image, CImage* maskImage, CImage* target)
{
    if (!HasPixels(image) || !HasPixels(maskImage))
        return false;
    if (maskImage->GetWidth() != image->GetWidth() || maskImage->GetHeight() != image->GetHeight())
        return false;
    if ((maskImage->GetBitCount() != 8 || !maskImage->IsGrayPalette(8)) && !maskImage->ConvertToGray(8))
        return false;
    CImage copy;
    if (!copy.Copy(*image, true, false) || !copy.IncreaseBitCount(32) || copy.GetBitCount() != 32)
        return false;
    const int width = copy.GetWidth();
    const int height = copy.GetHeight();
    for (int row = 0; row < height; ++row) {
        BYTE* pixel = copy.GetRow(row);
        const BYTE* values = maskImage->GetRow(row);
        for (int x = 0; x < width; ++x, pixel += 4) {
            const unsigned t = static_cast<unsigned>(pixel[3]) * values[x] + 128;
            pixel[3] = static_cast<BYTE>((t + (t >> 8)) >> 8);
        }
    }
    return PlaceResult(copy, *image, target);
}
