#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogBackgroundStrip.h"

#include "services/processors/ProcessorBackgroundStrip.h"

#include <commctrl.h>

namespace {

const CControlAnchor kAnchors[] = {
    {CDialogBackgroundStrip::kToleranceSliderId, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1746, CResizeLayout::kStay, CResizeLayout::kMove},
    {CDialogBackgroundStrip::kToleranceTextId, CResizeLayout::kKeepSize, CResizeLayout::kMove},
    {1748, CResizeLayout::kMove, CResizeLayout::kMove},
};

} // namespace

CDialogBackgroundStrip::CDialogBackgroundStrip(HWND owner, CModule* module)
    : CBackgroundPickDialog(module, kTemplateId, owner, kAnchors, SIZE{450, 450})
{}

void CDialogBackgroundStrip::InitControls()
{
    InitBackgroundPick();
    SetChecked(kReverseId, m_option.GetReverseAlphaBlending() != 0);
}

int CDialogBackgroundStrip::ApplyEffect(CImage* image, const CBackgroundStripOption& option)
{
    return CProcessorBackgroundStrip::ApplyOption(image, option);
}

void CDialogBackgroundStrip::OnHScroll()
{
    m_option.SetTolerance(static_cast<float>(ReadSliderPosition(m_window, kToleranceSliderId)) / 100.0f);
    WriteItemFloat(kToleranceTextId, m_option.GetTolerance(), 2);
    UpdatePreview();
}

LRESULT CDialogBackgroundStrip::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        OnHScroll();
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (OnBackgroundPickClick(LOWORD(wParam)))
            return TRUE;
        if (LOWORD(wParam) == kReverseId) {
            m_option.SetReverseAlphaBlending(IsChecked(kReverseId) ? 1 : 0);
            UpdatePreview();
            return TRUE;
        }
    }
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
