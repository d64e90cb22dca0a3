#include "base/core/Platform.h"

#include "services/processors/filters/ConvolveFilter.h"

#include "image/raster/Image.h"
#include "services/processors/filters/ColorPlane.h"
#include "services/processors/filters/FilterTables.h"

#include <algorithm>

namespace {

// All in 64 bits: a caller's kernel may hold anything.
uint8_t Finish(int64_t sum, int64_t used, int64_t total, int divisor, int bias)
{
    int64_t value;
    if (divisor != 0 && used != 0)
        value = used == total ? sum / divisor + bias
                              : total * sum / (static_cast<int64_t>(divisor) * used) + bias;
    else
        value = sum + bias;
    return filter_tables::ClampByte(value);
}

} // namespace

bool CConvolveFilter::Run(CImage* image, const int* kernel, int size, int divisor, int bias, CImage* target)
{
    if (!HasPixels(image) || !kernel || size < 1)
        return false;
    CImage copy;
    CColorPlane plane;
    if (!copy.Copy(*image, true, false) || !plane.Read(*image))
        return false;
    const bool byIndex = image->GetBitCount() == 8 && image->IsGrayPalette();
    const int width = plane.GetWidth();
    const int height = plane.GetHeight();
    const int half = size / 2;
    int64_t total = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(size) * size; ++i)
        total += kernel[i];

    for (int row = 0; row < height; ++row) {
        if (!StartRow(*image, row))
            return false;
        const int64_t firstRow = static_cast<int64_t>(row) - half;
        const int bottom = static_cast<int>(std::max<int64_t>(firstRow, 0));
        const int top = static_cast<int>(std::min<int64_t>(firstRow + size - 1, height - 1));
        for (int x = 0; x < width; ++x) {
            const int64_t firstColumn = static_cast<int64_t>(x) - half;
            const int left = static_cast<int>(std::max<int64_t>(firstColumn, 0));
            const int right = static_cast<int>(std::min<int64_t>(firstColumn + size - 1, width - 1));
            int64_t sums[3] = {0, 0, 0};
            int64_t used = 0;
            for (int y = bottom; y <= top; ++y) {
                const int* weights = kernel + (y - firstRow) * size + (left - firstColumn);
                const uint32_t* line = plane.GetRow(y);
                for (int column = left; column <= right; ++column) {
                    const int64_t weight = weights[column - left];
                    const uint32_t color = line[column];
                    used += weight;
                    sums[0] += weight * (color & 0xFF);
                    sums[1] += weight * ((color >> 8) & 0xFF);
                    sums[2] += weight * ((color >> 16) & 0xFF);
                }
            }
            if (byIndex) {
                // The grey ramp maps index i to grey i, so the blue sum is
                // the sum of indexes.
                copy.SetPixelIndex(x, row, Finish(sums[0], used, total, divisor, bias));
                continue;
            }
            uint32_t color = 0;
            for (int c = 0; c < 3; ++c)
                color |= static_cast<uint32_t>(Finish(sums[c], used, total, divisor, bias)) << (8 * c);
            CColorPlane::Write(copy, x, row, color, false);
        }
    }
    return PlaceResult(copy, *image, target);
}
