// The main frame's command dispatch: a fixed id sent as WM_COMMAND through
// the gate and the command table to a handler that does nothing in the
// window ("Back" to the window mode), the same with a handler that toggles a
// setting and writes it ("Auto Rebuild"), and an id that travels the whole
// table to the active view ("Previous"), beside WM_NULL sent to the same
// window.
#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"
#include "support/FrameBenchWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class CBenchFrame
{
public:
    CBenchFrame() : m_world(L"FrameCommandBench.xml"), m_frame(m_world.Make())
    {
        if (m_frame->Create() != 1)
            m_frame.reset();
    }
    ~CBenchFrame()
    {
        if (m_frame)
            m_frame->DestroyQuietly();
        m_frame.reset();
        bench::DropQuit();
    }
    HWND GetHandle() const { return m_frame ? m_frame->GetHandle() : nullptr; }

private:
    bench::CFrameBenchWorld m_world;
    std::unique_ptr<CMainFrame> m_frame;
};

void SendRepeatedly(benchmark::State& state, UINT message, WPARAM wParam)
{
    CBenchFrame frame;
    if (frame.GetHandle() == nullptr) {
        state.SkipWithError("no frame");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(::SendMessageW(frame.GetHandle(), message, wParam, 0));
}

void BM_CommandWithEmptyHandler(benchmark::State& state)
{
    SendRepeatedly(state, WM_COMMAND, MAKEWPARAM(30359, 0));
}
BENCHMARK(BM_CommandWithEmptyHandler);

void BM_CommandWritingItsSetting(benchmark::State& state)
{
    SendRepeatedly(state, WM_COMMAND, MAKEWPARAM(30408, 0));
}
BENCHMARK(BM_CommandWritingItsSetting);

void BM_CommandToTheActiveView(benchmark::State& state)
{
    SendRepeatedly(state, WM_COMMAND, MAKEWPARAM(30106, 0));
}
BENCHMARK(BM_CommandToTheActiveView);

void BM_NullMessage(benchmark::State& state)
{
    SendRepeatedly(state, WM_NULL, 0);
}
BENCHMARK(BM_NullMessage);

} // namespace
