#include "base/core/Platform.h"

#include "plugins/Paint/dialogs/DialogNumberOptions.h"

#include "plugins/Kit/Application.h"
#include "plugins/Paint/PaintDialogsResources.h"

#include <commctrl.h>

#include <cwchar>

namespace paint {

CDialogNumberOptions::CDialogNumberOptions(HWND parent, UINT templateId, DWORD commonControls)
    : CDialog(kit::GetApplication(), templateId, parent, false)
{
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), commonControls};
    ::InitCommonControlsEx(&controls);
}

void CDialogNumberOptions::SetRange(int minimum, int maximum)
{
    m_minimum = minimum <= maximum ? minimum : maximum;
    m_maximum = minimum <= maximum ? maximum : minimum;
}

int CDialogNumberOptions::DoModal()
{
    const int result = CDialog::DoModal();
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogNumberOptions::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    if (!m_title.IsEmpty())
        ::SetWindowTextW(m_window, m_title.GetText());
    if (!m_label.IsEmpty())
        SetDlgItemText(IDC_PAINT_OPTIONS_LABEL, m_label);
    return TRUE;
}

void CDialogNumberOptions::ShowNumber(int id, int value)
{
    wchar_t text[16] = {};
    std::swprintf(text, 16, L"%d", value);
    ::SetDlgItemTextW(m_window, id, text);
}

bool CDialogNumberOptions::HandleEndCommand(UINT message, WPARAM wParam)
{
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return false;
    if (LOWORD(wParam) == IDOK) {
        m_value = ReadValue();
        ::EndDialog(m_window, IDOK);
        return true;
    }
    if (LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(m_window, IDCANCEL);
        return true;
    }
    return false;
}

} // namespace paint
