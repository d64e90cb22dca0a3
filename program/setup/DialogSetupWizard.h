#pragma once

#include "base/core/Platform.h"

#include "program/setup/DialogSetupFileType.h"
#include "program/setup/DialogSetupLicense.h"
#include "program/setup/DialogSetupSettingMode.h"
#include "program/setup/DialogSetupShortcut.h"
#include "program/setup/DialogSetupUserInterface.h"
#include "program/setup/DialogSetupWelcome.h"
#include "program/setup/SetupChoices.h"
#include "window/dialogs/Wizard.h"

class CSetupFileTypes;

// The first-run setup wizard, centred on the screen. Its pages are members;
// License and Shortcuts are left out when an installer set the program up.
// Next waits on the License page until the licence is accepted, and
// choosing the portable mode turns Next into Finish on the Setting Mode page.
//
// The wizard itself writes nothing; its answers are read after it finished.
// Window thread only.
class CDialogSetupWizard : public CWizard
{
public:
    // fileTypes gives the File Types page (or none, for the wizard's own);
    // informer shows the pages' notes.
    CDialogSetupWizard(CModule* module, bool installedByInstaller, CSetupFileTypes& fileTypes,
                       CDialogSetupPage::Informer informer);

    int GetWizardButtons() override;
    // The buttons while that page is the active one.
    int GetButtonsFor(const CPropertyPage* page);
    bool ShouldAutoCenter() override { return true; }

    // Every field: the pages' answers, defaults where a page was not shown.
    CSetupChoices GetChoices() const;

    bool HasLicensePage() const { return m_withInstallerPages; }
    bool HasShortcutPage() const { return m_withInstallerPages; }
    CDialogSetupLicense& GetLicensePage() { return m_license; }
    CDialogSetupSettingMode& GetSettingModePage() { return m_settingMode; }
    CDialogSetupUserInterface& GetUserInterfacePage() { return m_userInterface; }
    CDialogSetupShortcut& GetShortcutPage() { return m_shortcut; }

private:
    bool m_withInstallerPages;
    CDialogSetupWelcome m_welcome;
    CDialogSetupLicense m_license;
    CDialogSetupSettingMode m_settingMode;
    CDialogSetupFileType m_fileType;
    CDialogSetupUserInterface m_userInterface;
    CDialogSetupShortcut m_shortcut;
};
