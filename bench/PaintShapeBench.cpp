// One shape redraw per mouse move on a 4096 x 4096 layer: an ellipse (fill
// mode 2, line width 5, anti-aliased through the product's GDI+ back end)
// dragged out from the layer's centre. Each move restores the pixels under
// the previous drawing, backs up and draws the new one, recomposes both
// areas and repaints a 1000 x 800 view. Goal: each move under 16 ms. The
// last two runs leave out the repaint, the second of them drawing with the
// software back end, so that the tool's own share shows.
#include "base/core/Platform.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/shapes/EllipseTool.h"
#include "plugins/Paint/shapes/ShapeToolConfig.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "plugins/Paint/tools/ViewContext.h"
#include "support/PaintBenchFrame.h"
#include "support/TestCanvas.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>

namespace {

constexpr int kShapeSide = 4096;
constexpr int kShapeViewWidth = 1000;
constexpr int kShapeViewHeight = 800;
constexpr int kShapeMoves = 100;
constexpr int kShapeMoveStep = 12;

// Argument: the zoom in percent (100, or 25 with the layer fitted).
void BM_PaintShapeRedrawPerMove(benchmark::State& state)
{
    test::CPaintBenchFrame frame;
    if (!frame.Make(kShapeSide, kShapeSide)) {
        state.SkipWithError("the document could not be made");
        return;
    }
    const double zoom = static_cast<double>(state.range(0)) / 100.0;
    frame.board.SetZoom(zoom);
    const SIZE extent = frame.board.GetExtent();
    frame.board.SetBounds(RECT{0, 0, extent.cx, extent.cy});
    auto owned = std::make_unique<paint::CEllipseTool>();
    paint::CEllipseTool* tool = owned.get();
    if (!frame.toolMgr.Add(std::move(owned)) || !frame.editor.SetCurrentTool(tool)) {
        state.SkipWithError("the tool could not be made current");
        return;
    }
    if (state.range(1) == 1)
        tool->SetGraphicsBackEnd(paint::kGraphicsSoftware);
    const bool repaint = state.range(2) != 0;
    tool->GetShapeConfig()->SetFillMode(2);
    tool->GetShapeConfig()->SetLineSize(5);
    paint::CPaintPaper& paper = frame.board.GetPaper();
    const auto toView = [zoom](int x, int y) {
        return POINT{static_cast<LONG>(x * zoom), static_cast<LONG>(y * zoom)};
    };
    test::Canvas window(kShapeViewWidth, kShapeViewHeight);
    frame.board.Paint(window.Dc());
    const int centre = kShapeSide / 2;
    int64_t moves = 0;
    for (auto _ : state) {
        tool->OnLButtonDown(&paper, toView(centre, centre));
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 1; i <= kShapeMoves; ++i) {
            tool->OnMouseMove(&paper,
                              toView(centre + i * kShapeMoveStep, centre + i * kShapeMoveStep * 3 / 4));
            if (repaint)
                frame.board.Paint(window.Dc());
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        moves += kShapeMoves;
        // Cancelled outside the timing: every drag starts on the same pixels.
        tool->OnLButtonUp(&paper, toView(centre, centre));
        tool->CancelEdit();
    }
    state.counters["ms/move"] = benchmark::Counter(static_cast<double>(moves) / 1000.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintShapeRedrawPerMove)
    ->ArgNames({"zoom%", "software", "repaint"})
    ->Args({100, 0, 1})
    ->Args({25, 0, 1})
    ->Args({100, 0, 0})
    ->Args({100, 1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
