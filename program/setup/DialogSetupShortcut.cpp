#include "base/core/Platform.h"

#include "program/setup/DialogSetupShortcut.h"

#include "program/setup/SetupIds.h"

CDialogSetupShortcut::CDialogSetupShortcut(CModule* module) : CDialogSetupPage(module, IDD_SETUP_SHORTCUT) {}

int CDialogSetupShortcut::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialogSetupPage::OnInitDialog(wParam, lParam);
    CheckDlgButton(IDC_SETUP_START_MENU, m_startMenu ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SETUP_UNINSTALL_ENTRY, m_uninstallEntry ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SETUP_DESKTOP, m_desktop ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SETUP_QUICK_LAUNCH, m_quickLaunch ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SETUP_DESKTOP_MENU, m_desktopMenu ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SETUP_WALLPAPER_SLIDER, m_wallpaperSlider ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT CDialogSetupShortcut::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDC_SETUP_START_MENU || LOWORD(wParam) == IDC_SETUP_UNINSTALL_ENTRY)) {
        const LRESULT result = CDialogSetupPage::HandleMessage(message, wParam, lParam);
        if (!IsDlgButtonChecked(IDC_SETUP_START_MENU) && !IsDlgButtonChecked(IDC_SETUP_UNINSTALL_ENTRY))
            Inform(IDS_SETUP_NO_UNINSTALL_SHORTCUT);
        return result;
    }
    return CDialogSetupPage::HandleMessage(message, wParam, lParam);
}

void CDialogSetupShortcut::ReadChoices()
{
    if (m_window == nullptr)
        return;
    m_startMenu = IsDlgButtonChecked(IDC_SETUP_START_MENU) ? 1 : 0;
    m_uninstallEntry = IsDlgButtonChecked(IDC_SETUP_UNINSTALL_ENTRY) ? 1 : 0;
    m_desktop = IsDlgButtonChecked(IDC_SETUP_DESKTOP) ? 1 : 0;
    m_quickLaunch = IsDlgButtonChecked(IDC_SETUP_QUICK_LAUNCH) ? 1 : 0;
    m_desktopMenu = IsDlgButtonChecked(IDC_SETUP_DESKTOP_MENU) ? 1 : 0;
    m_wallpaperSlider = IsDlgButtonChecked(IDC_SETUP_WALLPAPER_SLIDER) ? 1 : 0;
}

bool CDialogSetupShortcut::OnOK()
{
    ReadChoices();
    return true;
}

INT_PTR CDialogSetupShortcut::OnWizardNext()
{
    ReadChoices();
    return 0;
}

void CDialogSetupShortcut::GetChoices(CSetupChoices& choices) const
{
    choices.startMenu = m_startMenu;
    choices.desktop = m_desktop;
    choices.quickLaunch = m_quickLaunch;
    choices.uninstallEntry = m_uninstallEntry;
    choices.wallpaperSlider = m_wallpaperSlider;
    choices.desktopMenu = m_desktopMenu;
}
