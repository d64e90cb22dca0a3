#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogLayerProperties.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintDialogsResources.h"

#include <commctrl.h>

#include <cwchar>

namespace paint {

CDialogLayerProperties::CDialogLayerProperties(HWND parent)
    : CDialog(kit::GetApplication(), IDD_PAINT_LAYER_PROPERTIES, parent, false)
{
    // The track bar's class must be registered before the template names it.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
}

int CDialogLayerProperties::DoModal()
{
    const int result = CDialog::DoModal();
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

void CDialogLayerProperties::ShowOpacity(int opacity)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%d", opacity);
    ::SetDlgItemTextW(m_window, IDC_PAINT_LAYER_OPACITY_VALUE, text);
}

int CDialogLayerProperties::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    ::SendDlgItemMessageW(m_window, IDC_PAINT_LAYER_NAME, EM_LIMITTEXT, kMaxNameLength, 0);
    SetDlgItemText(IDC_PAINT_LAYER_NAME, m_name);
    ::SendDlgItemMessageW(m_window, IDC_PAINT_LAYER_OPACITY, TBM_SETRANGEMIN, FALSE, 0);
    ::SendDlgItemMessageW(m_window, IDC_PAINT_LAYER_OPACITY, TBM_SETRANGEMAX, FALSE, 255);
    ::SendDlgItemMessageW(m_window, IDC_PAINT_LAYER_OPACITY, TBM_SETPOS, TRUE, m_opacity);
    ::SetDlgItemTextW(m_window, IDC_PAINT_SLIDER_LEFT, L"0");
    ::SetDlgItemTextW(m_window, IDC_PAINT_SLIDER_RIGHT, L"255");
    ShowOpacity(m_opacity);
    return TRUE;
}

LRESULT CDialogLayerProperties::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(lParam) == ::GetDlgItem(m_window, IDC_PAINT_LAYER_OPACITY)) {
            ShowOpacity(
                static_cast<int>(::SendDlgItemMessageW(m_window, IDC_PAINT_LAYER_OPACITY, TBM_GETPOS, 0, 0)));
            return 0;
        }
        break;
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
            GetDlgItemText(IDC_PAINT_LAYER_NAME, m_name);
            SetOpacity(
                static_cast<int>(::SendDlgItemMessageW(m_window, IDC_PAINT_LAYER_OPACITY, TBM_GETPOS, 0, 0)));
            ::EndDialog(m_window, IDOK);
            return 0;
        }
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

} // namespace paint
