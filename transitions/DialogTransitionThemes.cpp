#include "base/core/Platform.h"

#include "transitions/DialogTransitionThemes.h"

#include "transitions/TransitionThemeMgr.h"
#include "window/dialogs/DlgTemplate.h"

CDialogTransitionThemes::CDialogTransitionThemes(HWND parent, const CTransitionThemeMgr* themes)
    : CDialog(nullptr, kTemplateId, parent, false),
      m_themes(themes != nullptr ? themes : GetTransitionThemeManager())
{}

int CDialogTransitionThemes::DoModal()
{
    if (m_themes == nullptr || m_themes->GetCount() == 0)
        return IDCANCEL;
    constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    CDlgTemplate dialogTemplate;
    dialogTemplate.SetHeader(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, 0, 220,
                             150);
    dialogTemplate.SetTitle(L"Transitions");
    dialogTemplate.SetFont(8, L"MS Shell Dlg");
    const bool items =
        dialogTemplate.AddItem(7, 7, 206, 100, kThemeListId, kChild | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                               WORD(0x83), L"") &&
        dialogTemplate.AddItem(7, 112, 206, 10, kRandomId, kChild | BS_AUTOCHECKBOX, WORD(0x80),
                               L"&Random") &&
        dialogTemplate.AddItem(109, 129, 50, 14, IDOK, kChild | BS_DEFPUSHBUTTON, WORD(0x80), L"OK") &&
        dialogTemplate.AddItem(163, 129, 50, 14, IDCANCEL, kChild, WORD(0x80), L"Cancel");
    const DLGTEMPLATE* built = items ? dialogTemplate.Build() : nullptr;
    if (built == nullptr)
        return IDCANCEL;
    const int result = DoModalIndirect(built);
    dialogTemplate.Release();
    return result == IDOK ? IDOK : IDCANCEL;
}

int CDialogTransitionThemes::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    HWND list = ::GetDlgItem(m_window, kThemeListId);
    for (int i = 0; i < m_themes->GetCount(); ++i)
        ::SendMessageW(list, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(m_themes->GetDisplayName(i).GetText()));
    // A stored index the themes no longer reach opens on the first theme.
    const int selected = m_theme >= 0 && m_theme < m_themes->GetCount() ? m_theme : 0;
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    CheckDlgButton(kRandomId, m_random ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CDialogTransitionThemes::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        const LRESULT selected = ::SendDlgItemMessageW(m_window, kThemeListId, LB_GETCURSEL, 0, 0);
        if (selected != LB_ERR)
            m_theme = static_cast<int>(selected);
        m_random = IsDlgButtonChecked(kRandomId);
        ::EndDialog(m_window, IDOK);
        return 1;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(m_window, IDCANCEL);
        return 1;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
