#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogTransformFilter.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "services/processors/options/RippleOption.h"

// The options of "Ripple" (template 390): the horizontal and vertical wavelengths and
// amplitudes, 0 to 100 pixels each. A wavelength of 0 leaves its axis
// unmoved; the wave form has no control and stays as the record has it,
// over the background list and the preview of the base.
class CDialogRipple final : public CSliderFilterDialog<CDialogTransformFilter, CRippleOption>
{
public:
    static constexpr UINT kTemplateId = 390;
    static constexpr int kXWavelengthSliderId = 1768;
    static constexpr int kXWavelengthTextId = 1771;
    static constexpr int kXAmplitudeSliderId = 1774;
    static constexpr int kXAmplitudeTextId = 1776;
    static constexpr int kYWavelengthSliderId = 1779;
    static constexpr int kYWavelengthTextId = 1781;
    static constexpr int kYAmplitudeSliderId = 1784;
    static constexpr int kYAmplitudeTextId = 1786;

    // module null: the program's own.
    explicit CDialogRipple(HWND owner, CModule* module = nullptr);
    CTransformOption& GetOption() override { return m_option; }
};
