// One tick of the marching ants on a selection that covers a whole 1000 x 800
// view at zoom 1: the selection renderer moves its phase and draws the ants
// and the blue tint over the view buffer, as the view's timer has it done
// once per tick. Beside it, one plain copy of the same buffer (the cheapest
// thing a repaint of that area could do) in the same run.
//
// The selection is an ellipse inscribed in the view, so the outline walk
// sees selected, clear and edge pixels on every row.
#include "base/core/Platform.h"

#include "plugins/Paint/renderers/RendererList.h"
#include "plugins/Paint/renderers/SelectionRenderer.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;

void MakeEllipseSelection(paint::CSelection& selection)
{
    paint::CSurface& mask = selection.GetMask();
    mask.Create(kViewWidth, kViewHeight);
    const double cx = kViewWidth / 2.0;
    const double cy = kViewHeight / 2.0;
    for (int y = 0; y < kViewHeight; ++y) {
        for (int x = 0; x < kViewWidth; ++x) {
            const double dx = (x + 0.5 - cx) / cx;
            const double dy = (y + 0.5 - cy) / cy;
            mask.SetPixelAt(x, y, dx * dx + dy * dy <= 1.0 ? 0xFF000000u : 0u);
        }
    }
    selection.SetBounds(RECT{0, 0, kViewWidth, kViewHeight}, true);
}

void BM_PaintAntsTick(benchmark::State& state)
{
    paint::CSelection selection;
    MakeEllipseSelection(selection);
    paint::CRendererList list;
    list.SetImageSize(SIZE{kViewWidth, kViewHeight});
    list.SetViewSize(SIZE{kViewWidth, kViewHeight});
    paint::CSelectionRenderer renderer;
    renderer.SetSelection(&selection);
    renderer.SetRenderMode(static_cast<int>(state.range(0)));
    list.AddRenderer(&renderer, true);
    paint::CSurface buffer;
    buffer.Create(kViewWidth, kViewHeight);
    buffer.FillAll(0xFF808080u);
    const RECT view{0, 0, kViewWidth, kViewHeight};
    renderer.Tick();
    for (auto _ : state) {
        renderer.Tick();
        list.Render(buffer, view);
        benchmark::DoNotOptimize(buffer.GetBits());
    }
    state.SetLabel(state.range(0) == 0 ? "ants" : "ants and tint");
}
BENCHMARK(BM_PaintAntsTick)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PaintAntsPlainCopy(benchmark::State& state)
{
    paint::CSurface source;
    paint::CSurface target;
    source.Create(kViewWidth, kViewHeight);
    target.Create(kViewWidth, kViewHeight);
    source.FillAll(0xFF808080u);
    const size_t bytes = static_cast<size_t>(source.GetStride()) * kViewHeight;
    for (auto _ : state) {
        std::memcpy(target.GetBits(), source.GetBits(), bytes);
        benchmark::DoNotOptimize(target.GetBits());
    }
}
BENCHMARK(BM_PaintAntsPlainCopy)->Unit(benchmark::kMillisecond);

} // namespace
