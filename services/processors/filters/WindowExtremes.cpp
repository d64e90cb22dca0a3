#include "base/core/Platform.h"

#include "services/processors/filters/WindowExtremes.h"

#include "image/raster/Image.h"
#include "services/processors/filters/ColorPlane.h"
#include "services/processors/filters/ImageFilter.h"

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace window_extremes {
namespace {

// The extreme of every window of one line: position i reads
// in[lo..hi] with lo = i - half and hi = lo + size - 1, clipped to the line.
// Both ends only move forward, so a queue of indices whose values fall
// (maximum) or rise (minimum) holds the answer at its head.
template <bool Maximum>
void SlideLine(const uint8_t* in, ptrdiff_t inStep, int count, int size, uint8_t* out, ptrdiff_t outStep,
               int* queue)
{
    const int64_t half = size / 2;
    int head = 0;
    int tail = 0;
    int64_t next = 0;
    for (int i = 0; i < count; ++i) {
        const int64_t low = std::max<int64_t>(i - half, 0);
        const int64_t high = std::min<int64_t>(i - half + size - 1, count - 1);
        for (; next <= high; ++next) {
            const uint8_t value = in[next * inStep];
            while (tail > head &&
                   (Maximum ? in[queue[tail - 1] * inStep] <= value : in[queue[tail - 1] * inStep] >= value))
                --tail;
            queue[tail++] = static_cast<int>(next);
        }
        while (head < tail && queue[head] < low)
            ++head;
        uint8_t result = Maximum ? 0 : 255;
        if (head < tail && low <= high)
            result = in[queue[head] * inStep];
        out[i * outStep] = result;
    }
}

struct Planes
{
    std::vector<uint8_t> maximum[3];
    std::vector<uint8_t> minimum[3];
};

} // namespace

bool Run(const CImageFilter& filter, CImage* image, int size, CImage* target, Kind kind)
{
    if (!CImageFilter::HasPixels(image))
        return false;
    CImage copy;
    CColorPlane plane;
    if (!copy.Copy(*image, true, false) || !plane.Read(*image))
        return false;
    const int width = plane.GetWidth();
    const int height = plane.GetHeight();
    const size_t area = static_cast<size_t>(width) * static_cast<size_t>(height);
    const bool wantMaximum = kind != Kind::Erode;
    const bool wantMinimum = kind != Kind::Dilate;

    try {
        std::vector<uint8_t> channels[3];
        Planes across;
        Planes result;
        for (int c = 0; c < 3; ++c) {
            channels[c].resize(area);
            if (wantMaximum) {
                across.maximum[c].resize(area);
                result.maximum[c].resize(area);
            }
            if (wantMinimum) {
                across.minimum[c].resize(area);
                result.minimum[c].resize(area);
            }
        }
        std::vector<int> queue(static_cast<size_t>(std::max(width, height)));
        for (size_t i = 0; i < area; ++i) {
            const uint32_t color = plane.GetRow(0)[i];
            channels[0][i] = static_cast<uint8_t>(color);
            channels[1][i] = static_cast<uint8_t>(color >> 8);
            channels[2][i] = static_cast<uint8_t>(color >> 16);
        }

        for (int row = 0; row < height; ++row) {
            if (!filter.StartRow(*image, row))
                return false;
            const size_t start = static_cast<size_t>(row) * width;
            for (int c = 0; c < 3; ++c) {
                if (wantMaximum)
                    SlideLine<true>(&channels[c][start], 1, width, size, &across.maximum[c][start], 1,
                                    queue.data());
                if (wantMinimum)
                    SlideLine<false>(&channels[c][start], 1, width, size, &across.minimum[c][start], 1,
                                     queue.data());
            }
        }
        for (int x = 0; x < width; ++x) {
            if (image->IsCancelled())
                return false;
            for (int c = 0; c < 3; ++c) {
                if (wantMaximum)
                    SlideLine<true>(&across.maximum[c][x], width, height, size, &result.maximum[c][x], width,
                                    queue.data());
                if (wantMinimum)
                    SlideLine<false>(&across.minimum[c][x], width, height, size, &result.minimum[c][x], width,
                                     queue.data());
            }
        }

        const bool empty = size < 1;
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(row) * width + x;
                uint32_t color = 0;
                for (int c = 0; c < 3; ++c) {
                    uint32_t value;
                    if (kind == Kind::Dilate)
                        value = result.maximum[c][i];
                    else if (kind == Kind::Erode)
                        value = result.minimum[c][i];
                    else
                        value = empty ? 0u : 255u - (result.maximum[c][i] - result.minimum[c][i]);
                    color |= value << (8 * c);
                }
                CColorPlane::Write(copy, x, row, color, false);
            }
        }
    } catch (const std::bad_alloc&) {
        return false;
    }
    return CImageFilter::PlaceResult(copy, *image, target);
}

} // namespace window_extremes
