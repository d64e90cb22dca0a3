#include "base/core/Platform.h"

#include "services/processors/filters/MedianFilter.h"

#include "image/raster/Image.h"
#include "services/processors/filters/ColorPlane.h"

#include <algorithm>
#include <new>
#include <vector>

bool CMedianFilter::Apply(CImage* image)
{
    return Run(image, size, nullptr);
}

bool CMedianFilter::Run(CImage* image, int sizeValue, CImage* target)
{
    // A window that holds nothing has no median.
    if (!HasPixels(image) || sizeValue < 1)
        return false;
    CImage copy;
    CColorPlane plane;
    if (!copy.Copy(*image, true, false) || !plane.Read(*image))
        return false;
    const int width = plane.GetWidth();
    const int height = plane.GetHeight();
    const int half = sizeValue / 2;
    // Only pixels inside the image take part, so a window never holds more
    // than the image's own rows and columns, however large the size.
    const size_t most =
        static_cast<size_t>(std::min(sizeValue, width)) * static_cast<size_t>(std::min(sizeValue, height));
    std::vector<uint64_t> window;
    try {
        window.resize(most);
    } catch (const std::bad_alloc&) {
        return false;
    }

    for (int row = 0; row < height; ++row) {
        if (!StartRow(*image, row))
            return false;
        const int top =
            static_cast<int>(std::min<int64_t>(static_cast<int64_t>(row) - half + sizeValue - 1, height - 1));
        const int bottom = std::max(row - half, 0);
        for (int x = 0; x < width; ++x) {
            const int right = static_cast<int>(
                std::min<int64_t>(static_cast<int64_t>(x) - half + sizeValue - 1, width - 1));
            const int left = std::max(x - half, 0);
            size_t count = 0;
            for (int y = bottom; y <= top; ++y) {
                const uint32_t* line = plane.GetRow(y);
                for (int column = left; column <= right; ++column) {
                    const uint32_t color = line[column] & 0x00FFFFFFu;
                    window[count++] = (static_cast<uint64_t>(Key(color)) << 32) | color;
                }
            }
            std::nth_element(window.begin(), window.begin() + static_cast<ptrdiff_t>(count / 2),
                             window.begin() + static_cast<ptrdiff_t>(count));
            CColorPlane::Write(copy, x, row, static_cast<uint32_t>(window[count / 2]), false);
        }
    }
    return PlaceResult(copy, *image, target);
}
