#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

// Shortcut files, temporary file names and paths shortened for display.
//
// Each call is a short synchronous run of shell calls on the caller's thread
// and keeps no state. The shell functions need COM initialised on that
// thread. Interfaces obtained on the way are released before a function
// returns; interfaces, icons and item-identifier lists that a function
// returns belong to the caller (lists are freed with FreeIdList). Functions
// answer true for success and false for failure and write their out values
// only on success; a returned handle, interface or list is null on failure.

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
// A path that fits maxChars characters including the terminator, shortened
// with an ellipsis (PathCompactPathExW) when it does not. False for
// maxChars <= 0.
bool CompactPath(const wchar_t* path, CString& text, int maxChars);
