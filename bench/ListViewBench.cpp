// The image list view's painting: frames a second while a 10,000-item
// thumbnails view fills the maximised window and scrolls line by line and
// page by page (each step repainted and flushed), beside one BitBlt of the
// client area per frame; layout plus paint of one frame at 100,000 items;
// a details repaint with 10 visible columns.
//
// Every item has a decoded default-size thumbnail. Ten thousand distinct
// 196-pixel pictures would take about a gigabyte, so the items draw 16
// distinct decoded pictures in turn, each through the image's own draw road.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/listview/ImageListLoading.h"
#include "browser/listview/ImageListView.h"
#include "browser/open/FakeSourceManager.h"
#include "browser/open/OpenRequest.h"
#include "image/raster/Image.h"
#include "support/FakeImageItems.h"
#include "support/TestWindows.h"
#include "support/QuietController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using test::CNoLoading;
using test::CQuietController;

// A decoded picture lent to many items: Draw goes through CImage as a
// thumbnail's own image would.
class CSharedThumbnail final : public IImage
{
public:
    explicit CSharedThumbnail(const CImage* image) : m_image(image) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int GetSize(int* size) override
    {
        size[0] = static_cast<int>(m_image->GetWidth());
        size[1] = static_cast<int>(m_image->GetHeight());
        return 1;
    }
    int Draw(HDC dc, const RECT* destination, const RECT* source, const uint32_t* background, int flags,
             int mode, DrawCache* cache) override
    {
        return m_image->DrawInRect(dc, *destination, source, background, static_cast<uint32_t>(flags), mode,
                                   cache)
                   ? 1
                   : 0;
    }
    uint32_t GetMemorySize() override { return 0; }
    int Save(IImageData*) override { return -1; }
    int GetXDpi() override { return 96; }
    int GetYDpi() override { return 96; }
    int GetBitCount() override { return 24; }
    int HasTransparency() override { return 0; }
    int GetFrameCount() override { return 1; }
    int Resize(int, int, int, bool, bool, void*, IImage**) override { return 0; }
    int Rotate(int) override { return 0; }
    int Flip(int) override { return 0; }
    void Cancel() override {}
    IAttributes* GetAttributes() override { return nullptr; }
    void SetAttributes(IAttributes* attributes) override
    {
        // Nothing keeps attributes; the owner lets them go.
        CKnownPtr<IAttributes> discarded(attributes);
    }
    IAttributes* DetachAttributes() override { return nullptr; }
    IAttribute* GetAttribute(int) override { return nullptr; }

private:
    ~CSharedThumbnail() = default;
    const CImage* m_image;
};

// Thumbnails are all there already: nothing to load.

// The list view, with three switches for comparisons: every style painted
// through an off-screen buffer (as details are), cells left unpainted, and
// nothing painted at all (no erase either), which leaves the window system's
// own share of a frame.
class CBenchListView final : public CImageListView
{
public:
    using CImageListView::CImageListView;
    bool bufferAll = false;
    bool paintCells = true;
    bool paintNothing = false;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (paintNothing && message == WM_ERASEBKGND)
            return 1;
        if (paintNothing && message == WM_PAINT) {
            PAINTSTRUCT paint{};
            BeginPaint(m_window, &paint);
            EndPaint(m_window, &paint);
            return 0;
        }
        if (message != WM_PAINT || !bufferAll)
            return CImageListView::HandleMessage(message, wParam, lParam);
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(m_window, &paint);
        OnPrepareDC(dc);
        if (m_buffer.BeginClipBox(dc)) {
            DrawItems(m_buffer.GetDC());
            m_buffer.BlitTo(dc);
        }
        EndPaint(m_window, &paint);
        return 0;
    }
    void DrawItem(HDC dc, int index, const RECT& cell, UINT state) override
    {
        if (paintCells)
            CImageListView::DrawItem(dc, index, cell, state);
    }

private:
    CPaintBuffer m_buffer;
};

// One browse of count items in a view over the whole work area.
class CListScene
{
public:
    CListScene(int count, int style)
    {
        for (int i = 0; i < 16; ++i) {
            auto image = std::make_unique<CImage>();
            image->Create(196, 147, 24);
            for (int y = 0; y < 147; ++y) {
                BYTE* row = image->GetRow(y);
                for (int x = 0; x < 196; ++x) {
                    row[x * 3] = static_cast<BYTE>(x + i * 16);
                    row[x * 3 + 1] = static_cast<BYTE>(y * 2);
                    row[x * 3 + 2] = static_cast<BYTE>(255 - i * 12);
                }
            }
            m_pictures.push_back(std::move(image));
        }
        m_manager.provider.resolvedText = L"C:\\Resolved";
        m_controller.SetServiceManager(&m_manager);
        m_controller.Open(COpenRequest(L"fake:bench"), nullptr);
        m_data.reserve(static_cast<size_t>(count));
        test::SourceSpec spec;
        spec.flags = CImageItem::kFlagImage;
        spec.name = L"picture.jpg";
        spec.extension = L"jpg";
        spec.width = 1960;
        spec.height = 1470;
        for (int i = 0; i < count; ++i) {
            CImageItem* item = test::MakeItem(spec);
            auto data = std::make_unique<CImageData>();
            data->SetImage(new CSharedThumbnail(m_pictures[static_cast<size_t>(i % 16)].get()));
            item->SetThumbnailData(data.get());
            item->SetThumbnailState(kLoadStateLoaded);
            m_data.push_back(std::move(data));
            m_controller.AddItem(item);
        }
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        m_parent.Create(L"list view bench", WS_POPUP | WS_VISIBLE, work.left, work.top,
                        work.right - work.left, work.bottom - work.top, nullptr, nullptr, nullptr);
        m_view = std::make_unique<CBenchListView>(&m_controller);
        m_view->SetLoading(&m_loading);
        m_view->GetContext().SetThumbnailStyle(style);
        m_view->GetPainter().SetColorManagement(0);
        m_view->Create(m_parent);
        RECT client{};
        GetClientRect(m_parent, &client);
        MoveWindow(*m_view, 0, 0, client.right, client.bottom, FALSE);
        m_view->ResetFromController();
        m_view->Relayout();
        Flush();
    }
    ~CListScene()
    {
        m_view.reset();
        m_controller.Close();
    }

    CBenchListView& View() { return *m_view; }
    HWND Window() const { return *m_view; }
    // Paints what is invalid now and waits for GDI.
    void Flush()
    {
        UpdateWindow(*m_view);
        GdiFlush();
    }

private:
    std::vector<std::unique_ptr<CImage>> m_pictures;
    test::CFakeSourceManager m_manager;
    CQuietController m_controller;
    std::vector<std::unique_ptr<CImageData>> m_data;
    CTestWindow m_parent;
    CNoLoading m_loading;
    std::unique_ptr<CBenchListView> m_view;
};

// Scrolls by bar requests, back to the top when the end is reached; one
// frame per request.
void ScrollFrames(benchmark::State& state, int request, bool bufferAll = false, bool paintCells = true)
{
    CListScene scene(10000, 0);
    scene.View().bufferAll = bufferAll;
    scene.View().paintCells = paintCells;
    HWND view = scene.Window();
    for (auto _ : state) {
        const int before = scene.View().GetContext().GetScrollPosition();
        SendMessageW(view, WM_VSCROLL, MAKEWPARAM(request, 0), 0);
        if (scene.View().GetContext().GetScrollPosition() == before)
            SendMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        scene.Flush();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    RECT client{};
    GetClientRect(view, &client);
    state.SetLabel(std::to_string(client.right) + "x" + std::to_string(client.bottom) + ", " +
                   std::to_string(scene.View().GetLayout().GetItemsPerLine()) + " per row");
}

void BM_ThumbnailsScrollByLine(benchmark::State& state)
{
    ScrollFrames(state, SB_LINEDOWN);
}
BENCHMARK(BM_ThumbnailsScrollByLine)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThumbnailsScrollByPage(benchmark::State& state)
{
    ScrollFrames(state, SB_PAGEDOWN);
}
BENCHMARK(BM_ThumbnailsScrollByPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThumbnailsScrollByLineBuffered(benchmark::State& state)
{
    ScrollFrames(state, SB_LINEDOWN, true);
}
BENCHMARK(BM_ThumbnailsScrollByLineBuffered)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThumbnailsScrollByLineUnpainted(benchmark::State& state)
{
    ScrollFrames(state, SB_LINEDOWN, false, false);
}
BENCHMARK(BM_ThumbnailsScrollByLineUnpainted)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: one BitBlt of the client area per frame.
void BM_ClientBitBlt(benchmark::State& state)
{
    CListScene scene(10000, 0);
    HWND view = scene.Window();
    RECT client{};
    GetClientRect(view, &client);
    CClientDC dc(view);
    CMemoryDC memory(CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    for (auto _ : state) {
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ClientBitBlt)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame's cells painted into a memory bitmap: the painting alone,
// without the window system.
void BM_ThumbnailsPaintIntoMemory(benchmark::State& state)
{
    CListScene scene(10000, 0);
    HWND view = scene.Window();
    RECT client{};
    GetClientRect(view, &client);
    CClientDC dc(view);
    CMemoryDC memory(CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    for (auto _ : state) {
        scene.View().OnPrepareDC(memory.Get());
        scene.View().DrawItems(memory.Get());
        GdiFlush();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThumbnailsPaintIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// Layout plus paint of one whole frame at 100,000 items.
void BM_LayoutAndPaint100k(benchmark::State& state)
{
    CListScene scene(100000, 0);
    HWND view = scene.Window();
    SendMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    for (auto _ : state) {
        scene.View().Relayout();
        InvalidateRect(view, nullptr, TRUE);
        scene.Flush();
    }
}
BENCHMARK(BM_LayoutAndPaint100k)->Unit(benchmark::kMillisecond)->UseRealTime();

// The 100,000-item frame split: the same frame at 10,000 items, the layout
// alone, the paint alone (on the window and into memory), and the window
// system's share (invalidated and validated, nothing drawn).
void BM_LayoutAndPaint(benchmark::State& state)
{
    CListScene scene(static_cast<int>(state.range(0)), 0);
    HWND view = scene.Window();
    SendMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    for (auto _ : state) {
        scene.View().Relayout();
        InvalidateRect(view, nullptr, TRUE);
        scene.Flush();
    }
}
BENCHMARK(BM_LayoutAndPaint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Relayout(benchmark::State& state)
{
    CListScene scene(static_cast<int>(state.range(0)), 0);
    HWND view = scene.Window();
    SendMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    scene.Flush();
    for (auto _ : state)
        scene.View().Relayout();
    // What the layouts invalidated is not part of their time.
    ValidateRect(view, nullptr);
}
BENCHMARK(BM_Relayout)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->UseRealTime();

void PaintFrames(benchmark::State& state, bool paintNothing)
{
    CListScene scene(static_cast<int>(state.range(0)), 0);
    scene.View().paintNothing = paintNothing;
    HWND view = scene.Window();
    SendMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    scene.Flush();
    for (auto _ : state) {
        InvalidateRect(view, nullptr, TRUE);
        scene.Flush();
    }
}

void BM_PaintFrame(benchmark::State& state)
{
    PaintFrames(state, false);
}
BENCHMARK(BM_PaintFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintFrameNothingDrawn(benchmark::State& state)
{
    PaintFrames(state, true);
}
BENCHMARK(BM_PaintFrameNothingDrawn)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Erase plus cells into a memory bitmap, as the window's paint does them.
void BM_PaintFrameIntoMemory(benchmark::State& state)
{
    CListScene scene(static_cast<int>(state.range(0)), 0);
    HWND view = scene.Window();
    SendMessageW(view, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    scene.Flush();
    RECT client{};
    GetClientRect(view, &client);
    CClientDC dc(view);
    CMemoryDC memory(CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    for (auto _ : state) {
        SetViewportOrgEx(memory.Get(), 0, 0, nullptr);
        scene.View().GetPainter().EraseBackground(memory.Get(), client);
        scene.View().OnPrepareDC(memory.Get());
        scene.View().DrawItems(memory.Get());
        GdiFlush();
    }
}
BENCHMARK(BM_PaintFrameIntoMemory)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A details repaint with 10 visible columns.
void BM_DetailsRepaint10Columns(benchmark::State& state)
{
    CListScene scene(10000, 3);
    CHeaderCtrl& header = scene.View().GetHeader();
    while (header.GetItemCount() > 0)
        SendMessageW(header, HDM_DELETEITEM, 0, 0);
    for (int i = 0; i < 10; ++i) {
        HDITEMW column{};
        column.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
        column.cxy = i == 0 ? 180 : 120;
        column.pszText = const_cast<wchar_t*>(L"Column");
        column.fmt = HDF_STRING;
        header.InsertItem(i, column);
    }
    scene.View().Relayout();
    HWND view = scene.Window();
    // The first frame asks the shell for the type names, which are then
    // kept.
    InvalidateRect(view, nullptr, TRUE);
    scene.Flush();
    for (auto _ : state) {
        InvalidateRect(view, nullptr, TRUE);
        scene.Flush();
    }
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DetailsRepaint10Columns)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
