#include "base/core/Platform.h"

#include "services/processors/filters/RotateFilter.h"

#include "services/processors/filters/ResultImage.h"

#include "image/raster/Image.h"

#include <algorithm>
#include <cmath>

namespace {

bool Near(double x, double y, double targetX, double targetY)
{
    const double dx = x - targetX;
    const double dy = y - targetY;
    return dx * dx + dy * dy <= 0.25 * 0.25;
}

} // namespace

bool CRotateFilter::Run(CImage* image, float angle, int interpolation, int edgeMode,
                        const uint32_t* background, bool snap, bool keepSize)
{
    if (!HasPixels(image) || !std::isfinite(angle))
        return false;
    const int width = image->GetWidth();
    const int height = image->GetHeight();
    const double theta = -static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(theta);
    const double s = std::sin(theta);

    double xs[4] = {-0.5, width - 0.5, -0.5, width - 0.5};
    double ys[4] = {-0.5, -0.5, height - 0.5, height - 0.5};
    if (!keepSize) {
        for (int i = 0; i < 4; ++i) {
            const double x = xs[i] * c - ys[i] * s;
            const double y = xs[i] * s + ys[i] * c;
            xs[i] = x;
            ys[i] = y;
        }
        if (snap) {
            const double x3 = xs[3];
            const double y3 = ys[3];
            if (Near(x3, y3, height - 0.5, 0.5 - width))
                return image->RotateRight();
            if (Near(x3, y3, 0.5 - height, width - 0.5))
                return image->RotateLeft();
            if (Near(x3, y3, 0.5 - width, 0.5 - height))
                return image->Rotate180();
            if (Near(x3, y3, width - 0.5, height - 0.5))
                return true;
        }
    }
    const float minX = static_cast<float>(*std::min_element(xs, xs + 4));
    const float maxX = static_cast<float>(*std::max_element(xs, xs + 4));
    const float minY = static_cast<float>(*std::min_element(ys, ys + 4));
    const float maxY = static_cast<float>(*std::max_element(ys, ys + 4));
    const int newWidth = static_cast<int>(std::floor(maxX - minX + 0.5f));
    const int newHeight = static_cast<int>(std::floor(maxY - minY + 0.5f));
    float startX = (maxX + minX - static_cast<float>(newWidth - 1)) / 2.0f;
    float startY = (maxY + minY - static_cast<float>(newHeight - 1)) / 2.0f;
    // With keepSize the turn is about the middle of the picture's pixel
    // grid, (W - 1) / 2 and (H - 1) / 2, so a half turn of a picture of any
    // size lands every pixel on a pixel.
    float centreX = 0.0f;
    float centreY = 0.0f;
    if (keepSize) {
        centreX = static_cast<float>(width - 1) / 2.0f;
        centreY = static_cast<float>(height - 1) / 2.0f;
        startX -= centreX;
        startY -= centreY;
    }

    CImage result;
    if (!CreateResultImage(*image, newWidth, newHeight, edgeMode, result))
        return false;
    const uint32_t fill = background ? *background : 0x00FFFFFFu;
    for (int r = 0; r < newHeight; ++r) {
        if (image->IsCancelled())
            return false;
        const double y = startY + static_cast<float>(r);
        for (int k = 0; k < newWidth; ++k) {
            const double x = startX + static_cast<float>(k);
            const float sourceX = static_cast<float>(x * c + y * s) + centreX;
            const float sourceY = static_cast<float>(y * c - x * s) + centreY;
            result.SetPixelColor(
                k, r, image->GetPixelColorInterpolated(sourceX, sourceY, interpolation, edgeMode, &fill),
                true);
        }
    }
    return PlaceResult(result, *image, nullptr);
}
