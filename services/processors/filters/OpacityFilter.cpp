#include "base/core/Platform.h"

#include "services/processors/filters/OpacityFilter.h"

#include "image/raster/Image.h"
#include "services/processors/filters/FilterTables.h"

bool COpacityFilter::Apply(CImage* image)
{
    return Run(image, opacity);
}

bool COpacityFilter::Run(CImage* image, int opacityValue)
{
    if (!HasPixels(image))
        return false;
    if (image->HasPalette() && !image->IncreaseBitCount(24))
        return false;
    if (image->GetBitCount() != 32)
        return image->SetAlpha(filter_tables::ClampByte(opacityValue));

    int factor = opacityValue < 0 ? 0 : opacityValue;
    if (factor > 509)
        factor = 65025;
    else if (factor > 255)
        factor = 65025 / (510 - factor);
    uint8_t table[256];
    for (int a = 0; a < 256; ++a) {
        const int t = factor * a + 128;
        const int scaled = (t + (t >> 8)) >> 8;
        table[a] = static_cast<uint8_t>(scaled > 255 ? 255 : scaled);
    }
    const int width = image->GetWidth();
    for (int row = 0; row < image->GetHeight(); ++row) {
        BYTE* alpha = image->GetRow(row) + 3;
        for (int x = 0; x < width; ++x, alpha += 4)
            *alpha = table[*alpha];
    }
    return true;
}
