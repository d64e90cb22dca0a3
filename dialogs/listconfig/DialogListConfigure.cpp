#include "base/core/Platform.h"

#include "dialogs/listconfig/DialogListConfigure.h"

#include "appcore/lists/ListFile.h"
#include "dialogs/open/DialogOpen.h"
#include "window/dialogs/DlgTemplate.h"

CDialogListConfigure::CDialogListConfigure(HWND parent, const wchar_t* title, const wchar_t* listFile)
    : CFormDialog(parent, 0, title, 260, 170), m_file(listFile)
{}

bool CDialogListConfigure::AddControls(CDlgTemplate& dialogTemplate)
{
    return dialogTemplate.AddItem(7, 7, 246, 132, kListId,
                                  kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                      ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN,
                                  kEdit, L"");
}

int CDialogListConfigure::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    if (!ReadListFile(m_file.GetText(), m_entries, m_utf16)) {
        // Editing an unreadable list would overwrite what could not be shown.
        ::EnableWindow(::GetDlgItem(m_window, kListId), FALSE);
        ::EnableWindow(::GetDlgItem(m_window, IDOK), FALSE);
    }
    SetDlgItemText(kListId, JoinLines(m_entries));
    return TRUE;
}

bool CDialogListConfigure::Accept()
{
    if (!::IsWindowEnabled(::GetDlgItem(m_window, IDOK)))
        return false;
    CString text;
    GetDlgItemText(kListId, text);
    std::vector<CString> entries = SplitLines(text.GetText());
    bool same = entries.size() == m_entries.size();
    for (size_t i = 0; same && i < entries.size(); ++i)
        same = entries[i] == m_entries[i];
    if (same)
        return true;
    if (!WriteListFile(m_file.GetText(), entries, m_utf16))
        return false;
    m_entries = std::move(entries);
    m_changed = true;
    return true;
}
