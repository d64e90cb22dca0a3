// The main frame: from the object's construction to the first paint of the
// window with its bars and panes (a classic window showing every pane over a
// controller with nothing open), and one relayout on a resize with every
// pane shown, alone and followed by the repaint it causes, beside the same
// resize of a bare window.
#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"
#include "support/FrameBenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void Paint(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void BM_FrameCreationToFirstPaint(benchmark::State& state)
{
    bench::CFrameBenchWorld world(L"MainFrameBench.xml", bench::CFrameBenchWorld::EveryPane());
    for (auto _ : state) {
        std::unique_ptr<CMainFrame> frame = world.Make();
        if (frame->Create() != 1) {
            state.SkipWithError("no frame");
            return;
        }
        ::UpdateWindow(frame->GetHandle());
        Paint(frame->GetHandle());
        state.PauseTiming();
        frame->DestroyQuietly();
        frame.reset();
        bench::DropQuit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FrameCreationToFirstPaint)->Unit(benchmark::kMillisecond);

// Alternates between two sizes; with paint the repaint the resize caused
// is included.
void RelayoutOnResize(benchmark::State& state, bool paint)
{
    bench::CFrameBenchWorld world(L"MainFrameBench.xml", bench::CFrameBenchWorld::EveryPane());
    std::unique_ptr<CMainFrame> frame = world.Make();
    if (frame->Create() != 1) {
        state.SkipWithError("no frame");
        return;
    }
    Paint(frame->GetHandle());
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        ::SetWindowPos(frame->GetHandle(), nullptr, 0, 0, wide ? 1100 : 1000, wide ? 760 : 700,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
        if (paint)
            Paint(frame->GetHandle());
    }
    frame->DestroyQuietly();
    bench::DropQuit();
}

void BM_RelayoutOnResize(benchmark::State& state)
{
    RelayoutOnResize(state, false);
}
BENCHMARK(BM_RelayoutOnResize)->Unit(benchmark::kMicrosecond);

void BM_RelayoutOnResizeWithPaint(benchmark::State& state)
{
    RelayoutOnResize(state, true);
}
BENCHMARK(BM_RelayoutOnResizeWithPaint)->Unit(benchmark::kMicrosecond);

// The same resizes of a bare top-level window: what the system itself costs.
void BM_BareWindowResize(benchmark::State& state)
{
    HWND window = ::CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 720,
                                    nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        ::SetWindowPos(window, nullptr, 0, 0, wide ? 1100 : 1000, wide ? 760 : 700,
                       SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    ::DestroyWindow(window);
}
BENCHMARK(BM_BareWindowResize)->Unit(benchmark::kMicrosecond);

} // namespace
