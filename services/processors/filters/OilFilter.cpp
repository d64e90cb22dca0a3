#include "base/core/Platform.h"

#include "services/processors/filters/OilFilter.h"

#include "services/processors/filters/FilterMath.h"

#include <algorithm>
#include <memory>
#include <new>

bool COilFilter::FilterPixels(int width, int height, const uint32_t* in, uint32_t* out)
{
    if (width <= 0 || height <= 0 || !in || !out)
        return false;
    const int binCount = CFilterMath::Clamp(levels, 1, 256);
    // Further than the picture reaches adds nothing, and a window of at most
    // 2001 x 2001 pixels keeps a bin's total of 255s within an int.
    const int reach = CFilterMath::Clamp(range, 0, std::min(std::max(width, height), 1000));
    // Counts and totals of red, green and blue, one block.
    std::unique_ptr<int[]> arrays(new (std::nothrow) int[static_cast<size_t>(binCount) * 6]);
    if (!arrays)
        return false;
    std::fill(arrays.get(), arrays.get() + static_cast<size_t>(binCount) * 6, 0);
    int* counts[3] = {arrays.get(), arrays.get() + binCount, arrays.get() + 2 * binCount};
    int* totals[3] = {arrays.get() + 3 * binCount, arrays.get() + 4 * binCount, arrays.get() + 5 * binCount};

    // Only the bins the window touched are counted and cleared again, and
    // the winner is followed while counting: a bin takes the lead with a
    // higher count, or with the same count and a lower index, which is the
    // lowest of the most frequent bins that a scan from 0 would find.
    for (int y = 0; y < height; ++y) {
        const int top = std::max(0, y - reach);
        const int bottom = std::min(height - 1, y + reach);
        for (int x = 0; x < width; ++x) {
            const int left = std::max(0, x - reach);
            const int right = std::min(width - 1, x + reach);
            int best[3] = {0, 0, 0};
            int bestCount[3] = {0, 0, 0};
            for (int row = top; row <= bottom; ++row) {
                const uint32_t* line = in + static_cast<size_t>(row) * width;
                for (int column = left; column <= right; ++column) {
                    const uint32_t pixel = line[column];
                    // Channel 0 red, 1 green, 2 blue.
                    for (int channel = 0; channel < 3; ++channel) {
                        const int value = static_cast<int>((pixel >> (16 - 8 * channel)) & 0xFF);
                        const int bin = (binCount * value) >> 8;
                        const int count = ++counts[channel][bin];
                        totals[channel][bin] += value;
                        if (count > bestCount[channel] ||
                            (count == bestCount[channel] && bin < best[channel])) {
                            best[channel] = bin;
                            bestCount[channel] = count;
                        }
                    }
                }
            }
            const size_t index = static_cast<size_t>(y) * width + x;
            uint32_t result = in[index] & 0xFF000000u;
            for (int channel = 0; channel < 3; ++channel) {
                // The pixel itself is always in its window, so the winner counts.
                const int value = totals[channel][best[channel]] / counts[channel][best[channel]];
                result |= static_cast<uint32_t>(value) << (16 - 8 * channel);
            }
            out[index] = result;
            for (int row = top; row <= bottom; ++row) {
                const uint32_t* line = in + static_cast<size_t>(row) * width;
                for (int column = left; column <= right; ++column) {
                    for (int channel = 0; channel < 3; ++channel) {
                        const int bin =
                            (binCount * static_cast<int>((line[column] >> (16 - 8 * channel)) & 0xFF)) >> 8;
                        counts[channel][bin] = 0;
                        totals[channel][bin] = 0;
                    }
                }
            }
        }
    }
    return true;
}
