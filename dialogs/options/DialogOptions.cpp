#include "base/core/Platform.h"

#include "dialogs/options/DialogOptions.h"

#include "dialogs/settings/DialogMessageSetting.h"
#include "dialogs/settings/DialogTemporarySetting.h"
#include "window/dialogs/DlgTemplate.h"

namespace {

constexpr const wchar_t* kOptionPages[CDialogOptions::kPageCount] = {
    L"General", L"Browse", L"View", L"Favorites", L"File Types", L"Advanced",
};

} // namespace

CDialogOptions::CDialogOptions(HWND parent, int page)
    : CFormDialog(parent, 0, L"Options", 220, 120), m_page(page >= 0 && page < kPageCount ? page : 0)
{}

bool CDialogOptions::AddControls(CDlgTemplate& dialogTemplate)
{
    return dialogTemplate.AddItem(7, 7, 206, 70, kPageListId, kChild | WS_TABSTOP | WS_BORDER | LBS_NOTIFY,
                                  kListBox, L"") &&
           dialogTemplate.AddItem(7, 80, 100, 14, kTemporaryDataId, kChild | WS_TABSTOP, kButton,
                                  L"&Temporary Data...") &&
           dialogTemplate.AddItem(113, 80, 100, 14, kMessageSettingsId, kChild | WS_TABSTOP, kButton,
                                  L"&Message Settings...");
}

LRESULT CDialogOptions::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kTemporaryDataId) {
            CDialogTemporarySetting dialog(m_window, m_settings, m_services);
            if (dialog.DoModal() == IDOK && dialog.IsChanged())
                m_changed = true;
            return 0;
        }
        if (LOWORD(wParam) == kMessageSettingsId) {
            CDialogMessageSetting dialog(m_window, m_settings);
            if (dialog.DoModal() == IDOK && dialog.IsChanged())
                m_changed = true;
            return 0;
        }
    }
    return CFormDialog::HandleMessage(message, wParam, lParam);
}

int CDialogOptions::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    HWND list = ::GetDlgItem(m_window, kPageListId);
    for (const wchar_t* page : kOptionPages)
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(page));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(m_page), 0);
    return TRUE;
}

bool CDialogOptions::Accept()
{
    const LRESULT selected = ::SendDlgItemMessageW(m_window, kPageListId, LB_GETCURSEL, 0, 0);
    if (selected != LB_ERR)
        m_page = static_cast<int>(selected);
    return true;
}
