#include "base/core/Platform.h"

#include "dialogs/basic/DialogBasicSetting.h"

#include "appcore/settings/AppContext.h"
#include "window/dialogs/DlgTemplate.h"

#include <initializer_list>
#include <utility>

namespace {

bool AddCheckBoxes(CDlgTemplate& dialogTemplate, std::initializer_list<std::pair<int, const wchar_t*>> boxes)
{
    short y = 7;
    for (const auto& [id, text] : boxes) {
        if (!dialogTemplate.AddItem(7, y, 206, 10, static_cast<WORD>(id),
                                    CFormDialog::kChild | WS_TABSTOP | BS_AUTOCHECKBOX, CFormDialog::kButton,
                                    text))
            return false;
        y = static_cast<short>(y + 14);
    }
    return true;
}

} // namespace

CDialogBasicSetting::CDialogBasicSetting(HWND parent, CAppContext& settings, const wchar_t* title)
    : CFormDialog(parent, 0, title, 220, 70), m_settings(settings)
{}

bool CDialogBasicSetting::AddControls(CDlgTemplate& dialogTemplate)
{
    return AddCheckBoxes(dialogTemplate, {{kOpenLastId, L"&Open the last location at start-up"},
                                          {kClearHistoryId, L"&Clear the history at exit"},
                                          {kCheckUpdateId, L"Check for &updates"}});
}

int CDialogBasicSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CFormDialog::OnInitDialog(wParam, lParam);
    SetCheck(kOpenLastId, m_settings.GetOpenLast() != 0);
    SetCheck(kClearHistoryId, m_settings.GetClearHistoryWhenExit() != 0);
    SetCheck(kCheckUpdateId, m_settings.GetCheckUpdate() != 0);
    return TRUE;
}

bool CDialogBasicSetting::Accept()
{
    const int openLast = IsDlgButtonChecked(kOpenLastId) ? 1 : 0;
    const int clearHistory = IsDlgButtonChecked(kClearHistoryId) ? 1 : 0;
    const int checkUpdate = IsDlgButtonChecked(kCheckUpdateId) ? 1 : 0;
    if (openLast != (m_settings.GetOpenLast() != 0 ? 1 : 0)) {
        m_settings.SetOpenLast(openLast);
        m_changed = true;
    }
    if (clearHistory != (m_settings.GetClearHistoryWhenExit() != 0 ? 1 : 0)) {
        m_settings.SetClearHistoryWhenExit(clearHistory);
        m_changed = true;
    }
    if (checkUpdate != (m_settings.GetCheckUpdate() != 0 ? 1 : 0)) {
        m_settings.SetCheckUpdate(checkUpdate);
        m_changed = true;
    }
    return true;
}
