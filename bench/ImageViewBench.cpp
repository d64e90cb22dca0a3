// One scroll step with repaint of a 6000 x 4000 image at 100 % in the
// zoomable image view, beside a bare DrawInRect of the same visible area; the
// brick view of 10,000 items laid out and painted, beside painting the same
// visible cells directly.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/DrawCache.h"
#include "image/raster/Image.h"
#include "window/views/BrickScrollView.h"
#include "window/views/ImageScrollView.h"

#include "support/PatternPhoto.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 800;

class CPhotoView : public CImageScrollView
{
public:
    ~CPhotoView() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    const CImage* GetImage() override { return &bench::PatternPhoto24Mp(); }
};

void BM_ImageViewScrollStep(benchmark::State& state)
{
    CPhotoView view;
    if (!bench::PatternPhoto24Mp().IsValid() ||
        !view.Create(L"bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr)) {
        state.SkipWithError("no window or image");
        return;
    }
    view.Zoom(1.0 + 1e-9);
    view.Zoom(1.0);
    view.ScrollToDevicePosition(POINT{2000, 1500});
    view.ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow(view);
    UINT request = SB_LINEDOWN;
    for (auto _ : state) {
        if (!view.OnScroll(MAKEWORD(0xFF, request), 0, 1)) {
            request = request == SB_LINEDOWN ? SB_LINEUP : SB_LINEDOWN;
            view.OnScroll(MAKEWORD(0xFF, request), 0, 1);
        }
        GdiFlush();
    }
}
BENCHMARK(BM_ImageViewScrollStep)->Unit(benchmark::kMicrosecond);

void BM_DrawInRectVisibleArea(benchmark::State& state)
{
    CPhotoView view;
    if (!bench::PatternPhoto24Mp().IsValid() ||
        !view.Create(L"bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr)) {
        state.SkipWithError("no window or image");
        return;
    }
    view.ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow(view);
    CClientDC dc(view);
    DrawCache cache;
    const RECT destination{-2000, -1500, 4000, 2500};
    for (auto _ : state) {
        bench::PatternPhoto24Mp().DrawInRect(dc, destination, nullptr, nullptr, 0, CImage::kDrawAuto, &cache);
        GdiFlush();
    }
}
BENCHMARK(BM_DrawInRectVisibleArea)->Unit(benchmark::kMicrosecond);

constexpr int kItems = 10000;
constexpr SIZE kCell{100, 80};
constexpr int kPerLine = kWidth / 100;

COLORREF CellColor(int index)
{
    return RGB(index * 7 % 256, index * 13 % 256, 180);
}

class CCellView : public CBrickScrollView
{
public:
    ~CCellView() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    void DrawItem(HDC dc, int index, const RECT& rect) override
    {
        if (index < 0 || index >= GetItemCount())
            return;
        SetBkColor(dc, CellColor(index));
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
};

void BM_ItemViewLayoutAndPaint(benchmark::State& state)
{
    CCellView view;
    if (!view.Create(L"bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    view.SetItemsPerLine(kPerLine);
    view.SetCellSize(kCell);
    view.ShowWindow(SW_SHOWNOACTIVATE);
    int count = kItems;
    for (auto _ : state) {
        // A count that changes forces the whole layout each time.
        count = count == kItems ? kItems - 1 : kItems;
        view.SetItemCount(count);
        view.SetMainScrollPos(kCell.cy * 500);
        view.Relayout();
        UpdateWindow(view);
        GdiFlush();
    }
}
BENCHMARK(BM_ItemViewLayoutAndPaint)->Unit(benchmark::kMicrosecond);

void BM_PaintCellsDirectly(benchmark::State& state)
{
    CCellView view;
    if (!view.Create(L"bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    view.ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow(view);
    CClientDC dc(view);
    const int firstLine = 500;
    const int lines = kHeight / kCell.cy + 1;
    for (auto _ : state) {
        for (int line = 0; line < lines; ++line) {
            for (int position = 0; position < kPerLine; ++position) {
                const RECT rect{position * kCell.cx, line * kCell.cy, (position + 1) * kCell.cx,
                                (line + 1) * kCell.cy};
                SetBkColor(dc, CellColor((firstLine + line) * kPerLine + position));
                ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
            }
        }
        GdiFlush();
    }
}
BENCHMARK(BM_PaintCellsDirectly)->Unit(benchmark::kMicrosecond);

} // namespace
