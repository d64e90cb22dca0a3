#include "base/core/Platform.h"

#include "program/setup/DialogSetupPage.h"

#include "program/setup/DialogSetupWizard.h"
#include "program/setup/SetupIds.h"
#include "base/system/Module.h"
#include "window/dialogs/Wizard.h"

CDialogSetupPage::CDialogSetupPage(CModule* module, UINT templateId)
    : CWizardPage(module, templateId, nullptr)
{
    CString caption;
    if (module != nullptr) {
        module->LoadString(IDS_SETUP_CAPTION, caption);
        module->LoadString(IDS_SETUP_HEADER, m_headerTitle);
    }
    // A wizard shows the active page's title as its caption.
    SetTitle(caption);
    m_page.dwFlags |= PSP_USEHEADERTITLE;
    m_page.pszHeaderTitle = m_headerTitle.GetText();
}

bool CDialogSetupPage::OnSetActive()
{
    // The sheet still counts the previous page as active while it asks.
    if (auto* wizard = m_window != nullptr ? dynamic_cast<CDialogSetupWizard*>(
                                                 CWindow::FromHandlePermanent(::GetParent(m_window)))
                                           : nullptr)
        wizard->SetWizardButtons(static_cast<DWORD>(wizard->GetButtonsFor(this)));
    return CWizardPage::OnSetActive();
}

void CDialogSetupPage::UpdateWizardButtons()
{
    if (m_window == nullptr)
        return;
    if (auto* wizard = dynamic_cast<CWizard*>(CWindow::FromHandlePermanent(::GetParent(m_window))))
        wizard->UpdateWizardButtons();
}

void CDialogSetupPage::Inform(UINT stringId)
{
    if (m_informer)
        m_informer(stringId);
}
