#include "base/core/Platform.h"

#include "plugins/Archive/service/DialogArchiveServiceSetting.h"

#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Kit/Application.h"
#include "plugins/Kit/LibraryResources.h"

namespace archive {

namespace {

// In the list's order, which is the stored level: "List" comes before
// "Most" although its string number comes after.
constexpr UINT kArchiveLevelTextIds[CDialogArchiveServiceSetting::kLevelCount] = {
    IDS_ARCHIVE_LEVEL_LEAST, IDS_ARCHIVE_LEVEL_OPTIMIZED, IDS_ARCHIVE_LEVEL_LIST,
    IDS_ARCHIVE_LEVEL_MOST,  IDS_ARCHIVE_LEVEL_ICON,      IDS_ARCHIVE_LEVEL_IMAGE,
};

} // namespace

CDialogArchiveServiceSetting::CDialogArchiveServiceSetting(HWND parent)
    : CDialog(kit::GetApplication(), IDD_ARCHIVE_SETTINGS, parent, false)
{}

int CDialogArchiveServiceSetting::DoModal()
{
    const int result = CDialog::DoModal();
    // Closing by the system menu or Escape is a cancel too.
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogArchiveServiceSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    CheckDlgButton(IDC_ARCHIVE_RECURSIVE, m_recursive);
    CheckDlgButton(IDC_ARCHIVE_AS_FOLDER, m_archiveAsFolder);
    CheckDlgButton(IDC_ARCHIVE_TRY_LAST_PASSWORD, m_tryLastPassword);
    CheckDlgButton(IDC_ARCHIVE_TRADITIONAL_EXTRA, m_traditionalExtra);

    HWND list = ::GetDlgItem(m_window, IDC_ARCHIVE_INFORMATION_LEVEL);
    for (UINT textId : kArchiveLevelTextIds) {
        CString text;
        kit::LoadLibraryText(textId, text);
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.GetText()));
    }
    // A level outside the list selects nothing (CB_SETCURSEL with -1 clears
    // the selection).
    const bool known = m_informationLevel >= 0 && m_informationLevel < kLevelCount;
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(known ? m_informationLevel : -1), 0);

    CheckDlgButton(IDC_ARCHIVE_SEARCH_DOCUMENTS, m_searchMyDocuments);
    SetDlgItemText(IDC_ARCHIVE_SEARCH_FOLDERS, m_searchFolders);
    return TRUE;
}

LRESULT CDialogArchiveServiceSetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOk();
            return 0;
        case IDCANCEL:
            // The system's dialog processing ends nothing by itself.
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogArchiveServiceSetting::OnOk()
{
    m_recursive = IsDlgButtonChecked(IDC_ARCHIVE_RECURSIVE) ? 1 : 0;
    m_archiveAsFolder = IsDlgButtonChecked(IDC_ARCHIVE_AS_FOLDER) ? 1 : 0;
    m_tryLastPassword = IsDlgButtonChecked(IDC_ARCHIVE_TRY_LAST_PASSWORD) ? 1 : 0;
    m_traditionalExtra = IsDlgButtonChecked(IDC_ARCHIVE_TRADITIONAL_EXTRA) ? 1 : 0;
    const LRESULT selected =
        ::SendDlgItemMessageW(m_window, IDC_ARCHIVE_INFORMATION_LEVEL, CB_GETCURSEL, 0, 0);
    // CB_ERR (-1): nothing chosen, so the level stays as it was.
    if (selected >= 0 && selected < kLevelCount)
        m_informationLevel = static_cast<int>(selected);
    m_searchMyDocuments = IsDlgButtonChecked(IDC_ARCHIVE_SEARCH_DOCUMENTS) ? 1 : 0;
    CString folders;
    if (GetDlgItemText(IDC_ARCHIVE_SEARCH_FOLDERS, folders))
        m_searchFolders = folders;
    ::EndDialog(m_window, IDOK);
}

} // namespace archive
