#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

// Windows paths held in CString, with "\" as the separator ("/" is accepted
// where a function says so). A path splits into
//   drive:     the first two characters when the second is ':' ("C:");
//   folder:    after the drive, up to and including the last "\" or "/";
//   title:     the rest up to, not including, its last ".";
//   extension: from that "." to the end (returned without the ".").
// Joining puts a ':' after a one-letter drive without one, a "\" after a
// non-empty folder that does not end with a separator and a "." before a
// non-empty extension that does not start with one. Nothing here is limited
// to MAX_PATH: "\\?\" paths and UNC paths split by the same rules.
//
// Out values are written only on success; a null path changes nothing. The
// functions keep no state and may run on any thread; a test followed by an
// action is not atomic.

// Splitting and joining.
void GetPathFolder(const wchar_t* path, CString& folder); // drive + folder
void GetPathDrive(const wchar_t* path, CString& drive);
void GetPathTitle(const wchar_t* path, CString& title);
void GetPathExtension(const wchar_t* path, CString& extension);
void GetPathFileName(const wchar_t* path, CString& name); // title + extension
// False for an empty path.
bool SplitFileName(const wchar_t* path, CString& title, CString& extension);
bool SplitPath(const wchar_t* path, CString& folder, CString& title, CString& extension);
// Drive, folder and title of path with the new extension, given with or
// without its ".". False for an empty path.
bool ChangeExtension(const wchar_t* path, const wchar_t* extension, CString& newPath);
void MakePath(const wchar_t* folder, const wchar_t* title, const wchar_t* extension, CString& path);
void MakePath(const wchar_t* folder, const wchar_t* fileName, CString& path);
// path + "." + extension; the "." comes even for an empty extension.
void AddFileExtension(const wchar_t* path, const wchar_t* extension, CString& newPath);
// Appends "\" unless the path is empty or ends with "\" or "/".
void AddTrailingSlash(CString& path);
// Removes one final "\" or "/".
void RemoveTrailingSlash(CString& path);
// 'C:\a\b\' gives 'C:\a', 'C:\a' gives 'C:\', a bare name an empty folder; a
// drive root has no parent (false).
bool GetParentFolder(const wchar_t* path, CString& folder);
// A letter followed by ':', with or without one more "\".
bool IsDriveRoot(const wchar_t* path);
// True when the system opens a device for a file of this name in any folder:
// CON, PRN, AUX, NUL, CONIN$, CONOUT$, CLOCK$, COM0-9 and LPT0-9, where the
// superscript digits 1 to 3 count as digits too, in any case, whatever
// follows the first "." and with blanks before it ("nul .txt", "COM\u00b9.jpg").
// length code units of name are looked at; no terminator is needed. This is
// the one test of device names for every name that comes from outside
// (archive entries, deciphered names, identifier tags).
bool IsDeviceName(const wchar_t* name, size_t length);

// File-system tests. A null or empty name gives the negative answer without
// asking the system.
bool PathExists(const CString& path);
bool PathExists(const wchar_t* path);
bool FileExists(const CString& path);
bool FileExists(const wchar_t* path);
bool FolderExists(const CString& path);
bool FolderExists(const wchar_t* path);
// 1 for a folder, 0 for another existing item, -1 for an empty or missing one.
int IsDirectory(const wchar_t* path);
bool IsReadOnlyFile(const wchar_t* path);
// -1 when the name is null, empty or not found.
int64_t GetFileLength(const wchar_t* fileName);
bool GetFileCreationTime(const wchar_t* fileName, FILETIME& time);
bool GetFileLastWriteTime(const wchar_t* fileName, FILETIME& time);

// Program and system folders. The module path is read through a 260-character
// buffer and a path that does not fit is a failure, not a truncated path; the
// system folders through 520 characters. The temporary folder keeps its
// trailing "\", the system and Windows folders have none.
bool GetModuleFilePath(HMODULE module, CString& path);
bool GetAppFilePath(CString& path);
// The executable's folder with its trailing "\".
bool GetAppFolder(CString& folder);
bool GetCurrentFolder(CString& folder);
bool GetSystemFolder(CString& folder);
bool GetWindowsFolder(CString& folder);
bool GetTempFolder(CString& folder);

// Creates the folder and every missing parent ("\" separators only). Levels
// created before a failure stay.
bool CreateDirectoryTree(const wchar_t* path);
// Removes an empty folder.
bool RemoveFolder(const wchar_t* path);
// Deletes a file, clearing its read-only attribute when that is what stops
// the deletion. When the file still cannot be deleted its attributes are put
// back.
bool ForceDeleteFile(const wchar_t* path);
// Deletes every file (not folder) matching the wildcard pattern in folder; a
// separator is added to a folder that lacks one.
void DeleteFiles(const wchar_t* folder, const wchar_t* pattern);
// Copies or moves one file. With no target there, nothing is overwritten: a
// file that appears meanwhile is kept. An existing target is replaced only by
// a whole copy made beside it (a move on one volume is one rename; across
// volumes the copy stands before the source goes), so a failure leaves it as
// it was. A read-only or folder target, and the source itself however its
// path is spelt, are refused.
bool CopyOrMoveFileTo(const wchar_t* source, const wchar_t* target, bool copy);
// As CopyOrMoveFileTo, but the same name in other case does nothing (true),
// and without overwrite an existing target gives way to a unique name
// (MakeUniqueFileName); false when none is free.
bool CopyOrMoveFile(const wchar_t* source, const wchar_t* target, bool copy, bool overwrite);
// A path in the same folder that does not exist yet: 'photo.jpg' gives
// 'photo - (1).jpg', 'photo (2).jpg' gives 'photo (3).jpg', 'IMG_0012.jpg'
// gives 'IMG_13.jpg'; up to 1000 numbers are tried.
bool MakeUniqueFileName(const wchar_t* path, CString& uniquePath);
// The last run of digits of a title that no letter follows: its value, with
// the text before it appended to prefix and the text after it to suffix. A
// run too large for an int is not taken as a number.
bool SplitNumberedTitle(const wchar_t* title, CString& prefix, CString& suffix, int& number);
// The first of folder\prefix<first + 1 + i>suffix.extension, i < count, that
// does not exist.
bool FindFreeNumberedName(const wchar_t* folder, const wchar_t* prefix, const wchar_t* suffix,
                          const wchar_t* extension, int firstNumber, int count, CString& path);
