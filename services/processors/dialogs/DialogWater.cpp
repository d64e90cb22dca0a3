#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogWater.h"

#include "services/processors/ProcessorWater.h"

namespace {

using Wavelength =
    CWholeSlider<CWaterOption, float, &CWaterOption::GetWavelength, &CWaterOption::SetWavelength>;
using Radius = CWholeSlider<CWaterOption, float, &CWaterOption::GetRadius, &CWaterOption::SetRadius>;
using Amplitude = CHundredthsSlider<CWaterOption, &CWaterOption::GetAmplitude, &CWaterOption::SetAmplitude>;
using Phase = CWholeSlider<CWaterOption, float, &CWaterOption::GetPhase, &CWaterOption::SetPhase>;

const CSliderBinding<CWaterOption> kSliders[] = {
    {CDialogWater::kWavelengthSliderId, 1, 200, 1761, L"1", 1763, L"200", CDialogWater::kWavelengthTextId,
     Wavelength::Position, Wavelength::Store, Wavelength::Position},
    {CDialogWater::kRadiusSliderId, 1, 500, 1738, L"1", 1740, L"500", CDialogWater::kRadiusTextId,
     Radius::Position, Radius::Store, Radius::Position},
    {CDialogWater::kAmplitudeSliderId, 0, 100, 1765, L"0", 1770, L"100", CDialogWater::kAmplitudeTextId,
     Amplitude::Position, Amplitude::Store, Amplitude::Position},
    {CDialogWater::kPhaseSliderId, 0, 360, 1741, L"0", 1743, L"360", CDialogWater::kPhaseTextId,
     Phase::Position, Phase::Store, Phase::Position},
};

// The radius and phase groups on the right follow the dialog's right edge.
const CControlAnchor kAnchors[] = {
    {1766, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1733, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1771, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1734, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1738, CResizeLayout::kStay, CResizeLayout::kMove},
    {1739, CResizeLayout::kStay, CResizeLayout::kMove},
    {1741, CResizeLayout::kStay, CResizeLayout::kMove},
    {1742, CResizeLayout::kStay, CResizeLayout::kMove},
    {1740, CResizeLayout::kMove, CResizeLayout::kMove},
    {1743, CResizeLayout::kMove, CResizeLayout::kMove},
};

} // namespace

CDialogWater::CDialogWater(HWND owner, CModule* module)
    : CSliderFilterDialog(module, kTemplateId, owner, kSliders, kAnchors, CProcessorWater::ApplyOption)
{}
