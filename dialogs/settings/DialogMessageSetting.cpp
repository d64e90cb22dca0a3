#include "base/core/Platform.h"

#include "dialogs/settings/DialogMessageSetting.h"

#include "appcore/settings/AppContext.h"
#include "dialogs/settings/ConflictActionList.h"
#include "dialogs/settings/SettingDialogIds.h"
#include "dialogs/common/SettingDialogModule.h"

namespace {

constexpr int kSaveAllDefault = 1;

int ReadSaveAllConfirm(CAppContext& settings)
{
    int value = kSaveAllDefault;
    settings.ReadInt(nullptr, L"SaveAllConfirm", &value);
    return value;
}

// The confirmations as check boxes read them.
int Flag(int value)
{
    return value != 0 ? 1 : 0;
}

} // namespace

CDialogMessageSetting::CDialogMessageSetting(HWND parent, CAppContext* settings)
    : CDialog(GetSettingDialogModule(), IDD_MESSAGE_SETTING, parent),
      m_settings(settings != nullptr ? settings : GetAppContext())
{}

int CDialogMessageSetting::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialog::OnInitDialog(wParam, lParam);
    CAppContext& settings = *m_settings;
    CheckDlgButton(IDC_MESSAGE_DELETE_SINGLE, Flag(settings.GetDeleteConfirmSingle()));
    CheckDlgButton(IDC_MESSAGE_DELETE_MULTIPLE, Flag(settings.GetDeleteConfirmMultiple()));
    CheckDlgButton(IDC_MESSAGE_CANCEL_SEARCHING, Flag(settings.GetCancelIfSearchingConfirm()));
    CheckDlgButton(IDC_MESSAGE_MODIFIED, Flag(settings.GetModifiedConfirm()));
    CheckDlgButton(IDC_MESSAGE_SAVE_ALL, Flag(ReadSaveAllConfirm(settings)));
    int radio = ConflictActionToIndex(settings.GetConflictAction());
    ExchangeRadioGroup(IDC_MESSAGE_CONFLICT_CONFIRM, 0, radio);
    return TRUE;
}

LRESULT CDialogMessageSetting::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOK();
            return 0;
        case IDCANCEL:
            OnCancel();
            return 0;
        default:
            break;
        }
    }
    return CDialog::HandleMessage(message, wParam, lParam);
}

void CDialogMessageSetting::OnOK()
{
    CAppContext& settings = *m_settings;
    const int single = IsDlgButtonChecked(IDC_MESSAGE_DELETE_SINGLE) ? 1 : 0;
    const int multiple = IsDlgButtonChecked(IDC_MESSAGE_DELETE_MULTIPLE) ? 1 : 0;
    const int searching = IsDlgButtonChecked(IDC_MESSAGE_CANCEL_SEARCHING) ? 1 : 0;
    const int modified = IsDlgButtonChecked(IDC_MESSAGE_MODIFIED) ? 1 : 0;
    const int saveAll = IsDlgButtonChecked(IDC_MESSAGE_SAVE_ALL) ? 1 : 0;
    int radio = -1;
    ExchangeRadioGroup(IDC_MESSAGE_CONFLICT_CONFIRM, 1, radio);
    const int action = IndexToConflictAction(radio);
    // A stored value beyond the known ones shows as "Confirm" and counts as
    // a difference, so OK stores the 3 it stands for.
    // The confirmations compare as flags: a stored 2 asks as 1 does.
    const bool differs = single != Flag(settings.GetDeleteConfirmSingle()) ||
                         multiple != Flag(settings.GetDeleteConfirmMultiple()) ||
                         searching != Flag(settings.GetCancelIfSearchingConfirm()) ||
                         modified != Flag(settings.GetModifiedConfirm()) ||
                         saveAll != Flag(ReadSaveAllConfirm(settings)) ||
                         action != settings.GetConflictAction();
    if (differs) {
        m_changed = 1;
        settings.SetDeleteConfirmSingle(single);
        settings.SetDeleteConfirmMultiple(multiple);
        settings.SetCancelIfSearchingConfirm(searching);
        settings.SetModifiedConfirm(modified);
        settings.SetConflictAction(action);
        settings.WriteInt(nullptr, L"SaveAllConfirm", saveAll);
    }
    ::EndDialog(m_window, IDOK);
}

void CDialogMessageSetting::OnCancel()
{
    ::EndDialog(m_window, IDCANCEL);
}
