#pragma once

#include "base/core/Platform.h"

#include "dialogs/common/FormDialog.h"

#include <vector>

// Edits a list file, one entry a line, in a text box. On OK the file is
// rewritten only when the entries differ, in the encoding it was read in (a
// new file is UTF-16 with a byte-order mark); a file that cannot be written
// keeps the dialog open so nothing typed is lost.
class CDialogListConfigure : public CFormDialog
{
public:
    static constexpr int kListId = 1001;

    CDialogListConfigure(HWND parent, const wchar_t* title, const wchar_t* listFile);

    // Whether OK wrote a changed list.
    bool IsListChanged() const { return m_changed; }
    const std::vector<CString>& GetEntries() const { return m_entries; }

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;

protected:
    bool AddControls(CDlgTemplate& dialogTemplate) override;
    bool Accept() override;

private:
    CString m_file;
    std::vector<CString> m_entries;
    bool m_utf16 = true;
    bool m_changed = false;
};
