#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogUnsharpMask.h"

#include "services/processors/ProcessorUnsharpMask.h"
#include "services/processors/dialogs/PreviewLayout.h"

#include <commctrl.h>

namespace {

// Position 0 is a radius of 0.1: the slider counts tenths from one.
int RadiusPosition(const CUnsharpMaskOption& option)
{
    const int tenths = TruncToPosition(option.GetRadius() * 10.0f);
    return tenths > 0 ? tenths - 1 : tenths;
}

int AmountPosition(const CUnsharpMaskOption& option)
{
    return TruncToPosition(option.GetAmount() * 100.0f);
}

void SetRange(HWND dialog, int id, int minimum, int maximum, int position)
{
    ::SendDlgItemMessageW(dialog, id, TBM_SETRANGEMIN, FALSE, minimum);
    ::SendDlgItemMessageW(dialog, id, TBM_SETRANGEMAX, TRUE, maximum);
    ::SendDlgItemMessageW(dialog, id, TBM_SETPOS, TRUE, position);
}

// Each slider with its end labels and its value text.
const CControlAnchor kAnchors[] = {
    {CDialogUnsharpMask::kAmountSliderId, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1735, CResizeLayout::kStay, CResizeLayout::kMove},
    {CDialogUnsharpMask::kAmountTextId, CResizeLayout::kKeepSize, CResizeLayout::kMove},
    {1737, CResizeLayout::kMove, CResizeLayout::kMove},
    {CDialogUnsharpMask::kRadiusSliderId, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1738, CResizeLayout::kStay, CResizeLayout::kMove},
    {CDialogUnsharpMask::kRadiusTextId, CResizeLayout::kKeepSize, CResizeLayout::kMove},
    {1740, CResizeLayout::kMove, CResizeLayout::kMove},
    {CDialogUnsharpMask::kThresholdSliderId, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1741, CResizeLayout::kStay, CResizeLayout::kMove},
    {CDialogUnsharpMask::kThresholdTextId, CResizeLayout::kKeepSize, CResizeLayout::kMove},
    {1743, CResizeLayout::kMove, CResizeLayout::kMove},
};

} // namespace

CDialogUnsharpMask::CDialogUnsharpMask(HWND owner, CModule* module)
    : CDecorationDialog(module, kTemplateId, owner, kAnchors, SIZE{400, 400})
{}

void CDialogUnsharpMask::InitControls()
{
    SetRange(m_window, kRadiusSliderId, 0, 199, RadiusPosition(m_option));
    ::SetDlgItemTextW(m_window, 1738, L"0.1");
    ::SetDlgItemTextW(m_window, 1740, L"20.0");
    SetRange(m_window, kAmountSliderId, 0, 100, AmountPosition(m_option));
    ::SetDlgItemTextW(m_window, 1735, L"0.00");
    ::SetDlgItemTextW(m_window, 1737, L"1.00");
    SetRange(m_window, kThresholdSliderId, 0, 255, m_option.GetThreshold());
    ::SetDlgItemTextW(m_window, 1741, L"0");
    ::SetDlgItemTextW(m_window, 1743, L"255");
    WriteValues();
}

void CDialogUnsharpMask::InitLayout()
{
    // Everything stays put but what the table and the preview's frame move.
    CDecorationDialog::InitLayout();
    m_layout.SetAllAnchors(CResizeLayout::kStay, CResizeLayout::kStay);
    AnchorPreviewItems(m_layout, GetPreview().GetHandle());
    for (const CControlAnchor& anchor : kAnchors)
        m_layout.SetAnchorById(anchor.id, anchor.horizontal, anchor.vertical);
}

void CDialogUnsharpMask::WriteValues()
{
    WriteItemFloat(kRadiusTextId, m_option.GetRadius(), 1);
    WriteItemFloat(kAmountTextId, m_option.GetAmount(), 2);
    WriteItemInt(kThresholdTextId, m_option.GetThreshold());
}

int CDialogUnsharpMask::ApplyEffect(CImage* image, const CUnsharpMaskOption& option)
{
    return CProcessorUnsharpMask::ApplyOption(image, option);
}

void CDialogUnsharpMask::OnHScroll()
{
    // A slider still at the record's position leaves its value alone: the
    // conversions truncate, so storing it back would move the value.
    bool changed = false;
    const int radius = ReadSliderPosition(m_window, kRadiusSliderId);
    if (radius != RadiusPosition(m_option)) {
        m_option.SetRadius(static_cast<float>(radius + 1) / 10.0f);
        changed = true;
    }
    const int amount = ReadSliderPosition(m_window, kAmountSliderId);
    if (amount != AmountPosition(m_option)) {
        m_option.SetAmount(static_cast<float>(amount) / 100.0f);
        changed = true;
    }
    const int threshold = ReadSliderPosition(m_window, kThresholdSliderId);
    if (threshold != m_option.GetThreshold()) {
        m_option.SetThreshold(threshold);
        changed = true;
    }
    if (!changed)
        return;
    WriteValues();
    UpdatePreview();
}

LRESULT CDialogUnsharpMask::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        OnHScroll();
        return 0;
    }
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
