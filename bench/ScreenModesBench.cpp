// The main frame's screen modes: one round trip into full screen and back
// with every pane shown (a classic window with the four panes over a
// controller with nothing open), beside the same style change and move of a
// bare window; and the screen windows' fade and slide steps in full screen,
// driven through their timer messages, beside the 20 ms their timers give
// each step.
#include "base/core/Platform.h"

#include "mainwindow/frame/MainFrame.h"
#include "support/FrameBenchWorld.h"
#include "mainwindow/floating/ScreenStatusWindow.h"
#include "mainwindow/floating/ScreenToolWindow.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Every pane, and both screen windows in full screen.
bench::CFrameBenchWorld::Values ScreenSettings()
{
    bench::CFrameBenchWorld::Values values = bench::CFrameBenchWorld::EveryPane();
    values.emplace_back(L"ScreenShowStatus", 1);
    values.emplace_back(L"ScreenShowToolBar", 1);
    return values;
}

void Paint(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

double Seconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now()
{
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

// Full screen and back, each followed by the repaint it causes.
void BM_FullScreenRoundTrip(benchmark::State& state)
{
    bench::CFrameBenchWorld world(L"ScreenModesBench.xml", ScreenSettings());
    std::unique_ptr<CMainFrame> frame = world.Make();
    if (frame->Create() != 1) {
        state.SkipWithError("no frame");
        return;
    }
    Paint(frame->GetHandle());
    for (auto _ : state) {
        frame->EnterFullScreen(0);
        Paint(frame->GetHandle());
        frame->LeaveScreenMode();
        Paint(frame->GetHandle());
    }
    if (!frame->GetMainSplitter()->IsFolderViewVisible())
        state.SkipWithError("the panes did not come back");
    frame->DestroyQuietly();
    bench::DropQuit();
}
BENCHMARK(BM_FullScreenRoundTrip)->Unit(benchmark::kMillisecond);

// What the system itself costs: a bare window losing its caption and
// covering the monitor, then getting both back.
void BM_BareFullScreenRoundTrip(benchmark::State& state)
{
    HWND window = ::CreateWindowExW(0, L"STATIC", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1024, 720,
                                    nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info);
    const RECT& monitor = info.rcMonitor;
    for (auto _ : state) {
        ::SetWindowLongPtrW(window, GWL_STYLE,
                            ::GetWindowLongPtrW(window, GWL_STYLE) & ~LONG_PTR(WS_CAPTION | WS_THICKFRAME));
        ::SetWindowPos(window, HWND_NOTOPMOST, monitor.left, monitor.top, monitor.right - monitor.left,
                       monitor.bottom - monitor.top, SWP_FRAMECHANGED);
        Paint(window);
        ::SetWindowLongPtrW(window, GWL_STYLE,
                            ::GetWindowLongPtrW(window, GWL_STYLE) | WS_CAPTION | WS_THICKFRAME);
        ::SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 1024, 720, SWP_FRAMECHANGED);
        Paint(window);
    }
    ::DestroyWindow(window);
}
BENCHMARK(BM_BareFullScreenRoundTrip)->Unit(benchmark::kMillisecond);

// One slide of a screen window out of view and back in, or one fade out,
// in full screen: the time of the steps beside the steps times 20 ms.
void Report(benchmark::State& state, LONGLONG ticks, int steps)
{
    const double perRun = Seconds(ticks) / static_cast<double>(state.iterations());
    const double cadence = steps * CFloatingWindow::kStepInterval / 1000.0;
    state.counters["steps"] = steps;
    state.counters["step_us"] = steps > 0 ? perRun * 1e6 / steps : 0.0;
    state.counters["cadence_ms"] = cadence * 1000.0;
    state.counters["share_of_cadence"] = cadence > 0 ? perRun / cadence : 0.0;
}

CFloatingWindow* ScreenBar(CMainFrameScreens& screens, int kind)
{
    if (kind == CMainFrameContext::kStatusBar)
        return screens.GetScreenStatusWindow();
    return screens.GetScreenToolWindow();
}

void SlideCadence(benchmark::State& state, int kind)
{
    bench::CFrameBenchWorld world(L"ScreenModesBench.xml", ScreenSettings());
    std::unique_ptr<CMainFrame> frame = world.Make();
    if (frame->Create() != 1) {
        state.SkipWithError("no frame");
        return;
    }
    frame->EnterFullScreen(0);
    frame->SetScreenBarAutoHide(kind, false);
    CFloatingWindow* bar = ScreenBar(*frame, kind);
    if (bar == nullptr || !frame->IsScreenBarAtEdge(kind)) {
        state.SkipWithError("no bar at an edge");
        frame->DestroyQuietly();
        bench::DropQuit();
        return;
    }
    int steps = 0;
    LONGLONG spent = 0;
    for (auto _ : state) {
        steps = 0;
        const LONGLONG start = Now();
        for (bool out : {true, false}) {
            if (out)
                frame->SlideOutScreenBar(kind);
            else
                frame->SlideInScreenBar(kind);
            for (int guard = 0; guard < 1000; ++guard) {
                if (bar->GetFadeState() != CFloatingWindow::kFadeNone)
                    ::SendMessageW(*bar, WM_TIMER, CFloatingWindow::kFadeTimer, 0);
                else if (bar->GetSlideState() != CFloatingWindow::kSlideNone)
                    ::SendMessageW(*bar, WM_TIMER, CFloatingWindow::kSlideTimer, 0);
                else
                    break;
                ++steps;
            }
        }
        spent += Now() - start;
    }
    Report(state, spent, steps);
    frame->DestroyQuietly();
    bench::DropQuit();
}

void BM_ScreenStatusSlideCadence(benchmark::State& state)
{
    SlideCadence(state, CMainFrameContext::kStatusBar);
}
BENCHMARK(BM_ScreenStatusSlideCadence)->Unit(benchmark::kMillisecond);

void BM_ScreenToolSlideCadence(benchmark::State& state)
{
    SlideCadence(state, CMainFrameContext::kToolBar);
}
BENCHMARK(BM_ScreenToolSlideCadence)->Unit(benchmark::kMillisecond);

// The fade out of the floating status window (with its nine fields drawn)
// when the pointer leaves it.
void BM_ScreenStatusFadeCadence(benchmark::State& state)
{
    bench::CFrameBenchWorld world(L"ScreenModesBench.xml", ScreenSettings());
    std::unique_ptr<CMainFrame> frame = world.Make();
    if (frame->Create() != 1) {
        state.SkipWithError("no frame");
        return;
    }
    frame->EnterFullScreen(0);
    CFloatingWindow* bar = frame->GetScreenStatusWindow();
    if (bar == nullptr || !bar->IsLayeringAvailable()) {
        state.SkipWithError("no layered status window");
        frame->DestroyQuietly();
        bench::DropQuit();
        return;
    }
    frame->SetStatusText(8, L"A picture with a long name.jpg");
    int steps = 0;
    LONGLONG spent = 0;
    for (auto _ : state) {
        // Opaque again, as when the pointer came back.
        bar->BeginShow();
        const LONGLONG start = Now();
        bar->BeginHide();
        steps = 0;
        while (bar->GetFadeState() != CFloatingWindow::kFadeNone) {
            ::SendMessageW(*bar, WM_TIMER, CFloatingWindow::kFadeTimer, 0);
            ++steps;
        }
        spent += Now() - start;
    }
    Report(state, spent, steps);
    frame->DestroyQuietly();
    bench::DropQuit();
}
BENCHMARK(BM_ScreenStatusFadeCadence)->Unit(benchmark::kMillisecond);

} // namespace
