#include "base/core/Platform.h"

#include "services/basic/SourceServiceBasic.h"

#include "appcore/settings/AppContext.h"
#include "base/core/ComPtr.h"
#include "base/core/ComScope.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "base/shell/IdList.h"
#include "services/basic/ImageSourceFile.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/SourceProviderBasic.h"
#include "services/model/ServiceManager.h"

#include <shlwapi.h>

#include <cwchar>
#include <new>
#include <vector>

namespace {

// The parsing name (the full path) of a child item.
bool GetParsingName(IShellFolder* folder, LPCITEMIDLIST child, CString& name)
{
    STRRET result = {};
    if (FAILED(folder->GetDisplayNameOf(child, SHGDN_FORPARSING, &result)))
        return false;
    // StrRetToStrW frees what the shell allocated in the STRRET.
    wchar_t* text = nullptr;
    if (FAILED(StrRetToStrW(&result, child, &text)) || text == nullptr)
        return false;
    name.Assign(text);
    CoTaskMemFree(text);
    return !name.IsEmpty();
}

// Empties the record cache however the search ends.
class CMetaCacheScope
{
public:
    explicit CMetaCacheScope(CCryptoStreamHelper::CMetaCache& cache) : m_cache(cache) {}
    ~CMetaCacheScope() { CCryptoStreamHelper::FreeMetaCache(m_cache); }
    CMetaCacheScope(const CMetaCacheScope&) = delete;
    CMetaCacheScope& operator=(const CMetaCacheScope&) = delete;

private:
    CCryptoStreamHelper::CMetaCache& m_cache;
};

// How many items are listed between two yields of the search thread: the
// window thread merges while the listing runs, and on a busy single core a
// thread that never yields keeps it waiting for a whole time slice.
constexpr int kYieldEvery = 64;

// The folder's full path without a trailing backslash (a drive root keeps
// its own), when it is a folder of the file system named by a drive or a
// network path; false for anything else (a relative or Unix-style name,
// which the shell resolves its own way).
bool GetDirectoryPath(const CString& path, CString& folder)
{
    const wchar_t* text = path.GetText();
    const bool drive = ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z')) &&
                       text[1] == L':' && (text[2] == L'\\' || text[2] == L'/');
    const bool network = text[0] == L'\\' && text[1] == L'\\' && text[2] != L'?' && text[2] != L'.';
    if (!drive && !network)
        return false;
    const DWORD needed = GetFullPathNameW(text, 0, nullptr, nullptr);
    if (needed == 0)
        return false;
    std::vector<wchar_t> buffer(needed);
    const DWORD written = GetFullPathNameW(text, needed, buffer.data(), nullptr);
    if (written == 0 || written >= needed)
        return false;
    CString full;
    full.Assign(buffer.data(), written);
    const DWORD attributes = GetFileAttributesW(full);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return false;
    // "C:\" stays as it is: a child path is the root plus its name.
    while (full.GetLength() > 3 &&
           (full[full.GetLength() - 1] == L'\\' || full[full.GetLength() - 1] == L'/'))
        full.Delete(full.GetLength() - 1, 1);
    folder = std::move(full);
    return true;
}

// The path of a child of folder.
void ChildPath(const CString& folder, const wchar_t* name, CString& path)
{
    path = folder;
    if (path.IsEmpty() || path[path.GetLength() - 1] != L'\\')
        path.AppendChar(L'\\');
    path += name;
}

// Starts a listing of every entry of folder: basic information (no short
// names) in large fetches, so the listing is read in big blocks, not a few
// entries per call. 0 when it started, else the system's error;
// ERROR_FILE_NOT_FOUND means the folder is empty (a drive root has no "."
// entry).
DWORD StartListing(const CString& folder, bool foldersOnly, CFindHandle& find, WIN32_FIND_DATAW& found)
{
    CString pattern;
    ChildPath(folder, L"*", pattern);
    // Limiting to folders is only a hint, which a file system may ignore;
    // every entry is looked at all the same.
    const FINDEX_SEARCH_OPS search = foldersOnly ? FindExSearchLimitToDirectories : FindExSearchNameMatch;
    find.Attach(
        FindFirstFileExW(pattern, FindExInfoBasic, &found, search, nullptr, FIND_FIRST_EX_LARGE_FETCH));
    if (find)
        return 0;
    DWORD error = GetLastError();
    if (error != ERROR_INVALID_PARAMETER)
        return error;
    // A system that knows neither the basic level nor large fetches lists
    // the plain way.
    find.Attach(FindFirstFileExW(pattern, FindExInfoStandard, &found, FindExSearchNameMatch, nullptr, 0));
    return find ? 0 : GetLastError();
}

bool IsDotEntry(const wchar_t* name)
{
    return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

} // namespace

CSourceServiceBasic::CSourceServiceBasic(CSourceProviderBasic* provider)
    : CSourceServiceBase(provider), m_basicProvider(provider)
{}

CSourceServiceBasic::~CSourceServiceBasic()
{
    CCryptoStreamHelper::FreeMetaCache(m_metaCache);
}

int CSourceServiceBasic::IsDecodableFile(IServiceManager* manager, const wchar_t* path)
{
    if (manager == nullptr || path == nullptr || *path == L'\0' || manager->HasDataProvider(path) == 0)
        return 0;
    // The extension of the file name, not of a dotted folder above it.
    const wchar_t* name = path;
    for (const wchar_t* p = path; *p != L'\0'; ++p) {
        if (*p == L'\\' || *p == L'/')
            name = p + 1;
    }
    const wchar_t* dot = std::wcsrchr(name, L'.');
    if (dot == nullptr || dot[1] == L'\0')
        return 0;
    return manager->HasDecodeProvider(dot + 1) != 0 ? 1 : 0;
}

IServiceManager* CSourceServiceBasic::GetManager() const
{
    CServiceBasic* service = m_basicProvider != nullptr ? m_basicProvider->GetServiceBasic() : nullptr;
    return service != nullptr ? service->GetServiceManager() : nullptr;
}

bool CSourceServiceBasic::IsCancelled() const
{
    ISourceServiceController* controller = GetController();
    return controller != nullptr && controller->IsCancelled() == 1;
}

DWORD CSourceServiceBasic::GetEnumFlags(DWORD kind) const
{
    return GetAppContext()->GetShowHidden() == 1 ? kind | SHCONTF_INCLUDEHIDDEN : kind;
}

int CSourceServiceBasic::OnSearch(const wchar_t* uri)
{
    CMetaCacheScope cacheScope(m_metaCache);
    if (*uri == L'\0' || GetController() == nullptr)
        return kResultFail;
    bool isFolder = false;
    int kind = kLocationPlain;
    CString path;
    if (!ParseLocalLocation(uri, &isFolder, &kind, &path))
        return kResultFail;
    m_searchPath = path;
    m_listFolders = 1;
    m_recurse = 0;

    if (!isFolder) {
        if (IsDecodableFile(GetManager(), path) != 1)
            return kResultFail;
        const int result = AddItem({path, path, 0, false, true});
        return result < 0 ? result : kResultOk;
    }

    CString directory;
    if (GetDirectoryPath(path, directory)) {
        m_listFolders = kind == kLocationPlain ? 1 : 0;
        m_recurse = kind == kLocationFolders ? 1 : 0;
        return WalkDirectory(directory, 0);
    }

    CComScope com;
    CComPtr<IShellFolder> desktop;
    if (FAILED(SHGetDesktopFolder(desktop.Out())) || !desktop)
        return kResultFail;
    CIdList absolute;
    LPITEMIDLIST parsed = nullptr;
    if (FAILED(desktop->ParseDisplayName(nullptr, nullptr, const_cast<wchar_t*>(path.GetText()), nullptr,
                                         &parsed, nullptr)) ||
        parsed == nullptr)
        return kResultFail;
    absolute.Attach(parsed);
    CComPtr<IShellFolder> folder;
    if (GetIdListCount(absolute) == 0)
        folder = desktop;
    else if (FAILED(desktop->BindToObject(absolute, nullptr, IID_IShellFolder, folder.OutVoid())) || !folder)
        return kResultFail;
    return SearchFolder(folder.Get(), absolute, kind);
}

int CSourceServiceBasic::SearchFolder(IShellFolder* folder, LPCITEMIDLIST absolute, int kind)
{
    if (folder == nullptr || GetController() == nullptr)
        return kResultFail;
    m_listFolders = kind == kLocationPlain ? 1 : 0;
    m_recurse = kind == kLocationFolders ? 1 : 0;
    return Walk(folder, absolute, 0);
}

int CSourceServiceBasic::Walk(IShellFolder* folder, LPCITEMIDLIST absolute, int depth)
{
    const int subfolders = WalkSubfolders(folder, absolute, depth);
    if (subfolders < 0)
        return subfolders;
    return WalkFiles(folder);
}

int CSourceServiceBasic::WalkSubfolders(IShellFolder* folder, LPCITEMIDLIST absolute, int depth)
{
    if (m_listFolders == 0 && m_recurse == 0)
        return kResultOk;
    IServiceManager* manager = GetManager();
    if (manager == nullptr)
        return kResultFail;
    CComPtr<IEnumIDList> items;
    if (folder->EnumObjects(nullptr, GetEnumFlags(SHCONTF_FOLDERS), items.Out()) != S_OK || !items)
        return kResultFail;

    for (;;) {
        if (IsCancelled())
            return kResultCancelled;
        LPITEMIDLIST raw = nullptr;
        if (items->Next(1, &raw, nullptr) != S_OK || raw == nullptr)
            break;
        CIdList child(raw);
        Sleep(0);

        SFGAOF attributes = SFGAO_FILESYSTEM | SFGAO_FOLDER | SFGAO_STREAM;
        LPCITEMIDLIST children[] = {child.Get()};
        if (FAILED(folder->GetAttributesOf(1, children, &attributes)))
            continue;
        if ((attributes & SFGAO_FILESYSTEM) == 0 || (attributes & SFGAO_FOLDER) == 0)
            continue;
        CString path;
        if (!GetParsingName(folder, child, path))
            continue;

        if ((attributes & SFGAO_STREAM) != 0) {
            // A compressed folder: the archive's own provider opens it when
            // a plug-in claims it, else the shell does.
            int containerKind = 0;
            if (manager->FindSourceProviderEx(path, &containerKind) != nullptr) {
                if (AddItem({path, path, containerKind, true, true}) == kResultCancelled)
                    return kResultCancelled;
            } else {
                CString shellUri;
                MakeShellUri(path, shellUri);
                if (AddItem({shellUri, path, 0, true, false}) == kResultCancelled)
                    return kResultCancelled;
            }
            continue;
        }

        if (m_listFolders != 0 && AddItem({path, path, 0, true, false}) == kResultCancelled)
            return kResultCancelled;
        if (m_recurse == 0 || depth >= kMaxDepth)
            continue;
        // A folder link (a junction or a symbolic link) may lead back to a
        // folder above it: it is listed, never entered.
        const DWORD fileAttributes = GetFileAttributesW(path);
        if (fileAttributes == INVALID_FILE_ATTRIBUTES || (fileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            continue;
        CComPtr<IShellFolder> subfolder;
        if (FAILED(folder->BindToObject(child, nullptr, IID_IShellFolder, subfolder.OutVoid())) || !subfolder)
            continue;
        CIdList subfolderList(CombineIdLists(absolute, child));
        if (Walk(subfolder.Get(), subfolderList, depth + 1) == kResultCancelled)
            return kResultCancelled;
    }
    return kResultOk;
}

int CSourceServiceBasic::WalkFiles(IShellFolder* folder)
{
    CComPtr<IEnumIDList> items;
    if (folder->EnumObjects(nullptr, GetEnumFlags(SHCONTF_NONFOLDERS), items.Out()) != S_OK || !items)
        return kResultFail;
    IServiceManager* manager = GetManager();
    if (manager == nullptr)
        return kResultFail;

    for (;;) {
        if (IsCancelled())
            return kResultCancelled;
        LPITEMIDLIST raw = nullptr;
        if (items->Next(1, &raw, nullptr) != S_OK || raw == nullptr)
            break;
        CIdList child(raw);
        Sleep(0);

        SFGAOF attributes = SFGAO_FILESYSTEM;
        LPCITEMIDLIST children[] = {child.Get()};
        if (FAILED(folder->GetAttributesOf(1, children, &attributes)) || (attributes & SFGAO_FILESYSTEM) == 0)
            continue;
        CString path;
        if (!GetParsingName(folder, child, path))
            continue;

        int containerKind = 0;
        if (manager->FindSourceProviderEx(path, &containerKind) != nullptr) {
            AddItem({path, path, containerKind, true, true});
            continue;
        }
        if (IsDecodableFile(manager, path) == 1) {
            const int result = AddItem({path, path, 0, false, true});
            if (result < 0)
                return result;
        }
    }
    return kResultOk;
}

// --- the walk over the file system's own listing ---

bool CSourceServiceBasic::IsListed(const WIN32_FIND_DATAW& found) const
{
    if (IsDotEntry(found.cFileName))
        return false;
    // What the shell leaves out of a folder's view unless hidden items are
    // shown.
    return (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) == 0 || GetAppContext()->GetShowHidden() == 1;
}

int CSourceServiceBasic::WalkDirectory(const CString& folder, int depth)
{
    const int subfolders = WalkDirectorySubfolders(folder, depth);
    if (subfolders < 0)
        return subfolders;
    return WalkDirectoryFiles(folder);
}

template <typename TVisit>
int CSourceServiceBasic::WalkListing(const CString& folder, bool folders, TVisit visit)
{
    if (IsCancelled())
        return kResultCancelled;
    WIN32_FIND_DATAW found;
    CFindHandle find;
    const DWORD error = StartListing(folder, folders, find, found);
    if (error != 0)
        return error == ERROR_FILE_NOT_FOUND ? kResultOk : kResultFail;
    CString path;
    int listed = 0;
    do {
        if (IsCancelled())
            return kResultCancelled;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (isFolder != folders || !IsListed(found))
            continue;
        if (++listed % kYieldEvery == 0)
            Sleep(0);
        ChildPath(folder, found.cFileName, path);
        const int result = visit(path, found);
        if (result < 0)
            return result;
    } while (FindNextFileW(find.Get(), &found));
    return kResultOk;
}

int CSourceServiceBasic::WalkDirectorySubfolders(const CString& folder, int depth)
{
    if (m_listFolders == 0 && m_recurse == 0)
        return kResultOk;
    return WalkListing(folder, true, [&](const CString& path, const WIN32_FIND_DATAW& found) {
        CAddedItem item{path, path, 0, true, false};
        item.found = &found;
        if (m_listFolders != 0 && AddItem(item) == kResultCancelled)
            return kResultCancelled;
        // A folder link (a junction or a symbolic link) may lead back to a
        // folder above it: it is listed, never entered.
        if (m_recurse == 0 || depth >= kMaxDepth ||
            (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return kResultOk;
        return WalkDirectory(path, depth + 1) == kResultCancelled ? kResultCancelled : kResultOk;
    });
}

int CSourceServiceBasic::WalkDirectoryFiles(const CString& folder)
{
    IServiceManager* manager = GetManager();
    if (manager == nullptr)
        return kResultFail;
    return WalkListing(folder, false, [&](const CString& path, const WIN32_FIND_DATAW& found) {
        int containerKind = 0;
        if (manager->FindSourceProviderEx(path, &containerKind) != nullptr) {
            CAddedItem item{path, path, containerKind, true, true};
            item.found = &found;
            AddItem(item);
            return kResultOk;
        }
        if (IsDecodableFile(manager, path) != 1)
            return kResultOk;
        CAddedItem item{path, path, 0, false, true};
        item.found = &found;
        const int result = AddItem(item);
        return result < 0 ? result : kResultOk;
    });
}

int CSourceServiceBasic::AddItem(const CAddedItem& item)
{
    CKnownPtr<CImageSourceFile> source(new (std::nothrow) CImageSourceFile(GetProvider()));
    if (!source)
        return kResultOutOfMemory;
    CString name;
    GetPathFileName(item.path, name);
    CString extension;
    if (item.hasExtension) {
        GetPathExtension(item.path, extension);
        if (!extension.IsEmpty() && extension[0] == L'.')
            extension.Delete(0, 1);
    }
    source->SetUri(item.uri);
    source->SetName(name);
    source->SetExtension(extension);
    source->SetFormat(extension);
    if (item.isContainer) {
        source->SetItemFlag(kItemFlagContainer, true);
        if (item.containerKind != 0)
            source->SetItemFlag(kItemFlagContainerFile, true);
    }
    if (item.found != nullptr) {
        const WIN32_FIND_DATAW& found = *item.found;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        source->SetFileSize(isFolder
                                ? 0
                                : static_cast<int64_t>((static_cast<uint64_t>(found.nFileSizeHigh) << 32) |
                                                       found.nFileSizeLow));
        const uint64_t modified = (static_cast<uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                                  found.ftLastWriteTime.dwLowDateTime;
        const uint64_t created = (static_cast<uint64_t>(found.ftCreationTime.dwHighDateTime) << 32) |
                                 found.ftCreationTime.dwLowDateTime;
        source->SetModifiedTime(&modified);
        source->SetCreatedTime(&created);
    } else {
        source->UpdateFromFileSystem();
    }

    CServiceBasic* service = m_basicProvider != nullptr ? m_basicProvider->GetServiceBasic() : nullptr;
    CString clearName;
    if (service != nullptr &&
        service->DecryptItemName(CString(item.path), name, this, clearName, &m_metaCache) == 1)
        source->SetDecryptedName(clearName);

    const int result = GetController()->AddItem(source.Get());
    if (result < 0)
        return result;
    // The controller owns the item now.
    source.Detach();
    return kResultOk;
}

bool CSourceServiceBasic::GetKnownPassword(const wchar_t* keyText, CString& password)
{
    CServiceBasic* service = m_basicProvider != nullptr ? m_basicProvider->GetServiceBasic() : nullptr;
    return service != nullptr && service->LookupPassword(keyText, password) == 1;
}

bool CSourceServiceBasic::AskPassword(const wchar_t* keyText, CString& password)
{
    ISourceServiceController* controller = GetController();
    if (controller == nullptr || controller->IsSilent() == 1)
        return false;
    CServiceBasic* service = m_basicProvider != nullptr ? m_basicProvider->GetServiceBasic() : nullptr;
    return service != nullptr && service->AskPassword(controller->GetOwnerWindow(), keyText, password) == 1;
}
