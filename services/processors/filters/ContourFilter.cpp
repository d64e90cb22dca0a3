#include "base/core/Platform.h"

#include "services/processors/filters/ContourFilter.h"

#include "image/raster/Image.h"
#include "services/processors/filters/ColorPlane.h"

bool CContourFilter::Apply(CImage* image)
{
    return Run(image, nullptr);
}

bool CContourFilter::Run(CImage* image, CImage* target)
{
    if (!HasPixels(image))
        return false;
    CImage copy;
    CColorPlane plane;
    if (!copy.Copy(*image, true, false) || !plane.Read(*image))
        return false;
    const int width = plane.GetWidth();
    const int height = plane.GetHeight();
    for (int row = 0; row < height; ++row) {
        if (!StartRow(*image, row))
            return false;
        for (int x = 0; x < width; ++x) {
            const uint32_t center = plane.At(x, row);
            int maximum[3] = {0, 0, 0};
            for (int column = x - 1; column <= x + 1; ++column) {
                if (column < 0 || column >= width)
                    continue;
                for (int y = row - 1; y <= row + 1; ++y) {
                    if (y < 0 || y >= height)
                        continue;
                    const uint32_t neighbour = plane.At(column, y);
                    for (int c = 0; c < 3; ++c) {
                        const int value = static_cast<int>((neighbour >> (8 * c)) & 0xFF);
                        const int own = static_cast<int>((center >> (8 * c)) & 0xFF);
                        if (value - own > maximum[c])
                            maximum[c] = value;
                    }
                }
            }
            uint32_t color = center & 0xFF000000u;
            for (int c = 0; c < 3; ++c)
                color |= static_cast<uint32_t>(255 - maximum[c]) << (8 * c);
            CColorPlane::Write(copy, x, row, color, true);
        }
    }
    return PlaceResult(copy, *image, target);
}
