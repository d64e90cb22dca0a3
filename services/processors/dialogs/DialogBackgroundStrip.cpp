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
    : CDecorationDialog(module, kTemplateId, owner, kAnchors, SIZE{450, 450})
{
    GetPreview().Subscribe(this);
}

CDialogBackgroundStrip::~CDialogBackgroundStrip()
{
    GetPreview().Unsubscribe(this);
}

void CDialogBackgroundStrip::InitControls()
{
    SetChecked(kAutoPickId, m_option.GetAutoPick() != 0);
    SetChecked(kReverseId, m_option.GetReverseAlphaBlending() != 0);
    ShowSwatch(m_swatch, kColorId, m_option.GetBackgroundColor());
    ::SendDlgItemMessageW(m_window, kToleranceSliderId, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, kToleranceSliderId, TBM_SETRANGEMAX, TRUE, 100);
    ::SendDlgItemMessageW(m_window, kToleranceSliderId, TBM_SETPOS, TRUE,
                          TruncToPosition(m_option.GetTolerance() * 100.0f));
    ::SetDlgItemTextW(m_window, 1746, L"0.00");
    ::SetDlgItemTextW(m_window, 1748, L"1.00");
    WriteItemFloat(kToleranceTextId, m_option.GetTolerance(), 2);
    ::EnableWindow(m_swatch.GetHandle(), m_option.GetAutoPick() == 0);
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

int CDialogBackgroundStrip::OnPreviewClick(const RECT&, const POINT& point)
{
    uint32_t color = 0;
    if (!PickSourceColor(point, color))
        return 0;
    // Auto pick keeps its state: the picked colour waits for it to go off.
    m_option.SetBackgroundColor(color);
    m_swatch.SetColor(color);
    UpdatePreview();
    return 0;
}

LRESULT CDialogBackgroundStrip::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HSCROLL) {
        OnHScroll();
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kColorId: {
            uint32_t color = m_option.GetBackgroundColor();
            if (ChooseSwatchColor(m_swatch, color)) {
                m_option.SetBackgroundColor(color);
                UpdatePreview();
            }
            return TRUE;
        }
        case kAutoPickId:
            m_option.SetAutoPick(IsChecked(kAutoPickId) ? 1 : 0);
            UpdatePreview();
            ::EnableWindow(m_swatch.GetHandle(), m_option.GetAutoPick() == 0);
            return TRUE;
        case kReverseId:
            m_option.SetReverseAlphaBlending(IsChecked(kReverseId) ? 1 : 0);
            UpdatePreview();
            return TRUE;
        }
    }
    return CDecorationDialog::HandleMessage(message, wParam, lParam);
}
