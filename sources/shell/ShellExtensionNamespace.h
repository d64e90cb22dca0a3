#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <shlobj.h>

// The shell namespace as the ShellExtension service sees it: the desktop
// folder every name is parsed from, and the names its items get.
//
// The desktop comes through a getter that tests replace with a namespace of
// their own; SetShellDesktopGetter returns the getter it replaced, and null
// puts SHGetDesktopFolder back. The getter is process-wide and meant to be
// swapped only while no search or read runs. The other functions keep no
// state and run on the caller's thread, which has entered COM.

// Hands out a new reference to the desktop folder, as SHGetDesktopFolder.
using ShellDesktopGetter = HRESULT (*)(IShellFolder** desktop);
ShellDesktopGetter SetShellDesktopGetter(ShellDesktopGetter getter);
// The desktop folder, owned by the caller; null when the getter fails.
IShellFolder* GetShellExtensionDesktop();

// The address of an item outside the file system: "shell:///" followed by
// its parsing name when the desktop parses that name back, else followed by
// the in-folder names of the absolute list's levels joined by "\", else by
// the parsing name.
void MakeShellItemUri(IShellFolder* desktop, const wchar_t* parsingName, LPCITEMIDLIST absolute,
                      CString& uri);

// The canonical form of a parsing name: the in-folder names of the levels
// it parses to, joined by "\"; the name itself when the desktop cannot
// parse it. False only for an empty name or no desktop.
bool NormalizeShellParsingName(IShellFolder* desktop, const wchar_t* name, CString& normalized);

// The desktop's parse of a name into an absolute list, resolving a
// "\"-separated name level by level when the shell cannot parse it whole;
// the caller owns the list. Null when neither works.
LPITEMIDLIST ParseShellNameFromDesktop(IShellFolder* desktop, const wchar_t* name);

// A child's parsing name and the name it is shown by. A file-system child
// is shown by the file name of its path, as every file of the program is:
// the shell's own display name may hide the extension that decides how the
// file is read, and costs a look at the user's settings per call. Other
// children are shown by their in-folder display names. False when a name
// cannot be had or the parsing name is empty.
bool GetShellChildNames(IShellFolder* folder, LPCITEMIDLIST child, bool inFileSystem, CString& parsingName,
                        CString& displayName);

// The extension of a display name without its dot; empty when it has none.
CString GetDisplayNameExtension(const wchar_t* displayName);
