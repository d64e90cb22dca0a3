#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

class CDlgTemplate;

// A dialog whose template is built in memory from its controls, with OK and
// (unless told otherwise) Cancel in the bottom right corner. OK ends it only
// when Accept takes the entries; Cancel ends it with nothing taken. Main
// thread only.
class CFormDialog : public CDialog
{
public:
    // Control classes of the template.
    static constexpr WORD kButton = 0x80;
    static constexpr WORD kEdit = 0x81;
    static constexpr WORD kStatic = 0x82;
    static constexpr WORD kListBox = 0x83;
    static constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

    CFormDialog(HWND parent, UINT templateId, const wchar_t* title, short width, short height,
                bool hasCancel = true);
    ~CFormDialog() override = default;

    void SetTitle(const wchar_t* title) { m_title = title; }
    const CString& GetTitle() const { return m_title; }

    // IDOK or IDCANCEL (also for a template that cannot be built).
    int DoModal() override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Adds the controls above the buttons; false when the template is full.
    virtual bool AddControls(CDlgTemplate& dialogTemplate) = 0;
    // Reads the controls; false keeps the dialog open.
    virtual bool Accept() { return true; }

    void SetCheck(int id, bool checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }

private:
    CString m_title;
    short m_width;
    short m_height;
    bool m_hasCancel;
};
