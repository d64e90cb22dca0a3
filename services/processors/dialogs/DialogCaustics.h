#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogFilter.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "services/processors/options/CausticsOption.h"

// The options of "Caustics" (template 396): scale (1 to 300), brightness (0 to 20), focus
// and dispersion (0 to 100 hundredths), turbulence (0 to 8), time (0 to
// 10) and samples (1 to 10),
// over the preview of the base.
class CDialogCaustics final : public CSliderFilterDialog<CDialogFilter, CCausticsOption>
{
public:
    static constexpr UINT kTemplateId = 396;
    static constexpr int kScaleSliderId = 1839;
    static constexpr int kScaleTextId = 1840;
    static constexpr int kBrightnessSliderId = 1848;
    static constexpr int kBrightnessTextId = 1850;
    static constexpr int kFocusSliderId = 1732;
    static constexpr int kFocusTextId = 1736;
    static constexpr int kTurbulenceSliderId = 1799;
    static constexpr int kTurbulenceTextId = 1801;
    static constexpr int kDispersionSliderId = 1843;
    static constexpr int kDispersionTextId = 1845;
    static constexpr int kTimeSliderId = 1733;
    static constexpr int kTimeTextId = 1739;
    static constexpr int kSamplesSliderId = 1734;
    static constexpr int kSamplesTextId = 1742;

    // module null: the program's own.
    explicit CDialogCaustics(HWND owner, CModule* module = nullptr);
};
