#include "base/core/Platform.h"

#include "viewer/dialogs/DialogValueEntry.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"

#include <cwchar>

CDialogValueEntry::CDialogValueEntry(UINT templateId, HWND parent, const CModule* module, bool numeric)
    : CAutoPositionDialog(nullptr, templateId, parent, false),
      m_resources(module != nullptr ? module : GetAppTextModule()), m_template(templateId), m_numeric(numeric)
{}

int CDialogValueEntry::DoModal()
{
    if (m_resources == nullptr)
        return -1;
    const int result = DoModalIndirect(m_resources->LoadDialogTemplate(m_template));
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogValueEntry::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CAutoPositionDialog::OnInitDialog(wParam, lParam);
    HWND edit = ::GetDlgItem(m_window, kValueId);
    SetDlgItemText(kValueId, m_value);
    // The whole preset is selected, so typing replaces it.
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    UpdateOkButton();
    return result;
}

LRESULT CDialogValueEntry::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == kValueId && HIWORD(wParam) == EN_CHANGE) {
            UpdateOkButton();
            return 0;
        }
        if (LOWORD(wParam) == IDOK) {
            OnOk();
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CAutoPositionDialog::HandleMessage(message, wParam, lParam);
}

bool CDialogValueEntry::IsAcceptable(const CString& text) const
{
    if (text.IsEmpty())
        return false;
    if (!m_numeric)
        return true;
    // A pasted text is not held to ES_NUMBER: only digits, and few enough
    // that the number fits an int.
    const wchar_t* digits = text.GetText();
    const size_t length = std::wcslen(digits);
    if (length > 9)
        return false;
    for (size_t i = 0; i < length; ++i)
        if (digits[i] < L'0' || digits[i] > L'9')
            return false;
    return true;
}

void CDialogValueEntry::UpdateOkButton()
{
    CString text;
    GetDlgItemText(kValueId, text);
    ::EnableWindow(::GetDlgItem(m_window, IDOK), IsAcceptable(text));
}

void CDialogValueEntry::OnOk()
{
    // Enter reaches here even while the button is disabled on some systems.
    CString text;
    if (!GetDlgItemText(kValueId, text) || !IsAcceptable(text))
        return;
    m_value = std::move(text);
    ::EndDialog(m_window, IDOK);
}
