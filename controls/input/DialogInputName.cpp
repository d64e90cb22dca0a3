#include "base/core/Platform.h"

#include "controls/input/DialogInputName.h"

#include "appcore/texts/TextHelpers.h"
#include "base/files/Path.h"
#include "base/system/Module.h"

#include <string>

CDialogInputName::CDialogInputName(HWND parent, const CModule* module)
    : CAutoPositionDialog(nullptr, kTemplateId, parent, false),
      m_resources(module != nullptr ? module : GetAppTextModule())
{}

int CDialogInputName::DoModal()
{
    if (m_resources == nullptr)
        return -1;
    const int result = DoModalIndirect(m_resources->LoadDialogTemplate(kTemplateId));
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogInputName::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    int result = CAutoPositionDialog::OnInitDialog(wParam, lParam);
    if (!m_caption.IsEmpty()) {
        SetWindowTextW(m_window, m_caption.GetText());
        std::wstring word(m_caption.GetText(), m_caption.GetLength());
        ::CharLowerBuffW(word.data(), static_cast<DWORD>(word.size()));
        CString prompt;
        prompt.Format(L"Please enter the %s.", word.c_str());
        SetDlgItemText(kPromptId, prompt);
    }
    SetDlgItemText(kNameId, m_name);
    CString title;
    CString extension;
    if (m_selectTitle && SplitFileName(m_name.GetText(), title, extension) && !title.IsEmpty() &&
        !extension.IsEmpty()) {
        HWND edit = ::GetDlgItem(m_window, kNameId);
        ::SendMessageW(edit, EM_SETSEL, 0, static_cast<LPARAM>(title.GetLength()));
        ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
        ::SetFocus(edit);
        // The focus is set: the system must not move it and select all.
        result = FALSE;
    }
    UpdateOkButton();
    return result;
}

LRESULT CDialogInputName::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        if (LOWORD(wParam) == kNameId && HIWORD(wParam) == EN_CHANGE) {
            UpdateOkButton();
            return 0;
        }
        if (LOWORD(wParam) == IDOK) {
            OnOk();
            return 0;
        }
        // The system's dialog processing ends nothing by itself.
        if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CAutoPositionDialog::HandleMessage(message, wParam, lParam);
}

void CDialogInputName::UpdateOkButton()
{
    ::EnableWindow(::GetDlgItem(m_window, IDOK), ::GetWindowTextLengthW(::GetDlgItem(m_window, kNameId)) > 0);
}

void CDialogInputName::OnOk()
{
    // Enter reaches here even while the button is disabled on some systems.
    CString text;
    if (!GetDlgItemText(kNameId, text) || text.IsEmpty())
        return;
    m_name = std::move(text);
    ::EndDialog(m_window, IDOK);
}
