#pragma once

#include "base/core/Platform.h"

#include "services/basic/PasswordPrompter.h"
#include "window/dialogs/Dialog.h"

#include <vector>

// The password dialog: names the file the password is for, takes the
// password in a masked field (shown in clear while "Show password" is
// ticked) and offers to save passwords. Its template is built in memory, so
// it needs no resource module. Modal, on the asking thread.
class CDialogPassword final : public CDialog
{
public:
    enum : int
    {
        kIdFile = 1001,
        kIdPassword = 1002,
        kIdShow = 1003,
        kIdSave = 1004,
    };

    explicit CDialogPassword(HWND owner);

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
};
