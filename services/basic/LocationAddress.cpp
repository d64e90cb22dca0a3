#include "base/core/Platform.h"

#include "services/basic/LocationAddress.h"

#include "appcore/settings/AppContext.h"
#include "base/files/Path.h"
#include "base/net/Uri.h"
#include "base/net/Url.h"
#include "base/text/StringImpl.h"
#include "services/model/ServiceManager.h"

#include <cwctype>

namespace {

bool SameTextNoCase(const CString& a, const wchar_t* b)
{
    return CompareStringOrdinal(a.GetText(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

// The URL's path with its one leading "/" dropped: "folders:///C:\x" gives
// "/C:\x" from the URL splitter.
CString LocalPathOf(const CUrl& url)
{
    const CString& urlPath = url.GetUrlPath();
    if (!urlPath.IsEmpty() && urlPath[0] == L'/')
        return urlPath.Mid(1);
    return urlPath;
}

// The kind the URL's scheme stands for; false for a scheme that names no
// local location.
bool LocalKindOf(const CUrl& url, int& kind)
{
    if (SameTextNoCase(url.GetScheme(), kFoldersScheme))
        kind = kLocationFolders;
    else if (SameTextNoCase(url.GetScheme(), kFilesScheme))
        kind = kLocationFiles;
    else if (url.GetSchemeNumber() == INTERNET_SCHEME_FILE)
        kind = kLocationPlain;
    else
        return false;
    return true;
}

void MakeSchemeUri(const wchar_t* scheme, const wchar_t* path, CString& address)
{
    CString result(scheme);
    result += kSchemeSeparator;
    result.AppendChar(L'/');
    result += path != nullptr ? path : L"";
    address = std::move(result);
}

} // namespace

bool ParseLocalLocation(const wchar_t* address, bool* isFolder, int* kind, CString* path)
{
    if (address == nullptr || *address == L'\0')
        return false;
    int found = IsDirectory(address);
    CString local;
    int localKind = kLocationPlain;
    if (found >= 0) {
        local.Assign(address);
    } else {
        CUrl url;
        if (!url.CrackUrl(address, 0) || !LocalKindOf(url, localKind))
            return false;
        local = LocalPathOf(url);
        found = IsDirectory(local);
        if (found < 0)
            return false;
    }
    if (isFolder != nullptr)
        *isFolder = found != 0;
    if (kind != nullptr)
        *kind = localKind;
    if (path != nullptr)
        *path = std::move(local);
    return true;
}

bool GetLocationPath(const wchar_t* address, CString& path)
{
    if (address == nullptr || *address == L'\0')
        return false;
    if (PathExists(address)) {
        path.Assign(address);
        return true;
    }
    CUrl url;
    int kind = kLocationPlain;
    if (!url.CrackUrl(address, 0) || !LocalKindOf(url, kind))
        return false;
    path = LocalPathOf(url);
    return !path.IsEmpty() && PathExists(path);
}

void MakeFolderSourceUri(const wchar_t* path, CString& address)
{
    CAppContext* settings = GetAppContext();
    const int recursive = settings->GetFolderRecursive();
    if ((recursive != 0 || settings->GetShowFolder() == 0) && IsDirectory(path) == 1) {
        MakeSchemeUri(recursive != 0 ? kFoldersScheme : kFilesScheme, path, address);
        return;
    }
    address.Assign(path != nullptr ? path : L"");
}

bool GetFolderSourceUri(const wchar_t* path, IString* parent)
{
    if (path == nullptr || *path == L'\0')
        return false;
    CString trimmed(path);
    RemoveTrailingSlash(trimmed);
    CString folder;
    if (trimmed.IsEmpty() || IsDriveRoot(path) || !GetParentFolder(trimmed, folder) || folder.IsEmpty())
        return false;
    CString address;
    MakeFolderSourceUri(folder, address);
    if (parent != nullptr)
        parent->SetString(address);
    return true;
}

void MakeFilesUri(const wchar_t* path, CString& address)
{
    MakeSchemeUri(kFilesScheme, path, address);
}

void MakeFoldersUri(const wchar_t* path, CString& address)
{
    MakeSchemeUri(kFoldersScheme, path, address);
}

void MakeShellUri(const wchar_t* parsingName, CString& address)
{
    MakeSchemeUri(kShellScheme, parsingName, address);
}

bool IsShellUri(const wchar_t* address)
{
    if (address == nullptr)
        return false;
    const size_t length = wcslen(kShellScheme);
    if (CompareStringOrdinal(address, static_cast<int>(wcsnlen(address, length)), kShellScheme,
                             static_cast<int>(length), TRUE) != CSTR_EQUAL)
        return false;
    // "shellx:" begins with the letters but is another scheme.
    return address[length] == L':';
}

bool GetShellUriPath(const wchar_t* address, CString& parsingName)
{
    if (!IsShellUri(address))
        return false;
    CUri uri;
    if (!uri.Parse(address) || !SameTextNoCase(uri.GetScheme(), kShellScheme))
        return false;
    CString path(uri.GetPath());
    if (!path.IsEmpty() && path[path.GetLength() - 1] == L'/')
        path.Delete(path.GetLength() - 1, 1);
    if (!path.IsEmpty() && path[0] == L'/')
        path.Delete(0, 1);
    if (path.IsEmpty())
        return false;
    if (!uri.GetQuery().IsEmpty()) {
        path.AppendChar(L'?');
        path += uri.GetQuery();
    }
    parsingName = std::move(path);
    return true;
}

bool IsNonInteractiveSourceUri(IServiceManager* manager, const wchar_t* address)
{
    if (manager == nullptr)
        return false;
    ISourceProvider* provider = manager->FindSourceProvider(address);
    return provider != nullptr && provider->IsInteractive() == 0;
}
