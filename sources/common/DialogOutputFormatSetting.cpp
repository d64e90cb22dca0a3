#include "base/core/Platform.h"

#include "sources/common/DialogOutputFormatSetting.h"

#include "appcore/texts/TextHelpers.h"
#include "base/files/Path.h"
#include "base/shell/ShellNamespace.h"
#include "base/system/Module.h"
#include "sources/common/CommonIds.h"
#include "sources/common/CommonText.h"
#include "window/dialogs/FolderDialog.h"

#include <cwchar>

CDialogOutputFormatSetting::CDialogOutputFormatSetting(HWND owner, const CModule* module)
    : CDialog(nullptr, IDD_OUTPUT_FORMAT_SETTING, owner, false),
      m_resources(module != nullptr ? module : GetAppTextModule())
{}

int CDialogOutputFormatSetting::DoModal()
{
    if (m_resources == nullptr)
        return -1;
    const int result = DoModalIndirect(m_resources->LoadDialogTemplate(IDD_OUTPUT_FORMAT_SETTING));
    return result == -1 || result == IDOK ? result : IDCANCEL;
}

int CDialogOutputFormatSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    // The template's caption is the format ("%s Settings"); only "%s" is
    // replaced, so a caption from a language module cannot make the title
    // read anything else.
    wchar_t caption[256] = {};
    ::GetWindowTextW(m_window, caption, 256);
    CString text = caption;
    if (text.Replace(L"%s", m_title) > 0)
        ::SetWindowTextW(m_window, text);

    int location = m_fileLocation != 0 ? 1 : 0;
    ExchangeRadioGroup(IDC_OUTPUT_SAVE_TO_FOLDER, 0, location);
    if (m_folder.IsEmpty())
        GetDocumentsPath(m_defaultFolderName, m_folder);
    SetDlgItemText(IDC_OUTPUT_FOLDER, m_folder);
    int format = m_outputFormat == 1 || m_outputFormat == 2 ? m_outputFormat : 0;
    ExchangeRadioGroup(IDC_OUTPUT_JPEG, 0, format);
    CheckDlgButton(IDC_OUTPUT_ALPHA, m_transparentBitmap != 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_OUTPUT_FILE_TEMPLATE, m_fileNameTemplate);
    SetDlgItemText(IDC_OUTPUT_FOLDER_TEMPLATE, m_folderNameTemplate);
    UpdateControls();
    return TRUE;
}

LRESULT CDialogOutputFormatSetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_OUTPUT_SAVE_TO_FOLDER:
        case IDC_OUTPUT_SAVE_TO_TEMP:
            UpdateControls();
            return 0;
        case IDC_OUTPUT_BROWSE:
            OnBrowse();
            return 0;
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

void CDialogOutputFormatSetting::UpdateControls()
{
    const bool toFolder = ::IsDlgButtonChecked(m_window, IDC_OUTPUT_SAVE_TO_TEMP) != BST_CHECKED;
    ::EnableWindow(::GetDlgItem(m_window, IDC_OUTPUT_FOLDER), toFolder);
    ::EnableWindow(::GetDlgItem(m_window, IDC_OUTPUT_BROWSE), toFolder);
    ::ShowWindow(::GetDlgItem(m_window, IDC_OUTPUT_ALPHA), m_showAlpha ? SW_SHOW : SW_HIDE);
}

void CDialogOutputFormatSetting::OnBrowse()
{
    CString current;
    GetDlgItemText(IDC_OUTPUT_FOLDER, current);
    CString prompt;
    LoadCommonText(IDS_CAPTURE_BROWSE_PROMPT, prompt);
    CString chosen;
    if (ShowFolderDialog(m_window, current, prompt, chosen))
        SetDlgItemText(IDC_OUTPUT_FOLDER, chosen);
}

void CDialogOutputFormatSetting::OnOk()
{
    int location = 0;
    ExchangeRadioGroup(IDC_OUTPUT_SAVE_TO_FOLDER, 1, location);
    location = location == 1 ? 1 : 0;
    CString folder;
    if (location == 0) {
        GetDlgItemText(IDC_OUTPUT_FOLDER, folder);
        if (folder.IsEmpty())
            return;
        if (!PathExists(folder) && !CreateDirectoryTree(folder))
            return;
    }
    m_fileLocation = location;
    if (location == 0)
        m_folder = folder;
    int format = 0;
    ExchangeRadioGroup(IDC_OUTPUT_JPEG, 1, format);
    m_outputFormat = format >= 0 && format <= 2 ? format : 0;
    GetDlgItemText(IDC_OUTPUT_FILE_TEMPLATE, m_fileNameTemplate);
    GetDlgItemText(IDC_OUTPUT_FOLDER_TEMPLATE, m_folderNameTemplate);
    m_transparentBitmap = IsDlgButtonChecked(IDC_OUTPUT_ALPHA) ? 1 : 0;
    ::EndDialog(m_window, IDOK);
}
