#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

namespace archive {

// The archive service's settings dialog (template 109 in the plug-in's
// language). The caller fills the fields, runs the dialog and on IDOK reads
// them back; the dialog itself neither reads nor writes settings.
//
// The information level is the list's item index. A level outside the list
// shows no item, and confirming without choosing one keeps the level the
// dialog was given, never an index the preview does not know. The
// try-last-password box and the box only the Traditional Chinese template
// has are read back but stored by nobody, so they open checked and clear.
//
// Main thread only; made on the caller's stack.
class CDialogArchiveServiceSetting : public CDialog
{
public:
    static constexpr int kLevelCount = 6;

    explicit CDialogArchiveServiceSetting(HWND parent);
    ~CDialogArchiveServiceSetting() override = default;

    // IDOK or IDCANCEL; -1 when the template is missing.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_recursive = 1;
    int m_archiveAsFolder = 1;
    int m_tryLastPassword = 1;
    int m_traditionalExtra = 0;
    int m_informationLevel = 1;
    int m_searchMyDocuments = 1;
    CString m_searchFolders;

private:
    void OnOk();
};

} // namespace archive
