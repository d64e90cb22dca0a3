#pragma once

#include "base/core/Platform.h"

#include "services/basic/PasswordPrompter.h"
#include "window/dialogs/Dialog.h"

#include <vector>

// The password dialog: names the protected resource the password is for,
// takes the password in a masked field (shown in clear while "Show password"
// is ticked) and offers to save passwords; OK is ignored while the field is
// empty. Its template is built in memory, so it needs no resource module.
// Modal, on the asking thread. Its copies of the password (the one it was
// given and the one typed) are wiped when they are replaced and when the
// dialog object goes.
class CDialogPassword final : public CDialog
{
public:
    enum : int
    {
        kIdFile = 1877,
        kIdPassword = 1876,
        kIdShow = 1917,
        kIdSave = 1918,
    };

    // centerOn: the window the dialog opens centred on; null centres it on
    // the owner.
    explicit CDialogPassword(HWND owner, HWND centerOn = nullptr);
    ~CDialogPassword() override;

    void SetPrompt(const CPasswordPrompt& prompt);
    // The answers after OK; the key stays as it was.
    void GetPrompt(CPasswordPrompt& prompt) const;

    // IDOK after OK, IDCANCEL otherwise.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnCommand(int id, int code);
    void ApplyShow();

    CPasswordPrompt m_prompt;
    HWND m_centerOn;
    // The mask the edit was made with, put back when the text is hidden again.
    wchar_t m_passwordChar = 0;
};

// Reads a password field's text into text through a buffer that is wiped
// before it is freed (the window library's own text reader leaves its copy
// in freed memory). A missing or empty field gives an empty text and true;
// false when no buffer can be had.
bool ReadPasswordField(HWND edit, CString& text);
