#pragma once

#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogFilter.h"
#include "services/processors/dialogs/SliderFilterDialog.h"
#include "services/processors/options/EmbossOption.h"

// The options of "Emboss" (template 395): the bump height (0 to 100 hundredths) and the
// light's elevation (0 to 90) and azimuth (0 to 360) in whole degrees,
// over the preview of the base.
class CDialogEmboss final : public CSliderFilterDialog<CDialogFilter, CEmbossOption>
{
public:
    static constexpr UINT kTemplateId = 395;
    static constexpr int kHeightSliderId = 1823;
    static constexpr int kHeightTextId = 1825;
    static constexpr int kElevationSliderId = 1828;
    static constexpr int kElevationTextId = 1830;
    static constexpr int kAzimuthSliderId = 1833;
    static constexpr int kAzimuthTextId = 1835;

    // module null: the program's own.
    explicit CDialogEmboss(HWND owner, CModule* module = nullptr);
};
