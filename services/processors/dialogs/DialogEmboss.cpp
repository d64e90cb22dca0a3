#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogEmboss.h"

#include "services/processors/ProcessorEmboss.h"

#include <cmath>

namespace {

// Single precision throughout, as the record holds it.
constexpr float kPi = 3.1415927f;

// Two truncations: the default 30 degrees shows as 29, 135 as 134.
int DegreesOf(float radians)
{
    return TruncToPosition(std::trunc(radians * 180.0f) / kPi);
}

float RadiansOf(int degrees)
{
    return static_cast<float>(degrees) * kPi / 180.0f;
}

int ElevationToPosition(const CEmbossOption& option)
{
    return DegreesOf(option.GetElevation());
}

bool StoreElevation(CEmbossOption& option, int position)
{
    return StoreValue(option, &CEmbossOption::GetElevation, &CEmbossOption::SetElevation,
                      RadiansOf(position));
}

int AzimuthToPosition(const CEmbossOption& option)
{
    return DegreesOf(option.GetAzimuth());
}

bool StoreAzimuth(CEmbossOption& option, int position)
{
    return StoreValue(option, &CEmbossOption::GetAzimuth, &CEmbossOption::SetAzimuth, RadiansOf(position));
}

using Height = CHundredthsSlider<CEmbossOption, &CEmbossOption::GetBumpHeight, &CEmbossOption::SetBumpHeight>;

const CSliderBinding<CEmbossOption> kSliders[] = {
    {CDialogEmboss::kHeightSliderId, 0, 100, 1824, L"0", 1826, L"100", CDialogEmboss::kHeightTextId,
     Height::Position, Height::Store, Height::Position},
    {CDialogEmboss::kElevationSliderId, 0, 90, 1829, L"0", 1831, L"90", CDialogEmboss::kElevationTextId,
     ElevationToPosition, StoreElevation, ElevationToPosition},
    {CDialogEmboss::kAzimuthSliderId, 0, 360, 1834, L"0", 1836, L"360", CDialogEmboss::kAzimuthTextId,
     AzimuthToPosition, StoreAzimuth, AzimuthToPosition},
};

// The elevation and azimuth groups stretch with the dialog's width.
const CControlAnchor kAnchors[] = {
    {1827, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1828, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1832, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1833, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1829, CResizeLayout::kStay, CResizeLayout::kMove},
    {1830, CResizeLayout::kStay, CResizeLayout::kMove},
    {1834, CResizeLayout::kStay, CResizeLayout::kMove},
    {1831, CResizeLayout::kMove, CResizeLayout::kMove},
    {1836, CResizeLayout::kMove, CResizeLayout::kMove},
    {1835, CResizeLayout::kKeepSize, CResizeLayout::kMove},
};

} // namespace

CDialogEmboss::CDialogEmboss(HWND owner, CModule* module)
    : CSliderFilterDialog(module, kTemplateId, owner, kSliders, kAnchors, CProcessorEmboss::ApplyOption)
{}
