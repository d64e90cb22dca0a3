#include "base/core/Platform.h"

#include "program/folders/AppFolders.h"

#include "appcore/settings/AppContext.h"
#include "base/collections/StringHashMap.h"
#include "base/files/Path.h"
#include "base/shell/ShellIcons.h"
#include "browser/controller/ImageController.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/model/ItemInterfaces.h"

namespace {

const CShellIconFunctions kShellFunctions{&GetShellIconIndex, &GetFolderIconIndex, &GetFolderTypeName,
                                          &GetFileTypeName};
const CShellIconFunctions* g_shell = &kShellFunctions;
const CImageController* g_controller = nullptr;
CategoryPathLookup g_categories = nullptr;
CAppContext* g_settings = nullptr;

constexpr const wchar_t* kFolderKey = L"Directory";

CStringHashMap<int>& IconIndexCache()
{
    static CStringHashMap<int> cache(89);
    return cache;
}

} // namespace

const CShellIconFunctions* SetShellIconFunctions(const CShellIconFunctions* functions)
{
    const CShellIconFunctions* previous = g_shell == &kShellFunctions ? nullptr : g_shell;
    g_shell = functions != nullptr ? functions : &kShellFunctions;
    return previous;
}

void SetFolderSettings(CAppContext* settings)
{
    g_settings = settings;
}

void SetFolderImageController(const CImageController* controller)
{
    g_controller = controller;
}

CategoryPathLookup SetCategoryPathLookup(CategoryPathLookup lookup)
{
    CategoryPathLookup previous = g_categories;
    g_categories = lookup;
    return previous;
}

bool GetThumbnailCacheFolder(CString& folder)
{
    if (g_controller != nullptr) {
        if (g_controller->GetCachePath(folder))
            return true;
        // The disk cache's own default, so the clean-up and the cache agree.
        return GetDefaultThumbnailCacheFolder(folder);
    }
    CString setting;
    CAppContext* settings = g_settings != nullptr ? g_settings : GetAppContext();
    if (settings != nullptr)
        settings->ReadString(nullptr, L"CachePath", setting);
    if (!setting.IsEmpty() && FolderExists(setting)) {
        AddTrailingSlash(setting);
        folder = setting;
        return true;
    }
    return GetDefaultThumbnailCacheFolder(folder);
}

CString GetAppListFilePath()
{
    CString program;
    CString list;
    if (GetAppFilePath(program))
        ChangeExtension(program.GetText(), L"lst", list);
    return list;
}

bool GetAppFolderFile(const wchar_t* name, CString& out)
{
    CString folder;
    if (!GetAppFolder(folder))
        return false;
    out = folder;
    if (name != nullptr)
        out += name;
    return FileExists(out);
}

bool GetCategoryFolder(const wchar_t* name, CString& out, bool create)
{
    if (g_categories == nullptr || name == nullptr)
        return false;
    CString path;
    if (!g_categories(name, path) || path.IsEmpty())
        return false;
    out = path;
    if (create && !PathExists(path))
        CreateDirectoryTree(path.GetText());
    return FolderExists(path);
}

int GetExtensionIconIndex(const CString& extension, bool smallIcon)
{
    int index = -1;
    if (IconIndexCache().Lookup(extension, index))
        return index;
    CString name(L".");
    name += extension;
    index = g_shell->getShellIconIndex(name.GetText(), smallIcon, false);
    if (index >= 0)
        IconIndexCache().SetAt(extension, index);
    return index;
}

int GetCachedFolderIconIndex(bool smallIcon)
{
    const CString key(kFolderKey);
    int index = -1;
    if (IconIndexCache().Lookup(key, index))
        return index;
    index = g_shell->getFolderIconIndex(smallIcon, false);
    if (index >= 0)
        IconIndexCache().SetAt(key, index);
    return index;
}

int GetPathIconIndex(const wchar_t* path, const CString& extension, bool isFolder)
{
    int index = path != nullptr && *path != 0 ? g_shell->getShellIconIndex(path, true, true) : -1;
    if (index != -1)
        return index;
    return isFolder ? GetCachedFolderIconIndex(true) : GetExtensionIconIndex(extension, true);
}

bool GetItemTypeName(IImageSource* source, CString& name)
{
    if (source == nullptr)
        return false;
    const int flags = source->GetItemFlags();
    if ((flags & kItemFlagContainer) != 0 && (flags & kItemFlagContainerFile) == 0)
        return g_shell->getFolderTypeName(name);
    CString file(L".");
    const wchar_t* extension = source->GetExtension();
    if (extension != nullptr)
        file += extension;
    return g_shell->getFileTypeName(file.GetText(), name);
}

void ClearIconIndexCache()
{
    IconIndexCache().RemoveAll();
}
