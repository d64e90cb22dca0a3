#include "base/core/Platform.h"

#include "services/basic/DialogMasterPassword.h"

#include "services/basic/DialogPassword.h"
#include "services/basic/PasswordVault.h"
#include "window/dialogs/DlgTemplate.h"

#include <utility>

namespace {

constexpr WORD kButton = 0x0080;
constexpr WORD kEdit = 0x0081;
constexpr WORD kStatic = 0x0082;

constexpr wchar_t kCreateNote[] =
    L"Saved passwords are kept in the settings file, which may be copied to other computers. "
    L"Choose a master password to lock them. It cannot be recovered if it is forgotten.";
constexpr wchar_t kOpenNote[] = L"Enter the master password that locks the saved passwords.";
constexpr wchar_t kWrongText[] = L"The master password is wrong.";
constexpr wchar_t kDifferText[] = L"The two entries differ.";

} // namespace

CDialogMasterPassword::CDialogMasterPassword(HWND owner, bool create, bool wrongBefore)
    : CDialog(nullptr, 0, owner), m_create(create), m_wrongBefore(wrongBefore)
{}

CDialogMasterPassword::~CDialogMasterPassword()
{
    WipePasswordText(m_password);
}

int CDialogMasterPassword::DoModal()
{
    // Laid out top to bottom: the note (four lines when choosing), the
    // field or fields, the error line, the buttons.
    const short noteHeight = m_create ? 34 : 16;
    short y = static_cast<short>(7 + noteHeight + 5);
    const DWORD editStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_PASSWORD;
    const DWORD labelStyle = WS_CHILD | WS_VISIBLE | SS_LEFT;
    CDlgTemplate dialog;
    bool built = dialog.SetTitle(L"Master Password") &&
                 dialog.AddItem(7, 7, 206, noteHeight, static_cast<WORD>(kIdNote), labelStyle, kStatic,
                                m_create ? kCreateNote : kOpenNote) &&
                 dialog.AddItem(7, static_cast<short>(y + 2), 70, 8, static_cast<WORD>(-1), labelStyle,
                                kStatic, L"&Master password:") &&
                 dialog.AddItem(80, y, 133, 13, static_cast<WORD>(kIdPassword), editStyle, kEdit, L"");
    y = static_cast<short>(y + 18);
    if (built && m_create) {
        built = dialog.AddItem(7, static_cast<short>(y + 2), 70, 8, static_cast<WORD>(-1), labelStyle,
                               kStatic, L"&Confirm:") &&
                dialog.AddItem(80, y, 133, 13, static_cast<WORD>(kIdConfirm), editStyle, kEdit, L"");
        y = static_cast<short>(y + 18);
    }
    built = built && dialog.AddItem(7, y, 206, 8, static_cast<WORD>(kIdError), labelStyle, kStatic, L"");
    y = static_cast<short>(y + 14);
    built = built &&
            dialog.AddItem(109, y, 50, 14, IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                           kButton, L"OK") &&
            dialog.AddItem(163, y, 50, 14, IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                           kButton, L"Cancel") &&
            dialog.SetHeader(DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 220,
                             static_cast<short>(y + 21)) &&
            dialog.SetFont(9, L"MS Shell Dlg");
    const DLGTEMPLATE* layout = built ? dialog.Build() : nullptr;
    if (layout == nullptr)
        return IDCANCEL;
    const int result = DoModalIndirect(layout);
    return result == IDOK ? IDOK : IDCANCEL;
}

int CDialogMasterPassword::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    if (m_wrongBefore)
        SetDlgItemText(kIdError, CString(kWrongText));
    SetFocus(GetDlgItem(m_window, kIdPassword));
    return FALSE;
}

LRESULT CDialogMasterPassword::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            OnOk();
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(m_window, IDCANCEL);
            return 0;
        }
        break;
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogMasterPassword::OnOk()
{
    CString typed;
    if (!ReadPasswordField(GetDlgItem(m_window, kIdPassword), typed) || typed.IsEmpty())
        return;
    if (m_create) {
        CString confirm;
        const bool same = ReadPasswordField(GetDlgItem(m_window, kIdConfirm), confirm) && confirm == typed;
        WipePasswordText(confirm);
        if (!same) {
            WipePasswordText(typed);
            SetDlgItemText(kIdError, CString(kDifferText));
            SetDlgItemText(kIdConfirm, CString());
            SetFocus(GetDlgItem(m_window, kIdConfirm));
            return;
        }
    }
    WipePasswordText(m_password);
    m_password = std::move(typed);
    EndDialog(m_window, IDOK);
}
