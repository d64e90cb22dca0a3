#include "base/core/Platform.h"

#include "services/processors/filters/ShiftHSLFilter.h"

#include "image/color/ColorMath.h"
#include "image/raster/Image.h"
#include "services/processors/filters/FilterTables.h"

#include <cstring>

namespace {

struct HslTables
{
    uint8_t hue[256];
    uint8_t saturation[256];
    uint8_t lightness[256];

    // BGRA in, BGRA out; alpha kept.
    uint32_t Map(uint32_t color) const
    {
        const uint32_t hsl = RGBToHSL(color);
        const uint32_t shifted =
            (hsl & 0xFF000000u) | (static_cast<uint32_t>(hue[(hsl >> 16) & 0xFF]) << 16) |
            (static_cast<uint32_t>(saturation[(hsl >> 8) & 0xFF]) << 8) | lightness[hsl & 0xFF];
        return HSLToRGB(shifted);
    }
};

} // namespace

bool CShiftHSLFilter::Run(CImage* image, int hueShift, int saturationShift, int lightnessShift)
{
    if (!HasPixels(image))
        return false;
    HslTables tables;
    filter_tables::BuildShiftTable(hueShift, tables.hue);
    filter_tables::BuildShiftTable(saturationShift, tables.saturation);
    filter_tables::BuildShiftTable(lightnessShift, tables.lightness);

    if (image->HasPalette()) {
        RGBQUAD* palette = image->GetPalette();
        const uint32_t count = image->GetPaletteCount();
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t color;
            std::memcpy(&color, &palette[i], 4);
            const uint32_t mapped = (tables.Map(color) & 0x00FFFFFFu) | (color & 0xFF000000u);
            std::memcpy(&palette[i], &mapped, 4);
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
            const uint32_t color = static_cast<uint32_t>(pixel[0]) | (static_cast<uint32_t>(pixel[1]) << 8) |
                                   (static_cast<uint32_t>(pixel[2]) << 16);
            const uint32_t mapped = tables.Map(color);
            pixel[0] = static_cast<BYTE>(mapped);
            pixel[1] = static_cast<BYTE>(mapped >> 8);
            pixel[2] = static_cast<BYTE>(mapped >> 16);
        }
    }
    return true;
}
