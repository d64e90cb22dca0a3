#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class IString;
class IServiceManager;

// The one place that decides the form of the addresses the program browses.
// A file-system folder is named by its plain path, by "files:///" + path
// (its own images only, without subfolders as items) or by "folders:///" +
// path (its images and those of every subfolder); a shell item by
// "shell:///" + its parsing name. The scheme is compared without regard to
// case. These functions keep no state and may run on any thread; the two
// folder settings are read from the settings facade's cache.

inline constexpr wchar_t kFoldersScheme[] = L"folders";
inline constexpr wchar_t kFilesScheme[] = L"files";
inline constexpr wchar_t kFileScheme[] = L"file";
inline constexpr wchar_t kShellScheme[] = L"shell";
inline constexpr wchar_t kSchemeSeparator[] = L"://";

// How a local location is listed.
enum : int
{
    // A plain path or a file URL: subfolders as items, then the images.
    kLocationPlain = 0,
    // "files": the folder's images only.
    kLocationFiles = 1,
    // "folders": the images of the folder and all its subfolders.
    kLocationFolders = 2,
};

// True when the address names an existing file or folder, as a plain path,
// a file URL, or a "files" or "folders" address. Each output is written only
// on success and only when given: is-folder (every existing item that is not
// a plain file), the kind, and the path.
bool ParseLocalLocation(const wchar_t* address, bool* isFolder, int* kind, CString* path);
// The existing path that a plain path, a file URL or a "files" or "folders"
// address names; false otherwise.
bool GetLocationPath(const wchar_t* address, CString& path);
// The browse address of an existing folder by the user's folder options: a
// "folders" address when recursive browsing is on, a "files" address when
// folders are not shown as items, else the path itself. Files and missing
// paths stay as they are.
void MakeFolderSourceUri(const wchar_t* path, CString& address);
// The browse address of the folder that holds the path, written to parent
// when one is given. False for a drive root, with or without its backslash.
bool GetFolderSourceUri(const wchar_t* path, IString* parent);
void MakeFilesUri(const wchar_t* path, CString& address);
void MakeFoldersUri(const wchar_t* path, CString& address);
void MakeShellUri(const wchar_t* parsingName, CString& address);
// Whether the address's scheme is exactly "shell", in any case.
bool IsShellUri(const wchar_t* address);
// The shell parsing name of a "shell" address (with "?" and its query when
// it has one); false when it is not one or names nothing.
bool GetShellUriPath(const wchar_t* address, CString& parsingName);
// Whether a source provider accepts the address and needs no user to search
// it (the capture, scanner and clipboard providers do).
bool IsNonInteractiveSourceUri(IServiceManager* manager, const wchar_t* address);
