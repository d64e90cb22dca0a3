#pragma once

#include "base/core/Platform.h"

class CAppContext;

// The shell entries the setup made, as the uninstall removes them. The
// program's remover does nothing until the shortcut and association code
// installs its own; each step's failure is the remover's to swallow.
class CShellIntegrationRemover
{
public:
    virtual ~CShellIntegrationRemover() = default;
    // The programs-menu group (named after the product) with the product's
    // shortcut and the uninstall shortcut named uninstallName.
    virtual void DeleteProgramsMenuShortcuts(const wchar_t* productName, const wchar_t* uninstallName) {}
    virtual void DeleteDesktopShortcut(const wchar_t* productName) {}
    virtual void DeleteQuickLaunchShortcut(const wchar_t* productName) {}
    virtual void DeleteUninstallEntry(const wchar_t* productName) {}
    // The program's desktop-background verbs.
    virtual void RemoveDesktopVerbs() {}
};

// Installs the remover RemoveShellIntegration uses (null: the one that does
// nothing); answers the one replaced. Main thread, before the uninstall.
CShellIntegrationRemover* SetShellIntegrationRemover(CShellIntegrationRemover* remover);

// The uninstall's clean-up of the shell entries: the shortcuts the settings
// "StartMenuShortcut", "DesktopShortcut", "QuickLaunchShortcut" and
// "UninstallShortcut" (default 0) record as made, then the desktop verbs.
// Always 1: the single steps report nothing.
int RemoveShellIntegration();
int RemoveShellIntegration(CAppContext& settings, CShellIntegrationRemover& remover);
