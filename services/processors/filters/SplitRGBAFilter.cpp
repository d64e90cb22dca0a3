#include "base/core/Platform.h"

#include "services/processors/filters/SplitRGBAFilter.h"

#include "image/raster/Image.h"
#include "services/processors/filters/FilterTables.h"

namespace {

// A palette pixel's channel; direct colour rows are read in place by Run.
uint8_t PaletteChannelValue(const CImage& image, int x, int row, int channel, bool weighted)
{
    const uint8_t index = image.GetPixelIndex(x, row);
    const bool transparent = image.HasTransparentIndex() && index == image.GetTransparentIndex();
    if (channel == 3)
        return transparent ? 0 : 255;
    if (weighted && transparent)
        return 0;
    const uint32_t color = image.GetPaletteEntry(index);
    return static_cast<uint8_t>(color >> (8 * channel));
}

} // namespace

bool CSplitRGBAFilter::Apply(CImage* image)
{
    return Run(image, channel, greyOutput, alphaWeighted, nullptr);
}

bool CSplitRGBAFilter::Run(CImage* image, int channelValue, bool grey, bool weighted, CImage* target)
{
    if (!HasPixels(image) || channelValue < 0)
        return false;
    const int which = channelValue % 4;
    const int bytes = image->GetBytesPerPixel();
    if (!image->HasPalette() && bytes != 3 && bytes != 4)
        return false;

    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const uint32_t bits = grey ? 8 : (which == 3 ? 32 : 24);
    CImage result;
    result.CopyInfo(*image);
    if (!result.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), bits, false, true))
        return false;
    result.SetTransparentIndex(-1);
    if (grey)
        result.SetGrayPalette();

    const bool palette = image->HasPalette();
    for (int row = 0; row < height; ++row) {
        BYTE* out = result.GetRow(row);
        // Direct colour rows are read in place: asking the image for every
        // pixel's address costs more than the split itself on large layers.
        const BYTE* in = palette ? nullptr : image->GetRow(row);
        for (int x = 0; x < width; ++x) {
            uint8_t value;
            if (palette) {
                value = PaletteChannelValue(*image, x, row, which, weighted);
            } else {
                const BYTE* pixel = in + bytes * x;
                if (bytes != 4)
                    value = which == 3 ? 255 : pixel[which];
                else if (which == 3 || !weighted)
                    value = pixel[which];
                else
                    value = filter_tables::ScaleByte(pixel[which], pixel[3]);
            }
            if (grey) {
                out[x] = value;
            } else if (which == 3) {
                BYTE* pixel = out + 4 * x;
                pixel[0] = pixel[1] = pixel[2] = 255;
                pixel[3] = value;
            } else {
                out[3 * x + which] = value;
            }
        }
    }
    return PlaceResult(result, *image, target);
}
