// The crop board opening on a 24-megapixel photo (the copy, the dimmed
// copy, the window with its bars, rulers and first paint), also taking over
// a picture decoded for it as the editor does, and its Crop of the
// middle of that photo, beside the image library's crop of the same region.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/model/WindowControllerBase.h"
#include "services/processors/cropboard/CropboardFrame.h"

#include "support/PatternPhoto.h"

#include <benchmark/benchmark.h>

namespace {

class CBenchController : public CWindowControllerBase
{
public:
    int GetPlacement(WINDOWPLACEMENT* placement) override
    {
        if (placement == nullptr)
            return 0;
        *placement = WINDOWPLACEMENT{};
        placement->length = sizeof(*placement);
        placement->showCmd = SW_SHOWNORMAL;
        placement->rcNormalPosition = RECT{0, 0, 1280, 800};
        return 1;
    }
    int HideMainWindow() override { return 1; }
    int ShowMainWindow(const WINDOWPLACEMENT*) override { return 1; }
};

void Drain()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// The first paint of a board that opened is timed, its closing is not;
// false, with the benchmark failed, when it did not open.
bool PaintAndClose(benchmark::State& state, CCropboardFrame& frame, bool opened)
{
    if (!opened) {
        state.SkipWithError("the crop board did not open");
        return false;
    }
    UpdateWindow(frame.GetView().GetHandle());
    benchmark::DoNotOptimize(frame.GetView().GetDimmedImage().GetBits());
    state.PauseTiming();
    frame.DestroyWindow();
    Drain();
    state.ResumeTiming();
    return true;
}

void BM_CropboardOpen24Mp(benchmark::State& state)
{
    if (!bench::PatternPhoto24Mp().IsValid()) {
        state.SkipWithError("no image");
        return;
    }
    CBenchController controller;
    for (auto _ : state) {
        CCropboardFrame frame;
        frame.SetController(&controller);
        if (!PaintAndClose(state, frame, frame.Open(nullptr, L"photo", &bench::PatternPhoto24Mp())))
            return;
    }
}
BENCHMARK(BM_CropboardOpen24Mp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The editor's road: the board takes over the picture just decoded for it
// (made outside the timing) instead of copying it.
void BM_CropboardOpenTaking24Mp(benchmark::State& state)
{
    if (!bench::PatternPhoto24Mp().IsValid()) {
        state.SkipWithError("no image");
        return;
    }
    CBenchController controller;
    for (auto _ : state) {
        state.PauseTiming();
        CImage decoded;
        if (!decoded.Copy(bench::PatternPhoto24Mp(), true, true)) {
            state.SkipWithError("no copy");
            return;
        }
        state.ResumeTiming();
        CCropboardFrame frame;
        frame.SetController(&controller);
        if (!PaintAndClose(state, frame, frame.OpenTaking(nullptr, L"photo", decoded)))
            return;
    }
}
BENCHMARK(BM_CropboardOpenTaking24Mp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CropboardCrop24Mp(benchmark::State& state)
{
    CCropboardView view;
    for (auto _ : state) {
        state.PauseTiming();
        if (!view.LoadImage(&bench::PatternPhoto24Mp())) {
            state.SkipWithError("no image");
            return;
        }
        state.ResumeTiming();
        // The first rectangle: the middle 3000 x 2000.
        if (!view.Crop()) {
            state.SkipWithError("no crop");
            return;
        }
    }
}
BENCHMARK(BM_CropboardCrop24Mp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LibraryCrop24Mp(benchmark::State& state)
{
    for (auto _ : state) {
        CImage part;
        if (!const_cast<CImage&>(bench::PatternPhoto24Mp()).Crop(RECT{1500, 1000, 4500, 3000}, &part)) {
            state.SkipWithError("no crop");
            return;
        }
        benchmark::DoNotOptimize(part.GetBits());
    }
}
BENCHMARK(BM_LibraryCrop24Mp)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
