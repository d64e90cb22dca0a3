#include "base/core/Platform.h"

#include "services/processors/filters/InvertOpacityFilter.h"

#include "image/raster/Image.h"

bool CInvertOpacityFilter::Apply(CImage* image)
{
    if (!HasPixels(image))
        return false;
    if (image->HasPalette() && !image->IncreaseBitCount(24))
        return false;
    if (image->GetBitCount() != 32)
        return image->SetAlpha(0);
    const int width = image->GetWidth();
    for (int row = 0; row < image->GetHeight(); ++row) {
        BYTE* alpha = image->GetRow(row) + 3;
        for (int x = 0; x < width; ++x, alpha += 4)
            *alpha = static_cast<BYTE>(255 - *alpha);
    }
    return true;
}
