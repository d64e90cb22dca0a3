#include "base/core/Platform.h"

#include "services/processors/filters/NoiseFilter.h"

#include "base/system/Random.h"
#include "image/raster/Image.h"
#include "services/processors/filters/FilterTables.h"

#include <cmath>

bool CNoiseFilter::Apply(CImage* image)
{
    if (random)
        return Run(image, amount, nullptr, *random);
    CRandom own;
    return Run(image, amount, nullptr, own);
}

bool CNoiseFilter::Run(CImage* image, int amountValue, CImage* target, CRandom& generator)
{
    if (!HasPixels(image))
        return false;
    CImage copy;
    if (!copy.Copy(*image, true, false))
        return false;
    const double scale = static_cast<double>(amountValue);
    const int width = image->GetWidth();
    for (int row = 0; row < image->GetHeight(); ++row) {
        if (!StartRow(*image, row))
            return false;
        for (int x = 0; x < width; ++x) {
            uint32_t color = image->GetPixelColor(x, row, true);
            // Red, then green, then blue, so a seeded generator lines up with
            // the same channels every time.
            for (int shift = 16; shift >= 0; shift -= 8) {
                const double unit = static_cast<double>(static_cast<float>(generator.NextDouble()));
                const double delta = std::trunc((unit - 0.5) * scale);
                const double channel = static_cast<double>((color >> shift) & 0xFF) + delta;
                const uint32_t value =
                    channel <= 0.0 ? 0u : (channel >= 255.0 ? 255u : static_cast<uint32_t>(channel));
                color = (color & ~(0xFFu << shift)) | (value << shift);
            }
            copy.SetPixelColor(x, row, color, true);
        }
    }
    return PlaceResult(copy, *image, target);
}
