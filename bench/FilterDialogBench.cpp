// The preview's turnaround after a slider move in a one-parameter filter
// dialog on a 12-megapixel photo: from the move until the preview shows the
// new render. The whole-image effects cannot stop a render half-way, so
// their worst case is timed too: a second move right after the first waits
// for the first render before its own starts. The dialogs stay hidden;
// opening them and their first previews are not timed.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/ProcessorAdjustContrast.h"
#include "services/processors/ProcessorGaussianBlur.h"
#include "services/processors/dialogs/DialogOil.h"
#include "services/processors/dialogs/DialogPreviewable.h"
#include "services/processors/dialogs/DialogSimpleOptionProcessor.h"
#include "support/PumpMessages.h"
#include "support/TexturedPhoto.h"

#include <benchmark/benchmark.h>

#include <commctrl.h>

#include <string>

namespace filter_dialog_bench {

const CImage& Photo()
{
    static CImage photo;
    static const bool made = bench::FillTexturedPhoto(photo, 4000, 3000, {32, true, 0});
    (void)made;
    return photo;
}

std::wstring StatusText(HWND dialog)
{
    wchar_t text[256] = {};
    ::GetDlgItemTextW(dialog, CDialogPreviewable::kStatusId, text, 256);
    return text;
}

// Waits until the status line leaves the text it showed when the render
// began, which it does when the render's result reaches the preview.
bool WaitForRender(HWND dialog, const std::wstring& previewing)
{
    return test::PumpMessagesUntil([&] { return StatusText(dialog) != previewing; }, 2400);
}

void Move(HWND dialog, HWND slider, int position)
{
    ::SendMessageW(slider, TBM_SETPOS, TRUE, position);
    ::SendMessageW(dialog, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position),
                   reinterpret_cast<LPARAM>(slider));
}

// Moves the slider of an open dialog between two positions, one move an
// iteration, or two moves in a row when the worst case is asked for.
void MoveSlider(benchmark::State& state, HWND window, int sliderId, int first, int second, bool twice)
{
    HWND slider = ::GetDlgItem(window, sliderId);
    if (!WaitForRender(window, StatusText(window))) {
        state.SkipWithError("no first preview within two minutes");
        return;
    }
    int position = first;
    for (auto _ : state) {
        if (twice)
            Move(window, slider, position == first ? second : first);
        else
            position = position == first ? second : first;
        Move(window, slider, position);
        if (!WaitForRender(window, StatusText(window))) {
            state.SkipWithError("no preview within two minutes of the move");
            break;
        }
    }
}

void SliderMove(benchmark::State& state, CProcessorSimpleOptionBase& processor, int first, int second)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    CImage image(Photo(), true, false);
    CDialogSimpleOptionProcessor dialog(nullptr,
                                        CProcessorSimpleOption(processor.SliderToValue(first), &processor));
    dialog.SetImage(&image);
    if (!dialog.Create()) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    MoveSlider(state, dialog.GetHandle(), CDialogSimpleOptionProcessor::kSliderId, first, second, false);
    ::DestroyWindow(dialog.GetHandle());
}

void BM_SliderMoveContrast(benchmark::State& state)
{
    CProcessorAdjustContrast contrast(nullptr);
    SliderMove(state, contrast, 120, 160);
}
BENCHMARK(BM_SliderMoveContrast)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SliderMoveBlurRadius10(benchmark::State& state)
{
    // Positions are tenths of the radius: 9.0 and 10.0.
    CProcessorGaussianBlur blur(nullptr);
    SliderMove(state, blur, 90, 100);
}
BENCHMARK(BM_SliderMoveBlurRadius10)->Unit(benchmark::kMillisecond)->UseRealTime();

// Oil at range 3, its levels slider moved twice in a row.
void BM_SliderMoveOilTwiceInARow(benchmark::State& state)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    CImage image(Photo(), true, false);
    CDialogOil dialog(nullptr);
    dialog.SetImage(&image);
    if (!dialog.Create()) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    MoveSlider(state, dialog.GetHandle(), CDialogOil::kLevelsSliderId, 100, 200, true);
    ::DestroyWindow(dialog.GetHandle());
}
BENCHMARK(BM_SliderMoveOilTwiceInARow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace filter_dialog_bench
