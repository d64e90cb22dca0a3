#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogCaustics.h"

#include "services/processors/ProcessorCaustics.h"

namespace {

using Scale = CWholeSlider<CCausticsOption, float, &CCausticsOption::GetScale, &CCausticsOption::SetScale>;
using Brightness =
    CWholeSlider<CCausticsOption, int, &CCausticsOption::GetBrightness, &CCausticsOption::SetBrightness>;
using Focus = CHundredthsSlider<CCausticsOption, &CCausticsOption::GetFocus, &CCausticsOption::SetFocus>;
using Turbulence =
    CWholeSlider<CCausticsOption, float, &CCausticsOption::GetTurbulence, &CCausticsOption::SetTurbulence>;
using Dispersion =
    CHundredthsSlider<CCausticsOption, &CCausticsOption::GetDispersion, &CCausticsOption::SetDispersion>;
using Time = CWholeSlider<CCausticsOption, float, &CCausticsOption::GetTime, &CCausticsOption::SetTime>;
using Samples =
    CWholeSlider<CCausticsOption, int, &CCausticsOption::GetSamples, &CCausticsOption::SetSamples>;

const CSliderBinding<CCausticsOption> kSliders[] = {
    {CDialogCaustics::kScaleSliderId, 1, 300, 1838, L"1", 1841, L"300", CDialogCaustics::kScaleTextId,
     Scale::Position, Scale::Store, Scale::Position},
    {CDialogCaustics::kBrightnessSliderId, 0, 20, 1849, L"0", 1851, L"20", CDialogCaustics::kBrightnessTextId,
     Brightness::Position, Brightness::Store, Brightness::Position},
    {CDialogCaustics::kFocusSliderId, 0, 100, 1735, L"0", 1737, L"100", CDialogCaustics::kFocusTextId,
     Focus::Position, Focus::Store, Focus::Position},
    {CDialogCaustics::kTurbulenceSliderId, 0, 8, 1800, L"0", 1802, L"8", CDialogCaustics::kTurbulenceTextId,
     Turbulence::Position, Turbulence::Store, Turbulence::Position},
    {CDialogCaustics::kDispersionSliderId, 0, 100, 1844, L"0", 1846, L"100",
     CDialogCaustics::kDispersionTextId, Dispersion::Position, Dispersion::Store, Dispersion::Position},
    {CDialogCaustics::kTimeSliderId, 0, 10, 1738, L"0", 1740, L"10", CDialogCaustics::kTimeTextId,
     Time::Position, Time::Store, Time::Position},
    {CDialogCaustics::kSamplesSliderId, 1, 10, 1741, L"1", 1743, L"10", CDialogCaustics::kSamplesTextId,
     Samples::Position, Samples::Store, Samples::Position},
};

// The right-hand groups stretch with the dialog's width.
const CControlAnchor kAnchors[] = {
    {1837, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1839, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1842, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1843, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1847, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1848, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1818, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1734, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1838, CResizeLayout::kStay, CResizeLayout::kMove},
    {1840, CResizeLayout::kStay, CResizeLayout::kMove},
    {1844, CResizeLayout::kStay, CResizeLayout::kMove},
    {1845, CResizeLayout::kStay, CResizeLayout::kMove},
    {1849, CResizeLayout::kStay, CResizeLayout::kMove},
    {1850, CResizeLayout::kStay, CResizeLayout::kMove},
    {1741, CResizeLayout::kStay, CResizeLayout::kMove},
    {1841, CResizeLayout::kMove, CResizeLayout::kMove},
    {1846, CResizeLayout::kMove, CResizeLayout::kMove},
    {1851, CResizeLayout::kMove, CResizeLayout::kMove},
    {1743, CResizeLayout::kMove, CResizeLayout::kMove},
    {1742, CResizeLayout::kKeepSize, CResizeLayout::kMove},
};

} // namespace

CDialogCaustics::CDialogCaustics(HWND owner, CModule* module)
    : CSliderFilterDialog(module, kTemplateId, owner, kSliders, kAnchors, CProcessorCaustics::ApplyOption)
{}
