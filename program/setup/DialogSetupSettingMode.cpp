#include "base/core/Platform.h"

#include "program/setup/DialogSetupSettingMode.h"

#include "program/setup/SetupIds.h"

namespace {

constexpr int kModeButtons[] = {IDC_SETUP_MODE_REGISTRY, IDC_SETUP_MODE_LOCAL, IDC_SETUP_MODE_PORTABLE};

} // namespace

CDialogSetupSettingMode::CDialogSetupSettingMode(CModule* module)
    : CDialogSetupPage(module, IDD_SETUP_SETTING_MODE)
{}

int CDialogSetupSettingMode::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialogSetupPage::OnInitDialog(wParam, lParam);
    for (int mode = 0; mode < 3; ++mode)
        CheckDlgButton(kModeButtons[mode], mode == m_settingMode ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CDialogSetupSettingMode::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) >= IDC_SETUP_MODE_REGISTRY &&
        LOWORD(wParam) <= IDC_SETUP_MODE_PORTABLE) {
        const LRESULT result = CDialogSetupPage::HandleMessage(message, wParam, lParam);
        ReadChoice();
        UpdateWizardButtons();
        return result;
    }
    return CDialogSetupPage::HandleMessage(message, wParam, lParam);
}

void CDialogSetupSettingMode::ReadChoice()
{
    if (m_window == nullptr)
        return;
    for (int mode = 0; mode < 3; ++mode) {
        if (IsDlgButtonChecked(kModeButtons[mode]))
            m_settingMode = mode;
    }
}

bool CDialogSetupSettingMode::OnOK()
{
    ReadChoice();
    return true;
}

INT_PTR CDialogSetupSettingMode::OnWizardNext()
{
    ReadChoice();
    return 0;
}
