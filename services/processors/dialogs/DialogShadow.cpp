#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogShadow.h"

#include "services/processors/ProcessorShadow.h"

#include <commctrl.h>

namespace {

const CControlAnchor kAnchors[] = {
    {1660, CResizeLayout::kStretch, CResizeLayout::kMove},
    {CDialogShadow::kToleranceSliderId, CResizeLayout::kStretch, CResizeLayout::kMove},
    {1746, CResizeLayout::kStay, CResizeLayout::kMove},
    {CDialogShadow::kToleranceTextId, CResizeLayout::kKeepSize, CResizeLayout::kMove},
    {1748, CResizeLayout::kMove, CResizeLayout::kMove},
    {1751, CResizeLayout::kStretch, CResizeLayout::kMove},
};

} // namespace

CDialogShadow::CDialogShadow(HWND owner, CModule* module)
    : CBackgroundPickDialog(module, kTemplateId, owner, kAnchors, SIZE{0, 400})
{}

void CDialogShadow::InitControls()
{
    m_updating = true;
    InitBackgroundPick();
    ShowSwatch(m_shadowSwatch, kShadowColorId, m_option.GetShadowColor());
    ::SendDlgItemMessageW(m_window, kDiffusionSliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kDiffusionSliderId, TBM_SETRANGEMAX, TRUE, 20);
    ::SendDlgItemMessageW(m_window, kDiffusionSliderId, TBM_SETPOS, TRUE,
                          TruncToPosition(m_option.GetDiffusion()));
    SetChecked(kShadowOnlyId, m_option.GetShadowOnly() != 0);
    WriteItemInt(kOffsetXId, m_option.GetOffsetX());
    WriteItemInt(kOffsetYId, m_option.GetOffsetY());
    WriteItemInt(kDiffusionTextId, TruncToPosition(m_option.GetDiffusion()));
    m_updating = false;
}

int CDialogShadow::ApplyEffect(CImage* image, const CShadowOption& option)
{
    return CProcessorShadow::ApplyOption(image, option);
}

void CDialogShadow::OnHScroll()
{
    const float tolerance = static_cast<float>(ReadSliderPosition(m_window, kToleranceSliderId)) / 100.0f;
    const float diffusion = static_cast<float>(ReadSliderPosition(m_window, kDiffusionSliderId));
    if (tolerance == m_option.GetTolerance() && diffusion == m_option.GetDiffusion())
        return;
    m_option.SetTolerance(tolerance);
    m_option.SetDiffusion(diffusion);
    WriteItemFloat(kToleranceTextId, tolerance, 2);
    WriteItemInt(kDiffusionTextId, TruncToPosition(diffusion));
    UpdatePreview();
}

bool CDialogShadow::OnCommand(int id, int code)
{
    if ((id == kOffsetXId || id == kOffsetYId) && code == EN_CHANGE) {
        if (!m_updating) {
            m_option.SetOffset(ReadItemInt(kOffsetXId), ReadItemInt(kOffsetYId));
            UpdatePreview();
        }
        return true;
    }
    if (code != BN_CLICKED)
        return false;
    if (OnBackgroundPickClick(id))
        return true;
    switch (id) {
    case kShadowColorId: {
        uint32_t color = m_option.GetShadowColor();
        if (ChooseSwatchColor(m_shadowSwatch, color)) {
            m_option.SetShadowColor(color);
            UpdatePreview();
        }
        return true;
    }
    case kShadowOnlyId:
        m_option.SetShadowOnly(IsChecked(kShadowOnlyId) ? 1 : 0);
        UpdatePreview();
        return true;
    }
    return false;
}

LRESULT CDialogShadow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        OnHScroll();
        return 0;
    }
    if (message == WM_COMMAND && OnCommand(LOWORD(wParam), HIWORD(wParam)))
        return TRUE;
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
