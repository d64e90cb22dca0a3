#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <objidl.h>
#include <shlobj.h>

// The shell namespace: parsing texts into item-identifier lists, binding to
// folders, display names and paths, and the special folders.
//
// Each call is a short synchronous run of shell calls on the caller's thread
// and keeps no state. The shell functions need COM initialised on that
// thread. Interfaces obtained on the way are released before a function
// returns; interfaces, icons and item-identifier lists that a function
// returns belong to the caller (lists are freed with FreeIdList). Functions
// answer true for success and false for failure and write their out values
// only on success; a returned handle, interface or list is null on failure.

// Shell namespace. "The desktop" is the folder SHGetDesktopFolder gives.

// The folder's parse of text (no window, no bind context), a list relative to
// the folder.
LPITEMIDLIST ParseShellDisplayName(IShellFolder* folder, const wchar_t* text);
// The folder's BindToObject for iid (no bind context); null for a null list.
void* BindToShellObject(IShellFolder* folder, LPCITEMIDLIST list, REFIID iid);
IShellFolder* BindToShellFolder(IShellFolder* folder, LPCITEMIDLIST list);
// ParseShellDisplayName followed by BindToShellFolder.
IShellFolder* BindToShellFolderByPath(IShellFolder* folder, const wchar_t* text);
// GetDisplayNameOf with SHGDN_* flags.
bool GetShellDisplayName(IShellFolder* folder, LPCITEMIDLIST list, DWORD flags, CString& name);
// The first child (folders, files and hidden items) whose normal display
// name equals name without regard to case; a one-item list relative to the
// folder, or null.
LPITEMIDLIST FindShellChildByName(IShellFolder* folder, const wchar_t* name);
// Resolves a path of display names separated by "\" (as GetShellDisplayPath
// writes them), starting in folder, into a list relative to folder (the
// desktop's empty list followed by one item per name). Folders bound on the
// way are released; folder is not.
bool ParseShellPathByNames(IShellFolder* folder, const wchar_t* text, LPITEMIDLIST& list);
// A parse by the shell, else ParseShellPathByNames.
bool ParseShellPath(const wchar_t* text, LPITEMIDLIST& list);
bool ParseShellPath(IShellFolder* folder, const wchar_t* text, LPITEMIDLIST& list);
// A text the folder binds to directly is its own parsing path; otherwise the
// text is resolved by names and its SHGDN_FORPARSING name is the result.
// False for an empty text.
bool GetShellParsingPath(const wchar_t* text, CString& path);
bool GetShellParsingPath(IShellFolder* folder, const wchar_t* text, CString& path);
// The display path of what the text parses to; a text the shell cannot parse
// is its own display path. False for an empty text.
bool GetShellDisplayPath(const wchar_t* text, CString& path);
bool GetShellDisplayPath(IShellFolder* folder, const wchar_t* text, CString& path);
// The in-folder names of the list's items joined by "\"; for a list without
// items, the normal display name of the desktop.
bool GetShellDisplayPathOfIdList(LPCITEMIDLIST list, CString& path);
bool GetShellDisplayPathOfIdList(IShellFolder* folder, LPCITEMIDLIST list, CString& path);
// The in-folder name of the item reached by the first index + 1 items.
bool GetShellItemName(IShellFolder* folder, LPCITEMIDLIST list, int index, CString& name);
// The folder that holds the list's last item, as iid. With one item the root
// itself answers the query; with more the root binds to the parent. last
// (optional) receives a copy of the last item when the result is S_OK.
// E_POINTER for a null list or out pointer, and for an empty list.
HRESULT BindToParentFolder(IShellFolder* root, LPCITEMIDLIST list, REFIID iid, void** object,
                           LPITEMIDLIST* last);
HRESULT BindToParentFolderFromDesktop(LPCITEMIDLIST list, REFIID iid, void** object, LPITEMIDLIST* last);
// Special folders by CSIDL value. The display name fails for CSIDL 0 (the
// desktop is asked for through the desktop folder itself).
bool GetSpecialFolderDisplayName(int csidl, DWORD flags, CString& name);
bool GetSpecialFolderPath(int csidl, CString& path);
// The user's documents folder, joined with subPath when that is not empty.
bool GetDocumentsPath(const wchar_t* subPath, CString& path);
