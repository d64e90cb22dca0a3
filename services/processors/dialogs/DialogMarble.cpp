#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogMarble.h"

#include "services/processors/ProcessorMarble.h"

namespace {

using Scale = CWholeSlider<CMarbleOption, float, &CMarbleOption::GetScale, &CMarbleOption::SetScale>;
using Turbulence =
    CWholeSlider<CMarbleOption, float, &CMarbleOption::GetTurbulence, &CMarbleOption::SetTurbulence>;
using Amount = CWholeSlider<CMarbleOption, float, &CMarbleOption::GetAmount, &CMarbleOption::SetAmount>;

const CSliderBinding<CMarbleOption> kSliders[] = {
    {CDialogMarble::kScaleSliderId, 1, 100, 1790, L"1", 1792, L"100", CDialogMarble::kScaleTextId,
     Scale::Position, Scale::Store, Scale::Position},
    {CDialogMarble::kTurbulenceSliderId, 1, 15, 1800, L"1", 1802, L"15", CDialogMarble::kTurbulenceTextId,
     Turbulence::Position, Turbulence::Store, Turbulence::Position},
    {CDialogMarble::kAmountSliderId, 1, 100, 1795, L"1", 1797, L"100", CDialogMarble::kAmountTextId,
     Amount::Position, Amount::Store, Amount::Position},
};

// The scale and amount groups stretch with the dialog's width.
const CControlAnchor kAnchors[] = {
    {1788, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1789, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1793, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1794, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1790, CResizeLayout::kStay, CResizeLayout::kMove},
    {1791, CResizeLayout::kStay, CResizeLayout::kMove},
    {1795, CResizeLayout::kStay, CResizeLayout::kMove},
    {1796, CResizeLayout::kStay, CResizeLayout::kMove},
    {1792, CResizeLayout::kMove, CResizeLayout::kMove},
    {1797, CResizeLayout::kMove, CResizeLayout::kMove},
};

} // namespace

CDialogMarble::CDialogMarble(HWND owner, CModule* module)
    : CSliderFilterDialog(module, kTemplateId, owner, kSliders, kAnchors, CProcessorMarble::ApplyOption)
{}
