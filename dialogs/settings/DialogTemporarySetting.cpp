#include "base/core/Platform.h"

#include "dialogs/settings/DialogTemporarySetting.h"

#include "appcore/messages/MessageBoxes.h"
#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "dialogs/settings/SettingDialogIds.h"
#include "dialogs/common/SettingDialogModule.h"
#include "services/imaging/TempFileCleanup.h"
#include "services/imaging/ThumbnailCache.h"
#include "window/core/WaitCursor.h"
#include "window/dialogs/FolderDialog.h"

CDialogTemporarySetting::CDialogTemporarySetting(HWND parent, CAppContext* settings,
                                                 IServiceManager* services)
    : CDialog(GetSettingDialogModule(), IDD_TEMPORARY_SETTING, parent),
      m_settings(settings != nullptr ? settings : GetAppContext()), m_services(services)
{}

int CDialogTemporarySetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    CheckDlgButton(IDC_TEMP_CACHE_THUMBNAIL,
                   m_settings->GetCacheThumbnail() != 0 ? BST_CHECKED : BST_UNCHECKED);
    m_shownPath = L"";
    m_settings->ReadString(nullptr, L"CachePath", m_shownPath);
    CheckDlgButton(IDC_TEMP_SPECIFY_CACHE_PATH, m_shownPath.IsEmpty() ? BST_UNCHECKED : BST_CHECKED);
    SetDlgItemText(IDC_TEMP_CACHE_PATH, m_shownPath);
    CheckDlgButton(IDC_TEMP_CLEAR_HISTORY_AT_EXIT,
                   m_settings->GetClearHistoryWhenExit() != 0 ? BST_CHECKED : BST_UNCHECKED);
    EnableControls();
    return TRUE;
}

LRESULT CDialogTemporarySetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return 0;
        case IDCANCEL:
            OnCancel();
            return 0;
        case IDC_TEMP_CACHE_THUMBNAIL:
        case IDC_TEMP_SPECIFY_CACHE_PATH:
            EnableControls();
            return 0;
        case IDC_TEMP_DELETE_THUMBNAILS:
            DeleteThumbnails();
            return 0;
        case IDC_TEMP_DELETE_SERVICE_FILES:
            DeleteServiceFiles();
            return 0;
        case IDC_TEMP_CLEAR_HISTORY:
            ClearHistory();
            return 0;
        case IDC_TEMP_BROWSE_CACHE_PATH:
            BrowseCachePath();
            return 0;
        default:
            break;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogTemporarySetting::EnableControls()
{
    const bool cache = IsDlgButtonChecked(IDC_TEMP_CACHE_THUMBNAIL);
    const bool path = cache && IsDlgButtonChecked(IDC_TEMP_SPECIFY_CACHE_PATH);
    ::EnableWindow(::GetDlgItem(m_window, IDC_TEMP_SPECIFY_CACHE_PATH), cache);
    ::EnableWindow(::GetDlgItem(m_window, IDC_TEMP_CACHE_PATH), path);
    ::EnableWindow(::GetDlgItem(m_window, IDC_TEMP_BROWSE_CACHE_PATH), path);
}

void CDialogTemporarySetting::DeleteThumbnails()
{
    if (AskYesNo(L"Are you sure you want to delete the thumbnail temporary files?") != IDYES)
        return;
    CWaitCursor wait;
    // The stored path, not the edit's: the cache lies where the store says
    // until OK changes it.
    CString cachePath;
    m_settings->ReadString(nullptr, L"CachePath", cachePath);
    ClearThumbnailCache(cachePath);
}

void CDialogTemporarySetting::DeleteServiceFiles()
{
    if (AskYesNo(L"Are you sure you want to delete the temporary files of the service?") != IDYES)
        return;
    CWaitCursor wait;
    ClearServiceTempFiles(m_services);
}

void CDialogTemporarySetting::ClearHistory()
{
    if (AskYesNo(L"Are you sure you want to clear the opened address history?") != IDYES)
        return;
    m_settings->ClearHistories();
}

void CDialogTemporarySetting::BrowseCachePath()
{
    CString start;
    GetDlgItemText(IDC_TEMP_CACHE_PATH, start);
    CString chosen;
    if (ShowFolderDialog(m_window, start, CString(L"Please select a folder below."), chosen) &&
        !chosen.IsEmpty())
        SetDlgItemText(IDC_TEMP_CACHE_PATH, chosen);
}

void CDialogTemporarySetting::OnOK()
{
    const int cache = IsDlgButtonChecked(IDC_TEMP_CACHE_THUMBNAIL) ? 1 : 0;
    if (cache != (m_settings->GetCacheThumbnail() != 0 ? 1 : 0)) {
        m_changed = 1;
        m_settings->SetCacheThumbnail(cache);
    }
    CString path;
    if (IsDlgButtonChecked(IDC_TEMP_SPECIFY_CACHE_PATH))
        GetDlgItemText(IDC_TEMP_CACHE_PATH, path);
    // A folder that is not there would leave the cache nowhere: empty makes
    // the program use its own folder.
    if (!path.IsEmpty() && !FolderExists(path))
        path = L"";
    if (wcscmp(path.GetText(), m_shownPath.GetText()) != 0) {
        m_changed = 1;
        m_settings->WriteString(nullptr, L"CachePath", path);
    }
    const int clearAtExit = IsDlgButtonChecked(IDC_TEMP_CLEAR_HISTORY_AT_EXIT) ? 1 : 0;
    if (clearAtExit != (m_settings->GetClearHistoryWhenExit() != 0 ? 1 : 0)) {
        m_changed = 1;
        m_settings->SetClearHistoryWhenExit(clearAtExit);
    }
    ::EndDialog(m_window, IDOK);
}

void CDialogTemporarySetting::OnCancel()
{
    ::EndDialog(m_window, IDCANCEL);
}
