#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogPinch.h"

#include "services/processors/ProcessorPinch.h"

namespace {

int AmountToPosition(const CPinchOption& option)
{
    return 100 - TruncToPosition(option.GetAmount() * -100.0f);
}

bool StoreAmount(CPinchOption& option, int position)
{
    return StoreValue(option, &CPinchOption::GetAmount, &CPinchOption::SetAmount,
                      static_cast<float>(position - 100) / 100.0f);
}

int AmountText(const CPinchOption& option)
{
    return TruncToPosition(option.GetAmount() * 100.0f);
}

// The slider counts from 0 for a radius of 1.
int RadiusToPosition(const CPinchOption& option)
{
    const int position = TruncToPosition(option.GetRadius() - 1.0f);
    return position > 0 ? position : 0;
}

bool StoreRadius(CPinchOption& option, int position)
{
    return StoreValue(option, &CPinchOption::GetRadius, &CPinchOption::SetRadius,
                      static_cast<float>(position + 1));
}

int RadiusText(const CPinchOption& option)
{
    return TruncToPosition(option.GetRadius());
}

const CSliderBinding<CPinchOption> kSliders[] = {
    {CDialogPinch::kAmountSliderId, 0, 200, 1735, L"-100", 1737, L"100", CDialogPinch::kAmountTextId,
     AmountToPosition, StoreAmount, AmountText},
    {CDialogPinch::kRadiusSliderId, 0, 499, 1738, L"1", 1740, L"500", CDialogPinch::kRadiusTextId,
     RadiusToPosition, StoreRadius, RadiusText},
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

CDialogPinch::CDialogPinch(HWND owner, CModule* module)
    : CSliderFilterDialog(module, kTemplateId, owner, kSliders, kAnchors, CProcessorPinch::ApplyOption)
{}
