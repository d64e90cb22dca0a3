// The image window at 1920 x 1080 over the real controller and the Basic
// service, on folders of 24-megapixel camera-style JPEGs (6000 x 4000, made
// once outside the source tree, bench::LargePhotos):
// - open to first paint: an item activated, from the activation to the end
//   of the first paint that shows its picture, flushed, beside the codec's
//   decode of the same file into a reused image in the same run ("x decode"
//   is the ratio of the two means);
// - next and previous: the command to the end of the flushed paint showing
//   the other picture, with the neighbours prefetched by the controller and
//   with the target's picture dropped before each command;
// - a quarter turn with its undo push through the window's RotateFlip, down
//   the program's own edit road, beside the image library's turn alone.
//
// A paint "shows" the item when, as it starts, the view's current index is
// the item and the item's picture is decoded: the view's window is
// subclassed here to see that, so no product code waits for the benchmark.
// The window needs a screen of 1920 x 1080: start Xvfb with one (xvfb-run -s
// "-screen 0 1920x1080x24"), else these benchmarks say so and skip.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/open/OpenRequest.h"
#include "image/codecs/ImageJPG.h"
#include "program/application/ProgramFrameOperations.h"
#include "support/BenchManager.h"
#include "support/CameraPhotos.h"
#include "support/QuietImageWindowHost.h"
#include "support/TestWindows.h"
#include "viewer/windows/ImageViewCommands.h"
#include "viewer/windows/ImageWindow.h"
#include "viewer/windows/ImageWindowHost.h"
#include "window/core/MessageService.h"

#include <objbase.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr SIZE kWindowSize{1920, 1080};
// Bounds on every wait, so that a stuck load fails the benchmark instead of
// hanging it.
constexpr auto kWaitBound = std::chrono::seconds(60);

// The decode's mean, for the window's ratio; measured first in the run.
double g_decodeSeconds = 0;
// The library's quarter turn, for the window's ratio.
double g_turnSeconds = 0;

bool ScreenHoldsWindow(benchmark::State& state)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width >= kWindowSize.cx && height >= kWindowSize.cy)
        return true;
    const std::string message = "the screen is " + std::to_string(width) + "x" + std::to_string(height) +
                                "; start Xvfb with a 1920x1080 screen";
    state.SkipWithError(message.c_str());
    return false;
}

// Dispatches what is queued, else waits briefly for more.
void PumpOnce()
{
    MSG message;
    if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        return;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
}

template <typename Condition> bool PumpUntil(Condition condition)
{
    const auto end = Clock::now() + kWaitBound;
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        PumpOnce();
    }
    return true;
}

// The frame as the image window sees it: nothing shown; the edits go down the
// program's edit road, as the frame's host forwards them.
class CBenchHost final : public test::CQuietImageWindowHost
{
public:
    explicit CBenchHost(CImageController* controller) : m_controller(controller) {}

    int RotateFlipImage(int index, int kind, int value) override
    {
        return m_operations.RotateFlipImage(m_controller, index, kind, value);
    }
    int StepImageHistory(int index, int step) override
    {
        return m_operations.StepImageHistory(m_controller, index, step);
    }

private:
    CImageController* m_controller;
    CProgramFrameOperations m_operations{nullptr};
};

// Watches the view's paints: the first one that starts with the target shown
// and decoded ends flushed, and its end is the time taken.
class CPaintWatch
{
public:
    CPaintWatch(HWND view, CImageWindow* window) : m_view(view), m_window(window)
    {
        s_watch = this;
        s_previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CPaintWatch::Procedure)));
    }
    ~CPaintWatch()
    {
        SetWindowLongPtrW(m_view, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_previous));
        s_watch = nullptr;
    }

    void Expect(int index)
    {
        m_target = index;
        m_shown = false;
    }
    bool Shown() const { return m_shown; }
    // When the paint that showed the item began and ended.
    Clock::time_point PaintStartedAt() const { return m_paintStartedAt; }
    Clock::time_point ShownAt() const { return m_shownAt; }

private:
    bool TargetReady() const
    {
        if (m_target < 0 || m_window->GetView()->GetIndex() != m_target)
            return false;
        CImageItem* item = m_window->GetController()->GetItem(m_target);
        return item != nullptr && item->GetImageState() == kLoadStateLoaded;
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        CPaintWatch* watch = s_watch;
        if (watch == nullptr || message != WM_PAINT)
            return CallWindowProcW(s_previous, window, message, wParam, lParam);
        const bool ready = !watch->m_shown && watch->TargetReady();
        if (ready)
            watch->m_paintStartedAt = Clock::now();
        const LRESULT result = CallWindowProcW(s_previous, window, message, wParam, lParam);
        if (ready) {
            GdiFlush();
            watch->m_shownAt = Clock::now();
            watch->m_shown = true;
        }
        return result;
    }

    static inline CPaintWatch* s_watch = nullptr;
    static inline WNDPROC s_previous = nullptr;
    HWND m_view;
    CImageWindow* m_window;
    int m_target = -1;
    bool m_shown = false;
    Clock::time_point m_paintStartedAt;
    Clock::time_point m_shownAt;
};

// The Basic service's browse of a folder of count photos, shown in an image
// window of 1920 x 1080 at the screen's top left. ok() is false when the
// browse did not come up; the benchmark then says so.
class CWindowScene
{
public:
    explicit CWindowScene(int count) : m_folder(bench::LargePhotos(count))
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_manager = bench::StartBenchManager(&m_settings);
        if (!m_messages.Create())
            return;
        m_controller.SetMessageService(&m_messages);
        m_controller.SetServiceManager(m_manager.get());
        if (m_controller.Initialize() != 0)
            return;
        if (m_controller.Open(COpenRequest(m_folder.Folder().c_str()), nullptr) != 0)
            return;
        if (!PumpUntil([&] { return !m_controller.IsSearching() && m_controller.GetCount() >= count; }))
            return;
        m_parent.Create(L"image window bench", WS_POPUP | WS_VISIBLE, 0, 0, kWindowSize.cx, kWindowSize.cy,
                        nullptr, nullptr, nullptr);
        m_window = std::make_unique<CImageWindow>(&m_controller, &m_host);
        if (!m_window->Create(&m_parent))
            return;
        m_window->MoveWindow(0, 0, kWindowSize.cx, kWindowSize.cy);
        m_watch = std::make_unique<CPaintWatch>(m_window->GetView()->GetHandle(), m_window.get());
        m_ok = true;
    }
    ~CWindowScene()
    {
        m_watch.reset();
        m_window.reset();
        m_controller.CancelLoading(true);
        m_controller.Close();
        m_controller.Uninitialize();
        if (m_manager)
            m_manager->UnloadServices();
    }

    // The window shows nothing and no picture is decoded. The view asks at
    // once for a picture dropped under it, so the caller starts its measure
    // right after this: such a load is then no older than the activation.
    bool ShowNothing()
    {
        m_window->SetCurrentIndex(-1);
        m_controller.SetCurrentIndex(-1, true);
        const bool settled = Settle();
        DropPictures();
        return settled;
    }

    bool ok() const { return m_ok; }
    CImageWindow& Window() { return *m_window; }
    CImageController& Controller() { return m_controller; }
    CPaintWatch& Watch() { return *m_watch; }
    const bench::CPhotoFolder& Folder() const { return m_folder; }

    // Waits for the flushed paint that shows the watched item, noting when
    // the pump first saw its picture decoded.
    bool WaitShown(int index = -1)
    {
        m_decodedAt = Clock::time_point();
        return PumpUntil([&] {
            if (index >= 0 && m_decodedAt == Clock::time_point() && Decoded(index))
                m_decodedAt = Clock::now();
            return m_watch->Shown();
        });
    }
    Clock::time_point DecodedAt() const { return m_decodedAt; }
    // Waits until the loader has nothing left, then paints what is invalid.
    bool Settle()
    {
        const bool idle = PumpUntil([&] { return !m_controller.IsLoading(); });
        UpdateWindow(m_window->GetView()->GetHandle());
        GdiFlush();
        return idle;
    }
    // No decoded picture left: nothing cached, nothing loading.
    void DropPictures()
    {
        m_controller.CancelLoading(true);
        for (int i = 0; i < m_controller.GetCount(); ++i)
            m_controller.GetLoader().DropImage(i);
    }
    bool Decoded(int index)
    {
        CImageItem* item = m_controller.GetItem(index);
        return item != nullptr && item->GetImageState() == kLoadStateLoaded;
    }

private:
    bench::CPhotoFolder& m_folder;
    test::CFakeSettings m_settings;
    std::unique_ptr<CServiceMgr> m_manager;
    CMessageService m_messages;
    CImageController m_controller;
    CBenchHost m_host{&m_controller};
    CTestWindow m_parent;
    std::unique_ptr<CImageWindow> m_window;
    std::unique_ptr<CPaintWatch> m_watch;
    Clock::time_point m_decodedAt;
    bool m_ok = false;
};

double Seconds(Clock::duration span)
{
    return std::chrono::duration<double>(span).count();
}

// --- open to first paint ---

// The codec alone: the same file's bytes decoded into one reused image.
void BM_OpenDecodeAlone(benchmark::State& state)
{
    const std::wstring path = bench::LargePhotos(1).Paths()[0];
    bench::Bytes file;
    if (!bench::ReadBytes(path, file)) {
        state.SkipWithError("the photo cannot be read");
        return;
    }
    CMemoryStream stream;
    stream.Write(file.data(), static_cast<uint32_t>(file.size()));
    CImageJPG image;
    double total = 0;
    for (auto _ : state) {
        stream.Seek(0, 0, nullptr);
        const auto start = Clock::now();
        const int result = image.Decode(&stream, 0);
        const double seconds = Seconds(Clock::now() - start);
        if (result != 0 || image.GetWidth() != 6000) {
            state.SkipWithError("the photo does not decode");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_decodeSeconds = total / static_cast<double>(state.iterations());
    state.counters["MB file"] = static_cast<double>(file.size()) / 1e6;
}
BENCHMARK(BM_OpenDecodeAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The window: the photo activated with no picture decoded, to the end of the
// first flushed paint that shows it.
void BM_OpenToFirstPaint(benchmark::State& state)
{
    if (!ScreenHoldsWindow(state))
        return;
    CWindowScene scene(1);
    if (!scene.ok()) {
        state.SkipWithError("the browse did not come up");
        return;
    }
    double total = 0;
    double painting = 0;
    double decoding = 0;
    for (auto _ : state) {
        if (!scene.ShowNothing() || scene.Decoded(0)) {
            state.SkipWithError("the photo stays decoded");
            return;
        }
        scene.Watch().Expect(0);
        const auto start = Clock::now();
        scene.Window().OnItemActivated(0);
        if (!scene.WaitShown(0)) {
            state.SkipWithError("the photo was never painted");
            return;
        }
        decoding += Seconds(scene.DecodedAt() - start);
        const double seconds = Seconds(scene.Watch().ShownAt() - start);
        state.SetIterationTime(seconds);
        total += seconds;
        painting += Seconds(scene.Watch().ShownAt() - scene.Watch().PaintStartedAt());
    }
    const double iterations = static_cast<double>(state.iterations());
    const double mean = total / iterations;
    if (g_decodeSeconds > 0)
        state.counters["x decode"] = mean / g_decodeSeconds;
    // Where the time goes: the picture seen decoded (to the pump's 5 ms),
    // and the paint that shows it.
    state.counters["ms decoded"] = decoding / iterations * 1000;
    state.counters["ms paint"] = painting / iterations * 1000;
}
BENCHMARK(BM_OpenToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// --- next and previous ---

// Next and Previous in turn between the first two of three photos; with
// prefetch (range 1) every neighbour is decoded before the command, without
// (range 0) the target's picture is dropped first. "over 16.7 ms" counts the
// commands slower than one frame at 60 Hz.
void BM_NextPrevious(benchmark::State& state)
{
    if (!ScreenHoldsWindow(state))
        return;
    const bool prefetched = state.range(0) != 0;
    CWindowScene scene(3);
    if (!scene.ok()) {
        state.SkipWithError("the browse did not come up");
        return;
    }
    scene.Watch().Expect(0);
    scene.Window().OnItemActivated(0);
    if (!scene.WaitShown()) {
        state.SkipWithError("the first photo was never painted");
        return;
    }
    int slow = 0;
    double painting = 0;
    double decoding = 0;
    for (auto _ : state) {
        const int current = scene.Window().GetCurrentIndex();
        const int target = current == 0 ? 1 : 0;
        scene.Settle();
        if (prefetched) {
            if (!scene.Decoded(target)) {
                state.SkipWithError("the controller did not prefetch the neighbour");
                return;
            }
        } else {
            scene.Controller().CancelLoading(true);
            scene.Controller().GetLoader().DropImage(target);
            // The view may ask for it again at once; that load then runs
            // inside the measure, as it would after a purge.
        }
        scene.Watch().Expect(target);
        const auto start = Clock::now();
        scene.Window().OnCommand(target > current ? view_command::kNextImage : view_command::kPreviousImage,
                                 0, 0);
        if (!scene.WaitShown(target)) {
            state.SkipWithError("the next photo was never painted");
            return;
        }
        if (!prefetched)
            decoding += Seconds(scene.DecodedAt() - start);
        const double seconds = Seconds(scene.Watch().ShownAt() - start);
        state.SetIterationTime(seconds);
        if (seconds > 1.0 / 60.0)
            ++slow;
        painting += Seconds(scene.Watch().ShownAt() - scene.Watch().PaintStartedAt());
    }
    state.counters["over 16.7 ms"] = slow;
    state.counters["ms paint"] = painting / static_cast<double>(state.iterations()) * 1000;
    if (!prefetched)
        state.counters["ms decoded"] = decoding / static_cast<double>(state.iterations()) * 1000;
}
BENCHMARK(BM_NextPrevious)
    ->ArgName("prefetched")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// --- a quarter turn with its undo push ---

// The image library's turn of the decoded photo into a new image, as the edit
// road makes it.
void BM_TurnLibraryAlone(benchmark::State& state)
{
    const std::wstring path = bench::LargePhotos(1).Paths()[0];
    bench::Bytes file;
    CMemoryStream stream;
    CImageJPG image;
    if (!bench::ReadBytes(path, file) || (stream.Write(file.data(), static_cast<uint32_t>(file.size())),
                                          stream.Seek(0, 0, nullptr), image.Decode(&stream, 0) != 0)) {
        state.SkipWithError("the photo does not decode");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        CImage turned;
        const bool done = image.RotateRight(&turned) && turned.IsValid();
        const double seconds = Seconds(Clock::now() - start);
        if (!done) {
            state.SkipWithError("the turn failed");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_turnSeconds = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TurnLibraryAlone)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The window's RotateFlip on the shown photo: the turn, the state pushed into
// the item's history (its temporary file) and the picture swapped. Each push
// adds a 24-megapixel state to the file, so the count is fixed.
void BM_TurnWithUndoPush(benchmark::State& state)
{
    if (!ScreenHoldsWindow(state))
        return;
    CWindowScene scene(1);
    if (!scene.ok()) {
        state.SkipWithError("the browse did not come up");
        return;
    }
    scene.Watch().Expect(0);
    scene.Window().OnItemActivated(0);
    if (!scene.WaitShown() || !scene.Settle()) {
        state.SkipWithError("the photo was never painted");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const int result = scene.Window().RotateFlip(0, 90);
        const double seconds = Seconds(Clock::now() - start);
        if (result < 0) {
            state.SkipWithError("the turn was refused");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        // The view catches up outside the measure.
        scene.Settle();
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (g_turnSeconds > 0)
        state.counters["x library"] = mean / g_turnSeconds;
}
BENCHMARK(BM_TurnWithUndoPush)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace
