#include "base/core/Platform.h"

#include "services/basic/SourceServiceBasic.h"

#include "appcore/settings/AppContext.h"
#include "base/core/ComPtr.h"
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

// Enters COM for the search on a thread that has not, and leaves it again.
class CComScope
{
public:
    CComScope() : m_entered(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~CComScope()
    {
        if (m_entered)
            CoUninitialize();
    }
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

private:
    bool m_entered;
};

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
    source->UpdateFromFileSystem();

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
