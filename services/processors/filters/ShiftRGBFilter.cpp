#include "base/core/Platform.h"

#include "services/processors/filters/ShiftRGBFilter.h"

#include "image/raster/Image.h"
#include "services/processors/filters/FilterTables.h"

bool CShiftRGBFilter::Run(CImage* image, int redShift, int greenShift, int blueShift)
{
    if (!HasPixels(image))
        return false;
    uint8_t red[256];
    uint8_t green[256];
    uint8_t blue[256];
    filter_tables::BuildShiftTable(redShift, red);
    filter_tables::BuildShiftTable(greenShift, green);
    filter_tables::BuildShiftTable(blueShift, blue);

    if (image->HasPalette()) {
        RGBQUAD* palette = image->GetPalette();
        const uint32_t count = image->GetPaletteCount();
        for (uint32_t i = 0; i < count; ++i) {
            palette[i].rgbRed = red[palette[i].rgbRed];
            palette[i].rgbGreen = green[palette[i].rgbGreen];
            palette[i].rgbBlue = blue[palette[i].rgbBlue];
        }
        image->SetPalette(palette, count);
        return true;
    }
    const int bytes = image->GetBytesPerPixel();
    if (bytes != 3 && bytes != 4)
        return false;
    const int width = image->GetWidth();
    for (int row = 0; row < image->GetHeight(); ++row) {
        if (!StartRow(*image, row))
            return false;
        BYTE* pixel = image->GetRow(row);
        for (int x = 0; x < width; ++x, pixel += bytes) {
            pixel[0] = blue[pixel[0]];
            pixel[1] = green[pixel[1]];
            pixel[2] = red[pixel[2]];
        }
    }
    return true;
}
