#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <commctrl.h>
#include <objidl.h>
#include <shlobj.h>

#include <commoncontrols.h>

// File types, icons and the system image list, and the shell's icon cache.
//
// Each call is a short synchronous run of shell calls on the caller's thread
// and keeps no state. The shell functions need COM initialised on that
// thread. Interfaces obtained on the way are released before a function
// returns; interfaces, icons and item-identifier lists that a function
// returns belong to the caller (lists are freed with FreeIdList). Functions
// answer true for success and false for failure and write their out values
// only on success; a returned handle, interface or list is null on failure.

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
