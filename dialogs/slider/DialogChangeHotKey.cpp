#include "base/core/Platform.h"

#include "dialogs/slider/DialogChangeHotKey.h"

#include "appcore/messages/MessageBoxes.h"
#include "dialogs/common/SettingDialogModule.h"
#include "dialogs/slider/SliderDialogIds.h"

#include <commctrl.h>

CDialogChangeHotKey::CDialogChangeHotKey(HWND parent, CHotKeyValidator* validator)
    : CDialog(GetSettingDialogModule(), IDD_CHANGE_HOTKEY, parent), m_validator(validator)
{}

int CDialogChangeHotKey::Compose(int controlValue, bool ctrl, bool shift, bool alt)
{
    int flags = (controlValue >> 8) & 0xFF;
    if (ctrl)
        flags |= kHotKeyControl;
    if (shift)
        flags |= kHotKeyShift;
    if (alt)
        flags |= kHotKeyAlt;
    return ((flags << 8) | (controlValue & 0xFF)) & kHotKeyMaxValue;
}

int CDialogChangeHotKey::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    if (m_binding != nullptr) {
        m_name = m_binding->GetDescription();
        m_hotKey = m_binding->GetHotKey();
    }
    SetDlgItemText(IDC_HOTKEY_NAME, m_name);
    CString text;
    HotKeyToText(m_hotKey, text);
    SetDlgItemText(IDC_HOTKEY_TEXT, text);
    const int flags = (m_hotKey >> 8) & 0xFF;
    CheckDlgButton(IDC_HOTKEY_CTRL, (flags & kHotKeyControl) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HOTKEY_SHIFT, (flags & kHotKeyShift) != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_HOTKEY_ALT, (flags & kHotKeyAlt) != 0 ? BST_CHECKED : BST_UNCHECKED);
    // The control takes a bare key: the modifiers come from the check boxes,
    // so every combination the control could add is refused.
    const WPARAM everyCombination =
        HKCOMB_S | HKCOMB_C | HKCOMB_A | HKCOMB_SC | HKCOMB_SA | HKCOMB_CA | HKCOMB_SCA;
    ::SendDlgItemMessageW(m_window, IDC_HOTKEY_KEY, HKM_SETRULES, everyCombination, MAKELPARAM(0, 0));
    const int controlValue = (m_hotKey & 0xFF) | (((flags & kHotKeyExtended) != 0 ? HOTKEYF_EXT : 0) << 8);
    ::SendDlgItemMessageW(m_window, IDC_HOTKEY_KEY, HKM_SETHOTKEY, static_cast<WPARAM>(controlValue), 0);
    return TRUE;
}

int CDialogChangeHotKey::ComposeFromControls() const
{
    const int controlValue =
        static_cast<int>(::SendDlgItemMessageW(m_window, IDC_HOTKEY_KEY, HKM_GETHOTKEY, 0, 0) & 0xFFFF);
    return Compose(controlValue, IsDlgButtonChecked(IDC_HOTKEY_CTRL), IsDlgButtonChecked(IDC_HOTKEY_SHIFT),
                   IsDlgButtonChecked(IDC_HOTKEY_ALT));
}

void CDialogChangeHotKey::ShowComposed()
{
    CString text;
    HotKeyToText(ComposeFromControls(), text);
    SetDlgItemText(IDC_HOTKEY_TEXT, text);
}

bool CDialogChangeHotKey::OnOK()
{
    const int hotKey = ComposeFromControls();
    const int command = m_binding != nullptr ? m_binding->GetCommand() : 0;
    if (m_validator != nullptr && !m_validator->IsHotKeyFree(command, hotKey)) {
        CString text;
        HotKeyToText(hotKey, text);
        CString message;
        message.Format(L"The key sequence %s was already in use. Please specify another one.",
                       text.GetText());
        ShowErrorMessage(message);
        return false;
    }
    m_hotKey = hotKey;
    return true;
}

LRESULT CDialogChangeHotKey::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        const int code = HIWORD(wParam);
        switch (id) {
        case IDOK:
            if (OnOK())
                ::EndDialog(m_window, IDOK);
            return 0;
        case IDCANCEL:
            ::EndDialog(m_window, IDCANCEL);
            return 0;
        case IDC_HOTKEY_CTRL:
        case IDC_HOTKEY_SHIFT:
        case IDC_HOTKEY_ALT:
            if (code == BN_CLICKED)
                ShowComposed();
            break;
        case IDC_HOTKEY_KEY:
            // The hot-key control tells its parent of a change with EN_CHANGE.
            if (code == EN_CHANGE)
                ShowComposed();
            break;
        default:
            break;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}
