// The bars' costs beside what they are built on: one idle pass over a frame
// with five tool bars of 30 buttons beside the pass over the frame alone, and
// a full repaint of a 256-cell item picker beside one BitBlt of its client
// area.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "window/bars/ItemPicker.h"
#include "window/bars/ToolBar.h"
#include "window/bars/ToolBarCmdTarget.h"
#include "window/core/Frame.h"
#include "window/core/MessageDispatcher.h"

#include <benchmark/benchmark.h>

#include <commctrl.h>

#include <memory>
#include <vector>

namespace {

void Drain()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// Enables every command and checks every third one.
class CBenchTarget : public CToolBarCmdTarget
{
public:
    HWND GetTargetWindow() override { return nullptr; }
    void OnUpdateCmdUI(CCmdUI* record) override
    {
        record->Enable(true);
        record->SetCheck(record->m_id % 3 == 0 ? 1 : 0);
    }
};

void RunIdlePass(benchmark::State& state, int toolBars)
{
    InitCommonControls();
    CFrame frame;
    frame.Create(CString(L"bench"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr,
                 nullptr);
    CBenchTarget target;
    std::vector<std::unique_ptr<CToolBar>> bars;
    std::vector<int> ids;
    for (int i = 0; i < 30; ++i)
        ids.push_back(i % 6 == 5 ? 0 : 1000 + i);
    for (int i = 0; i < toolBars; ++i) {
        bars.push_back(std::make_unique<CToolBar>());
        bars.back()->SetCmdTarget(&target);
        bars.back()->Create(&frame, static_cast<UINT>(100 + i), WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT);
        bars.back()->SetButtons(ids.data(), static_cast<int>(ids.size()));
        MoveWindow(*bars.back(), 0, i * 30, 800, 28, FALSE);
    }
    CMessageDispatcher dispatcher;
    dispatcher.SetMainWindow(&frame);
    for (auto _ : state)
        dispatcher.OnIdle(0);
    for (auto& bar : bars)
        bar->DestroyWindow();
    frame.DestroyWindow();
    Drain();
}

void BM_IdlePassFrameWith5ToolBarsOf30Buttons(benchmark::State& state)
{
    RunIdlePass(state, 5);
}
BENCHMARK(BM_IdlePassFrameWith5ToolBarsOf30Buttons);

void BM_BarsIdlePassFrameAlone(benchmark::State& state)
{
    RunIdlePass(state, 0);
}
BENCHMARK(BM_BarsIdlePassFrameAlone);

class CBenchPicker : public CItemPicker
{
public:
    void DrawItem(HDC dc, int index, const RECT& rect) override
    {
        SetBkColor(dc, RGB(index, 255 - index, 128));
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    }
};

constexpr int kCell = 20;
constexpr int kSide = 16 * (kCell + 1);

void BM_ItemPickerRepaint256Cells(benchmark::State& state)
{
    CWindow parent;
    parent.Create(L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kSide + 40, kSide + 60, nullptr, nullptr,
                  nullptr);
    CBenchPicker picker;
    picker.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, kSide, kSide, parent, nullptr, nullptr);
    picker.SetItemCount(256);
    picker.SetItemsPerLine(16);
    picker.SetItemSize(SIZE{kCell, kCell});
    picker.SetItemSpacing(SIZE{1, 1});
    {
        CClientDC dc(picker);
        for (auto _ : state) {
            picker.OnPaint(dc);
            GdiFlush();
        }
    }
    picker.DestroyWindow();
    parent.DestroyWindow();
    Drain();
}
BENCHMARK(BM_ItemPickerRepaint256Cells);

void BM_BitBltOfThePickerClientArea(benchmark::State& state)
{
    CWindow window;
    window.Create(L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, kSide + 40, kSide + 60, nullptr, nullptr,
                  nullptr);
    CClientDC dc(window);
    CMemoryDC memory(CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, kSide, kSide));
    HGDIOBJ previous = SelectObject(memory.Get(), bitmap.Get());
    for (auto _ : state) {
        BitBlt(dc, 0, 0, kSide, kSide, memory.Get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
    SelectObject(memory.Get(), previous);
    window.DestroyWindow();
    Drain();
}
BENCHMARK(BM_BitBltOfThePickerClientArea);

} // namespace
