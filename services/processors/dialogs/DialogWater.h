#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogCentredTransformFilter.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "services/processors/options/WaterOption.h"

// The options of "Water Ripple" (template 389): the wavelength (1 to 200 pixels), the radius
// (1 to 500), the amplitude (0 to 100 hundredths) and the phase (0 to 360),
// over the centre, the background list and the preview of the base.
class CDialogWater final : public CSliderFilterDialog<CDialogCentredTransformFilter, CWaterOption>
{
public:
    static constexpr UINT kTemplateId = 389;
    static constexpr int kWavelengthSliderId = 1760;
    static constexpr int kWavelengthTextId = 1762;
    static constexpr int kRadiusSliderId = 1733;
    static constexpr int kRadiusTextId = 1739;
    static constexpr int kAmplitudeSliderId = 1764;
    static constexpr int kAmplitudeTextId = 1769;
    static constexpr int kPhaseSliderId = 1734;
    static constexpr int kPhaseTextId = 1742;

    // module null: the program's own.
    explicit CDialogWater(HWND owner, CModule* module = nullptr);
    CCentredTransformOption& GetCentredOption() override { return m_option; }
};
