#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

class CModule;

// The capture output settings dialog (template 354, caption "%s Settings"
// with the service's name): where captures go (a folder, or temporary
// files), the folder and file name templates, the format, and for the
// clipboard whether a 32-bit bitmap carries alpha. COutputFormatSetting
// fills the fields, runs it and reads them back after IDOK; nothing else
// uses it.
//
// OK with "Save to specified folder" needs a folder that exists or can be
// made (it is made then); otherwise the dialog stays open, silently. Modal,
// on the window thread.
class CDialogOutputFormatSetting final : public CDialog
{
public:
    // module: where the template is; null takes the program's text module.
    explicit CDialogOutputFormatSetting(HWND owner, const CModule* module = nullptr);

    // IDOK or IDCANCEL; -1 without the template.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    CString m_title;
    // 0 the folder, 1 temporary files.
    int m_fileLocation = 0;
    CString m_folder;
    // Shown in the folder edit when the folder is empty: "My Captures" in
    // Documents.
    CString m_defaultFolderName;
    // 0 JPEG, 1 BMP, 2 PNG.
    int m_outputFormat = 0;
    bool m_showAlpha = false;
    int m_transparentBitmap = 0;
    CString m_fileNameTemplate;
    CString m_folderNameTemplate;

private:
    void UpdateControls();
    void OnBrowse();
    void OnOk();

    const CModule* m_resources;
};
