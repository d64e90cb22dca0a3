#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CAppContext;

// The shell shortcuts the program places for itself (desktop, Quick Launch,
// a group in the Start menu's programs folder, the user's Startup folder) and
// the system's uninstall entry. The setup wizard, the shortcut settings and
// the uninstaller call these with the names to use; nothing here shows a
// message, callers decide.
//
// The shortcuts are made with the shell link object, so COM must be
// initialised on the calling thread. The uninstall entry lives under
// HKEY_LOCAL_MACHINE, which needs an administrator: without the rights the
// entry functions answer false and write nothing.
//
// Threading: main thread (the identity below is set once at start-up).

// Special folders (CSIDL numbers).
constexpr int kFolderDesktop = 0;
constexpr int kFolderPrograms = 2;
constexpr int kFolderStartup = 7;
constexpr int kFolderAppData = 26;

// The shortcut in the Startup folder that starts only the wallpaper slider.
constexpr wchar_t kStartupShortcutName[] = L"Pixavon";
// Below HKEY_LOCAL_MACHINE; the program's own subkey is kUninstallSubKey
// whatever display name is shown.
constexpr wchar_t kUninstallKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr wchar_t kUninstallSubKey[] = L"Pixavon";
// The uninstall shortcut's icon among the program's own icons.
constexpr int kUninstallIconIndex = 13;

// What the shortcuts point at and the uninstall entry describes. The
// application sets it from its path, version resource and string table;
// until then the running executable, no version and the built-in address.
struct CShortcutProgram
{
    CString path;
    CString versionText;
    CString webAddress;
};
void SetShortcutProgram(const CShortcutProgram& program);
const CShortcutProgram& GetShortcutProgram();

// 0 on success, -1 on failure. Set: the shortcut "Pixavon" in the Startup
// folder with "-w"; clear: deletes it (a missing one counts as deleted).
int SetRunAtStartup(bool enable);

bool CreateDesktopShortcut(const wchar_t* name);
// True when it is gone, also when there never was one.
bool DeleteDesktopShortcut(const wchar_t* name);
// The application-data folder + "\Microsoft\Internet Explorer\Quick Launch";
// false when the application-data folder cannot be had.
bool GetQuickLaunchFolder(CString& folder);
bool CreateQuickLaunchShortcut(const wchar_t* name);
bool DeleteQuickLaunchShortcut(const wchar_t* name);
// Programs\group\group.lnk (the program) and Programs\group\uninstall.lnk
// (the program with "/u"): true when both were created.
bool CreateProgramsMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName);
// Both shortcuts, then the group folder: true only when the folder went
// (a folder holding anything else stays).
bool DeleteProgramsMenuShortcuts(const wchar_t* group, const wchar_t* uninstallName);

// True when the key, "DisplayName" and "UninstallString" were written; the
// other values are written on a best-effort basis.
bool WriteUninstallEntry(const wchar_t* displayName, const wchar_t* publisher);
// True when the program's subkey was there and went with its whole tree.
bool DeleteUninstallEntry();

// The names the shortcuts and the uninstall entry carry in one language:
// the product name, the uninstall shortcut's name ("Uninstall %s" filled
// with it) and the publisher text.
struct CShortcutNames
{
    CString product;
    CString uninstallShortcut;
    CString publisher;
};

// After the program moved or its language changed: the shortcuts the user
// chose ("StartMenuShortcut", "DesktopShortcut", "QuickLaunchShortcut",
// "UninstallShortcut" in settings) are made again with the new names, those
// under the old names (null: none known) removed first, and
// "ShortcutsLangId" becomes language. Nothing in portable mode or when none
// was chosen.
void RepairShortcuts(CAppContext& settings, const CShortcutNames* oldNames, const CShortcutNames& newNames,
                     LANGID language);
// After an upgrade: the uninstall entry written again with the names, when
// the user chose it; nothing in portable mode.
void RefreshUninstallEntry(CAppContext& settings, const CShortcutNames& names);

// Remembers that writing the file associations failed ("AssociatesFailure"
// = 1 in the settings' root), so the next start applies them all again.
void SetAssociationFailure();
