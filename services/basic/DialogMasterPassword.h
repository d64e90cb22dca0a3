#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/dialogs/Dialog.h"

// The master-password dialog. To choose a master password it takes it twice
// and says that the saved passwords are kept in the settings file under it;
// to open the saved passwords it takes it once, and says so when the last
// one given was wrong. OK is ignored while a field is empty or the two
// entries differ. Its template is built in memory, so it needs no resource
// module. Modal, on the asking thread. The entered password is wiped when
// the dialog object goes.
class CDialogMasterPassword final : public CDialog
{
public:
    enum : int
    {
        kIdNote = 1930,
        kIdPassword = 1931,
        kIdConfirm = 1932,
        kIdError = 1933,
    };

    CDialogMasterPassword(HWND owner, bool create, bool wrongBefore);
    ~CDialogMasterPassword() override;

    // The password after OK.
    void GetPassword(CString& password) const { password = m_password; }

    // IDOK after OK, IDCANCEL otherwise.
    int DoModal() override;
    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void OnOk();

    bool m_create;
    bool m_wrongBefore;
    CString m_password;
};
