#include "base/core/Platform.h"

#include "program/setup/DialogSetupLicense.h"

#include "program/setup/SetupIds.h"
#include "base/streams/MemoryStream.h"
#include "base/system/Module.h"
#include "window/controls/RichEditCtrl.h"

CDialogSetupLicense::CDialogSetupLicense(CModule* module) : CDialogSetupPage(module, IDD_SETUP_LICENSE) {}

int CDialogSetupLicense::OnInitDialog(WPARAM wParam, LPARAM lParam)
{
    CDialogSetupPage::OnInitDialog(wParam, lParam);
    LoadLicense();
    CheckDlgButton(IDC_SETUP_LICENSE_ACCEPT, m_accepted ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SETUP_LICENSE_DECLINE, m_accepted ? BST_UNCHECKED : BST_CHECKED);
    return TRUE;
}

void CDialogSetupLicense::LoadLicense()
{
    HWND control = ::GetDlgItem(m_window, IDC_SETUP_LICENSE_TEXT);
    if (control == nullptr || GetModule() == nullptr)
        return;
    CMemoryStream stream;
    if (!GetModule()->LoadBinaryResource(IDR_SETUP_LICENSE, &stream))
        return;
    stream.Seek(0, 0, nullptr);
    CRichEditCtrl edit;
    edit.Attach(control);
    edit.StreamInRtf(&stream);
    edit.Detach();
}

LRESULT CDialogSetupLicense::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
        (LOWORD(wParam) == IDC_SETUP_LICENSE_ACCEPT || LOWORD(wParam) == IDC_SETUP_LICENSE_DECLINE)) {
        const LRESULT result = CDialogSetupPage::HandleMessage(message, wParam, lParam);
        ReadChoice();
        UpdateWizardButtons();
        return result;
    }
    return CDialogSetupPage::HandleMessage(message, wParam, lParam);
}

void CDialogSetupLicense::ReadChoice()
{
    if (m_window != nullptr)
        m_accepted = IsDlgButtonChecked(IDC_SETUP_LICENSE_ACCEPT) ? 1 : 0;
}

bool CDialogSetupLicense::OnOK()
{
    ReadChoice();
    return m_accepted != 0;
}

INT_PTR CDialogSetupLicense::OnWizardNext()
{
    return OnOK() ? 0 : -1;
}

int CDialogSetupLicense::GetLicenseTextLength() const
{
    HWND control = m_window != nullptr ? ::GetDlgItem(m_window, IDC_SETUP_LICENSE_TEXT) : nullptr;
    return control != nullptr ? ::GetWindowTextLengthW(control) : 0;
}
