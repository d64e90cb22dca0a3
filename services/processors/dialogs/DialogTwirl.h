#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogCentredTransformFilter.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "services/processors/options/TwirlOption.h"

// The options of "Whirl" (template 394): the angle, -720 to 720 whole
// degrees on the slider, and the radius, 1 to 500 pixels, over the
// centre, the background list and the preview of the base.
class CDialogTwirl final : public CSliderFilterDialog<CDialogCentredTransformFilter, CTwirlOption>
{
public:
    static constexpr UINT kTemplateId = 394;
    static constexpr int kAngleSliderId = 1818;
    static constexpr int kAngleTextId = 1820;
    static constexpr int kRadiusSliderId = 1733;
    static constexpr int kRadiusTextId = 1739;

    // module null: the program's own.
    explicit CDialogTwirl(HWND owner, CModule* module = nullptr);

    CCentredTransformOption& GetCentredOption() override { return m_option; }
};
