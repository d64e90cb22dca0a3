#include "base/core/Platform.h"

#include "services/processors/filters/EmbossFilter.h"

#include "services/processors/filters/FilterMath.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// 255.9 as a float, the light's length.
constexpr double kLightLength = 255.89999389648438;

} // namespace

bool CEmbossFilter::FilterPixels(int width, int height, const uint32_t* in, uint32_t* out)
{
    if (width <= 0 || height <= 0 || !in || !out)
        return false;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::unique_ptr<int[]> bump(new (std::nothrow) int[count]);
    if (!bump)
        return false;
    for (size_t i = 0; i < count; ++i)
        bump[i] = CFilterMath::Brightness(in[i]);

    const double a = azimuth;
    const double e = elevation;
    if (!std::isfinite(a) || !std::isfinite(e))
        return false;
    const int64_t lx = static_cast<int64_t>(std::cos(a) * std::cos(e) * kLightLength);
    const int64_t ly = static_cast<int64_t>(std::sin(a) * std::cos(e) * kLightLength);
    const int lz = static_cast<int>(std::sin(e) * kLightLength);
    // The normal's height; a flat or inverted bump has none to divide by.
    const bool flat = !(bumpHeight > 0.0f);
    double nz = 0.0;
    if (!flat) {
        const float ratio = 1530.0f / bumpHeight;
        // Past about 2^31 the surface is flat to the last shade anyway.
        nz = std::isfinite(ratio) && ratio < 2147483647.0f ? std::trunc(static_cast<double>(ratio))
                                                           : 2147483647.0;
    }
    const double nzlz = nz * lz;

    for (int y = 0; y < height; ++y) {
        const bool inner = !flat && y != 0 && y < height - 2;
        // Rows y to y + 2; only formed where all three exist.
        const int* s1 = inner ? bump.get() + static_cast<size_t>(y) * width : nullptr;
        const int* s2 = inner ? s1 + width : nullptr;
        const int* s3 = inner ? s2 + width : nullptr;
        for (int x = 0; x < width; ++x) {
            int shade = lz;
            if (inner && x != 0 && x < width - 2) {
                const int64_t nx = s1[x - 1] + s2[x - 1] + s3[x - 1] - s1[x + 1] - s2[x + 1] - s3[x + 1];
                const int64_t ny = s3[x - 1] + s3[x] + s3[x + 1] - s1[x - 1] - s1[x] - s1[x + 1];
                if (nx != 0 || ny != 0) {
                    const double dot = static_cast<double>(nx * lx + ny * ly) + nzlz;
                    shade = dot < 0.0
                                ? 0
                                : static_cast<int>(
                                      dot / std::sqrt(static_cast<double>(nx * nx + ny * ny) + nz * nz));
                }
            }
            const size_t index = static_cast<size_t>(y) * width + x;
            const uint32_t pixel = in[index];
            if (!embossColours) {
                const uint32_t grey = static_cast<uint32_t>(CFilterMath::ClampByte(shade));
                out[index] = (pixel & 0xFF000000u) | (grey << 16) | (grey << 8) | grey;
            } else {
                uint32_t result = pixel & 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int channel = static_cast<int>((pixel >> shift) & 0xFF);
                    result |= static_cast<uint32_t>(CFilterMath::ClampByte((channel * shade) >> 8)) << shift;
                }
                out[index] = result;
            }
        }
    }
    return true;
}
