#include "base/core/Platform.h"

#include "program/setup/DialogSetupWizard.h"

#include "program/setup/SetupFileTypes.h"
#include "program/setup/SetupIds.h"
#include "base/system/Module.h"

namespace {

constexpr int kPortableMode = 2;

} // namespace

CDialogSetupWizard::CDialogSetupWizard(CModule* module, bool installedByInstaller, CSetupFileTypes& fileTypes,
                                       CDialogSetupPage::Informer informer)
    : CWizard(module, nullptr), m_withInstallerPages(!installedByInstaller), m_welcome(module),
      m_license(module), m_settingMode(module), m_fileType(module), m_userInterface(module),
      m_shortcut(module)
{
    CString caption;
    if (module != nullptr)
        module->LoadString(IDS_SETUP_CAPTION, caption);
    SetTitle(caption);
    m_header.dwFlags |= PSH_NOAPPLYNOW | PSH_NOCONTEXTHELP;
    m_shortcut.SetInformer(std::move(informer));

    CPropertyPage* fileTypePage = fileTypes.GetPage(module);
    AddPage(&m_welcome);
    if (m_withInstallerPages)
        AddPage(&m_license);
    AddPage(&m_settingMode);
    AddPage(fileTypePage != nullptr ? fileTypePage : &m_fileType);
    AddPage(&m_userInterface);
    if (m_withInstallerPages)
        AddPage(&m_shortcut);
}

int CDialogSetupWizard::GetWizardButtons()
{
    return m_window != nullptr ? GetButtonsFor(GetActivePage()) : CWizard::GetWizardButtons();
}

int CDialogSetupWizard::GetButtonsFor(const CPropertyPage* active)
{
    const int index = GetPageIndex(active);
    const int count = GetPageCount();
    int buttons = index > 0 ? PSWIZB_BACK : 0;
    buttons |= index < count - 1 ? PSWIZB_NEXT : PSWIZB_FINISH;
    if (active == &m_license && !m_license.IsAccepted())
        buttons &= ~PSWIZB_NEXT;
    if (active == &m_settingMode && m_settingMode.GetSettingMode() == kPortableMode)
        buttons = (buttons & ~PSWIZB_NEXT) | PSWIZB_FINISH;
    return buttons;
}

CSetupChoices CDialogSetupWizard::GetChoices() const
{
    CSetupChoices choices;
    choices.accepted = m_license.IsAccepted();
    choices.settingMode = m_settingMode.GetSettingMode();
    choices.modernStyle = m_userInterface.GetModernStyle();
    m_shortcut.GetChoices(choices);
    return choices;
}
