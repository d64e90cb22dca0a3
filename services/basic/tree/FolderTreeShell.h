#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <shlobj.h>

// What the folder tree's partial sources (FolderTreeCtrl*.cpp) share of the
// shell, so that filling, refreshing and following changes test and name a
// folder the same way.
namespace folder_tree_shell {

constexpr SHCONTF kEnumFlags = SHCONTF_FOLDERS | SHCONTF_INCLUDEHIDDEN;

// The attribute test every enumeration shares: folders only; an archive
// shown as a folder (a stream) gets a button without asking, since asking
// would open the archive; a failed has-subfolders query also gets one, and
// the first expansion removes it when nothing is there.
bool QueryChildAttributes(IShellFolder* folder, LPCITEMIDLIST child, SFGAOF& attributes);

bool ReadNames(IShellFolder* folder, LPCITEMIDLIST child, CString& displayName, CString& parsingName);

// The "shell:///" address of an item outside the file system: its parsing
// name when the Desktop parses that back, else the path of display names.
void MakeShellItemAddress(IShellFolder* desktop, const CString& parsingName, LPCITEMIDLIST absolute,
                          CString& address);

bool IdListsEqual(IShellFolder* folder, LPCITEMIDLIST first, LPCITEMIDLIST second);

} // namespace folder_tree_shell
