#pragma once

#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace bench {

// What a photo-like picture of smooth gradients with fine texture carries
// beyond them: a ripple across the blue channel, varied alpha (32 bits), and
// a white ground of that many pixels round an object in the middle.
struct STexturedPhotoLook
{
    int bitCount = 24;
    bool ripple = false;
    int ground = 0;
};

// Filters and processors see no flat areas in it, and with a ground the
// background strip and the shadow find one.
inline bool FillTexturedPhoto(CImage& image, int width, int height, const STexturedPhotoLook& look)
{
    if (!image.Create(width, height, look.bitCount))
        return false;
    const int step = look.bitCount / 8;
    for (int row = 0; row < height; ++row) {
        BYTE* p = image.GetRow(row);
        for (int x = 0; x < width; ++x, p += step) {
            if (x < look.ground || x >= width - look.ground || row < look.ground ||
                row >= height - look.ground) {
                p[0] = p[1] = p[2] = 255;
                if (step == 4)
                    p[3] = 255;
                continue;
            }
            const double fx = x / static_cast<double>(width);
            const double fy = row / static_cast<double>(height);
            const int texture = static_cast<int>((x * 7 + row * 13) % 17) - 8;
            const double ripple = look.ripple ? 30 * std::sin(x / 90.0) : 0.0;
            p[0] = static_cast<BYTE>(std::fmin(255.0, std::fmax(0.0, 200 * fy + ripple + texture)));
            p[1] = static_cast<BYTE>(
                std::fmin(255.0, std::fmax(0.0, 160 * fx + 40 * std::cos(row / 70.0) + texture)));
            p[2] = static_cast<BYTE>(
                std::fmin(255.0, std::fmax(0.0, 120 + 100 * std::sin((x + row) / 300.0) + texture)));
            if (step == 4)
                p[3] = static_cast<BYTE>(255 - (x + row) % 64);
        }
    }
    return true;
}

// Times run on a fresh copy of photo each iteration (making the copy is not
// timed) and counts megapixels a second; a run answering false or 0 ends the
// benchmark with failure.
template <class TRun>
void RunOnPhotoCopies(benchmark::State& state, const CImage& photo, const char* failure, TRun run)
{
    for (auto _ : state) {
        state.PauseTiming();
        CImage image(photo, true, false);
        state.ResumeTiming();
        if (!run(image))
            state.SkipWithError(failure);
        benchmark::DoNotOptimize(image.GetBits());
    }
    state.counters["MP/s"] =
        benchmark::Counter(photo.GetWidth() * static_cast<double>(photo.GetHeight()) / 1e6,
                           benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace bench
