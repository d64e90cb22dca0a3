#include "base/core/Platform.h"

#include "program/setup/FirstRunSetup.h"

#include "appcore/settings/AppContext.h"
#include "program/setup/DialogSetupWizard.h"
#include "program/setup/SetupFileTypes.h"
#include "program/setup/SetupWriter.h"
#include "base/core/HandleOwner.h"
#include "base/system/Module.h"
#include "base/system/SystemModule.h"

namespace {

constexpr int kPortableMode = 2;
constexpr UINT kProductNameId = 1103;
constexpr UINT kAssociationFailureId = 1891;
constexpr UINT kCommitFailureId = 1935;
constexpr UINT kUninstallShortcutId = 1989;
constexpr UINT kPublisherId = 1992;

CString LoadText(const CSetupRequest& request, UINT id)
{
    CString text;
    if (request.module != nullptr)
        request.module->LoadString(id, text);
    return text;
}

CString CurrentUtcStamp()
{
    SYSTEMTIME now;
    ::GetSystemTime(&now);
    CString stamp;
    stamp.Format(L"%04d-%02d-%02dT%02d:%02d:%02dZ", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                 now.wSecond);
    return stamp;
}

// The shortcuts, the uninstall entry and the desktop menu of an installation
// that no installer made and that keeps its settings on this computer.
void WriteShortcuts(const CSetupRequest& request, const CSetupChoices& choices, CSetupWriter& writer,
                    CSetupFileTypes& fileTypes)
{
    writer.WriteInt(L"StartMenuShortcut", choices.startMenu);
    writer.WriteInt(L"DesktopShortcut", choices.desktop);
    writer.WriteInt(L"QuickLaunchShortcut", choices.quickLaunch);
    writer.WriteInt(L"UninstallShortcut", choices.uninstallEntry);
    fileTypes.SetDesktopVerbChoice(writer.GetSettings(), choices.desktopMenu);

    CString name = LoadText(request, kProductNameId);
    if (name.IsEmpty())
        name = L"Pixavon";
    if (choices.startMenu) {
        CString uninstallName;
        uninstallName.Format(LoadText(request, kUninstallShortcutId), name.GetText());
        writer.CreateProgramsMenuShortcuts(name, uninstallName);
    }
    if (choices.desktop)
        writer.CreateDesktopShortcut(name);
    if (choices.quickLaunch)
        writer.CreateQuickLaunchShortcut(name);
    if (choices.uninstallEntry)
        writer.WriteUninstallEntry(name, LoadText(request, kPublisherId));
    if (choices.desktopMenu)
        fileTypes.ApplyDesktopVerbs();
}

} // namespace

int RunFirstRunSetup(const CSetupRequest& request, CAppContext& settings, CSetupWriter& writer,
                     CSetupFileTypes& fileTypes)
{
    const bool installer = IsInstalledByInstaller(
        settings.GetRegistryRoot().IsEmpty() ? nullptr : settings.GetRegistryRoot().GetText());
    CDialogSetupWizard wizard(request.module, installer, fileTypes,
                              [&writer](UINT id) { writer.ShowMessage(id, MB_ICONINFORMATION); });
    writer.FileIconInit();

    if (!request.takeDefaults) {
        // The licence is rich text in a RichEdit 2.0 control, whose class
        // must exist before the page is made.
        static CLibraryHandle richEdit = LoadSystemLibrary(L"riched20.dll");
        if (wizard.DoModal() != 1)
            return 0;
    }
    const CSetupChoices choices = wizard.GetChoices();

    if (!writer.CreateStore(choices.settingMode))
        return 0;
    writer.WriteString(L"Installed", CurrentUtcStamp());
    writer.WriteString(L"AppPath", request.appPath);
    writer.WriteString(L"AppVersionStr", request.versionText);
    writer.WriteInt(L"FrameStyle", choices.modernStyle);

    if (!installer && choices.settingMode != kPortableMode)
        WriteShortcuts(request, choices, writer, fileTypes);
    if (choices.settingMode != kPortableMode) {
        writer.SetEnableWallpaperSlider(choices.wallpaperSlider);
        writer.SyncRunAtStartup();
    }

    HCURSOR previous = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    bool associated = true;
    if (choices.settingMode != kPortableMode) {
        writer.WriteInt(L"RegisterContextMenu", fileTypes.GetAutoCreate());
        associated = fileTypes.ApplyWorkingList();
        if (fileTypes.GetIconChangeCount() > 0)
            fileTypes.RefreshShellIconCache();
    } else {
        writer.WriteInt(L"RegisterContextMenu", 1);
        fileTypes.SaveWorkingListOnly();
    }
    ::SetCursor(previous);

    if (!request.silent) {
        if (!associated)
            writer.ShowMessage(kAssociationFailureId, MB_ICONERROR);
        if (!writer.Save())
            writer.ShowMessage(kCommitFailureId, MB_ICONERROR);
    }
    return 1;
}
