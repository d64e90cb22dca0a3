#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogTwirl.h"

#include "services/processors/ProcessorTwirl.h"

#include <cmath>

namespace {

// Single precision throughout, as the record holds it.
constexpr float kPi = 3.1415927f;

// Two truncations: the default angle pi stands at 899 (179 degrees), not
// at 900.
int AngleToPosition(const CTwirlOption& option)
{
    return TruncToPosition(std::trunc(option.GetAngle() * 180.0f) / kPi + 720.0f);
}

bool StoreAngle(CTwirlOption& option, int position)
{
    return StoreValue(option, &CTwirlOption::GetAngle, &CTwirlOption::SetAngle,
                      static_cast<float>(position - 720) * kPi / 180.0f);
}

int AngleText(const CTwirlOption& option)
{
    return TruncToPosition(option.GetAngle() * 180.0f / kPi);
}

using Radius = CWholeSlider<CTwirlOption, float, &CTwirlOption::GetRadius, &CTwirlOption::SetRadius>;

const CSliderBinding<CTwirlOption> kSliders[] = {
    {CDialogTwirl::kAngleSliderId, 0, 1440, 1819, L"-720", 1821, L"720", CDialogTwirl::kAngleTextId,
     AngleToPosition, StoreAngle, AngleText},
    {CDialogTwirl::kRadiusSliderId, 1, 500, 1738, L"1", 1740, L"500", CDialogTwirl::kRadiusTextId,
     Radius::Position, Radius::Store, Radius::Position},
};

// The radius group on the right follows the dialog's right edge.
const CControlAnchor kAnchors[] = {
    {1766, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1733, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1738, CResizeLayout::kStay, CResizeLayout::kMove},
    {1739, CResizeLayout::kStay, CResizeLayout::kMove},
    {1740, CResizeLayout::kMove, CResizeLayout::kMove},
};

} // namespace

CDialogTwirl::CDialogTwirl(HWND owner, CModule* module)
    : CSliderFilterDialog(module, kTemplateId, owner, kSliders, kAnchors, CProcessorTwirl::ApplyOption)
{}
