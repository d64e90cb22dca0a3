// One drag step of the colour sliders (the four gradients refilled, 300
// pixels wide) beside one CBGRAImage::Fill of the same area; a full repaint
// of the colour box beside one BitBlt of its client area.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "image/raster/BGRAImage.h"
#include "window/colors/ColorBox.h"
#include "window/colors/ColorValue.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kTrackWidth = 300;
// A slider's track with 16-pixel small icons: 24 - 3 - 2.
constexpr int kTrackHeight = 19;

void BM_FourSliderGradients(benchmark::State& state)
{
    const bool hsv = state.range(0) != 0;
    CColorValue value;
    if (hsv)
        value.SetModeHSV();
    value.SetFromBGRA(0xC0336699u);
    const int channels[2][4] = {{0, 1, 2, 3}, {4, 5, 6, 3}};
    CBGRAImage tracks[4];
    for (CBGRAImage& track : tracks)
        track.Create(kTrackWidth, kTrackHeight);
    int position = 0;
    for (auto _ : state) {
        // One drag step moves the first row and refills every row.
        value.SetComponent(channels[hsv][0], position++ % 100);
        for (int row = 0; row < 4; ++row)
            CColorChannel(channels[hsv][row], value).FillGradient(tracks[row]);
        benchmark::DoNotOptimize(tracks[3].GetBits());
    }
}
BENCHMARK(BM_FourSliderGradients)->Arg(0)->Arg(1)->ArgName("hsv")->Unit(benchmark::kMicrosecond);

void BM_FillSameArea(benchmark::State& state)
{
    CBGRAImage image;
    image.Create(kTrackWidth, 4 * kTrackHeight);
    uint32_t color = 0xFF000000u;
    for (auto _ : state) {
        image.FillAll(color++);
        benchmark::DoNotOptimize(image.GetBits());
    }
}
BENCHMARK(BM_FillSameArea)->Unit(benchmark::kMicrosecond);

// A top-level window that hosts the colour box at the size the colour
// dialog gives it.
class CHost : public CWindow
{
public:
    ~CHost() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

bool MakeBox(CHost& host, CColorBox& box)
{
    if (!host.Create(L"bench", WS_POPUP, 0, 0, 320, 520, nullptr, nullptr, nullptr) || !box.Create(&host))
        return false;
    box.MoveWindow(0, 0, 300, 500);
    host.ShowWindow(SW_SHOWNOACTIVATE);
    UpdateWindow(host);
    return true;
}

void BM_ColorBoxRepaint(benchmark::State& state)
{
    CHost host;
    CColorBox box;
    if (!MakeBox(host, box)) {
        state.SkipWithError("no window");
        return;
    }
    // 0 the whole box, then one part alone: 1 the swatches, 2 the slider
    // box, 3 the foreground and background box.
    const HWND parts[] = {box.GetHandle(), box.GetPicker().GetHandle(), box.GetSliderBox().GetHandle(),
                          box.GetGroundBox().GetHandle()};
    const HWND window = parts[state.range(0)];
    for (auto _ : state) {
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        GdiFlush();
    }
}
BENCHMARK(BM_ColorBoxRepaint)->DenseRange(0, 3)->ArgName("part")->Unit(benchmark::kMicrosecond);

// One slider painted into a memory surface, without its window: what the
// slider's own drawing costs inside the slider box's repaint.
void BM_SliderPaintInMemory(benchmark::State& state)
{
    CHost host;
    CColorBox box;
    if (!MakeBox(host, box)) {
        state.SkipWithError("no window");
        return;
    }
    CColorSlider& slider = box.GetSliderBox().GetSlider(0);
    RECT client{};
    GetClientRect(slider.GetHandle(), &client);
    CClientDC screen(nullptr);
    CMemoryDC memory(CreateCompatibleDC(screen.Get()));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    for (auto _ : state) {
        slider.Paint(memory.Get());
        GdiFlush();
    }
}
BENCHMARK(BM_SliderPaintInMemory)->Unit(benchmark::kMicrosecond);

void BM_BitBltColorBoxClientArea(benchmark::State& state)
{
    CHost host;
    CColorBox box;
    if (!MakeBox(host, box)) {
        state.SkipWithError("no window");
        return;
    }
    CClientDC client(box.GetHandle());
    CMemoryDC memory(CreateCompatibleDC(client.Get()));
    CGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(client.Get(), 300, 500));
    CSelectedObject selected(memory.Get(), bitmap.Get());
    for (auto _ : state) {
        BitBlt(memory.Get(), 0, 0, 300, 500, client.Get(), 0, 0, SRCCOPY);
        GdiFlush();
    }
}
BENCHMARK(BM_BitBltColorBoxClientArea)->Unit(benchmark::kMicrosecond);

} // namespace
