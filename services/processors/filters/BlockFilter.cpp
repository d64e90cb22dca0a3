#include "base/core/Platform.h"

#include "services/processors/filters/BlockFilter.h"

#include "image/raster/Image.h"
#include "services/processors/filters/ColorPlane.h"

#include <algorithm>

bool CBlockFilter::Apply(CImage* image)
{
    return Run(image, size, nullptr);
}

bool CBlockFilter::Run(CImage* image, int sizeValue, CImage* target)
{
    if (!HasPixels(image))
        return false;
    CImage copy;
    CColorPlane plane;
    if (!copy.Copy(*image, true, false) || !plane.Read(*image))
        return false;
    const int width = plane.GetWidth();
    const int height = plane.GetHeight();
    const int step = sizeValue < 1 ? 10 : sizeValue;
    for (int bottom = 0; bottom<height; bottom = bottom> height - step ? height : bottom + step) {
        const int top = std::min(height, bottom + std::min(step, height));
        for (int left = 0; left<width; left = left> width - step ? width : left + step) {
            const int right = std::min(width, left + std::min(step, width));
            uint64_t sums[3] = {0, 0, 0};
            for (int row = bottom; row < top; ++row) {
                const uint32_t* line = plane.GetRow(row);
                for (int x = left; x < right; ++x) {
                    sums[0] += line[x] & 0xFF;
                    sums[1] += (line[x] >> 8) & 0xFF;
                    sums[2] += (line[x] >> 16) & 0xFF;
                }
            }
            const uint64_t count = static_cast<uint64_t>(right - left) * static_cast<uint64_t>(top - bottom);
            const uint32_t color = static_cast<uint32_t>(sums[0] / count) |
                                   (static_cast<uint32_t>(sums[1] / count) << 8) |
                                   (static_cast<uint32_t>(sums[2] / count) << 16);
            for (int row = bottom; row < top; ++row) {
                for (int x = left; x < right; ++x)
                    CColorPlane::Write(copy, x, row, color, false);
            }
        }
    }
    return PlaceResult(copy, *image, target);
}
