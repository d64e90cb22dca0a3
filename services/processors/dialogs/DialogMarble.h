#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogTransformFilter.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "services/processors/options/MarbleOption.h"

// The options of "Marble" (template 391): the scale (1 to 100), the turbulence (1 to 15)
// and the amount (1 to 100),
// over the background list and the preview of the base.
class CDialogMarble final : public CSliderFilterDialog<CDialogTransformFilter, CMarbleOption>
{
public:
    static constexpr UINT kTemplateId = 391;
    static constexpr int kScaleSliderId = 1789;
    static constexpr int kScaleTextId = 1791;
    static constexpr int kTurbulenceSliderId = 1799;
    static constexpr int kTurbulenceTextId = 1801;
    static constexpr int kAmountSliderId = 1794;
    static constexpr int kAmountTextId = 1796;

    // module null: the program's own.
    explicit CDialogMarble(HWND owner, CModule* module = nullptr);
    CTransformOption& GetOption() override { return m_option; }
};
