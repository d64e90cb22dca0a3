#include "base/core/Platform.h"

#include "services/processors/filters/LookupFilter.h"

#include "image/raster/Image.h"

bool CLookupFilter::ApplyTable(CImage* image, const uint8_t* table)
{
    if (!HasPixels(image) || !table)
        return false;

    if (image->HasPalette()) {
        const bool greyRamp = image->IsGrayPalette();
        RGBQUAD* palette = image->GetPalette();
        const uint32_t count = image->GetPaletteCount();
        for (uint32_t i = 0; i < count; ++i) {
            palette[i].rgbBlue = table[palette[i].rgbBlue];
            palette[i].rgbGreen = table[palette[i].rgbGreen];
            palette[i].rgbRed = table[palette[i].rgbRed];
        }
        // Written in place: the setter drops the nearest-colour cache.
        image->SetPalette(palette, count);
        if (greyRamp)
            return image->ConvertToGray(8);
        return true;
    }

    const int bytes = image->GetBytesPerPixel();
    if (bytes != 3 && bytes != 4)
        return false;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    for (int row = 0; row < height; ++row) {
        BYTE* pixel = image->GetRow(row);
        for (int x = 0; x < width; ++x, pixel += bytes) {
            pixel[0] = table[pixel[0]];
            pixel[1] = table[pixel[1]];
            pixel[2] = table[pixel[2]];
        }
    }
    return true;
}
