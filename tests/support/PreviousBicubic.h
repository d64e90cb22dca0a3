#pragma once

// The bicubic B-spline resampler as it was written first: every result
// pixel sums its 4 x 4 taps, so each source row is filtered across again for
// every result row. The tests hold the separable form to its bytes, and the
// resize benchmark times the two side by side.

#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "image/raster/ResampleKernels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace test {

struct PreviousCubicStep
{
    int index[4];
    float weight[4];
};

inline PreviousCubicStep PreviousCubicPosition(int j, float scale, int sourceSize)
{
    const float position = static_cast<float>(j) * scale - 0.5f;
    const float whole = std::floor(position);
    const float fraction = position - whole;
    const int base = static_cast<int>(whole);
    PreviousCubicStep step;
    for (int k = 0; k < 4; ++k) {
        step.index[k] = std::clamp(base - 1 + k, 0, sourceSize - 1);
        step.weight[k] = InterpolationKernel(3, fraction + 1.0f - static_cast<float>(k));
    }
    return step;
}

inline uint32_t PreviousToByte(float value)
{
    value += 1.0f / 1024;
    if (!(value > 0.0f))
        return 0;
    if (value >= 255.0f)
        return 255;
    return static_cast<uint32_t>(value);
}

// 24- or 32-bit sources; false when the result cannot be made.
inline bool PreviousBicubic(const CImage& source, CImage& result, int width, int height)
{
    const int bytes = static_cast<int>(source.GetBitCount() / 8);
    if ((bytes != 3 && bytes != 4) || !result.Create(width, height, source.GetBitCount()))
        return false;
    const float scaleX = static_cast<float>(source.GetWidth()) / static_cast<float>(width);
    const float scaleY = static_cast<float>(source.GetHeight()) / static_cast<float>(height);
    std::vector<PreviousCubicStep> columns(static_cast<size_t>(width));
    for (int j = 0; j < width; ++j)
        columns[j] = PreviousCubicPosition(j, scaleX, source.GetWidth());
    for (int i = 0; i < height; ++i) {
        const PreviousCubicStep row = PreviousCubicPosition(i, scaleY, source.GetHeight());
        const BYTE* lines[4];
        for (int l = 0; l < 4; ++l)
            lines[l] = source.GetRow(row.index[l]);
        BYTE* to = result.GetRow(i);
        for (int j = 0; j < width; ++j, to += bytes) {
            const PreviousCubicStep& column = columns[j];
            float sums[4] = {};
            for (int l = 0; l < 4; ++l) {
                float across[4] = {};
                for (int k = 0; k < 4; ++k) {
                    const BYTE* pixel = lines[l] + static_cast<size_t>(column.index[k]) * bytes;
                    for (int channel = 0; channel < bytes; ++channel)
                        across[channel] += column.weight[k] * static_cast<float>(pixel[channel]);
                }
                for (int channel = 0; channel < bytes; ++channel)
                    sums[channel] += row.weight[l] * across[channel];
            }
            for (int channel = 0; channel < bytes; ++channel)
                to[channel] = static_cast<BYTE>(PreviousToByte(sums[channel]));
        }
    }
    return true;
}

} // namespace test
