#include "base/core/Platform.h"

#include "services/processors/filters/UnsharpMaskFilter.h"

#include "image/raster/Image.h"
#include "services/processors/filters/FilterTables.h"
#include "services/processors/filters/GaussianBlurFilter.h"

#include <cstdlib>

bool CUnsharpMaskFilter::Apply(CImage* image)
{
    return Run(image, radius, amount, threshold);
}

bool CUnsharpMaskFilter::Run(CImage* image, float radiusValue, float amountValue, int thresholdValue)
{
    if (!HasPixels(image))
        return false;
    if (!CGaussianBlurFilter::PrepareDepth(*image))
        return false;
    CImage blurred;
    if (!blurred.Copy(*image, true, false))
        return false;
    // The blur reads this image's cancel flag, so a cancel also stops it.
    CGaussianBlurFilter blur;
    if (!blur.Blur(blurred, radiusValue, *image))
        return false;

    const int rowBytes = image->GetWidth() * image->GetBytesPerPixel();
    for (int row = 0; row < image->GetHeight(); ++row) {
        if (!StartRow(*image, row))
            return false;
        const BYTE* original = image->GetRow(row);
        BYTE* out = blurred.GetRow(row);
        for (int i = 0; i < rowBytes; ++i) {
            const int o = original[i];
            const int d = o - out[i];
            if (std::abs(d) >= thresholdValue)
                out[i] =
                    filter_tables::ClampTruncate(static_cast<float>(d) * amountValue + static_cast<float>(o));
            else
                out[i] = static_cast<BYTE>(o);
        }
    }
    return image->TakeOver(blurred, false);
}
