#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

class CAppContext;
class CImageController;
class IImageSource;

// The folders and files the program keeps beside itself or in the user's
// profile, and the system icons and type names of the browser's list view.
// Main thread only: the icon index cache has no lock.

// The thumbnail cache folder: the application's image controller's once it
// exists, else the setting "CachePath" when it names an existing folder
// (with a trailing separator), else the disk cache's own folder under the
// temporary folder (GetDefaultThumbnailCacheFolder). True when a folder was
// written.
bool GetThumbnailCacheFolder(CString& folder);
// The settings "CachePath" is read from: the program's facade unless one is
// set here (tests); null puts the program's back.
void SetFolderSettings(CAppContext* settings);
// The application registers its controller here when it has made it and
// clears it (null) before deleting it.
void SetFolderImageController(const CImageController* controller);

// The program's folder, its file title and "lst": the image list beside the
// executable; empty when the program's path cannot be had.
CString GetAppListFilePath();
// out = the program's folder + name; true when that file exists.
bool GetAppFolderFile(const wchar_t* name, CString& out);

// The folder of the browser's category of that name; with create a missing
// folder is made with its parents. True when the category exists and its
// folder is a folder.
bool GetCategoryFolder(const wchar_t* name, CString& out, bool create);
// The browser's categories answer the folder path of a category by name;
// until the application registers its lookup there are no categories.
using CategoryPathLookup = bool (*)(const wchar_t* name, CString& path);
CategoryPathLookup SetCategoryPathLookup(CategoryPathLookup lookup);

// System image list indexes, asked of the shell once per key: the
// extension exactly as passed (without its dot; "JPG" and "jpg" are two
// keys) or "Directory" for the generic closed folder. Indexes are the same
// in the small and large lists, so one entry serves both. -1 on failure,
// which is not kept, so the next request asks again.
int GetExtensionIconIndex(const CString& extension, bool smallIcon);
int GetCachedFolderIconIndex(bool smallIcon);
// The small icon of the existing path; when the shell has none, the cached
// folder icon for a folder, else the cached icon of the extension.
int GetPathIconIndex(const wchar_t* path, const CString& extension, bool isFolder);
// The shell's type name of a folder for a container that is not a file,
// else of "." + the source's extension; false when the shell has none.
bool GetItemTypeName(IImageSource* source, CString& name);
// Empties the cache (when the system's icons may have changed).
void ClearIconIndexCache();

// Every shell call of the functions above, so that tests count them.
struct CShellIconFunctions
{
    int (*getShellIconIndex)(const wchar_t* path, bool smallIcon, bool lookAtFile) = nullptr;
    int (*getFolderIconIndex)(bool smallIcon, bool open) = nullptr;
    bool (*getFolderTypeName)(CString& name) = nullptr;
    bool (*getFileTypeName)(const wchar_t* path, CString& name) = nullptr;
};
// Installs a table (null puts the shell's back); answers the previous one.
const CShellIconFunctions* SetShellIconFunctions(const CShellIconFunctions* functions);
