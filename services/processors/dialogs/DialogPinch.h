#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogCentredTransformFilter.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "services/processors/options/PinchOption.h"

// The options of "Punch" (template 393): the amount, -100 to 100 hundredths on the slider,
// and the radius, 1 to 500 pixels,
// over the centre, the background list and the preview of the base.
class CDialogPinch final : public CSliderFilterDialog<CDialogCentredTransformFilter, CPinchOption>
{
public:
    static constexpr UINT kTemplateId = 393;
    static constexpr int kAmountSliderId = 1732;
    static constexpr int kAmountTextId = 1736;
    static constexpr int kRadiusSliderId = 1733;
    static constexpr int kRadiusTextId = 1739;

    // module null: the program's own.
    explicit CDialogPinch(HWND owner, CModule* module = nullptr);
    CCentredTransformOption& GetCentredOption() override { return m_option; }
};
