#include "base/core/Platform.h"
// One shape redraw per mouse move on a 4096 x 4096 layer: an ellipse (fill
// mode 2, line width 5, anti-aliased through the product's GDI+ back end)
// dragged out from the layer's centre. Each move restores the pixels under
// the previous drawing, backs up and draws the new one, recomposes both
// areas and repaints a 1000 x 800 view. Goal: each move under 16 ms.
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

class CShapeBenchFrame : public paint::CPaintToolFrame
{
public:
    ~CShapeBenchFrame() override { editor.SetCurrentTool(nullptr); }

    bool Make()
    {
        auto layer = std::make_unique<paint::CImageSurface>();
        if (!layer->CreateLayer(kShapeSide, kShapeSide))
            return false;
        for (int y = 0; y < kShapeSide; ++y)
            for (int x = 0; x < kShapeSide; ++x)
                layer->SetPixelAt(x, y,
                                  0xFF000000u | uint32_t(x & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x40);
        layer->SetName(L"Background");
        if (!document.InsertLayer(0, layer))
            return false;
        if (!editor.Attach(&document) || !board.GetPaper().Bind(&editor))
            return false;
        toolMgr.SetFrame(this);
        return true;
    }

    HWND GetFrameWindow() const override { return nullptr; }
    paint::CPaintEditor* GetEditor() override { return &editor; }
    paint::CPaintPaper* GetPaper() override { return &board.GetPaper(); }
    paint::CViewContext* GetViewContext() override { return &viewContext; }
    CColorBox* GetColorBox() override { return nullptr; }
    paint::CToolMgr* GetToolMgr() override { return &toolMgr; }
    paint::CBrushMgr* GetBrushMgr() override { return nullptr; }
    paint::CImageService* GetImageService() override { return nullptr; }
    bool SelectTool(int) override { return false; }
    void OnToolChanged() override {}
    bool IsFlatStyle() const override { return false; }

    paint::CPaintDocument document;
    paint::CPaintEditor editor;
    paint::CPaintBoard board;
    paint::CViewContext viewContext;
    paint::CToolMgr toolMgr;
};

// Argument: the zoom in percent (100, or 25 with the layer fitted).
void BM_PaintShapeRedrawPerMove(benchmark::State& state)
{
    CShapeBenchFrame frame;
    if (!frame.Make()) {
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
    ->ArgNames({"zoom%"})
    ->Arg(100)
    ->Arg(25)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
