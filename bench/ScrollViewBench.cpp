// One scroll step of a full-HD scroll view, repaint included, beside one
// BitBlt of its client area; a full-page metafile replayed record by record
// on a split context pair beside PlayMetaFile on a single context.
#include "base/core/Platform.h"

#include "window/gdi/DC.h"
#include "window/views/ScrollView.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Horizontal bands of content, painted in content coordinates.
class CBandView : public CScrollView
{
public:
    ~CBandView() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            PAINTSTRUCT paint;
            HDC dc = BeginPaint(m_window, &paint);
            OnPrepareDC(dc);
            POINT corners[2] = {{paint.rcPaint.left, paint.rcPaint.top},
                                {paint.rcPaint.right, paint.rcPaint.bottom}};
            DPtoLP(dc, corners, 2);
            for (int band = corners[0].y / 20; band * 20 < corners[1].y; ++band) {
                RECT rect{0, band * 20, kWidth, band * 20 + 20};
                SetBkColor(dc, RGB(band * 7 % 256, band * 13 % 256, 200));
                ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
            }
            EndPaint(m_window, &paint);
            return 0;
        }
        return CScrollView::HandleMessage(message, wParam, lParam);
    }
};

void BM_ScrollStepWithRepaint(benchmark::State& state)
{
    CBandView view;
    if (!view.Create(L"bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    view.SetCenterContent(false);
    view.SetScrollSizes(MM_TEXT, SIZE{kWidth, kHeight * 20}, SIZE{0, kHeight}, SIZE{0, 40});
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
BENCHMARK(BM_ScrollStepWithRepaint)->Unit(benchmark::kMicrosecond);

void BM_BitBltClientArea(benchmark::State& state)
{
    CBandView view;
    if (!view.Create(L"bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr, nullptr)) {
        state.SkipWithError("no window");
        return;
    }
    view.ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow(view);
    gdi::CClientDC client(&view);
    gdi::CDC memory;
    memory.Attach(CreateCompatibleDC(client));
    gdi::CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(client, kWidth, kHeight);
    memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, kWidth, kHeight, RGB(10, 20, 30));
    for (auto _ : state) {
        client.BitBlt(0, 0, kWidth, kHeight, &memory, 0, 0, SRCCOPY);
        GdiFlush();
    }
    memory.DeleteDC();
}
BENCHMARK(BM_BitBltClientArea)->Unit(benchmark::kMicrosecond);

// A page of state changes, fonts, brushes, rectangles and text lines.
HMETAFILE MakePageMetafile()
{
    HDC recorder = CreateMetaFileW(nullptr);
    SetMapMode(recorder, MM_ANISOTROPIC);
    SetWindowExtEx(recorder, 2100, 2970, nullptr);
    SetViewportExtEx(recorder, 1050, 1485, nullptr);
    LOGFONTW font{};
    font.lfHeight = -40;
    HFONT text = CreateFontIndirectW(&font);
    SelectObject(recorder, text);
    for (int row = 0; row < 60; ++row) {
        HBRUSH brush = CreateSolidBrush(RGB(row * 4, 100, 200 - row * 3));
        HGDIOBJ old = SelectObject(recorder, brush);
        SaveDC(recorder);
        SetTextColor(recorder, RGB(0, row * 4, 0));
        SetBkColor(recorder, RGB(255, 255, 250 - row));
        Rectangle(recorder, 100, 100 + row * 45, 2000, 140 + row * 45);
        TextOutW(recorder, 120, 100 + row * 45, L"The quick brown fox jumps over the lazy dog", 43);
        RestoreDC(recorder, -1);
        SelectObject(recorder, old);
        DeleteObject(brush);
    }
    HMETAFILE metafile = CloseMetaFile(recorder);
    DeleteObject(text);
    return metafile;
}

struct CPage
{
    CPage()
    {
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1050, -1485, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
    }
    ~CPage()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void BM_MetafileReplaySplitPair(benchmark::State& state)
{
    HMETAFILE metafile = MakePageMetafile();
    CPage output, attrib;
    for (auto _ : state) {
        gdi::CTempDC pair(output.dc);
        pair.SetAttribDC(attrib.dc);
        const int saved = pair.SaveDC();
        pair.PlayMetaFile(metafile);
        pair.RestoreDC(saved);
        GdiFlush();
    }
    DeleteMetaFile(metafile);
}
BENCHMARK(BM_MetafileReplaySplitPair)->Unit(benchmark::kMicrosecond);

void BM_PlayMetaFileSingleDC(benchmark::State& state)
{
    HMETAFILE metafile = MakePageMetafile();
    CPage page;
    for (auto _ : state) {
        const int saved = SaveDC(page.dc);
        PlayMetaFile(page.dc, metafile);
        RestoreDC(page.dc, saved);
        GdiFlush();
    }
    DeleteMetaFile(metafile);
}
BENCHMARK(BM_PlayMetaFileSingleDC)->Unit(benchmark::kMicrosecond);

} // namespace
