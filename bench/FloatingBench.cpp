// One fade and one slide of a floating window, each driven step by step
// through its own timer messages, beside the time their timers give them
// (20 ms a step): the counters say how much of the cadence the steps use.
#include "base/core/Platform.h"

#include "mainwindow/floating/FloatingWindow.h"

#include <benchmark/benchmark.h>

namespace {

class CBenchFloatingWindow : public CFloatingWindow
{
public:
    ~CBenchFloatingWindow() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    // The pointer is wherever the bench machine left it.
    void CheckPointer() override {}
};

double Seconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

void Report(benchmark::State& state, LONGLONG ticks, int steps)
{
    const double perRun = Seconds(ticks) / static_cast<double>(state.iterations());
    const double cadence = steps * CFloatingWindow::kStepInterval / 1000.0;
    state.counters["steps"] = steps;
    state.counters["cadence_ms"] = cadence * 1000.0;
    state.counters["run_ms"] = perRun * 1000.0;
    state.counters["share_of_cadence"] = perRun / cadence;
}

// From the shown opacity down to the hidden one: 50 steps of 2 points.
void BM_FadeOut(benchmark::State& state)
{
    CBenchFloatingWindow window;
    if (!window.Create(L"bench", WS_POPUP, 200, 200, 400, 40, nullptr, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    window.Show();
    int steps = 0;
    LONGLONG spent = 0;
    for (auto _ : state) {
        window.BeginShow();
        const LONGLONG start = Now();
        window.BeginHide();
        steps = 0;
        while (window.GetFadeState() != CFloatingWindow::kFadeNone) {
            SendMessageW(window, WM_TIMER, CFloatingWindow::kFadeTimer, 0);
            ++steps;
        }
        spent += Now() - start;
    }
    Report(state, spent, steps);
}
BENCHMARK(BM_FadeOut)->Unit(benchmark::kMillisecond);

// A 30-pixel bar at the top edge of its monitor sliding out with the step of
// 3 pixels: ten steps, each moving and repainting the window.
void BM_SlideOut(benchmark::State& state)
{
    CBenchFloatingWindow window;
    RECT monitor{};
    if (!window.Create(L"bench", WS_POPUP, 200, 0, 400, 30, nullptr, nullptr, nullptr) ||
        !window.GetMonitorRect(monitor)) {
        state.SkipWithError("no window");
        return;
    }
    window.SetAutoHide(false);
    window.Show();
    int steps = 0;
    LONGLONG spent = 0;
    for (auto _ : state) {
        window.MoveWindow(200, monitor.top, 400, 30, true);
        const LONGLONG start = Now();
        window.SlideOut();
        steps = 0;
        while (window.GetSlideState() != CFloatingWindow::kSlideNone) {
            SendMessageW(window, WM_TIMER, CFloatingWindow::kSlideTimer, 0);
            ++steps;
        }
        spent += Now() - start;
    }
    Report(state, spent, steps);
}
BENCHMARK(BM_SlideOut)->Unit(benchmark::kMillisecond);

} // namespace
