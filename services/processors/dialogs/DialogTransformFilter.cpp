#include "base/core/Platform.h"

#include "services/processors/dialogs/DialogTransformFilter.h"

#include "appcore/controls/OptionControls.h"
#include "services/processors/options/TransformOption.h"

void CDialogTransformFilter::FillControls()
{
    FillEdgeModeCombo(::GetDlgItem(m_window, kEdgeModeComboId), GetOption().GetBackground());
}

void CDialogTransformFilter::OnBackgroundChanged()
{
    const LRESULT selected = ::SendDlgItemMessageW(m_window, kEdgeModeComboId, CB_GETCURSEL, 0, 0);
    if (selected < 0)
        return;
    GetOption().SetBackground(static_cast<int>(selected));
    UpdatePreview();
}

void CDialogTransformFilter::OnOK()
{
    const LRESULT selected = ::SendDlgItemMessageW(m_window, kEdgeModeComboId, CB_GETCURSEL, 0, 0);
    if (selected < 0)
        return;
    GetOption().SetBackground(static_cast<int>(selected));
    CDialogFilter::OnOK();
}

LRESULT CDialogTransformFilter::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == kEdgeModeComboId && HIWORD(wParam) == CBN_SELCHANGE) {
        OnBackgroundChanged();
        return TRUE;
    }
    return CDialogFilter::HandleMessage(message, wParam, lParam);
}
