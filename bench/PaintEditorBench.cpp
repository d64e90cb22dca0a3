// The paint editor on a 4000 x 3000 image of three layers in the program's
// layered container (the composed picture, then the three layers, as raw
// frames: what the paint document writes), made once in memory:
// - open to first paint: what the editing worker does with the host's
//   request (the layers read from the container, the frame's window made at
//   the host's place with its bars and side windows, the document opened,
//   then the worker's loop up to its first wait, every window painted and
//   flushed) beside decoding the same container with the image library
//   alone. Goal: the editor under 1.5 s;
// - encode: the result of "OK & Save" written as the layered container the
//   worker hands back, beside the image library's container encode of the
//   same three layers;
// - the layer window after one brush stroke: from the release that commits
//   the stroke on the active layer until that layer's row holds its new
//   thumbnail and is painted again, beside one scale of the 4000 x 3000
//   layer to the thumbnail size by the image library.
// Each reference runs first, so the measured benchmark reports its ratio.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "image/raster/ImageArray.h"
#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/PaintFrameResources.h"
#include "plugins/Paint/brushes/BrushTip.h"
#include "plugins/Paint/document/PaintDocument.h"
#include "plugins/Paint/frame/MainFrame.h"
#include "plugins/Paint/freehand/BrushTool.h"
#include "plugins/Paint/graphics/GdiPlusSession.h"
#include "plugins/Paint/layers/ImageSurface.h"
#include "plugins/Paint/layers/MultiLayerImage.h"
#include "plugins/Paint/panes/LayerListBox.h"
#include "plugins/Paint/panes/LayerWindow.h"
#include "plugins/Paint/paper/PaintPaper.h"
#include "plugins/Paint/service/LayerData.h"
#include "plugins/Paint/service/PluginImageService.h"
#include "support/FakeSettings.h"
#include "support/PaintBenchFrame.h"
#include "support/RecordingControllers.h"
#include "support/TestWindows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace {

using EditorBenchClock = std::chrono::steady_clock;

constexpr int kEditorBenchWidth = 4000;
constexpr int kEditorBenchHeight = 3000;
constexpr int kEditorBenchLayers = 3;
// The composed picture, then the layers.
constexpr int kEditorBenchFrames = kEditorBenchLayers + 1;
constexpr double kEditorBenchGoalSeconds = 1.5;
constexpr wchar_t kEditorBenchName[] = L"C:\\pictures\\layers.vqd";
// The host's main window, whose place the frame takes.
constexpr RECT kEditorBenchPlace{0, 0, 1280, 800};
// Messages the loop dispatches at most before its first wait: a window that
// kept invalidating itself would otherwise hold the benchmark forever.
constexpr int kEditorBenchMaxMessages = 10000;
// The stroke: a radius-10 tip over 240 pixels of the top layer, one mouse
// move every 8 pixels.
constexpr float kEditorBenchTipRadius = 10.0f;
constexpr POINT kEditorBenchStrokeStart{1800, 1400};
constexpr int kEditorBenchStrokeMoves = 30;
constexpr int kEditorBenchStrokeStep = 8;

double Seconds(EditorBenchClock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// Layer i's pixel: an opaque background in which no two neighbours match,
// a translucent wash over the whole image, and an opaque block over the
// middle third on top (transparent elsewhere), so the composition has every
// kind of pixel to blend.
uint32_t EditorBenchPixel(int layer, int x, int y)
{
    const uint32_t red = uint32_t(x & 0xFF) << 16;
    const uint32_t green = uint32_t(y & 0xFF) << 8;
    switch (layer) {
    case 0:
        return 0xFF000000u | red | green | 0x40;
    case 1:
        return uint32_t((x + y) & 0xFF) << 24 | 0x002060u | uint32_t(x * 3 & 0xFF);
    default:
        if (x < kEditorBenchWidth / 3 || x >= kEditorBenchWidth * 2 / 3 || y < kEditorBenchHeight / 3 ||
            y >= kEditorBenchHeight * 2 / 3)
            return 0;
        return 0xFF000000u | green | uint32_t(x & 0xFF);
    }
}

// The three layers written by the document's own writer; null when they
// cannot be made.
CKnownPtr<CImageDataMemory> MakeEditorBenchContainer()
{
    paint::CMultiLayerImage layers;
    for (int index = 0; index < kEditorBenchLayers; ++index) {
        auto layer = std::make_unique<paint::CImageSurface>();
        if (!layer->CreateLayer(kEditorBenchWidth, kEditorBenchHeight))
            return CKnownPtr<CImageDataMemory>();
        for (int y = 0; y < kEditorBenchHeight; ++y)
            for (int x = 0; x < kEditorBenchWidth; ++x)
                layer->SetPixelAt(x, y, EditorBenchPixel(index, x, y));
        layer->SetName(index == 0 ? std::wstring(L"Background") : L"Layer " + std::to_wstring(index));
        if (!layers.AppendLayer(layer))
            return CKnownPtr<CImageDataMemory>();
    }
    CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory);
    if (!data || !layers.Save(data.Get()) || !data->Seek(0, 0, nullptr))
        return CKnownPtr<CImageDataMemory>();
    return data;
}

// The container, made on first use and kept for the run; every reader
// rewinds it first. Null when it could not be made.
CImageDataMemory* EditorBenchContainer()
{
    static const CKnownPtr<CImageDataMemory> data = MakeEditorBenchContainer();
    return data.Get();
}

// Every frame of the container, as the image library decodes it.
bool DecodeEditorBenchFrames(CImageDataMemory* data, CImageArray& frames)
{
    if (data == nullptr || !data->Seek(0, 0, nullptr))
        return false;
    CImageDataHelper reader(static_cast<Stream*>(data));
    return reader.DecodeFrames(&frames, 0) == 0 && frames.GetSize() == kEditorBenchFrames;
}

// GDI+ for the whole run, as the editing worker holds it around its frame:
// the frame's brushes and pictures are GDI+ objects.
void StartEditorBenchGdiPlus()
{
    static const paint::CGdiPlusSession session;
    (void)session;
}

// The plug-in's settings in a store of the benchmark's own while it lives,
// so the frame reads its defaults and writes nowhere that lasts.
class CEditorBenchSettings
{
public:
    CEditorBenchSettings()
    {
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance()) {
            m_previous = settings->GetStore();
            settings->SetStore(&m_store);
        }
    }
    ~CEditorBenchSettings()
    {
        if (kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
            settings->SetStore(m_previous);
    }
    CEditorBenchSettings(const CEditorBenchSettings&) = delete;
    CEditorBenchSettings& operator=(const CEditorBenchSettings&) = delete;

private:
    test::CFakeSettings m_store;
    IPersistentKeyService* m_previous = nullptr;
};

// What the worker's loop does before it first waits: every queued message
// dispatched, the paints last (the system hands WM_PAINT out only when
// nothing else is queued). Answers the number dispatched.
int RunEditorBenchLoopToIdle()
{
    MSG message;
    int dispatched = 0;
    while (dispatched < kEditorBenchMaxMessages && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++dispatched;
    }
    return dispatched;
}

// What the host gives an editor run: settings, the main window as the
// window controller, a hidden owner window and an image service (without a
// host behind it here).
struct SEditorBenchHost
{
    CEditorBenchSettings settings;
    test::CRecordingWindowController controller;
    CTestWindow window;
    paint::CPluginImageService imageService{nullptr};

    SEditorBenchHost() { controller.place = kEditorBenchPlace; }

    bool Make() { return window.CreateHidden(); }
    // The frame set up as the editing worker sets it before Create: no
    // colour management, the framed look, no settings prefix.
    void SetUp(paint::CMainFrame& frame)
    {
        frame.SetWindowController(controller.Editor());
        frame.SetImageService(&imageService);
        frame.SetColorManaged(false);
        frame.SetFlatStyle(false);
        frame.SetSettingsPrefix(L"");
    }
    // The container's layers read and opened in a new frame of this host.
    bool Open(paint::CMainFrame& frame, CImageDataMemory* data)
    {
        CImageArray layers;
        return paint::ReadLayers(data, layers) &&
               frame.Create(window.GetHandle(), nullptr, 0, nullptr, kEditorBenchName, false) &&
               frame.OpenImages(kEditorBenchName, layers, false);
    }
};

// --- open to first paint ---

double g_editorBenchDecodeSeconds = 0;

void BM_PaintEditorDecodeContainer(benchmark::State& state)
{
    CImageDataMemory* data = EditorBenchContainer();
    if (data == nullptr) {
        state.SkipWithError("no container");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        CImageArray frames;
        data->Seek(0, 0, nullptr);
        const auto start = EditorBenchClock::now();
        CImageDataHelper reader(static_cast<Stream*>(data));
        const int result = reader.DecodeFrames(&frames, 0);
        const double seconds = Seconds(EditorBenchClock::now() - start);
        if (result != 0 || frames.GetSize() != kEditorBenchFrames) {
            state.SkipWithError("the container did not decode");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_editorBenchDecodeSeconds = total / static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(data->GetSize()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_PaintEditorDecodeContainer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From the request to the frame on the screen: the worker's Open up to its
// loop (the layers read, the window made and shown at the host's place, the
// document opened), then the loop until every window has painted. Closing
// the window is not timed.
void BM_PaintEditorOpenToFirstPaint(benchmark::State& state)
{
    CImageDataMemory* data = EditorBenchContainer();
    if (data == nullptr) {
        state.SkipWithError("no container");
        return;
    }
    StartEditorBenchGdiPlus();
    SEditorBenchHost host;
    if (!host.Make()) {
        state.SkipWithError("no host window");
        return;
    }
    double total = 0;
    // Where the time goes: reading the layers, the window with its bars, the
    // document opened (and the decoded frames freed, as the worker frees them
    // before its loop), the loop's messages and paints.
    double phases[4] = {};
    int messages = 0;
    for (auto _ : state) {
        paint::CMainFrame frame;
        host.SetUp(frame);
        const auto start = EditorBenchClock::now();
        auto mark = start;
        auto lap = [&mark](double& phase) {
            const auto now = EditorBenchClock::now();
            phase += Seconds(now - mark);
            mark = now;
        };
        {
            CImageArray layers;
            const bool read = paint::ReadLayers(data, layers);
            lap(phases[0]);
            const bool created =
                read && frame.Create(host.window.GetHandle(), nullptr, 0, nullptr, kEditorBenchName, false);
            lap(phases[1]);
            if (!created || !frame.OpenImages(kEditorBenchName, layers, false)) {
                state.SkipWithError("the editor did not open");
                return;
            }
        }
        lap(phases[2]);
        messages += RunEditorBenchLoopToIdle();
        // Anything still invalid (a bounded loop that gave up) is painted
        // here; after a loop that ran dry this paints nothing.
        ::RedrawWindow(frame.GetHandle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::GdiFlush();
        lap(phases[3]);
        const double seconds = Seconds(EditorBenchClock::now() - start);
        state.SetIterationTime(seconds);
        total += seconds;
        frame.DestroyWindow();
        DrainThreadQueue();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double mean = total / iterations;
    if (g_editorBenchDecodeSeconds > 0)
        state.counters["x decode"] = mean / g_editorBenchDecodeSeconds;
    state.counters["x 1.5s goal"] = mean / kEditorBenchGoalSeconds;
    state.counters["ms read"] = phases[0] / iterations * 1000;
    state.counters["ms window"] = phases[1] / iterations * 1000;
    state.counters["ms open"] = phases[2] / iterations * 1000;
    state.counters["ms paint"] = phases[3] / iterations * 1000;
    state.counters["messages"] = messages / iterations;
}
// Some 2 to 3 s an iteration: enough time for a few.
BENCHMARK(BM_PaintEditorOpenToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(8.0);

// --- encode ---

double g_editorBenchEncodeSeconds = 0;

// The three layers as the decoder gives them (the composed frame dropped),
// written as a new container by the image library.
void BM_PaintEditorLibraryEncode(benchmark::State& state)
{
    CImageArray layers;
    if (!DecodeEditorBenchFrames(EditorBenchContainer(), layers)) {
        state.SkipWithError("no container");
        return;
    }
    layers.RemoveAt(0);
    double total = 0;
    double bytes = 0;
    for (auto _ : state) {
        CKnownPtr<CImageDataMemory> output(new (std::nothrow) CImageDataMemory);
        if (!output) {
            state.SkipWithError("out of memory");
            return;
        }
        const auto start = EditorBenchClock::now();
        CImageDataHelper writer(output.Get());
        const bool written = writer.EncodeLayers(&layers, 0, 0, 0);
        const double seconds = Seconds(EditorBenchClock::now() - start);
        if (!written) {
            state.SkipWithError("the layers were not written");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        bytes = static_cast<double>(output->GetSize());
    }
    g_editorBenchEncodeSeconds = total / static_cast<double>(state.iterations());
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_PaintEditorLibraryEncode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The frame opened on the image, one pixel changed as a tool would, then
// "OK & Save": the frame takes the result and closes (timed once, as a
// counter). Each iteration writes that result as the worker writes its
// answer to the host (CMainFrame::WriteResult into new memory).
void BM_PaintEditorResultEncode(benchmark::State& state)
{
    CImageDataMemory* data = EditorBenchContainer();
    if (data == nullptr) {
        state.SkipWithError("no container");
        return;
    }
    StartEditorBenchGdiPlus();
    SEditorBenchHost host;
    paint::CMainFrame frame;
    host.SetUp(frame);
    if (!host.Make() || !host.Open(frame, data)) {
        state.SkipWithError("the editor did not open");
        return;
    }
    RunEditorBenchLoopToIdle();
    paint::CPaintPaper* paper = frame.GetPaper();
    if (paper == nullptr) {
        state.SkipWithError("no paper");
        return;
    }
    paper->GetWorkSurface().SetPixelAt(1, 1, 0xFFFF0000u);
    if (!paper->RecordRegion(RECT{1, 1, 2, 2}) || !frame.GetEditor().IsDirty()) {
        state.SkipWithError("the change was not recorded");
        return;
    }
    const auto close = EditorBenchClock::now();
    ::SendMessageW(frame.GetHandle(), WM_COMMAND, MAKEWPARAM(ID_PAINT_OK_AND_SAVE, 0), 0);
    const double closeSeconds = Seconds(EditorBenchClock::now() - close);
    DrainThreadQueue();
    if (frame.IsWindowAlive() || frame.GetResultState() != paint::CMainFrame::kResultOkAndSave) {
        state.SkipWithError("OK & Save did not close the frame with a result");
        return;
    }
    double total = 0;
    double bytes = 0;
    for (auto _ : state) {
        CKnownPtr<CImageDataMemory> output(new (std::nothrow) CImageDataMemory);
        if (!output) {
            state.SkipWithError("out of memory");
            return;
        }
        const auto start = EditorBenchClock::now();
        const bool written = frame.WriteResult(output.Get());
        const double seconds = Seconds(EditorBenchClock::now() - start);
        if (!written) {
            state.SkipWithError("the result was not written");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        bytes = static_cast<double>(output->GetSize());
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (g_editorBenchEncodeSeconds > 0)
        state.counters["x library"] = mean / g_editorBenchEncodeSeconds;
    state.counters["MB"] = bytes / (1024.0 * 1024.0);
    state.counters["ms OK & Save"] = closeSeconds * 1000;
}
BENCHMARK(BM_PaintEditorResultEncode)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// --- the layer window's thumbnail after a stroke ---

double g_editorBenchScaleSeconds = 0;

// The top layer scaled once to the layer window's thumbnail size.
void BM_PaintEditorThumbnailScale(benchmark::State& state)
{
    CImageArray frames;
    if (!DecodeEditorBenchFrames(EditorBenchContainer(), frames)) {
        state.SkipWithError("no container");
        return;
    }
    CImage* layer = frames.GetAt(kEditorBenchFrames - 1);
    const SIZE size = paint::CLayerListBox::ThumbnailSizeFor(0);
    double total = 0;
    for (auto _ : state) {
        CImage thumbnail;
        const auto start = EditorBenchClock::now();
        const bool scaled = layer->Resize(size.cx, size.cy, 0, true, false, &thumbnail);
        const double seconds = Seconds(EditorBenchClock::now() - start);
        if (!scaled || !thumbnail.IsValid()) {
            state.SkipWithError("the layer was not scaled");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_editorBenchScaleSeconds = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PaintEditorThumbnailScale)->UseManualTime()->Unit(benchmark::kMillisecond);

// Stamps the moment the document announces a changed layer. One registered
// before the layer list and one after it bracket the list's own answer.
class CEditorBenchLayerStamp : public paint::CPaintDocumentObserver
{
public:
    EditorBenchClock::time_point at{};
    int calls = 0;

    void OnImageSizeChanged(SIZE) override {}
    void OnLayersReplaced() override {}
    void OnLayerInserted(int) override {}
    void OnLayerDeleted(int) override {}
    void OnLayersSwapped(int, int) override {}
    void OnLayerChanged(int) override
    {
        at = EditorBenchClock::now();
        ++calls;
    }
    void OnLayerVisibilityChanged(int, bool) override {}
    void OnLayerNameChanged(int, const std::wstring&) override {}
    void OnLayerOpacityChanged(int, uint8_t) override {}
};

// The layer window in a window of its own over the editor, document and
// paper of the tool benchmarks, the document opened from the container, the
// brush current on the top layer. Members in this order: the window lets go
// of the document first, the stamps go last.
class CEditorBenchLayerRig
{
public:
    CEditorBenchLayerStamp before;
    CEditorBenchLayerStamp after;
    test::CPaintBenchFrame frame;
    CTestWindow parent;
    std::unique_ptr<paint::CLayerWindow> pane;
    paint::CBrushTool* brush = nullptr;

    ~CEditorBenchLayerRig()
    {
        pane.reset();
        frame.document.RemoveObserver(&before);
        frame.document.RemoveObserver(&after);
    }

    bool Make(CImageDataMemory* data)
    {
        CImageArray layers;
        if (!paint::ReadLayers(data, layers) || !frame.document.OpenImage(kEditorBenchName, layers, false) ||
            !frame.editor.Attach(&frame.document) || !frame.board.GetPaper().Bind(&frame.editor))
            return false;
        frame.toolMgr.SetFrame(&frame);
        auto tool = std::make_unique<paint::CBrushTool>();
        brush = tool.get();
        if (!frame.brushes.Add(
                std::make_unique<paint::CBrushTip>(kEditorBenchTipRadius, 1.0f, 1.0f, 1.0f, 0.0f)) ||
            !frame.toolMgr.Add(std::move(tool)) || !frame.editor.SetCurrentTool(brush))
            return false;
        // As a fresh option box would hold: tip 0, spacing 1, full pressure.
        brush->GetConfigObject()->SetSpacing(1);
        brush->GetConfigObject()->SetPressure(1.0f);
        frame.board.SetZoom(1.0);
        const SIZE extent = frame.board.GetExtent();
        frame.board.SetBounds(RECT{0, 0, extent.cx, extent.cy});

        if (!parent.Create(L"layers", WS_POPUP, 30, 30, 320, 480, nullptr, nullptr, nullptr))
            return false;
        ShowWindow(parent, SW_SHOWNA);
        pane = std::make_unique<paint::CLayerWindow>();
        if (!pane->Create(parent))
            return false;
        pane->MoveWindow(0, 0, 300, 460);
        if (!frame.document.AddObserver(&before) || pane->Attach(&frame.board.GetPaper()) != 1 ||
            !frame.document.AddObserver(&after))
            return false;
        ::RedrawWindow(parent, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return frame.editor.GetActiveLayerIndex() == kEditorBenchLayers - 1 &&
               pane->GetList().GetCount() == kEditorBenchLayers;
    }
};

// From the release that commits the stroke (one undo step on the active
// layer) until the layer's row has its new thumbnail and is painted again.
// The stroke's dabs before the release and the undo after it are not timed.
void BM_PaintEditorThumbnailAfterStroke(benchmark::State& state)
{
    CImageDataMemory* data = EditorBenchContainer();
    if (data == nullptr) {
        state.SkipWithError("no container");
        return;
    }
    StartEditorBenchGdiPlus();
    CEditorBenchSettings settings;
    CEditorBenchLayerRig rig;
    if (!rig.Make(data)) {
        state.SkipWithError("the layer window could not be made");
        return;
    }
    paint::CPaintPaper& paper = rig.frame.board.GetPaper();
    paint::CLayerListBox& list = rig.pane->GetList();
    const POINT end{kEditorBenchStrokeStart.x + kEditorBenchStrokeMoves * kEditorBenchStrokeStep,
                    kEditorBenchStrokeStart.y + kEditorBenchStrokeMoves / 4};
    double total = 0;
    // Where the time goes: the release up to the document's notice, the
    // list's new thumbnail, the rest of the release (the step recorded in the
    // history), the row's repaint.
    double phases[4] = {};
    for (auto _ : state) {
        const int before = rig.before.calls;
        rig.brush->OnLButtonDown(&paper, kEditorBenchStrokeStart);
        for (int i = 1; i <= kEditorBenchStrokeMoves; ++i)
            rig.brush->OnMouseMove(&paper, POINT{kEditorBenchStrokeStart.x + i * kEditorBenchStrokeStep,
                                                 kEditorBenchStrokeStart.y + i / 4});
        const auto release = EditorBenchClock::now();
        rig.brush->OnLButtonUp(&paper, end);
        const auto released = EditorBenchClock::now();
        RECT row{};
        const bool invalid = ::GetUpdateRect(list.GetHandle(), &row, FALSE) != FALSE;
        ::UpdateWindow(list.GetHandle());
        ::GdiFlush();
        const auto painted = EditorBenchClock::now();
        if (rig.before.calls != before + 1 || rig.after.calls != rig.before.calls || !invalid) {
            state.SkipWithError("the stroke did not reach the layer window");
            return;
        }
        const double seconds = Seconds(painted - release);
        state.SetIterationTime(seconds);
        total += seconds;
        phases[0] += Seconds(rig.before.at - release);
        phases[1] += Seconds(rig.after.at - rig.before.at);
        phases[2] += Seconds(released - rig.after.at);
        phases[3] += Seconds(painted - released);
        // Every stroke starts on the same pixels, and the next repaint finds
        // only its own row to paint.
        if (!rig.frame.editor.GetUndoMgr().Undo()) {
            state.SkipWithError("the stroke was not undone");
            return;
        }
        ::UpdateWindow(list.GetHandle());
    }
    const double iterations = static_cast<double>(state.iterations());
    const double mean = total / iterations;
    if (g_editorBenchScaleSeconds > 0)
        state.counters["x scale"] = mean / g_editorBenchScaleSeconds;
    state.counters["ms to notice"] = phases[0] / iterations * 1000;
    state.counters["ms thumbnail"] = phases[1] / iterations * 1000;
    state.counters["ms history"] = phases[2] / iterations * 1000;
    state.counters["ms row paint"] = phases[3] / iterations * 1000;
}
BENCHMARK(BM_PaintEditorThumbnailAfterStroke)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
