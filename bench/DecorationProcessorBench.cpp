#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "support/TexturedPhoto.h"
#include "services/processors/ProcessorAddText.h"
#include "services/processors/ProcessorBackgroundStrip.h"
#include "services/processors/ProcessorBorder.h"
#include "services/processors/ProcessorColorize.h"
#include "services/processors/ProcessorShadow.h"
#include "services/processors/ProcessorUnsharpMask.h"
#include "services/processors/options/AddTextOption.h"
#include "services/processors/options/BackgroundStripOption.h"
#include "services/processors/options/BorderOption.h"
#include "services/processors/options/ColorizeOption.h"
#include "services/processors/options/ShadowOption.h"
#include "services/processors/dialogs/DialogAddText.h"
#include "services/processors/dialogs/DialogBackgroundColor.h"
#include "services/processors/dialogs/DialogBackgroundStrip.h"
#include "services/processors/dialogs/DialogBorder.h"
#include "services/processors/dialogs/DialogColorize.h"
#include "services/processors/dialogs/DialogShadow.h"
#include "services/processors/dialogs/DialogSplitChannel.h"
#include "services/processors/dialogs/DialogUnsharpMask.h"
#include "services/processors/options/UnsharpMaskOption.h"
#include "support/PumpMessages.h"

#include <benchmark/benchmark.h>

#include <commctrl.h>

#include <functional>

// Megapixels a second of the decoration and colour processors on a
// 12-megapixel 24-bit photo-like picture made once: an object of gradients
// and fine texture on a white ground, so the strip and the shadow find a
// background. Each iteration processes a fresh copy; the copy is not timed.
namespace decoration_processor_bench {

const CImage& Photo()
{
    static CImage photo;
    static const bool made = bench::FillTexturedPhoto(photo, 4000, 3000, {24, false, 400});
    (void)made;
    return photo;
}

void RunProcessor(benchmark::State& state, const std::function<int(CImage&)>& run)
{
    bench::RunOnPhotoCopies(state, Photo(), "the processor failed", run);
}

void BM_DecorationBorder(benchmark::State& state)
{
    CBorderOption option;
    option.SetMargins(RECT{50, 50, 50, 50});
    RunProcessor(state, [&](CImage& image) { return CProcessorBorder::ApplyOption(&image, option); });
}
BENCHMARK(BM_DecorationBorder)->Unit(benchmark::kMillisecond)->UseRealTime();

// One line in a 96-point face at the centre; the target is 100 ms.
void BM_DecorationAddText(benchmark::State& state)
{
    CAddTextOption option;
    option.SetText(L"Pixavon 2026 - decoration");
    LOGFONTW font = option.GetFont();
    font.lfHeight = -128;
    option.SetFont(font);
    option.SetTextColor(0xC0FFFFFFu);
    RunProcessor(state, [&](CImage& image) { return CProcessorAddText::ApplyOption(&image, option); });
}
BENCHMARK(BM_DecorationAddText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecorationShadow(benchmark::State& state)
{
    const CShadowOption option;
    RunProcessor(state, [&](CImage& image) { return CProcessorShadow::ApplyOption(&image, option); });
}
BENCHMARK(BM_DecorationShadow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecorationBackgroundStrip(benchmark::State& state)
{
    const CBackgroundStripOption option;
    RunProcessor(state,
                 [&](CImage& image) { return CProcessorBackgroundStrip::ApplyOption(&image, option); });
}
BENCHMARK(BM_DecorationBackgroundStrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecorationHueSaturationLightness(benchmark::State& state)
{
    CColorizeOption option;
    option.SetMode(CColorizeOption::kModeHueSaturation);
    option.SetValue(0, 20);
    option.SetValue(1, -10);
    option.SetValue(2, 5);
    RunProcessor(state, [&](CImage& image) { return CProcessorColorize::ApplyOption(&image, option); });
}
BENCHMARK(BM_DecorationHueSaturationLightness)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecorationUnsharpMask(benchmark::State& state)
{
    const CUnsharpMaskOption option;
    RunProcessor(state, [&](CImage& image) { return CProcessorUnsharpMask::ApplyOption(&image, option); });
}
BENCHMARK(BM_DecorationUnsharpMask)->Unit(benchmark::kMillisecond)->UseRealTime();

// The first preview of an options dialog on the photo: from the dialog's
// creation, which queues the render, until the preview shows its result.
// The dialog stays hidden; making and destroying it are not timed.
template <class TDialog, class TOption> void FirstPreview(benchmark::State& state, const TOption& option)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    for (auto _ : state) {
        state.PauseTiming();
        CImage image(Photo(), true, false);
        TDialog dialog(nullptr);
        dialog.SetEffectOption(option);
        dialog.SetImage(&image);
        state.ResumeTiming();
        if (!dialog.Create()) {
            state.SkipWithError("the dialog did not open");
            break;
        }
        const bool shown = test::PumpMessagesUntil(
            [&] {
                const CImage* preview = dialog.GetPreview().GetImage();
                return preview != nullptr && preview->IsValid();
            },
            2400);
        state.PauseTiming();
        DestroyWindow(dialog.GetHandle());
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("no preview within two minutes");
            break;
        }
    }
}

void BM_FirstPreviewBorder(benchmark::State& state)
{
    CBorderOption option;
    option.SetMargins(RECT{50, 50, 50, 50});
    FirstPreview<CDialogBorder>(state, option);
}
BENCHMARK(BM_FirstPreviewBorder)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPreviewAddText(benchmark::State& state)
{
    CAddTextOption option;
    option.SetText(L"Pixavon 2026 - decoration");
    FirstPreview<CDialogAddText>(state, option);
}
BENCHMARK(BM_FirstPreviewAddText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPreviewBackgroundColor(benchmark::State& state)
{
    FirstPreview<CDialogBackgroundColor>(state, CBackgroundColorOption());
}
BENCHMARK(BM_FirstPreviewBackgroundColor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPreviewBackgroundStrip(benchmark::State& state)
{
    FirstPreview<CDialogBackgroundStrip>(state, CBackgroundStripOption());
}
BENCHMARK(BM_FirstPreviewBackgroundStrip)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPreviewShadow(benchmark::State& state)
{
    FirstPreview<CDialogShadow>(state, CShadowOption());
}
BENCHMARK(BM_FirstPreviewShadow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPreviewHueSaturationLightness(benchmark::State& state)
{
    CColorizeOption option;
    option.SetMode(CColorizeOption::kModeHueSaturation);
    option.SetValue(0, 20);
    FirstPreview<CDialogColorize>(state, option);
}
BENCHMARK(BM_FirstPreviewHueSaturationLightness)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPreviewSplitChannel(benchmark::State& state)
{
    FirstPreview<CDialogSplitChannel>(state, CSplitChannelOption());
}
BENCHMARK(BM_FirstPreviewSplitChannel)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FirstPreviewUnsharpMask(benchmark::State& state)
{
    FirstPreview<CDialogUnsharpMask>(state, CUnsharpMaskOption());
}
BENCHMARK(BM_FirstPreviewUnsharpMask)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace decoration_processor_bench
