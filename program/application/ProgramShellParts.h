#pragma once

#include "base/core/Platform.h"

#include "dialogs/prompts/ShellIntegrationRemoval.h"

// The uninstall's remover of the shell entries: the shortcuts and the
// uninstall entry the setup made, and the desktop background verbs.
class CProgramShellIntegrationRemover final : public CShellIntegrationRemover
{
public:
    void DeleteProgramsMenuShortcuts(const wchar_t* productName, const wchar_t* uninstallName) override;
    void DeleteDesktopShortcut(const wchar_t* productName) override;
    void DeleteQuickLaunchShortcut(const wchar_t* productName) override;
    void DeleteUninstallEntry(const wchar_t* productName) override;
    void RemoveDesktopVerbs() override;
};

// The wizards' banner painter: the program's picture resource decoded and
// stretched into rect; false when the picture cannot be had.
bool PaintProgramPicture(UINT pictureId, HDC dc, const RECT& rect);

// Installs the two above; the program's seams call it once at start.
void InstallProgramShellParts();
