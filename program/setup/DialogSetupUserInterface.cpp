#include "base/core/Platform.h"

#include "program/setup/DialogSetupUserInterface.h"

#include "program/setup/SetupIds.h"

CDialogSetupUserInterface::CDialogSetupUserInterface(CModule* module)
    : CDialogSetupPage(module, IDD_SETUP_USER_INTERFACE)
{}

int CDialogSetupUserInterface::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialogSetupPage::OnInitDialog(wParam, lParam);
    CheckDlgButton(IDC_SETUP_STYLE_MODERN, m_modernStyle ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SETUP_STYLE_CLASSIC, m_modernStyle ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

void CDialogSetupUserInterface::ReadChoice()
{
    if (m_window != nullptr)
        m_modernStyle = IsDlgButtonChecked(IDC_SETUP_STYLE_MODERN) ? 1 : 0;
}

bool CDialogSetupUserInterface::OnOK()
{
    ReadChoice();
    return true;
}

INT_PTR CDialogSetupUserInterface::OnWizardNext()
{
    ReadChoice();
    return 0;
}

void CDialogSetupUserInterface::PaintBanner(HDC dc)
{
    CDialogSetupPage::PaintBanner(dc);
    PaintPicture(dc, IDC_SETUP_MODERN_PICTURE, IDR_SETUP_MODERN_PICTURE);
    PaintPicture(dc, IDC_SETUP_CLASSIC_PICTURE, IDR_SETUP_CLASSIC_PICTURE);
}
