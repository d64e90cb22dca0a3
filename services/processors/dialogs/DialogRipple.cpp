#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogRipple.h"

#include "services/processors/ProcessorRipple.h"

namespace {

using XWavelength =
    CWholeSlider<CRippleOption, float, &CRippleOption::GetXWavelength, &CRippleOption::SetXWavelength>;
using XAmplitude =
    CWholeSlider<CRippleOption, float, &CRippleOption::GetXAmplitude, &CRippleOption::SetXAmplitude>;
using YWavelength =
    CWholeSlider<CRippleOption, float, &CRippleOption::GetYWavelength, &CRippleOption::SetYWavelength>;
using YAmplitude =
    CWholeSlider<CRippleOption, float, &CRippleOption::GetYAmplitude, &CRippleOption::SetYAmplitude>;

const CSliderBinding<CRippleOption> kSliders[] = {
    {CDialogRipple::kXWavelengthSliderId, 0, 100, 1770, L"0", 1772, L"100", CDialogRipple::kXWavelengthTextId,
     XWavelength::Position, XWavelength::Store, XWavelength::Position},
    {CDialogRipple::kXAmplitudeSliderId, 0, 100, 1775, L"0", 1777, L"100", CDialogRipple::kXAmplitudeTextId,
     XAmplitude::Position, XAmplitude::Store, XAmplitude::Position},
    {CDialogRipple::kYWavelengthSliderId, 0, 100, 1780, L"0", 1782, L"100", CDialogRipple::kYWavelengthTextId,
     YWavelength::Position, YWavelength::Store, YWavelength::Position},
    {CDialogRipple::kYAmplitudeSliderId, 0, 100, 1785, L"0", 1787, L"100", CDialogRipple::kYAmplitudeTextId,
     YAmplitude::Position, YAmplitude::Store, YAmplitude::Position},
};

// The two wavelength groups stretch with the dialog's width.
const CControlAnchor kAnchors[] = {
    {1769, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1768, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1778, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1779, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1770, CResizeLayout::kStay, CResizeLayout::kMove},
    {1771, CResizeLayout::kStay, CResizeLayout::kMove},
    {1780, CResizeLayout::kStay, CResizeLayout::kMove},
    {1781, CResizeLayout::kStay, CResizeLayout::kMove},
    {1772, CResizeLayout::kMove, CResizeLayout::kMove},
    {1782, CResizeLayout::kMove, CResizeLayout::kMove},
};

} // namespace

CDialogRipple::CDialogRipple(HWND owner, CModule* module)
    : CSliderFilterDialog(module, kTemplateId, owner, kSliders, kAnchors, CProcessorRipple::ApplyOption)
{}
