#include "base/core/Platform.h"

#include "services/processors/filters/MaskFilter.h"

#include "image/raster/Image.h"

#include <cmath>

namespace {

int Channel(uint32_t colour, int shift)
{
    return static_cast<int>((colour >> shift) & 0xFF);
}

// The squared-difference limit 4 (trunc(tolerance^2 256))^2. The term is
// held where every difference passes, so a huge tolerance cannot overflow.
int64_t Threshold(float tolerance)
{
    if (!std::isfinite(tolerance))
        return tolerance != tolerance ? 0 : INT64_MAX;
    const double term = std::trunc(static_cast<double>(tolerance) * tolerance * 256.0);
    const int64_t clamped = term > 1000.0 ? 1000 : static_cast<int64_t>(term);
    return 4 * clamped * clamped;
}

} // namespace

bool CMaskFilter::Apply(CImage* image)
{
    return Run(image, keyColour, tolerance, nullptr);
}

bool CMaskFilter::Run(CImage* image, uint32_t key, float tolerance, CImage* target)
{
    if (!HasPixels(image))
        return false;
    CImage converted;
    const CImage* source = image;
    if (image->HasPalette()) {
        if (!converted.Copy(*image, true, false) || !converted.EnsureNoPalette())
            return false;
        source = &converted;
    }
    const int width = source->GetWidth();
    const int height = source->GetHeight();
    CImage mask;
    if (!mask.Create(static_cast<uint32_t>(width), static_cast<uint32_t>(height), 8))
        return false;
    mask.SetGrayPalette();

    const int64_t limit = Threshold(tolerance);
    const int64_t kb = Channel(key, 0), kg = Channel(key, 8), kr = Channel(key, 16), ka = Channel(key, 24);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = source->GetPixelColor(x, row, true);
            const int64_t b = Channel(pixel, 0), g = Channel(pixel, 8), r = Channel(pixel, 16),
                          a = Channel(pixel, 24);
            const int64_t distance = ka * ((kr - r) * (kr - r) + 1) / 256 +
                                     ka * ((kg - g) * (kg - g) + 1) / 256 +
                                     ka * ((kb - b) * (kb - b) + 1) / 256 + (ka - a) * (ka - a);
            mask.SetPixelIndex(x, row, distance <= limit ? 255 : 0);
        }
    }
    return PlaceResult(mask, *image, target);
}
