#include "base/core/Platform.h"

// Each gradient shape of the gradient tool (linear clamped, linear
// reflected, linear diamond, radial) rendered over a whole 4096 x 4096
// surface, plain and through a soft selection mask, beside a plain fill of
// the same area, in the same run. Each run reports megapixels per second of
// the rendered area.
//
// The gradient runs diagonally from (1024, 1024) to (3072, 3072), so every
// shape has pixels inside its range, in its fade band and beyond it, as a
// drag across the middle of a picture does. The colours are half-transparent
// so the "over" pixel mode (the tool's default) takes its full path. The
// mask's alpha sweeps through every value along each line, so no run of
// fully selected or unselected pixels makes it cheaper. One more run uses
// opaque ends, as the tool's foreground and background colours usually are.
#include "plugins/Paint/renderers/LinearClampedGradientRenderer.h"
#include "plugins/Paint/renderers/LinearDiamondGradientRenderer.h"
#include "plugins/Paint/renderers/LinearReflectedGradientRenderer.h"
#include "plugins/Paint/renderers/RadialGradientRenderer.h"
#include "plugins/Paint/surface/Surface.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int kSide = 4096;
constexpr double kMegapixels = kSide * static_cast<double>(kSide) / 1e6;
constexpr uint32_t kGround = 0xFF3060A0;

paint::CSurface& GradientTarget()
{
    static paint::CSurface target;
    static const bool made = (target.Create(kSide, kSide), target.FillAll(kGround), true);
    (void)made;
    return target;
}

const paint::CSurface& SoftMask()
{
    static paint::CSurface mask;
    static const bool made = [] {
        mask.Create(kSide, kSide);
        for (int row = 0; row < kSide; ++row) {
            BYTE* pixel = mask.GetRow(row);
            for (int x = 0; x < kSide; ++x, pixel += 4) {
                pixel[0] = pixel[1] = pixel[2] = 0;
                pixel[3] = static_cast<BYTE>((x + row * 3) & 255);
            }
        }
        return true;
    }();
    (void)made;
    return mask;
}

void SetRate(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(kMegapixels * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

template <typename Renderer>
void RunGradient(benchmark::State& state, bool masked, uint32_t startColor = 0xC0FF2000,
                 uint32_t endColor = 0x6000A0FF)
{
    paint::CSurface& target = GradientTarget();
    const paint::CSurface& mask = SoftMask();
    Renderer renderer;
    renderer.SetStartPoint(POINT{1024, 1024});
    renderer.SetEndPoint(POINT{3072, 3072});
    renderer.SetStartColor(startColor);
    renderer.SetEndColor(endColor);
    renderer.SetPixelMode(paint::CGradientRenderer::kPixelModeOver);
    const RECT area{0, 0, kSide, kSide};
    for (auto _ : state) {
        RECT out{};
        const bool done = masked ? renderer.RenderMasked(target, area, mask, area, out)
                                 : renderer.Render(target, area, out);
        benchmark::DoNotOptimize(done);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    SetRate(state);
}

void BM_PaintGradientPlainFill(benchmark::State& state)
{
    paint::CSurface& target = GradientTarget();
    uint32_t color = kGround;
    for (auto _ : state) {
        target.FillAll(color);
        color ^= 0x00010101;
        benchmark::ClobberMemory();
    }
    SetRate(state);
}
BENCHMARK(BM_PaintGradientPlainFill)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintGradientLinearClamped(benchmark::State& state)
{
    RunGradient<paint::CLinearClampedGradientRenderer>(state, false);
}
BENCHMARK(BM_PaintGradientLinearClamped)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintGradientLinearReflected(benchmark::State& state)
{
    RunGradient<paint::CLinearReflectedGradientRenderer>(state, false);
}
BENCHMARK(BM_PaintGradientLinearReflected)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintGradientLinearDiamond(benchmark::State& state)
{
    RunGradient<paint::CLinearDiamondGradientRenderer>(state, false);
}
BENCHMARK(BM_PaintGradientLinearDiamond)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintGradientRadial(benchmark::State& state)
{
    RunGradient<paint::CRadialGradientRenderer>(state, false);
}
BENCHMARK(BM_PaintGradientRadial)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opaque ends, the tool's usual case (foreground to background colour):
// every fully weighted pixel takes the colour as it is.
void BM_PaintGradientLinearClampedOpaque(benchmark::State& state)
{
    RunGradient<paint::CLinearClampedGradientRenderer>(state, false, 0xFFFF2000, 0xFF00A0FF);
}
BENCHMARK(BM_PaintGradientLinearClampedOpaque)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintGradientLinearClampedMasked(benchmark::State& state)
{
    RunGradient<paint::CLinearClampedGradientRenderer>(state, true);
}
BENCHMARK(BM_PaintGradientLinearClampedMasked)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintGradientLinearReflectedMasked(benchmark::State& state)
{
    RunGradient<paint::CLinearReflectedGradientRenderer>(state, true);
}
BENCHMARK(BM_PaintGradientLinearReflectedMasked)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintGradientLinearDiamondMasked(benchmark::State& state)
{
    RunGradient<paint::CLinearDiamondGradientRenderer>(state, true);
}
BENCHMARK(BM_PaintGradientLinearDiamondMasked)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintGradientRadialMasked(benchmark::State& state)
{
    RunGradient<paint::CRadialGradientRenderer>(state, true);
}
BENCHMARK(BM_PaintGradientRadialMasked)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
