// The panorama viewer's view on a 1920 x 1080 client area showing a
// 20000 x 2000 picture (scaled to 10800 x 1080):
// - one tick (the step along the picture and its repaint from the cache)
//   beside one BitBlt of the client area, goal under 2 ms;
// - the picture cache rendered by a layout beside the draw call alone into a
//   surface of the same size, goal under 500 ms;
// - each of the eleven speed levels: the ticks a second and pixels a second
//   the level asks for (from its timer period and step), the same with the
//   system's 10 ms floor on timer periods, and how much of the period one
//   tick takes here.
// The screen under Xvfb is 1280 x 1024 unless PIXAVON_SCREEN asks for more
// (scripts/wine-env.sh); a part of the window off the screen is still drawn
// into the window's surface, so both sides of each pair do the same work.
// Each reference runs first, so the measured benchmark reports its ratio.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "plugins/Panorama/view/PanoramaView.h"
#include "plugins/Panorama/view/PanoramaViewContext.h"
#include "window/drawing/CachedDC.h"

#include "support/TestWindows.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>

namespace {

constexpr int kPanoramaBenchClientWidth = 1920;
constexpr int kPanoramaBenchClientHeight = 1080;
constexpr int kPanoramaBenchPictureWidth = 20000;
constexpr int kPanoramaBenchPictureHeight = 2000;

using PanoramaBenchClock = std::chrono::steady_clock;

double PanoramaBenchSeconds(PanoramaBenchClock::time_point since)
{
    return std::chrono::duration<double>(PanoramaBenchClock::now() - since).count();
}

// The panorama picture, made once: columns that differ along the whole
// width, as a landscape photo's do, with some vertical change.
const CImage& PanoramaBenchPicture()
{
    static CImage image;
    static const bool made = [] {
        if (!image.Create(kPanoramaBenchPictureWidth, kPanoramaBenchPictureHeight, 24))
            return false;
        for (int row = 0; row < kPanoramaBenchPictureHeight; ++row) {
            BYTE* p = image.GetRow(row);
            for (int x = 0; x < kPanoramaBenchPictureWidth; ++x, p += 3) {
                p[0] = static_cast<BYTE>(x / 80 + row / 16);
                p[1] = static_cast<BYTE>((x * 3) ^ (row >> 3));
                p[2] = static_cast<BYTE>(x / 7);
            }
        }
        return true;
    }();
    (void)made;
    return image;
}

void PanoramaBenchDrain()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// A shown popup frame with the view filling its 1920 x 1080 client area,
// stopped: the benchmark sends the ticks itself, no timer runs meanwhile.
class CPanoramaBenchScene
{
public:
    bool Open()
    {
        if (!m_frame.Create(L"panorama bench", WS_POPUP | WS_CLIPCHILDREN, 0, 0, kPanoramaBenchClientWidth,
                            kPanoramaBenchClientHeight, nullptr, nullptr, nullptr))
            return false;
        CImage picture(PanoramaBenchPicture(), true, false);
        if (!picture.IsValid() || m_view.SetImage(picture) == 0 ||
            !m_view.Create(m_frame.GetHandle(), panorama::CPanoramaView::kControlId))
            return false;
        ::MoveWindow(m_view.GetHandle(), 0, 0, kPanoramaBenchClientWidth, kPanoramaBenchClientHeight, FALSE);
        m_frame.ShowWindow(SW_SHOWNOACTIVATE);
        m_view.Stop();
        ::UpdateWindow(m_view.GetHandle());
        PanoramaBenchDrain();
        const SIZE client = m_view.GetClientSize();
        return client.cx == kPanoramaBenchClientWidth && client.cy == kPanoramaBenchClientHeight;
    }
    ~CPanoramaBenchScene()
    {
        if (m_view.GetHandle() != nullptr)
            m_view.DestroyWindow();
        PanoramaBenchDrain();
    }

    panorama::CPanoramaView& View() { return m_view; }

    // One tick as the timer gives it, painted.
    bool Tick()
    {
        ::SendMessageW(m_view.GetHandle(), WM_TIMER, panorama::CPanoramaView::kPlayTimer, 0);
        return ::GdiFlush() != FALSE;
    }

private:
    CTestWindow m_frame;
    panorama::CPanoramaView m_view;
};

// Mean seconds of each reference, by name.
std::map<const char*, double>& PanoramaBenchReferences()
{
    static std::map<const char*, double> seconds;
    return seconds;
}

const char kPanoramaBenchBlit[] = "blit";
const char kPanoramaBenchDraw[] = "draw";
const char kPanoramaBenchTick[] = "tick";

void BM_PanoramaClientBitBlt(benchmark::State& state)
{
    CPanoramaBenchScene scene;
    if (!scene.Open()) {
        state.SkipWithError("the view did not open");
        return;
    }
    CClientDC client(scene.View().GetHandle());
    CMemoryDC memory(::CreateCompatibleDC(client));
    CGdiObject<HBITMAP> bitmap(
        ::CreateCompatibleBitmap(client, kPanoramaBenchClientWidth, kPanoramaBenchClientHeight));
    if (!client || !memory || !bitmap) {
        state.SkipWithError("no surface");
        return;
    }
    CSelectedObject selected(memory.Get(), bitmap.Get());
    const RECT all{0, 0, kPanoramaBenchClientWidth, kPanoramaBenchClientHeight};
    ::FillRect(memory.Get(), &all, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    const auto start = PanoramaBenchClock::now();
    for (auto _ : state) {
        ::BitBlt(client, 0, 0, kPanoramaBenchClientWidth, kPanoramaBenchClientHeight, memory.Get(), 0, 0,
                 SRCCOPY);
        ::GdiFlush();
    }
    PanoramaBenchReferences()[kPanoramaBenchBlit] =
        PanoramaBenchSeconds(start) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PanoramaClientBitBlt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PanoramaTick(benchmark::State& state)
{
    CPanoramaBenchScene scene;
    if (!scene.Open()) {
        state.SkipWithError("the view did not open");
        return;
    }
    const RECT before = scene.View().GetViewWindow();
    const auto start = PanoramaBenchClock::now();
    for (auto _ : state)
        scene.Tick();
    const double mean = PanoramaBenchSeconds(start) / static_cast<double>(state.iterations());
    // A tick that did not move the picture timed nothing worth knowing.
    if (scene.View().GetViewWindow().left == before.left) {
        state.SkipWithError("the ticks did not move the picture");
        return;
    }
    PanoramaBenchReferences()[kPanoramaBenchTick] = mean;
    if (PanoramaBenchReferences()[kPanoramaBenchBlit] > 0)
        state.counters["x blit"] = mean / PanoramaBenchReferences()[kPanoramaBenchBlit];
    state.counters["x 2 ms goal"] = mean / 0.002;
}
BENCHMARK(BM_PanoramaTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The reference for the cache: the picture drawn into a surface of the
// content's size, as the layout draws it, without the surface's making
// and the bands beside the picture.
void BM_PanoramaDrawInRect(benchmark::State& state)
{
    CPanoramaBenchScene scene;
    if (!scene.Open()) {
        state.SkipWithError("the view did not open");
        return;
    }
    const SIZE content = scene.View().GetContentSize();
    const SIZE scaled = scene.View().GetScaledSize();
    // The same kind of surface as the view's cache, made once.
    CCachedDC surface;
    if (!surface.Create(content.cx, content.cy)) {
        state.SkipWithError("no surface");
        return;
    }
    const RECT picture{(content.cx - scaled.cx) / 2, (content.cy - scaled.cy) / 2,
                       (content.cx - scaled.cx) / 2 + scaled.cx, (content.cy - scaled.cy) / 2 + scaled.cy};
    const uint32_t background = 0xFF000000u;
    const auto start = PanoramaBenchClock::now();
    for (auto _ : state) {
        if (!PanoramaBenchPicture().DrawInRect(surface, picture, nullptr, &background, 0)) {
            state.SkipWithError("DrawInRect failed");
            break;
        }
        ::GdiFlush();
    }
    PanoramaBenchReferences()[kPanoramaBenchDraw] =
        PanoramaBenchSeconds(start) / static_cast<double>(state.iterations());
    state.counters["content width"] = static_cast<double>(content.cx);
}
BENCHMARK(BM_PanoramaDrawInRect)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A layout of the same client area: the cache made and the picture rendered
// into it (and the window invalidated, its repaint not timed).
void BM_PanoramaPictureCache(benchmark::State& state)
{
    CPanoramaBenchScene scene;
    if (!scene.Open()) {
        state.SkipWithError("the view did not open");
        return;
    }
    const auto start = PanoramaBenchClock::now();
    for (auto _ : state) {
        scene.View().Layout();
        ::GdiFlush();
    }
    const double mean = PanoramaBenchSeconds(start) / static_cast<double>(state.iterations());
    if (scene.View().GetPictureCache().GetBitmap() == nullptr) {
        state.SkipWithError("no cache");
        return;
    }
    if (PanoramaBenchReferences()[kPanoramaBenchDraw] > 0)
        state.counters["x draw"] = mean / PanoramaBenchReferences()[kPanoramaBenchDraw];
    state.counters["x 500 ms goal"] = mean / 0.5;
}
BENCHMARK(BM_PanoramaPictureCache)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// One level: ticks at its step, with the rates its period asks for.
void BM_PanoramaSpeedLevel(benchmark::State& state)
{
    const int level = static_cast<int>(state.range(0));
    CPanoramaBenchScene scene;
    if (!scene.Open()) {
        state.SkipWithError("the view did not open");
        return;
    }
    scene.View().SetSpeedLevel(level);
    scene.View().Stop();
    const auto start = PanoramaBenchClock::now();
    for (auto _ : state)
        scene.Tick();
    const double mean = PanoramaBenchSeconds(start) / static_cast<double>(state.iterations());
    const int period = panorama::CPanoramaViewContext::GetTimerPeriod(level);
    const int step = panorama::CPanoramaViewContext::GetStep(level);
    // USER_TIMER_MINIMUM: the system raises shorter periods to 10 ms.
    const int floored = std::max(period, 10);
    state.counters["period ms"] = period;
    state.counters["step px"] = step;
    state.counters["ticks/s"] = 1000.0 / period;
    state.counters["px/s"] = 1000.0 / period * step;
    state.counters["ticks/s floored"] = 1000.0 / floored;
    state.counters["px/s floored"] = 1000.0 / floored * step;
    state.counters["tick % of period"] = mean * 1000.0 / period * 100.0;
}
BENCHMARK(BM_PanoramaSpeedLevel)->DenseRange(1, 11)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
