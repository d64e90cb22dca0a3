// One full paint of a 1000 x 800 view of a 4000 x 3000 two-layer image
// through the paint board (the composed picture scaled into the view buffer
// with the checkerboard, then drawn on the device context) at zoom 1 and at
// zoom 16, beside one BitBlt of the same area, in the same run; the goal is
// a frame (16 ms). Also the recompose of a 1000 x 800 image area from the
// layers by the composition renderer, beside the layer stack's own compose
// of the same number of pixels.
#include "base/core/Platform.h"

#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "plugins/Paint/paper/PaintBoard.h"
#include "plugins/Paint/paper/PaintContext.h"
#include "support/TestCanvas.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int kViewWidth = 1000;
constexpr int kViewHeight = 800;
constexpr SIZE kImageSize{4000, 3000};

// A layer of the size with a pattern of its own; the top one half
// transparent, so composing has real work on every pixel.
std::unique_ptr<paint::CImageSurface> MakeViewBenchLayer(SIZE size, int index)
{
    auto layer = std::make_unique<paint::CImageSurface>();
    if (!layer->CreateLayer(size.cx, size.cy))
        return nullptr;
    const uint32_t alpha = index == 0 ? 0xFF000000u : 0x80000000u;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            layer->SetPixelAt(
                x, y, alpha | uint32_t((x + index * 40) & 0xFF) << 16 | uint32_t(y & 0xFF) << 8 | 0x40);
    layer->SetName(index == 0 ? L"Bottom" : L"Top");
    return layer;
}

bool FillViewBenchStack(paint::CMultiLayerImage& layers, SIZE size)
{
    for (int i = 0; i < 2; ++i) {
        auto layer = MakeViewBenchLayer(size, i);
        if (!layer || !layers.AppendLayer(layer))
            return false;
    }
    return true;
}

// A document of two layers shown on a board, as the paint view holds it.
class CViewBenchBoard
{
public:
    bool Make()
    {
        for (int i = 0; i < 2; ++i) {
            auto layer = MakeViewBenchLayer(kImageSize, i);
            if (!layer || !document.InsertLayer(i, layer))
                return false;
        }
        return editor.Attach(&document) && board.GetPaper().Bind(&editor);
    }

    paint::CPaintDocument document;
    paint::CPaintEditor editor;
    paint::CPaintBoard board;
};

void BM_PaintViewFullPaint(benchmark::State& state)
{
    CViewBenchBoard view;
    if (!view.Make()) {
        state.SkipWithError("the document could not be made");
        return;
    }
    view.board.SetZoom(static_cast<double>(state.range(0)));
    const SIZE extent = view.board.GetExtent();
    view.board.SetBounds(RECT{0, 0, extent.cx, extent.cy});
    test::Canvas window(kViewWidth, kViewHeight);
    // The composed picture is built once, as after the document opened.
    view.board.Paint(window.Dc());
    for (auto _ : state) {
        view.board.Paint(window.Dc());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kViewWidth * kViewHeight);
}
BENCHMARK(BM_PaintViewFullPaint)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintViewBitBltReference(benchmark::State& state)
{
    test::Canvas source(kViewWidth, kViewHeight, 32, 0x336699);
    test::Canvas window(kViewWidth, kViewHeight);
    for (auto _ : state) {
        BitBlt(window.Dc(), 0, 0, kViewWidth, kViewHeight, source.Dc(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    state.SetItemsProcessed(state.iterations() * kViewWidth * kViewHeight);
}
BENCHMARK(BM_PaintViewBitBltReference)->Unit(benchmark::kMillisecond)->UseRealTime();

// The composition renderer rebuilding one 1000 x 800 area of the composed
// picture from both layers.
void BM_PaintViewRecompose(benchmark::State& state)
{
    CViewBenchBoard view;
    if (!view.Make()) {
        state.SkipWithError("the document could not be made");
        return;
    }
    paint::CPaintContext& context = view.board.GetPaper().GetContext();
    const RECT area{1000, 1000, 1000 + kViewWidth, 1000 + kViewHeight};
    for (auto _ : state) {
        context.RecomposeRect(area);
        context.GetSurfaceRendererList().Render(context.GetComposedImage());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kViewWidth * kViewHeight);
}
BENCHMARK(BM_PaintViewRecompose)->Unit(benchmark::kMillisecond)->UseRealTime();

// The layer stack's compose of two 1000 x 800 layers: the same pixels and
// rule without the renderer list around them.
void BM_PaintViewStackComposeReference(benchmark::State& state)
{
    paint::CMultiLayerImage layers;
    if (!FillViewBenchStack(layers, SIZE{kViewWidth, kViewHeight})) {
        state.SkipWithError("the layers could not be made");
        return;
    }
    paint::CImageSurface target;
    for (auto _ : state) {
        layers.Composite(target);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kViewWidth * kViewHeight);
}
BENCHMARK(BM_PaintViewStackComposeReference)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
