#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/text/StringArray.h"

#include <commctrl.h>
#include <objidl.h>
#include <shlobj.h>

#include <commoncontrols.h>

// Thin wrappers over the Windows shell and a few USER services: the shell
// namespace, file types and icons with the system image list, special
// folders, opening files and showing them in Explorer, shortcut files,
// temporary files, popup menus, dropped file lists and the Ctrl and Shift
// keys.
//
// Each call is a short synchronous run of shell calls on the caller's thread
// and keeps no state. The shell functions need COM initialised on that
// thread. Interfaces obtained on the way are released before a function
// returns; interfaces, icons and item-identifier lists that a function
// returns belong to the caller (lists are freed with FreeIdList). Functions
// answer true for success and false for failure and write their out values
// only on success; a returned handle, interface or list is null on failure.
//
// Files are only ever handed to the shell as a file (never as part of a
// command line built here), and every start goes through CallShellExecute
// (SystemUtilities.h), where tests watch it.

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

// File types, icons and the system image list. Icons returned are the
// caller's to destroy; image lists belong to the system.

// Without fileExists only the name is looked at.
HICON GetShellFileIcon(const wchar_t* path, bool smallIcon, bool fileExists);
// The system image list index, -1 on failure. The file is looked at only
// when asked and when something of that name exists.
int GetShellIconIndex(const wchar_t* path, bool smallIcon, bool lookAtFile);
// extraFlags: SHGFI_* flags added to SHGFI_PIDL and SHGFI_ICON/SYSICONINDEX.
HICON GetShellIconByIdList(LPCITEMIDLIST list, UINT extraFlags);
int GetShellIconIndexByIdList(LPCITEMIDLIST list, UINT extraFlags);
// The generic folder icon, closed or open.
HICON GetFolderIcon(bool smallIcon, bool open);
int GetFolderIconIndex(bool smallIcon, bool open);
bool GetFolderTypeName(CString& name);
// The type name by the path's name alone; the file is not touched.
bool GetFileTypeName(const wchar_t* path, CString& name);
// extension without its dot ("jpg").
bool GetExtensionTypeName(const wchar_t* extension, CString& name);
// The system image list as SHGetFileInfoW hands it out.
HIMAGELIST GetSystemImageListHandle(bool smallIcon, bool shellSize);
// GetSystemImageListHandle, else the list from SHGetImageList.
HIMAGELIST GetSystemImageList(bool smallIcon);
// The icon size of GetSystemImageListHandle; 16 x 16 when it cannot be had.
void GetSystemIconSize(bool smallIcon, bool shellSize, int& width, int& height);
// SHGetImageList's list of the kind (SHIL_*), or null.
IImageList* GetShellImageList(int kind);
// Calls SHGetImageList of the system folder's shell32, by name or else by
// its ordinal; an HRESULT of the last Win32 error when it cannot be had.
HRESULT LoadShellImageList(int kind, REFIID iid, void** object);
// The shell's FileIconInit (by ordinal only); FALSE when it cannot be had.
BOOL InitShellIconCache(BOOL restore);
// Makes the shell rebuild its icon cache by changing "Shell Icon Size" under
// HKEY_CURRENT_USER\Control Panel\Desktop\WindowMetrics to one less and back,
// with InitShellIconCache after each change. The value's original data and
// type are put back afterwards whatever happened (it is deleted when it was
// not there). True only when every step, the restoring included, succeeded.
bool RefreshShellIconCache();
// The same on any key, with the cache initialiser passed in.
using ShellIconCacheInitializer = BOOL (*)(BOOL restore);
bool RefreshShellIconCacheAt(HKEY root, const wchar_t* subKey, ShellIconCacheInitializer initialize);
// A path that fits maxChars characters including the terminator, shortened
// with an ellipsis (PathCompactPathExW) when it does not. False for
// maxChars <= 0.
bool CompactPath(const wchar_t* path, CString& text, int maxChars);

// Starting programs, shortcuts and temporary files.

// Opens the file with its default verb, without error UI.
bool ShellExecuteFile(HWND owner, const wchar_t* path);
// Opens an Explorer window of the Windows folder's explorer.exe with the
// path selected. The path goes into the parameters inside double quotes, so
// a path holding a '"' (no file name can) is refused.
bool ShowInExplorer(HWND owner, const wchar_t* path);
// Writes folder\name.lnk ("\" is added even after a folder that ends with
// one) pointing at target; the icon is set only for a non-empty iconFile.
bool CreateShortcut(const wchar_t* target, const wchar_t* name, const wchar_t* workingFolder,
                    const wchar_t* arguments, const wchar_t* description, const wchar_t* folder,
                    const wchar_t* iconFile, int iconIndex);
bool CreateShortcutInSpecialFolder(const wchar_t* target, const wchar_t* name, const wchar_t* workingFolder,
                                   const wchar_t* arguments, const wchar_t* description, int csidl);
// True also when there is no such shortcut.
bool DeleteShortcut(const wchar_t* name, const wchar_t* folder);
bool DeleteShortcutInSpecialFolder(const wchar_t* name, int csidl);
// The target path stored in a shortcut file.
bool ResolveShortcut(const wchar_t* shortcut, CString& target);
// Creates an empty file with a unique name in folder and answers its path.
bool GetTempFileNameIn(const wchar_t* folder, const wchar_t* prefix, CString& path);
bool CreateTempFileName(const wchar_t* prefix, CString& path);

// Menus, dropped files and keys.

// The position of the first item whose submenu starts with command; -1.
int FindSubMenuByFirstCommand(HMENU menu, UINT command);
// The first non-zero identifier of an item without a submenu; -1.
int GetFirstMenuCommand(HMENU menu);
// Reverses the order of the items, keeping their submenus, texts, states and
// data. False (with the menu unchanged) when an item cannot be copied.
bool ReverseMenuItems(HMENU menu);
// TrackPopupMenu at the screen point, no exclusion rectangle.
int TrackPopupMenuAt(HMENU menu, POINT point, HWND owner, UINT flags);
// Shows part of a loaded menu, which the function owns and destroys in every
// case: the submenu at position (the menu itself for a negative position),
// narrowed to its submenu that starts with command when command > 0, with
// its items reversed when asked. The tracking result, or 0 when there is no
// menu or no such submenu.
int TrackPopupMenuFromTemplate(HMENU menu, int position, int command, POINT point, HWND owner, UINT flags,
                               bool reverse);
// The files of a CF_HDROP of the data object, appended to files.
bool GetDroppedFileList(IDataObject* data, CStringArray& files);
// Appends every file of the drop to files, which is not emptied first; names
// are read whole, however long. True when at least one name was added.
bool GetDroppedFiles(HDROP drop, CStringArray& files);
bool IsControlKeyDown();
bool IsShiftKeyDown();
