// Making brush tips as the paint frame does on the first request for its
// brushes: the largest standard tip (radius 150, 301 x 301, hardness 1 and
// 0.5), the whole standard set of 25, and one elongated, turned tip of the
// same size through the general power path (roundness 1.5), beside filling
// a 301 x 301 surface (allocation and fill, the floor any tip pays), in the
// same run. The goal is 20 ms for the largest tip; the counters give each
// run's pixels so the ratio to the fill reads straight off the times.
#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/brushes/BrushTip.h"

#include <benchmark/benchmark.h>

namespace {

constexpr float kLargestRadius = 150.0f;
constexpr int kLargestSide = 301;

void SetPixels(benchmark::State& state, double pixels)
{
    state.counters["pixels"] = pixels;
    state.counters["MP/s"] = benchmark::Counter(pixels / 1e6 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_PaintBrushTipLargest(benchmark::State& state)
{
    const float hardness = state.range(0) / 100.0f;
    for (auto _ : state) {
        paint::CBrushTip tip(kLargestRadius, 1.0f, hardness, 1.0f, 0.0f);
        if (!tip.IsValid()) {
            state.SkipWithError("tip not made");
            break;
        }
        benchmark::DoNotOptimize(tip.GetBits());
    }
    SetPixels(state, static_cast<double>(kLargestSide) * kLargestSide);
}
BENCHMARK(BM_PaintBrushTipLargest)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond);

void BM_PaintBrushTipLargestTurned(benchmark::State& state)
{
    for (auto _ : state) {
        paint::CBrushTip tip(kLargestRadius, 1.5f, 0.5f, 2.0f, 0.6f);
        if (!tip.IsValid()) {
            state.SkipWithError("tip not made");
            break;
        }
        benchmark::DoNotOptimize(tip.GetBits());
    }
    SetPixels(state, static_cast<double>(kLargestSide) * kLargestSide);
}
BENCHMARK(BM_PaintBrushTipLargestTurned)->Unit(benchmark::kMillisecond);

void BM_PaintBrushTipStandardSet(benchmark::State& state)
{
    double pixels = 0;
    for (auto _ : state) {
        paint::CBrushMgr brushes;
        if (!brushes.CreateStandardBrushes()) {
            state.SkipWithError("standard set not made");
            break;
        }
        benchmark::DoNotOptimize(brushes.GetAt(0));
        if (pixels == 0) {
            for (int i = 0; i < brushes.GetCount(); ++i)
                pixels += static_cast<double>(brushes.GetAt(i)->GetWidth()) * brushes.GetAt(i)->GetHeight();
        }
    }
    SetPixels(state, pixels);
}
BENCHMARK(BM_PaintBrushTipStandardSet)->Unit(benchmark::kMillisecond);

void BM_PaintBrushTipFillSameSize(benchmark::State& state)
{
    for (auto _ : state) {
        paint::CSurface surface;
        if (!surface.Create(kLargestSide, kLargestSide) || !surface.FillAll(0xFF000000u)) {
            state.SkipWithError("fill failed");
            break;
        }
        benchmark::DoNotOptimize(surface.GetBits());
    }
    SetPixels(state, static_cast<double>(kLargestSide) * kLargestSide);
}
BENCHMARK(BM_PaintBrushTipFillSameSize)->Unit(benchmark::kMillisecond);

} // namespace
