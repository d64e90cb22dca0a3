#include "base/core/Platform.h"

#include "dialogs/prompts/ShellIntegrationRemoval.h"

#include "appcore/controls/PromptTexts.h"
#include "appcore/settings/AppContext.h"

namespace {

CShellIntegrationRemover g_noRemover;
CShellIntegrationRemover* g_remover = &g_noRemover;

int ReadFlag(CAppContext& settings, const wchar_t* name)
{
    int value = 0;
    settings.ReadInt(nullptr, name, &value);
    return value;
}

} // namespace

CShellIntegrationRemover* SetShellIntegrationRemover(CShellIntegrationRemover* remover)
{
    CShellIntegrationRemover* previous = g_remover;
    g_remover = remover != nullptr ? remover : &g_noRemover;
    return previous;
}

int RemoveShellIntegration(CAppContext& settings, CShellIntegrationRemover& remover)
{
    const int startMenu = ReadFlag(settings, L"StartMenuShortcut");
    const int desktop = ReadFlag(settings, L"DesktopShortcut");
    const int quickLaunch = ReadFlag(settings, L"QuickLaunchShortcut");
    const int uninstall = ReadFlag(settings, L"UninstallShortcut");
    const CString product = GetPromptText(kTextProductName);
    if (startMenu != 0) {
        CString uninstallName;
        uninstallName.Format(GetPromptText(kTextUninstallShortcut), product.GetText());
        remover.DeleteProgramsMenuShortcuts(product, uninstallName);
    }
    if (desktop != 0)
        remover.DeleteDesktopShortcut(product);
    if (quickLaunch != 0)
        remover.DeleteQuickLaunchShortcut(product);
    if (uninstall != 0)
        remover.DeleteUninstallEntry(product);
    remover.RemoveDesktopVerbs();
    return 1;
}

int RemoveShellIntegration()
{
    return RemoveShellIntegration(*GetAppContext(), *g_remover);
}
