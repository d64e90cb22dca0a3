// A filled ellipse over a 1000 x 800 target through each back end of the
// paint editor's 2-D graphics (GDI+, the software rasteriser and plain GDI),
// each a whole drawing: the white memory bitmap, the shape in black, the
// darkness turned into coverage and opaque red composited onto the target by
// source over. Beside them, in the same run, the bare fill: GDI's Ellipse
// with a black brush into a 24-bit memory bitmap of the same size. Each back
// end reports its time as a multiple of the bare fill's ("x_bare"), the bare
// fill timed once beforehand over the same number of runs in this process.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "plugins/Paint/graphics/GdiPlusSession.h"
#include "plugins/Paint/graphics/GraphicsContext.h"
#include "plugins/Paint/surface/Surface.h"
#include "window/drawing/MemDC.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 800;

paint::CGdiPlusSession& Session()
{
    static paint::CGdiPlusSession session;
    return session;
}

bool BareEllipse(CMemDC& dc)
{
    CGdiObject<HBRUSH> black(::CreateSolidBrush(RGB(0, 0, 0)));
    CSelectedObject brush(dc, black.Get());
    CSelectedObject pen(dc, ::GetStockObject(NULL_PEN));
    const bool drawn = ::Ellipse(dc, 0, 0, kWidth, kHeight) != FALSE;
    ::GdiFlush();
    return drawn;
}

// Seconds per bare fill, measured once.
double BareSeconds()
{
    static const double seconds = [] {
        CMemDC dc;
        dc.Create(kWidth, kHeight);
        constexpr int kRuns = 50;
        BareEllipse(dc);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRuns; ++i)
            BareEllipse(dc);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
    }();
    return seconds;
}

void BM_PaintGraphicsBareGdiEllipse(benchmark::State& state)
{
    CMemDC dc;
    if (!dc.Create(kWidth, kHeight)) {
        state.SkipWithError("no memory bitmap");
        return;
    }
    for (auto _ : state) {
        if (!BareEllipse(dc)) {
            state.SkipWithError("Ellipse failed");
            return;
        }
    }
}
BENCHMARK(BM_PaintGraphicsBareGdiEllipse)->Unit(benchmark::kMillisecond);

void RunBackEnd(benchmark::State& state, paint::GraphicsBackEnd backEnd)
{
    if (!Session().IsStarted()) {
        state.SkipWithError("GDI+ did not start");
        return;
    }
    const double bare = BareSeconds();
    paint::CSurface target;
    target.Create(kWidth, kHeight);
    target.FillAll(0xFFFFFFFFu);
    paint::CGraphicsContext context;
    context.SetBackEnd(backEnd);
    paint::CGraphics2D* graphics = context.Begin(&target, RECT{0, 0, kWidth, kHeight});
    if (graphics == nullptr) {
        state.SkipWithError("no graphics object");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!graphics->FillEllipse(paint::CGraphicsBrush{0xFFFF0000u}, 0, 0, kWidth, kHeight)) {
            state.SkipWithError("FillEllipse failed");
            return;
        }
    }
    const double each =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / state.iterations();
    state.counters["x_bare"] = bare > 0 ? each / bare : 0.0;
}

void BM_PaintGraphicsGdiPlusEllipse(benchmark::State& state)
{
    RunBackEnd(state, paint::kGraphicsGdiPlus);
}
BENCHMARK(BM_PaintGraphicsGdiPlusEllipse)->Unit(benchmark::kMillisecond);

void BM_PaintGraphicsSoftwareEllipse(benchmark::State& state)
{
    RunBackEnd(state, paint::kGraphicsSoftware);
}
BENCHMARK(BM_PaintGraphicsSoftwareEllipse)->Unit(benchmark::kMillisecond);

void BM_PaintGraphicsGdiEllipse(benchmark::State& state)
{
    RunBackEnd(state, paint::kGraphicsGdi);
}
BENCHMARK(BM_PaintGraphicsGdiEllipse)->Unit(benchmark::kMillisecond);

} // namespace
