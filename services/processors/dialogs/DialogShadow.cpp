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
    : CDecorationDialog(module, kTemplateId, owner, kAnchors, SIZE{0, 400})
{
    GetPreview().Subscribe(this);
}

CDialogShadow::~CDialogShadow()
{
    GetPreview().Unsubscribe(this);
}

void CDialogShadow::InitControls()
{
    m_updating = true;
    SetChecked(kAutoPickId, m_option.GetAutoPick() != 0);
    ShowSwatch(m_swatch, kColorId, m_option.GetBackgroundColor());
    ShowSwatch(m_shadowSwatch, kShadowColorId, m_option.GetShadowColor());
    ::SendDlgItemMessageW(m_window, kToleranceSliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kToleranceSliderId, TBM_SETRANGEMAX, TRUE, 100);
    ::SendDlgItemMessageW(m_window, kToleranceSliderId, TBM_SETPOS, TRUE,
                          TruncToPosition(m_option.GetTolerance() * 100.0f));
    ::SetDlgItemTextW(m_window, 1746, L"0.00");
    ::SetDlgItemTextW(m_window, 1748, L"1.00");
    ::SendDlgItemMessageW(m_window, kDiffusionSliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kDiffusionSliderId, TBM_SETRANGEMAX, TRUE, 20);
    ::SendDlgItemMessageW(m_window, kDiffusionSliderId, TBM_SETPOS, TRUE,
                          TruncToPosition(m_option.GetDiffusion()));
    SetChecked(kShadowOnlyId, m_option.GetShadowOnly() != 0);
    WriteItemInt(kOffsetXId, m_option.GetOffsetX());
    WriteItemInt(kOffsetYId, m_option.GetOffsetY());
    WriteItemFloat(kToleranceTextId, m_option.GetTolerance(), 2);
    WriteItemInt(kDiffusionTextId, TruncToPosition(m_option.GetDiffusion()));
    m_updating = false;
    ::EnableWindow(m_swatch.GetHandle(), m_option.GetAutoPick() == 0);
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

int CDialogShadow::OnPreviewClick(const RECT&, const POINT& point)
{
    uint32_t color = 0;
    if (!PickSourceColor(point, color))
        return 0;
    m_option.SetBackgroundColor(color);
    m_swatch.SetColor(color);
    UpdatePreview();
    return 0;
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
    switch (id) {
    case kColorId:
    case kShadowColorId: {
        CColorButton& swatch = id == kColorId ? m_swatch : m_shadowSwatch;
        uint32_t color = id == kColorId ? m_option.GetBackgroundColor() : m_option.GetShadowColor();
        if (ChooseSwatchColor(swatch, color)) {
            if (id == kColorId)
                m_option.SetBackgroundColor(color);
            else
                m_option.SetShadowColor(color);
            UpdatePreview();
        }
        return true;
    }
    case kAutoPickId:
        m_option.SetAutoPick(IsChecked(kAutoPickId) ? 1 : 0);
        UpdatePreview();
        ::EnableWindow(m_swatch.GetHandle(), m_option.GetAutoPick() == 0);
        return true;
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
