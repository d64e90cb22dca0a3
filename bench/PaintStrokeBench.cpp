// Free-hand strokes as the paint view feeds them: a 2,000-pixel stroke of a
// radius-50 tip (101 x 101) at the default spacing of 1 across a 4000 x 3000
// layer, one mouse move every 8 pixels (250 moves). Each move's work is
// timed as the user waits for it: the tool's dabs, the recompose of the
// area they changed and a repaint of a 1000 x 800 view, at zoom 1 and
// fitted (zoom 0.25), for the brush, the eraser and the clone stamp. The
// ceiling, in the same run: the same number of dabs at the same spacing
// composited straight into a surface with the masked blend in a plain loop.
// The goal is a frame (16 ms) per move; the counters give the dabs a second
// and the milliseconds per move.
#include "base/core/Platform.h"

#include "plugins/Paint/brushes/BrushMgr.h"
#include "plugins/Paint/brushes/BrushTip.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/freehand/BrushTool.h"
#include "plugins/Paint/freehand/CloneStampTool.h"
#include "plugins/Paint/freehand/EraserTool.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/surface/PixelRules.h"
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

constexpr SIZE kStrokeImage{4000, 3000};
constexpr int kStrokeViewWidth = 1000;
constexpr int kStrokeViewHeight = 800;
constexpr float kStrokeTipRadius = 50.0f;
constexpr int kStrokeLength = 2000;
constexpr int kStrokeMoveStep = 8;
constexpr int kStrokeMoves = kStrokeLength / kStrokeMoveStep;
constexpr POINT kStrokeStart{1000, 1500};

enum StrokeBenchTool : int
{
    kStrokeBrush = 0,
    kStrokeEraser = 1,
    kStrokeClone = 2,
};

std::unique_ptr<paint::CFreeHandTool> MakeStrokeBenchTool(int kind)
{
    if (kind == kStrokeEraser)
        return std::make_unique<paint::CEraserTool>();
    if (kind == kStrokeClone)
        return std::make_unique<paint::CCloneStampTool>();
    return std::make_unique<paint::CBrushTool>();
}

// Arguments: the tool, the zoom in percent (100 or the fitted 25).
void BM_PaintStrokeMoves(benchmark::State& state)
{
    test::CPaintBenchFrame frame;
    if (!frame.Make(kStrokeImage.cx, kStrokeImage.cy) ||
        !frame.brushes.Add(std::make_unique<paint::CBrushTip>(kStrokeTipRadius, 1.0f, 1.0f, 1.0f, 0.0f))) {
        state.SkipWithError("the document could not be made");
        return;
    }
    const int kind = static_cast<int>(state.range(0));
    const double zoom = static_cast<double>(state.range(1)) / 100.0;
    frame.board.SetZoom(zoom);
    const SIZE extent = frame.board.GetExtent();
    frame.board.SetBounds(RECT{0, 0, extent.cx, extent.cy});
    std::unique_ptr<paint::CFreeHandTool> owned = MakeStrokeBenchTool(kind);
    paint::CFreeHandTool* tool = owned.get();
    if (!frame.toolMgr.Add(std::move(owned)) || !frame.editor.SetCurrentTool(tool)) {
        state.SkipWithError("the tool could not be made current");
        return;
    }
    // As a fresh option box would hold: tip 0, spacing 1, full pressure.
    tool->GetConfigObject()->SetSpacing(1);
    tool->GetConfigObject()->SetPressure(1.0f);
    paint::CPaintPaper& paper = frame.board.GetPaper();
    const auto toView = [zoom](int x, int y) {
        return POINT{static_cast<LONG>(x * zoom), static_cast<LONG>(y * zoom)};
    };
    if (kind == kStrokeClone) {
        // The source, 300 pixels above the stroke.
        tool->OnLButtonDown(&paper, toView(kStrokeStart.x, kStrokeStart.y - 300));
        tool->OnLButtonUp(&paper, toView(kStrokeStart.x, kStrokeStart.y - 300));
    }
    test::Canvas window(kStrokeViewWidth, kStrokeViewHeight);
    frame.board.Paint(window.Dc());
    int64_t dabs = 0;
    int64_t moves = 0;
    for (auto _ : state) {
        tool->OnLButtonDown(&paper, toView(kStrokeStart.x, kStrokeStart.y));
        const auto begin = std::chrono::steady_clock::now();
        for (int i = 1; i <= kStrokeMoves; ++i) {
            // A gentle slope so the stroke is not one row of the layer.
            tool->OnMouseMove(&paper, toView(kStrokeStart.x + i * kStrokeMoveStep, kStrokeStart.y + i / 4));
            frame.board.Paint(window.Dc());
        }
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        dabs += tool->GetEngine().GetDabCount();
        moves += kStrokeMoves;
        // Undone outside the timing: every stroke starts on the same pixels.
        tool->CancelEdit();
    }
    state.counters["dabs/s"] = benchmark::Counter(static_cast<double>(dabs), benchmark::Counter::kIsRate);
    state.counters["ms/move"] = benchmark::Counter(static_cast<double>(moves) / 1000.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["dabs/stroke"] = static_cast<double>(dabs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PaintStrokeMoves)
    ->ArgNames({"tool", "zoom%"})
    ->Args({kStrokeBrush, 100})
    ->Args({kStrokeBrush, 25})
    ->Args({kStrokeEraser, 100})
    ->Args({kStrokeEraser, 25})
    ->Args({kStrokeClone, 100})
    ->Args({kStrokeClone, 25})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The ceiling: the dabs of one stroke (one per pixel of its 2,000-pixel
// length, as spacing 1 lays them) blended straight into the layer through
// the tip with the masked blend, nothing else.
void BM_PaintStrokeDabCeiling(benchmark::State& state)
{
    paint::CSurface target;
    paint::CBrushTip tip(kStrokeTipRadius, 1.0f, 1.0f, 1.0f, 0.0f);
    paint::CSurface color;
    if (!target.Create(kStrokeImage.cx, kStrokeImage.cy) || !target.FillAll(0xFF336699u) || !tip.IsValid() ||
        !color.Create(tip.GetWidth(), tip.GetHeight()) || !color.FillAll(0xFF000000u)) {
        state.SkipWithError("the surfaces could not be made");
        return;
    }
    const int side = tip.GetWidth();
    const RECT tipRect{0, 0, side, side};
    int64_t dabs = 0;
    for (auto _ : state) {
        for (int i = 0; i < kStrokeLength; ++i) {
            const int x = kStrokeStart.x + i - side / 2;
            const int y = kStrokeStart.y + i / (4 * kStrokeMoveStep) - side / 2;
            target.CompositeRectMasked(RECT{x, y, x + side, y + side}, tip, tipRect, color, tipRect,
                                       paint::kCompositeSourceOver);
        }
        dabs += kStrokeLength;
        benchmark::ClobberMemory();
    }
    state.counters["dabs/s"] = benchmark::Counter(static_cast<double>(dabs), benchmark::Counter::kIsRate);
    state.counters["ms/move"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kStrokeMoves / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintStrokeDabCeiling)->Unit(benchmark::kMillisecond);

} // namespace
