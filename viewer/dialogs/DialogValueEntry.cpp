#include "base/core/Platform.h"

#include "viewer/dialogs/DialogValueEntry.h"

#include "appcore/texts/TextHelpers.h"
#include "base/system/Module.h"

#include <climits>
#include <cstdint>
#include <cwctype>

int ReadLeadingInteger(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    while (*text == L' ' || *text == L'\t')
        ++text;
    bool negative = false;
    if (*text == L'+' || *text == L'-') {
        negative = *text == L'-';
        ++text;
    }
    int64_t value = 0;
    for (; *text >= L'0' && *text <= L'9'; ++text) {
        // Past int's range the value only has to stay there.
        if (value <= INT_MAX)
            value = value * 10 + (*text - L'0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

CDialogValueEntry::CDialogValueEntry(UINT templateId, int editId, int lengthLimit, HWND parent,
                                     const CModule* module)
    : CAutoPositionDialog(nullptr, templateId, parent, false),
      m_resources(module != nullptr ? module : GetAppTextModule()), m_template(templateId), m_editId(editId),
      m_lengthLimit(lengthLimit)
{}

int CDialogValueEntry::DoModal()
{
    if (m_resources == nullptr)
        return -1;
    const DLGTEMPLATE* dialogTemplate = m_resources->LoadDialogTemplate(m_template);
    if (dialogTemplate == nullptr)
        return -1;
    const int result = DoModalIndirect(dialogTemplate);
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogValueEntry::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    const int result = CAutoPositionDialog::OnInitDialog(wParam, lParam);
    HWND edit = ::GetDlgItem(m_window, m_editId);
    if (m_lengthLimit > 0)
        ::SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(m_lengthLimit), 0);
    SetDlgItemText(m_editId, GetPresetText());
    // The whole preset is selected, so typing replaces it.
    ::SendMessageW(edit, EM_SETSEL, 0, -1);
    UpdateOkButton();
    return result;
}

LRESULT CDialogValueEntry::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == m_editId && HIWORD(wParam) == EN_CHANGE) {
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

void CDialogValueEntry::UpdateOkButton()
{
    CString text;
    GetDlgItemText(m_editId, text);
    ::EnableWindow(::GetDlgItem(m_window, IDOK), IsAcceptable(text));
}

void CDialogValueEntry::OnOk()
{
    // Enter reaches here even while the button is disabled.
    CString text;
    if (!GetDlgItemText(m_editId, text) || !IsAcceptable(text))
        return;
    Accept(text);
    ::EndDialog(m_window, IDOK);
}
