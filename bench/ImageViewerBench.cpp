// The image view showing a 24-megapixel photo (6000 x 4000) on a 3840 x 2160
// screen: frames a second while it pans at 100 % in 16-pixel steps, while it
// shows the photo fitted, and while it zooms by the table's steps, every
// step painted on the window and flushed, beside one BitBlt of the client
// area per frame in the same run; one paint of the photo fitted to a
// 1920 x 1080 view, with the heap allocations it makes; a relayout of a
// 10,000-item strip, with its extents kept and rebuilt; a slide-show tick
// between two decoded copies of the photo until the transition's first
// frame is composed.
//
// The photo is a JPEG made once outside the source tree (bench::FixtureRoot)
// and decoded once per scene, as the controller would hold it. The 3840 x
// 2160 benchmarks need a screen of that size: start the Wine environment with
// PIXAVON_SCREEN=3840x2160 (scripts/wine-env.sh); on a smaller one they say
// so and skip, since a window larger than its screen paints only what shows.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "image/codecs/ImageJPG.h"
#include "image/interface/ImageImpl.h"
#include "support/BenchSupport.h"
#include "support/CameraPhotos.h"
#include "support/FakeImageItems.h"
#include "support/QuietController.h"
#include "support/TestWindows.h"
#include "support/TransitionDoubles.h"
#include "transitions/TransitionTheme.h"
#include "viewer/windows/ImageView.h"
#include "viewer/windows/ImageViewInterfaces.h"
#include "window/drawing/Layout.h"
#include "window/zoom/ZoomSteps.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// Every heap block the program asks the C runtime for is counted here: the
// link wraps malloc, calloc and realloc (operator new comes down to malloc),
// so a paint that allocates shows it.
namespace {
std::atomic<uint64_t> g_allocations{0};
} // namespace

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);

void* __wrap_malloc(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __real_malloc(size);
}

void* __wrap_calloc(size_t count, size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __real_calloc(count, size);
}

void* __wrap_realloc(void* block, size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __real_realloc(block, size);
}
}

namespace {

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
constexpr SIZE kLargeView{3840, 2160};
constexpr SIZE kFullHdView{1920, 1080};
constexpr int kPanStep = 16;

// The photo's file, made on first use and kept.
const bench::Bytes& PhotoFile()
{
    static const bench::Bytes bytes = [] {
        const std::wstring root = bench::FixtureRoot();
        const std::wstring path = root + L"\\photo-6000x4000.jpg";
        bench::Bytes file;
        if (bench::ReadBytes(path, file) && !file.empty())
            return file;
        CImageJPG image;
        bench::FillPhoto(image, kPhotoWidth, kPhotoHeight);
        CMemoryStream stream;
        if (image.Encode(&stream, 92) != 0)
            std::abort();
        const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
        file.assign(data, data + stream.GetSize());
        bench::MakeFolders(root);
        bench::WriteBytes(path, file);
        return file;
    }();
    return bytes;
}

std::unique_ptr<CImage> DecodePhoto()
{
    const bench::Bytes& file = PhotoFile();
    CMemoryStream stream;
    stream.Write(file.data(), static_cast<uint32_t>(file.size()));
    stream.Seek(0, 0, nullptr);
    auto image = std::make_unique<CImageJPG>();
    if (image->Decode(&stream, 0) != 0 || image->GetWidth() != kPhotoWidth)
        std::abort();
    return image;
}

// The host as the view sees it: keeps the current index.
class CBenchSite final : public IImageViewSite
{
public:
    explicit CBenchSite(CImageController* controller) : m_controller(controller) {}

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (iid != IID_IKnown && iid != IID_IImageViewSite)
            return 0;
        if (object != nullptr)
            *object = static_cast<IImageViewSite*>(this);
        return 1;
    }
    void Release() override {}
    HWND GetOwnerWindow() override { return nullptr; }
    int IsActive() override { return 1; }
    int GetCurrentIndex() override { return m_current; }
    int GetImageCount() override { return m_controller->GetItemCount(); }
    void SetCurrentIndex(int index, int, int) override { m_current = index; }
    void OnZoomChanged(float) override {}
    void UpdateImageInfo() override {}
    void OnUserActivity(UINT, WPARAM) override {}
    void OpenCurrentItem(int) override {}
    void OpenDroppedFiles(HDROP) override {}

private:
    CImageController* m_controller;
    int m_current = -1;
};

// A view of the given size at the screen's top left over a browse of the
// photo alone (photo: true) or of count items known by their sizes only.
class CViewScene
{
public:
    CViewScene(SIZE size, bool photo, int count = 0)
    {
        m_manager.provider.resolvedText = L"C:\\Resolved";
        m_controller.SetServiceManager(&m_manager);
        m_controller.Open(COpenRequest(L"fake:bench"), nullptr);
        if (photo) {
            CImageItem* item = AddItem(kPhotoWidth, kPhotoHeight);
            auto image = new CImageImpl();
            image->AttachImage(DecodePhoto().release());
            m_data = std::make_unique<CImageData>();
            m_data->SetImage(image);
            item->SetImageData(m_data.get());
            item->SetImageState(kLoadStateLoaded);
        }
        // Landscape and portrait photos in turn, as a camera folder has them.
        for (int i = 0; i < count; ++i)
            AddItem(i % 3 == 2 ? 3000 : 4000, i % 3 == 2 ? 4000 : 3000);
        m_parent.Create(L"image view bench", WS_POPUP | WS_VISIBLE, 0, 0, size.cx, size.cy, nullptr, nullptr,
                        nullptr);
        m_view = std::make_unique<CImageView>(&m_controller);
        if (m_view->Create(&m_site, m_parent, 7, RECT{0, 0, size.cx, size.cy}) != 1)
            std::abort();
        m_view->SetBorderless(true);
        m_view->ShowIndex(0, false);
        Flush();
    }
    ~CViewScene()
    {
        m_view.reset();
        m_controller.RemoveAllItems();
        m_controller.Close();
    }

    CImageView& View() { return *m_view; }
    HWND Window() const { return m_view->GetHandle(); }
    // Paints what is invalid now and waits for GDI.
    void Flush()
    {
        UpdateWindow(Window());
        GdiFlush();
    }
    // Everything painted again.
    void Repaint()
    {
        InvalidateRect(Window(), nullptr, TRUE);
        Flush();
    }

private:
    CImageItem* AddItem(int width, int height)
    {
        test::SourceSpec spec;
        spec.flags = CImageItem::kFlagImage;
        spec.name = L"photo.jpg";
        spec.extension = L"jpg";
        spec.width = width;
        spec.height = height;
        CImageItem* item = test::MakeItem(spec);
        m_controller.AddItem(item);
        return item;
    }

    test::CFakeSourceManager m_manager;
    test::CQuietController m_controller;
    std::unique_ptr<CImageData> m_data;
    CTestWindow m_parent;
    CBenchSite m_site{&m_controller};
    std::unique_ptr<CImageView> m_view;
};

bool ScreenHolds(benchmark::State& state, SIZE size)
{
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width >= size.cx && height >= size.cy)
        return true;
    const std::string message = "the screen is " + std::to_string(width) + "x" + std::to_string(height) +
                                "; start Wine with PIXAVON_SCREEN=" + std::to_string(size.cx) + "x" +
                                std::to_string(size.cy);
    state.SkipWithError(message.c_str());
    return false;
}

void CountFrames(benchmark::State& state)
{
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// At 100 %, 16 pixels to the right and down a step, back again at the
// photo's edge.
void BM_ViewerPanAt100Percent(benchmark::State& state)
{
    if (!ScreenHolds(state, kLargeView))
        return;
    CViewScene scene(kLargeView, true);
    CImageView& view = scene.View();
    view.SetZoom(1, 1.0f, FitPicture);
    scene.Flush();
    int direction = 1;
    for (auto _ : state) {
        const CPoint before = view.GetScroll();
        view.ScrollTo(before.x + direction * kPanStep, before.y + direction * kPanStep);
        if (view.GetScroll().x == before.x && view.GetScroll().y == before.y) {
            direction = -direction;
            view.ScrollTo(before.x + direction * kPanStep, before.y + direction * kPanStep);
        }
        scene.Flush();
    }
    CountFrames(state);
}
BENCHMARK(BM_ViewerPanAt100Percent)->Unit(benchmark::kMillisecond)->UseRealTime();

// The photo fitted, painted whole each frame.
void BM_ViewerFittedRepaint(benchmark::State& state)
{
    if (!ScreenHolds(state, kLargeView))
        return;
    CViewScene scene(kLargeView, true);
    scene.View().SetZoom(0, 1.0f, FitPicture);
    scene.Flush();
    for (auto _ : state)
        scene.Repaint();
    CountFrames(state);
    RECT shown{};
    scene.View().GetImageRect(shown);
    state.SetLabel("shown " + std::to_string(shown.right - shown.left) + "x" +
                   std::to_string(shown.bottom - shown.top));
}
BENCHMARK(BM_ViewerFittedRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// One table step in or out a frame, between the fitted scale and 200 %.
void BM_ViewerZoomByTableSteps(benchmark::State& state)
{
    if (!ScreenHolds(state, kLargeView))
        return;
    CViewScene scene(kLargeView, true);
    CImageView& view = scene.View();
    view.SetZoom(0, 1.0f, FitPicture);
    scene.Flush();
    const float fitted = view.GetDisplayedScale();
    bool zoomIn = true;
    for (auto _ : state) {
        view.StepZoom(zoomIn, false, ZoomStepGrid);
        scene.Flush();
        const float scale = view.GetDisplayedScale();
        if (zoomIn && scale >= 2.0f)
            zoomIn = false;
        else if (!zoomIn && scale <= fitted)
            zoomIn = true;
    }
    CountFrames(state);
}
BENCHMARK(BM_ViewerZoomByTableSteps)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of every frame above: one BitBlt of the same client area.
void BM_ViewerClientBitBlt(benchmark::State& state)
{
    if (!ScreenHolds(state, kLargeView))
        return;
    CViewScene scene(kLargeView, true);
    HWND window = scene.Window();
    RECT client{};
    GetClientRect(window, &client);
    CClientDC dc(window);
    CMemoryDC memory(CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    for (auto _ : state) {
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    CountFrames(state);
    state.SetLabel(std::to_string(client.right) + "x" + std::to_string(client.bottom));
}
BENCHMARK(BM_ViewerClientBitBlt)->Unit(benchmark::kMillisecond)->UseRealTime();

// False, with the benchmark skipped, when the link's wrapping does not see
// operator new: a count of 0 would then mean nothing.
bool AllocationsCounted(benchmark::State& state)
{
    const uint64_t before = g_allocations.load();
    std::unique_ptr<int> probe(new int(1));
    benchmark::DoNotOptimize(probe.get());
    if (g_allocations.load() != before)
        return true;
    state.SkipWithError("heap blocks are not counted");
    return false;
}

void ReportAllocations(benchmark::State& state, uint64_t before)
{
    const uint64_t made = g_allocations.load() - before;
    state.counters["allocations/paint"] =
        benchmark::Counter(static_cast<double>(made), benchmark::Counter::kAvgIterations);
}

// The photo fitted to 1920 x 1080: the window's paint, with the heap blocks
// it asks for.
void BM_ViewerFittedPaintFullHd(benchmark::State& state)
{
    if (!ScreenHolds(state, kFullHdView) || !AllocationsCounted(state))
        return;
    CViewScene scene(kFullHdView, true);
    scene.View().SetZoom(0, 1.0f, FitPicture);
    scene.Repaint();
    const uint64_t before = g_allocations.load();
    for (auto _ : state)
        scene.Repaint();
    ReportAllocations(state, before);
}
BENCHMARK(BM_ViewerFittedPaintFullHd)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same picture drawn by the view into a memory bitmap: the view's own
// share, without the window system's.
void BM_ViewerFittedDrawFullHdIntoMemory(benchmark::State& state)
{
    if (!AllocationsCounted(state))
        return;
    CViewScene scene(kFullHdView, true);
    scene.View().SetZoom(0, 1.0f, FitPicture);
    scene.Repaint();
    CClientDC dc(scene.Window());
    CMemoryDC memory(CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, kFullHdView.cx, kFullHdView.cy));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    scene.View().Draw(memory.Get());
    const uint64_t before = g_allocations.load();
    for (auto _ : state) {
        scene.View().Draw(memory.Get());
        GdiFlush();
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_ViewerFittedDrawFullHdIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// 10,000 items in a strip fitted to the view's width, laid out again: with
// the extents the view keeps (nothing changed), and rebuilt from every
// item's size as a sort makes it do.
void StripRelayout(benchmark::State& state, bool rebuild)
{
    CViewScene scene(kFullHdView, false, static_cast<int>(state.range(0)));
    CImageView& view = scene.View();
    view.GetContext().SetViewMode(1);
    view.GetContext().SetScrollMode(1);
    view.SetZoom(0, 1.0f, FitWidth);
    view.OnSorted();
    if (view.GetLayoutKind() != kLayoutStrip) {
        state.SkipWithError("not a strip");
        return;
    }
    view.ScrollTo(0, static_cast<int>(view.GetExtents().GetTotal() / 2));
    scene.Flush();
    for (auto _ : state) {
        if (rebuild)
            view.OnSorted();
        else
            view.Relayout();
    }
    // What the layouts invalidated is not part of their time.
    ValidateRect(scene.Window(), nullptr);
    state.SetLabel("strip of " + std::to_string(view.GetExtents().GetTotal()) + " pixels");
}

void BM_ViewerStripRelayout(benchmark::State& state)
{
    StripRelayout(state, false);
}
BENCHMARK(BM_ViewerStripRelayout)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewerStripRebuild(benchmark::State& state)
{
    StripRelayout(state, true);
}
BENCHMARK(BM_ViewerStripRebuild)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- the slide show ---

// Decoded copies of the photo in a full-HD view, LoopPlay on and a fade
// theme: a tick of timer 1 (delivered by hand) until the runner's worker has
// composed the transition's first frame, where the recording pause holds it.
// The transition is stopped outside the timing. With idle, the messages the
// view posted are handled between ticks, as the seconds between a real
// show's ticks let it.
void SlideTickToFirstTransitionFrame(benchmark::State& state, int photos, bool idle)
{
    test::CFakeSourceManager manager;
    test::CQuietController controller;
    controller.SetServiceManager(&manager);
    controller.Open(COpenRequest(L"fake:bench"), nullptr);
    std::vector<std::unique_ptr<CImageData>> data;
    const std::unique_ptr<CImage> photo = DecodePhoto();
    for (int i = 0; i < photos; ++i) {
        test::SourceSpec spec;
        spec.flags = CImageItem::kFlagImage;
        const std::wstring name = L"photo" + std::to_wstring(i) + L".jpg";
        spec.name = name.c_str();
        spec.extension = L"jpg";
        spec.width = kPhotoWidth;
        spec.height = kPhotoHeight;
        CImageItem* item = test::MakeItem(spec);
        auto* image = new CImageImpl();
        image->SetImage(new CImage(*photo, true, true));
        data.push_back(std::make_unique<CImageData>());
        data.back()->SetImage(image);
        item->SetImageData(data.back().get());
        item->SetImageState(kLoadStateLoaded);
        controller.AddItem(item);
    }
    CTestWindow parent;
    parent.Create(L"slide show bench", WS_POPUP | WS_VISIBLE, 0, 0, kFullHdView.cx, kFullHdView.cy, nullptr,
                  nullptr, nullptr);
    CBenchSite site(&controller);
    auto view = std::make_unique<CImageView>(&controller);
    if (view->Create(&site, parent, 7, RECT{0, 0, kFullHdView.cx, kFullHdView.cy}) != 1)
        std::abort();
    view->SetBorderless(true);
    CTransitionTheme theme;
    theme.ParseProfiles(L"Fade(Duration=1000);");
    view->GetThemePlayer().SetTheme(&theme);
    test::RecordingTransitionWaiter waiter;
    CTransitionRunner& runner = view->GetTransitionRunner();
    runner.SetWaiter(&waiter);
    view->GetContext().SetLoopPlay(1);
    view->ShowIndex(0, false);
    UpdateWindow(view->GetHandle());
    view->Play(true);
    int frames = 0;
    for (auto _ : state) {
        waiter.Clear();
        waiter.HoldAt(1);
        SendMessageW(view->GetHandle(), WM_TIMER, CImageView::kSlideTimer, 0);
        if (WaitForSingleObject(waiter.Reached(), 10000) == WAIT_OBJECT_0)
            ++frames;
        state.PauseTiming();
        runner.CancelTransition();
        ValidateRect(view->GetHandle(), nullptr);
        MSG message;
        while (idle && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        ValidateRect(view->GetHandle(), nullptr);
        state.ResumeTiming();
    }
    view->Play(false);
    if (frames != static_cast<int>(state.iterations()))
        state.SkipWithError("a tick started no transition");
    state.SetLabel(std::to_string(kPhotoWidth) + "x" + std::to_string(kPhotoHeight) + " into " +
                   std::to_string(kFullHdView.cx) + "x" + std::to_string(kFullHdView.cy));
    view.reset();
    controller.RemoveAllItems();
    controller.Close();
}

// Two photos shown in turn, nothing handled between ticks.
void BM_ViewerSlideTickToFirstTransitionFrame(benchmark::State& state)
{
    SlideTickToFirstTransitionFrame(state, 2, false);
}
BENCHMARK(BM_ViewerSlideTickToFirstTransitionFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A show of several photos, each tick going to one not shown for a while,
// with the time between ticks given to the view.
void BM_ViewerSlideTickThroughSeveralPhotos(benchmark::State& state)
{
    SlideTickToFirstTransitionFrame(state, static_cast<int>(state.range(0)), true);
}
BENCHMARK(BM_ViewerSlideTickThroughSeveralPhotos)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same show with nothing handled between ticks: each tick scales the
// photo it goes to.
void BM_ViewerSlideTickThroughSeveralPhotosBusy(benchmark::State& state)
{
    SlideTickToFirstTransitionFrame(state, static_cast<int>(state.range(0)), false);
}
BENCHMARK(BM_ViewerSlideTickThroughSeveralPhotosBusy)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
