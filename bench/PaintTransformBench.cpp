// One drag step of the move tool with a 2000 x 2000 floating region on a
// 2400 x 2400 layer: the backup put back, the new area backed up, the
// floating content copied in, both areas recomposed and a 1000 x 800 view
// repainted. Beside it, one plain copy of the same rectangle, the least a
// step must do. Goal: a step under 16 ms.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/selection/Selection.h"
#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "plugins/Paint/tools/ViewContext.h"
#include "plugins/Paint/transform/PerspectiveTransformTool.h"
#include "plugins/Paint/transform/SelectionMoveTool.h"
#include "services/processors/filters/PerspectiveFilter.h"
#include "support/PaintBenchFrame.h"
#include "support/TestCanvas.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

constexpr int kTransformSide = 2400;
constexpr int kTransformRegion = 2000;
constexpr int kTransformViewWidth = 1000;
constexpr int kTransformViewHeight = 800;
constexpr int kTransformSteps = 20;

void BM_PaintTransformDragStep(benchmark::State& state)
{
    test::CPaintBenchFrame frame;
    if (!frame.Make(kTransformSide, kTransformSide)) {
        state.SkipWithError("the document could not be made");
        return;
    }
    const SIZE extent = frame.board.GetExtent();
    frame.board.SetBounds(RECT{0, 0, extent.cx, extent.cy});
    auto owned = std::make_unique<paint::CSelectionMoveTool>();
    paint::CSelectionMoveTool* tool = owned.get();
    paint::CPaintPaper& paper = frame.board.GetPaper();
    if (!frame.toolMgr.Add(std::move(owned)) ||
        !paper.GetSelection().SelectRect(RECT{100, 100, 2100, 2100}) || !frame.editor.SetCurrentTool(tool)) {
        state.SkipWithError("the tool could not be made current");
        return;
    }
    test::Canvas window(kTransformViewWidth, kTransformViewHeight);
    frame.board.Paint(window.Dc());
    // Lifted outside the timing: every timed step moves floating content.
    tool->OnLButtonDown(&paper, POINT{500, 500});
    tool->OnMouseMove(&paper, POINT{501, 500});
    if (!tool->HasPendingEdit()) {
        state.SkipWithError("nothing was lifted");
        return;
    }
    int x = 501;
    int direction = 1;
    int64_t steps = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 0; i < kTransformSteps; ++i) {
            x += direction;
            tool->OnMouseMove(&paper, POINT{x, 500});
            frame.board.Paint(window.Dc());
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        steps += kTransformSteps;
        direction = -direction;
    }
    tool->OnLButtonUp(&paper, POINT{x, 500});
    tool->CancelEdit();
    state.counters["ms/step"] = benchmark::Counter(static_cast<double>(steps) / 1000.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintTransformDragStep)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_PaintTransformPlainCopy(benchmark::State& state)
{
    paint::CSurface target;
    paint::CSurface source;
    if (!target.Create(kTransformSide, kTransformSide) ||
        !source.Create(kTransformRegion, kTransformRegion)) {
        state.SkipWithError("surfaces not made");
        return;
    }
    source.FillAll(0xFF336699u);
    int x = 100;
    for (auto _ : state) {
        x = x == 100 ? 101 : 100;
        const RECT destination{x, 100, x + kTransformRegion, 100 + kTransformRegion};
        benchmark::DoNotOptimize(
            target.Copy(destination, source, RECT{0, 0, kTransformRegion, kTransformRegion}));
    }
    state.counters["ms/step"] = benchmark::Counter(static_cast<double>(state.iterations()) / 1000.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintTransformPlainCopy)->Unit(benchmark::kMillisecond);

// One corner step of the perspective tool on the 2000 x 2000 region: the
// backup put back, the lifted pixels warped onto the four points, the
// result blended in and the areas recomposed, without the view paint.
void BM_PaintPerspectiveWarpStep(benchmark::State& state)
{
    test::CPaintBenchFrame frame;
    if (!frame.Make(kTransformSide, kTransformSide)) {
        state.SkipWithError("the document could not be made");
        return;
    }
    auto owned = std::make_unique<paint::CPerspectiveTransformTool>();
    paint::CPerspectiveTransformTool* tool = owned.get();
    paint::CPaintPaper& paper = frame.board.GetPaper();
    if (!frame.toolMgr.Add(std::move(owned)) ||
        !paper.GetSelection().SelectRect(RECT{100, 100, 2100, 2100}) || !frame.editor.SetCurrentTool(tool)) {
        state.SkipWithError("the tool could not be made current");
        return;
    }
    // The bottom-right corner, lifted outside the timing.
    tool->OnLButtonDown(&paper, POINT{2100, 2100});
    if (!tool->HasPendingEdit() || !tool->IsDragging()) {
        state.SkipWithError("nothing was lifted");
        return;
    }
    int x = 2100;
    int direction = 1;
    for (auto _ : state) {
        x += direction * 7;
        direction = -direction;
        tool->OnMouseMove(&paper, POINT{x, 2090});
    }
    tool->OnLButtonUp(&paper, POINT{x, 2090});
    tool->CancelEdit();
}
BENCHMARK(BM_PaintPerspectiveWarpStep)->Unit(benchmark::kMillisecond);

// The perspective filter alone on a copy of a 2000 x 2000 picture, mapped
// onto the same kind of quadrilateral.
void BM_PaintPerspectiveFilterAlone(benchmark::State& state)
{
    paint::CSurface source;
    if (!source.Create(kTransformRegion, kTransformRegion)) {
        state.SkipWithError("surface not made");
        return;
    }
    source.FillAll(0xFF336699u);
    paint::CSurface warped;
    const float side = static_cast<float>(kTransformRegion);
    for (auto _ : state) {
        state.PauseTiming();
        warped.CopyFrom(source);
        state.ResumeTiming();
        CPerspectiveFilter filter;
        filter.transform.SetSquareToQuad(0, 0, 1, 0, (side + 7) / side, (side - 10) / side, 0, 1);
        benchmark::DoNotOptimize(filter.Apply(&warped));
    }
}
BENCHMARK(BM_PaintPerspectiveFilterAlone)->Unit(benchmark::kMillisecond);

} // namespace
