// The nine slide-show transitions at 1920 x 1080 between two generated
// photos, each in a typical style, through the real runner and the factory's
// renderers:
// - BM_TransitionFrame/<kind>: every pause answered at once, so a run is pure
//   work; ms_per_frame is one frame composed and copied to the window
//   surface, bitblt_ms one plain BitBlt of the same 1920 x 1080 frame
//   measured in the same run, bitmaps_after_first the bitmaps the runner's
//   pool created after the first transition (target 0). Targets: fade at
//   most 10 ms a frame, band kinds at most 5 ms.
// - BM_TransitionPace/<kind>/<ms>: the real clock and real pauses; fps is
//   the frame rate reached over the duration, late_mean_ms and late_max_ms
//   how far each frame's end of pause fell behind its deadline (start +
//   duration x (k + 1) / frames).
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/graphics/GdiOwners.h"
#include "image/raster/Image.h"
#include "transitions/TickSource.h"
#include "transitions/Transition.h"
#include "transitions/TransitionFactory.h"
#include "transitions/TransitionProfile.h"
#include "transitions/TransitionRunner.h"
#include "transitions/TransitionView.h"
#include "transitions/TransitionWaiter.h"
#include "window/drawing/MemDC.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A typical profile of each kind, in the factory's order.
const wchar_t* const kProfiles[] = {
    L"Fade(Duration=%u)",
    L"BorderShow(Duration=%u,Bands=1,Origin=Left,Style=Hide)",
    L"BorderGradient(Duration=%u,Bands=1,Origin=Left,Style=Reveal)",
    L"BorderSlide(Duration=%u,Bands=1,Origin=Right,Style=Push)",
    L"BorderStretch(Duration=%u,Bands=1,Origin=Top,Style=Push)",
    L"SplitShow(Duration=%u,Bands=1,Motion=Inside,Orientation=Horizontal,Style=Hide)",
    L"SplitGradient(Duration=%u,Bands=1,Motion=Outside,Orientation=Vertical,Style=Reveal)",
    L"SplitSlide(Duration=%u,Bands=1,Motion=Outside,Orientation=Horizontal,Style=Hide)",
    L"SplitStretch(Duration=%u,Bands=1,Motion=Inside,Orientation=Both,Style=Push)",
};

double NowMs()
{
    static const double frequency = [] {
        LARGE_INTEGER value{};
        QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart) / 1000.0;
    }();
    LARGE_INTEGER value{};
    QueryPerformanceCounter(&value);
    return static_cast<double>(value.QuadPart) / frequency;
}

// A photo-like picture: smooth light across the frame with fine detail, so
// no row or column repeats.
bool MakePhoto(CImage& image, int seed)
{
    if (!image.Create(kWidth, kHeight, 24))
        return false;
    uint32_t noise = 2463534242u + static_cast<uint32_t>(seed);
    for (int row = 0; row < kHeight; ++row) {
        BYTE* pixel = image.GetPixelAddress(0, row);
        for (int x = 0; x < kWidth; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int detail = static_cast<int>(noise & 31) - 16;
            const int light = (x * 160 / kWidth + row * 80 / kHeight + seed * 40) % 256;
            pixel[0] = static_cast<BYTE>(std::clamp(light / 2 + detail + 30, 0, 255));
            pixel[1] = static_cast<BYTE>(std::clamp(light + detail, 0, 255));
            pixel[2] = static_cast<BYTE>(std::clamp(255 - light + detail, 0, 255));
            pixel += 3;
        }
    }
    return true;
}

// Milliseconds of the performance counter, so the renderers' deadlines and
// the pauses' ends are read on one clock. The first reading of a run is the
// renderer's start of pacing.
class CBenchTicks : public CTickSource
{
public:
    DWORD GetTickCount() override
    {
        const double now = NowMs();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_start < 0)
            m_start = now;
        return static_cast<DWORD>(static_cast<int64_t>(now));
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_start = -1;
    }
    // The counter's whole milliseconds at the first reading, as the renderer
    // saw them.
    double Start()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<double>(static_cast<int64_t>(m_start));
    }

private:
    std::mutex m_mutex;
    double m_start = -1;
};

// Records when each frame's pause began and ended; answers at once (pure
// work) or really pauses.
class CBenchWaiter : public CTransitionWaiter
{
public:
    struct CPause
    {
        double begin;
        double end;
    };

    bool real = false;

    DWORD Wait(HANDLE stopEvent, DWORD milliseconds) override
    {
        const double begin = NowMs();
        const DWORD result = WaitForSingleObject(stopEvent, real ? milliseconds : 0);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pauses.push_back({begin, NowMs()});
        return result;
    }
    std::vector<CPause> Take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<CPause> pauses;
        pauses.swap(m_pauses);
        return pauses;
    }

private:
    std::mutex m_mutex;
    std::vector<CPause> m_pauses;
};

// The window is a full-HD memory surface; the two photos fill it.
class CBenchView : public CTransitionView
{
public:
    CBenchView()
        : m_brush(CreateSolidBrush(RGB(0, 0, 0))), m_finished(CreateEventW(nullptr, FALSE, FALSE, nullptr))
    {
        m_window.Create(kWidth, kHeight);
        MakePhoto(m_photos[0], 1);
        MakePhoto(m_photos[1], 2);
    }

    CMemDC& Window() { return m_window; }
    HANDLE Finished() const { return m_finished.Get(); }
    std::unique_ptr<CTransition> next;

    HDC GetDC() override { return m_window.GetDC(); }
    void ReleaseDC(HDC) override { GdiFlush(); }
    void GetClientRect(RECT* rect) override { *rect = RECT{0, 0, kWidth, kHeight}; }
    HBRUSH GetBackgroundBrush() override { return m_brush.Get(); }
    int GetZoomMode() override { return 0; }
    float GetScale() override { return 1.0f; }
    int IsReady(int, int, int) override { return 1; }
    void DrawFromImage(HDC dc, const RECT& rect) override { m_photos[m_from].DrawInRect(dc, rect); }
    void DrawToImage(HDC dc, const RECT& rect) override { m_photos[1 - m_from].DrawInRect(dc, rect); }
    void GetFromImageSize(SIZE* size) override { *size = SIZE{kWidth, kHeight}; }
    void GetToImageSize(SIZE* size) override { *size = SIZE{kWidth, kHeight}; }
    void OnTransitionFinished() override { SetEvent(m_finished.Get()); }
    std::unique_ptr<CTransition> CreateTransition(int, int) override { return std::move(next); }
    void ReleaseTransition(std::unique_ptr<CTransition> transition) override
    {
        CTransitionFactory::ReleaseTransition(std::move(transition));
    }
    void SetFrom(int from) { m_from = from; }

private:
    CMemDC m_window;
    CImage m_photos[2];
    CGdiObject<HBRUSH> m_brush;
    CKernelHandle m_finished;
    int m_from = 0;
};

// One runner for the whole program, as a window keeps one for its life, so
// its pool is reused from kind to kind.
struct CBenchWorld
{
    CBenchView view;
    CBenchTicks ticks;
    CBenchWaiter waiter;
    CTransitionRunner runner;
    int from = 0;

    CBenchWorld()
    {
        runner.SetTickSource(&ticks);
        runner.SetWaiter(&waiter);
        runner.Initialize(&view);
    }
    ~CBenchWorld() { runner.StopThread(); }

    // One whole transition of the kind; false when it could not run.
    bool Run(int kind, unsigned duration)
    {
        wchar_t text[160] = {};
        swprintf(text, 160, kProfiles[kind], duration);
        std::unique_ptr<CTransitionProfile> profile = GetTransitionFactory()->ParseProfile(text);
        view.next = GetTransitionFactory()->CreateTransition(profile.get());
        if (!view.next)
            return false;
        view.SetFrom(from);
        ticks.Reset();
        waiter.Take();
        if (!runner.Start(from, 1 - from, 0))
            return false;
        from = 1 - from;
        return WaitForSingleObject(view.Finished(), 60000) == WAIT_OBJECT_0;
    }
};

CBenchWorld& World()
{
    static CBenchWorld world;
    return world;
}

void BM_TransitionFrame(benchmark::State& state)
{
    CBenchWorld& world = World();
    const int kind = static_cast<int>(state.range(0));
    world.waiter.real = false;
    CMemDC frame;
    frame.Create(kWidth, kHeight);
    if (!world.Run(kind, 500)) {
        state.SkipWithError("the transition did not run");
        return;
    }
    const int bitmapsAfterFirst = world.runner.GetPool().GetCreatedBitmapCount();
    double frameMs = 0;
    double frames = 0;
    double blitMs = 0;
    int runs = 0;
    for (auto _ : state) {
        if (!world.Run(kind, 500)) {
            state.SkipWithError("the transition did not run");
            return;
        }
        const std::vector<CBenchWaiter::CPause> pauses = world.waiter.Take();
        // Between the end of one pause and the start of the next lies one
        // frame's composing and copying.
        for (size_t k = 1; k < pauses.size(); ++k)
            frameMs += pauses[k].begin - pauses[k - 1].end;
        frames += static_cast<double>(pauses.size() > 1 ? pauses.size() - 1 : 0);
        const double begin = NowMs();
        BitBlt(world.view.Window().GetDC(), 0, 0, kWidth, kHeight, frame.GetDC(), 0, 0, SRCCOPY);
        GdiFlush();
        blitMs += NowMs() - begin;
        ++runs;
    }
    state.counters["frames"] = runs > 0 ? frames / runs + 1 : 0;
    state.counters["ms_per_frame"] = frames > 0 ? frameMs / frames : 0;
    state.counters["bitblt_ms"] = runs > 0 ? blitMs / runs : 0;
    state.counters["bitmaps_after_first"] =
        world.runner.GetPool().GetCreatedBitmapCount() - bitmapsAfterFirst;
}

void BM_TransitionPace(benchmark::State& state)
{
    CBenchWorld& world = World();
    const int kind = static_cast<int>(state.range(0));
    const auto duration = static_cast<unsigned>(state.range(1));
    world.waiter.real = true;
    double fps = 0;
    double lateSum = 0;
    double lateMax = 0;
    double lateCount = 0;
    int runs = 0;
    for (auto _ : state) {
        if (!world.Run(kind, duration)) {
            state.SkipWithError("the transition did not run");
            break;
        }
        const std::vector<CBenchWaiter::CPause> pauses = world.waiter.Take();
        const double start = world.ticks.Start();
        const auto count = static_cast<double>(pauses.size());
        for (size_t k = 0; k < pauses.size(); ++k) {
            const double deadline = start + duration * (static_cast<double>(k) + 1) / count;
            const double late = std::max(0.0, pauses[k].end - deadline);
            lateSum += late;
            lateMax = std::max(lateMax, late);
            lateCount += 1;
        }
        if (!pauses.empty())
            fps += count * 1000.0 / std::max(1.0, pauses.back().end - start);
        ++runs;
    }
    world.waiter.real = false;
    state.counters["fps"] = runs > 0 ? fps / runs : 0;
    state.counters["late_mean_ms"] = lateCount > 0 ? lateSum / lateCount : 0;
    state.counters["late_max_ms"] = lateMax;
}

void FrameArgs(benchmark::internal::Benchmark* bench)
{
    for (int kind = 0; kind < 9; ++kind)
        bench->Arg(kind);
}

void PaceArgs(benchmark::internal::Benchmark* bench)
{
    for (int kind = 0; kind < 9; ++kind)
        for (int duration : {500, 1000})
            bench->Args({kind, duration});
}

} // namespace

BENCHMARK(BM_TransitionFrame)->Apply(FrameArgs)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TransitionPace)->Apply(PaceArgs)->Unit(benchmark::kMillisecond)->Iterations(2);
