// The fill tool's flood fill over a 4096 x 4096 region of one colour,
// beside a plain scan that reads every pixel of the same surface and
// compares it with the reference colour (the least work any fill must do),
// in the same run. Both report megapixels a second; their ratio is the
// fill's cost per pixel over the floor. The fill's surface is refilled
// outside the timing before each run, so every run floods the whole region.
#include "base/core/Platform.h"

#include "plugins/Paint/fill/FloodFillFilter.h"
#include "plugins/Paint/surface/Surface.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kFillSide = 4096;
constexpr uint32_t kFillGround = 0xFF336699u;
constexpr uint32_t kFillPaint = 0xFFCC3300u;

void SetFillRate(benchmark::State& state)
{
    const double pixels = static_cast<double>(kFillSide) * kFillSide;
    state.counters["MP/s"] = benchmark::Counter(pixels / 1e6 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_PaintFloodFill4096(benchmark::State& state)
{
    paint::CSurface surface;
    if (!surface.Create(kFillSide, kFillSide)) {
        state.SkipWithError("surface not made");
        return;
    }
    // Tolerance 16 (the default 0.25) so the distance is computed as in use.
    const paint::CFloodFillFilter filter(2);
    for (auto _ : state) {
        state.PauseTiming();
        surface.FillAll(kFillGround);
        state.ResumeTiming();
        RECT out{};
        if (!filter.Fill(out, surface, surface, surface.GetBounds(), POINT{kFillSide / 2, kFillSide / 2},
                         kFillPaint, 16)) {
            state.SkipWithError("fill failed");
            break;
        }
        benchmark::DoNotOptimize(out);
    }
    SetFillRate(state);
}
BENCHMARK(BM_PaintFloodFill4096)->Unit(benchmark::kMillisecond);

void BM_PaintPlainScan4096(benchmark::State& state)
{
    paint::CSurface surface;
    if (!surface.Create(kFillSide, kFillSide)) {
        state.SkipWithError("surface not made");
        return;
    }
    surface.FillAll(kFillGround);
    for (auto _ : state) {
        int64_t matching = 0;
        for (int y = 0; y < kFillSide; ++y) {
            const uint32_t* line = reinterpret_cast<const uint32_t*>(surface.GetRow(y));
            for (int x = 0; x < kFillSide; ++x)
                matching += line[x] == kFillGround;
        }
        benchmark::DoNotOptimize(matching);
    }
    SetFillRate(state);
}
BENCHMARK(BM_PaintPlainScan4096)->Unit(benchmark::kMillisecond);

} // namespace
