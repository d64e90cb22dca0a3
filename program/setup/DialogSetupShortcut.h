#pragma once

#include "base/core/Platform.h"

#include "program/setup/DialogSetupPage.h"
#include "program/setup/SetupChoices.h"

// The shortcuts, the uninstall entry, the desktop context menu and the
// wallpaper slider. Leaving both ways to uninstall unchecked earns a note on
// where the uninstaller is then found.
class CDialogSetupShortcut : public CDialogSetupPage
{
public:
    explicit CDialogSetupShortcut(CModule* module);

    int OnInitDialog(WPARAM wParam, LPARAM lParam) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnOK() override;
    INT_PTR OnWizardNext() override;
    bool OnWizardFinish() override { return OnOK(); }

    // Only the shortcut fields are this page's.
    void GetChoices(CSetupChoices& choices) const;

private:
    void ReadChoices();

    int m_startMenu = 1;
    int m_desktop = 1;
    int m_quickLaunch = 1;
    int m_uninstallEntry = 1;
    int m_wallpaperSlider = 1;
    int m_desktopMenu = 1;
};
