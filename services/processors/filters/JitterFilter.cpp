#include "base/core/Platform.h"

#include "services/processors/filters/JitterFilter.h"

#include "base/system/Random.h"
#include "image/raster/Image.h"

#include <cmath>

namespace {

// trunc((u - 0.5) * 2 radius): the draw goes through float, as it would from
// a 15-bit library generator, and the rest through double.
double Offset(CRandom& generator, double span)
{
    const double unit = static_cast<double>(static_cast<float>(generator.NextDouble()));
    return std::trunc((unit - 0.5) * span);
}

} // namespace

bool CJitterFilter::Apply(CImage* image)
{
    if (random)
        return Run(image, radius, nullptr, *random);
    CRandom own;
    return Run(image, radius, nullptr, own);
}

bool CJitterFilter::Run(CImage* image, int radiusValue, CImage* target, CRandom& generator)
{
    if (!HasPixels(image))
        return false;
    CImage copy;
    if (!copy.Copy(*image, true, false))
        return false;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const double span = 2.0 * static_cast<double>(radiusValue);
    const bool indexed = image->HasPalette();
    const int bytes = image->GetBytesPerPixel();
    for (int row = 0; row < height; ++row) {
        if (!StartRow(*image, row))
            return false;
        for (int x = 0; x < width; ++x) {
            const double sourceX = x + Offset(generator, span);
            const double sourceY = row + Offset(generator, span);
            int fromX = x;
            int fromRow = row;
            if (sourceX >= 0 && sourceX < width && sourceY >= 0 && sourceY < height) {
                fromX = static_cast<int>(sourceX);
                fromRow = static_cast<int>(sourceY);
            }
            if (indexed) {
                copy.SetPixelIndex(x, row, image->GetPixelIndex(fromX, fromRow));
            } else {
                const BYTE* from = image->GetPixelAddress(fromX, fromRow);
                BYTE* to = copy.GetPixelAddress(x, row);
                for (int i = 0; i < bytes; ++i)
                    to[i] = from[i];
            }
        }
    }
    return PlaceResult(copy, *image, target);
}
