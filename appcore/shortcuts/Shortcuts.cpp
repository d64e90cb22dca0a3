#include "base/core/Platform.h"

#include "appcore/shortcuts/Shortcuts.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"
#include "base/shell/ShellNamespace.h"
#include "base/system/Registry.h"

namespace {

constexpr wchar_t kQuickLaunchPath[] = L"Microsoft\\Internet Explorer\\Quick Launch";
constexpr wchar_t kDefaultWebAddress[] = L"https://pixavon.org/";

CShortcutProgram& Program()
{
    static CShortcutProgram program = [] {
        CShortcutProgram initial;
        GetAppFilePath(initial.path);
        initial.webAddress = kDefaultWebAddress;
        return initial;
    }();
    return program;
}

// A shortcut to the program: no working folder, no description.
bool CreateProgramShortcut(const wchar_t* folder, const wchar_t* name, const wchar_t* arguments,
                           bool uninstallIcon)
{
    const CString& target = Program().path;
    return CreateShortcut(target, name, L"", arguments, L"", folder,
                          uninstallIcon ? target.GetText() : nullptr,
                          uninstallIcon ? kUninstallIconIndex : 0);
}

bool IsEmptyName(const wchar_t* name)
{
    return name == nullptr || name[0] == L'\0';
}

bool GetProgramsGroupFolder(const wchar_t* group, CString& folder)
{
    if (!GetSpecialFolderPath(kFolderPrograms, folder))
        return false;
    folder += L"\\";
    folder += group != nullptr ? group : L"";
    return true;
}

// With the terminating character counted in the stored length, as the shell
// and older readers of the entry expect.
bool WriteText(CRegistry& key, const wchar_t* name, const CString& text)
{
    return key.SetValue(name, text.GetText(), DWORD((text.GetLength() + 1) * sizeof(wchar_t)), REG_SZ);
}

} // namespace

void SetShortcutProgram(const CShortcutProgram& program)
{
    Program() = program;
}

const CShortcutProgram& GetShortcutProgram()
{
    return Program();
}

int SetRunAtStartup(bool enable)
{
    CString folder;
    if (!GetSpecialFolderPath(kFolderStartup, folder))
        return -1;
    if (enable)
        return CreateProgramShortcut(folder, kStartupShortcutName, L"-w", false) ? 0 : -1;
    return DeleteShortcut(kStartupShortcutName, folder) ? 0 : -1;
}

bool CreateDesktopShortcut(const wchar_t* name)
{
    CString folder;
    if (IsEmptyName(name) || !GetSpecialFolderPath(kFolderDesktop, folder))
        return false;
    return CreateProgramShortcut(folder, name, L"", false);
}

bool DeleteDesktopShortcut(const wchar_t* name)
{
    CString folder;
    if (IsEmptyName(name) || !GetSpecialFolderPath(kFolderDesktop, folder))
        return false;
    return DeleteShortcut(name, folder);
}

bool GetQuickLaunchFolder(CString& folder)
{
    CString appData;
    if (!GetSpecialFolderPath(kFolderAppData, appData))
        return false;
    appData += L"\\";
    appData += kQuickLaunchPath;
    folder = appData;
    return true;
}

bool CreateQuickLaunchShortcut(const wchar_t* name)
{
    CString folder;
    if (IsEmptyName(name) || !GetQuickLaunchFolder(folder))
        return false;
    // The folder belongs to the shell and is missing on systems that never
    // had a Quick Launch bar; the shortcut needs it all the same.
    if (!PathExists(folder) && !CreateDirectoryTree(folder))
        return false;
    return CreateProgramShortcut(folder, name, L"", false);
}

bool DeleteQuickLaunchShortcut(const wchar_t* name)
{
    CString folder;
    if (IsEmptyName(name) || !GetQuickLaunchFolder(folder))
        return false;
    return DeleteShortcut(name, folder);
}

bool CreateProgramsMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName)
{
    // An empty group would put the shortcuts straight into the programs
    // folder, and its removal would then take that folder.
    CString folder;
    if (IsEmptyName(group) || IsEmptyName(uninstallName) || !GetProgramsGroupFolder(group, folder))
        return false;
    if (!PathExists(folder) && !CreateDirectoryTree(folder))
        return false;
    if (!CreateProgramShortcut(folder, group, L"", false))
        return false;
    return CreateProgramShortcut(folder, uninstallName, L"/u", true);
}

bool DeleteProgramsMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName)
{
    CString folder;
    if (IsEmptyName(group) || IsEmptyName(uninstallName) || !GetProgramsGroupFolder(group, folder))
        return false;
    if (!DeleteShortcut(group, folder) || !DeleteShortcut(uninstallName, folder))
        return false;
    return RemoveFolder(folder);
}

bool WriteUninstallEntry(const wchar_t* displayName, const wchar_t* publisher)
{
    CRegistry uninstall;
    if (!uninstall.Open(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_ALL_ACCESS, false))
        return false;
    CRegistry entry;
    if (!entry.Open(uninstall.GetKey(), kUninstallSubKey, KEY_ALL_ACCESS, true))
        return false;

    const CShortcutProgram& program = Program();
    if (!WriteText(entry, L"DisplayName", CString(displayName != nullptr ? displayName : L"")))
        return false;
    CString command;
    command.Format(L"\"%ls\" /u /e", program.path.GetText());
    if (!WriteText(entry, L"UninstallString", command))
        return false;

    WriteText(entry, L"DisplayIcon", program.path);
    WriteText(entry, L"DisplayVersion", program.versionText);
    WriteText(entry, L"Publisher", CString(publisher != nullptr ? publisher : L""));
    WriteText(entry, L"HelpLink", program.webAddress);
    WriteText(entry, L"URLInfoAbout", program.webAddress);
    return true;
}

bool DeleteUninstallEntry()
{
    CRegistry uninstall;
    if (!uninstall.Open(HKEY_LOCAL_MACHINE, kUninstallKey, KEY_ALL_ACCESS, false))
        return false;
    CRegistry entry;
    if (!entry.Open(uninstall.GetKey(), kUninstallSubKey, KEY_ALL_ACCESS, false))
        return false;
    entry.Close();
    return ::RegDeleteTreeW(uninstall.GetKey(), kUninstallSubKey) == ERROR_SUCCESS;
}

void RepairShortcuts(CAppContext& settings, const CShortcutNames* oldNames, const CShortcutNames& newNames,
                     LANGID language)
{
    if (settings.GetSettingMode() == kSettingModePortable)
        return;
    int startMenu = 0;
    int desktop = 0;
    int quickLaunch = 0;
    int uninstallEntry = 0;
    settings.ReadInt(nullptr, L"StartMenuShortcut", &startMenu);
    settings.ReadInt(nullptr, L"DesktopShortcut", &desktop);
    settings.ReadInt(nullptr, L"QuickLaunchShortcut", &quickLaunch);
    settings.ReadInt(nullptr, L"UninstallShortcut", &uninstallEntry);
    if (startMenu == 0 && desktop == 0 && quickLaunch == 0 && uninstallEntry == 0)
        return;
    // Old shortcuts under a name nobody knows any more cannot be found;
    // they are left rather than guessed at.
    const bool knowsOld = oldNames != nullptr && !oldNames->product.IsEmpty();
    if (startMenu != 0) {
        if (knowsOld)
            DeleteProgramsMenuShortcuts(oldNames->product, oldNames->uninstallShortcut);
        CreateProgramsMenuShortcuts(newNames.product, newNames.uninstallShortcut);
    }
    if (desktop != 0) {
        if (knowsOld)
            DeleteDesktopShortcut(oldNames->product);
        CreateDesktopShortcut(newNames.product);
    }
    if (quickLaunch != 0) {
        if (knowsOld)
            DeleteQuickLaunchShortcut(oldNames->product);
        CreateQuickLaunchShortcut(newNames.product);
    }
    if (uninstallEntry != 0) {
        DeleteUninstallEntry();
        WriteUninstallEntry(newNames.product, newNames.publisher);
    }
    settings.WriteInt(nullptr, L"ShortcutsLangId", language);
}

void RefreshUninstallEntry(CAppContext& settings, const CShortcutNames& names)
{
    if (settings.GetSettingMode() == kSettingModePortable)
        return;
    int uninstallEntry = 0;
    settings.ReadInt(nullptr, L"UninstallShortcut", &uninstallEntry);
    if (uninstallEntry == 0)
        return;
    DeleteUninstallEntry();
    WriteUninstallEntry(names.product, names.publisher);
}

void SetAssociationFailure()
{
    GetAppContext()->WriteInt(nullptr, L"AssociatesFailure", 1);
}
