#include "base/core/Platform.h"

#include "sources/common/StorageProviderCachedFile.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/File.h"
#include "base/files/Path.h"
#include "base/shell/ShellFiles.h"
#include "base/streams/StreamCopy.h"
#include "image/data/ImageData.h"
#include "services/model/ItemInterfaces.h"
#include "sources/common/CommonIds.h"
#include "sources/common/CommonText.h"

#include <cwchar>
#include <new>

namespace {

ICachedFileLocation* GetCachedLocation(ILocation* location)
{
    void* cached = nullptr;
    if (location == nullptr || location->QueryInterface(IID_ICachedFileLocation, &cached) == 0)
        return nullptr;
    return static_cast<ICachedFileLocation*>(cached);
}

uint64_t ToFileTime(const FILETIME& time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void MakeUri(const CString& scheme, const CString& path, CString& uri)
{
    uri = scheme;
    uri += L"://";
    uri += path;
}

void ApplyUpdate(IImageUpdate* update, uint32_t mask)
{
    if (update != nullptr)
        update->SetMask(update->GetMask() | mask);
}

// A cached item renamed within its folder of the scheme: its new URI, and the
// address, name and extension that differ from the old ones written to the
// change record; answers the bits it set.
uint32_t RecordNewName(IImageUpdate* update, const CString& scheme, const wchar_t* oldUri,
                       const CString& folder, const CString& oldName, const CString& oldExtension,
                       const CString& newName, const CString& newExtension)
{
    CString newPath;
    MakePath(folder, newName, newPath);
    CString newUri;
    MakeUri(scheme, newPath, newUri);
    uint32_t mask = 0;
    if (!(newUri == oldUri)) {
        update->SetUri(newUri);
        mask |= kUpdateUri;
    }
    if (!(newName == oldName)) {
        update->SetName(newName);
        mask |= kUpdateName;
    }
    if (_wcsicmp(newExtension, oldExtension) != 0) {
        update->SetFormat(newExtension);
        update->SetExtension(newExtension);
        mask |= kUpdateFormat | kUpdateExtension;
    }
    return mask;
}

} // namespace

CStorageProviderCachedFile::CStorageProviderCachedFile(IService* service, CMonitorProviderCachedFile* monitor,
                                                       const wchar_t* scheme, CachedUriTest uriTest)
    : CSourceProviderBase(service, L"StorageProvider", kCommonTexts, kCommonTextCount,
                          IDS_CACHED_STORAGE_NAME, IDS_CACHED_STORAGE_DESCRIPTION),
      m_monitor(monitor), m_scheme(scheme), m_uriTest(uriTest)
{}

int CStorageProviderCachedFile::CanStore(const wchar_t* uri, const wchar_t*, const GUID* operation)
{
    if (uri == nullptr || m_uriTest == nullptr || m_uriTest(uri) == 0)
        return 0;
    return SupportsOperation(operation);
}

int CStorageProviderCachedFile::SupportsOperation(const GUID* operation)
{
    if (operation == nullptr)
        return 0;
    return SameGuid(*operation, IID_IDeleteStorageService) ||
                   SameGuid(*operation, IID_IRenameStorageService) ||
                   SameGuid(*operation, IID_IUpdateStorageService)
               ? 1
               : 0;
}

int CStorageProviderCachedFile::CreateService(const GUID* operation, void** worker)
{
    if (worker == nullptr || SupportsOperation(operation) == 0)
        return 0;
    // The worker answers for itself once it is handed out; until then it is
    // the owner's.
    CKnownPtr<IDeleteStorageService> service(new (std::nothrow) CStorageServiceCachedFile(this));
    if (!service || service->QueryInterface(*operation, worker) == 0)
        return 0;
    service.Detach();
    return 1;
}

CStorageServiceCachedFile::CStorageServiceCachedFile(CStorageProviderCachedFile* provider)
    : CStorageServiceBase(provider), m_owner(provider)
{}

bool CStorageServiceCachedFile::SplitCachedUri(const wchar_t* uri, CString& folder, CString& title,
                                               CString& extension)
{
    if (uri == nullptr)
        return false;
    const wchar_t* separator = wcsstr(uri, L"://");
    if (separator == nullptr)
        return false;
    const wchar_t* path = separator + 3;
    CString splitFolder;
    CString splitTitle;
    CString splitExtension;
    if (*path == L'\0' || !SplitPath(path, splitFolder, splitTitle, splitExtension))
        return false;
    if (splitTitle.IsEmpty() && splitExtension.IsEmpty())
        return false;
    folder = splitFolder;
    title = splitTitle;
    extension = splitExtension;
    return true;
}

int CStorageServiceCachedFile::DeleteItem(CDeleteStorageParam* param)
{
    const int check = CheckRequest(param);
    if (check != 0)
        return check;
    if (*param->path == L'\0')
        return kResultMissingArgument;
    ICachedFileLocation* location = GetCachedLocation(param->location);
    if (location == nullptr)
        return kResultFail;
    const wchar_t* file = location->GetPath();
    if (!FileExists(file))
        return kResultFail;
    if (!ForceDeleteFile(file))
        return kResultFileSystem;
    ApplyUpdate(param->update, kUpdateRemoved);
    if (m_owner != nullptr && m_owner->GetMonitorProvider() != nullptr)
        m_owner->GetMonitorProvider()->NotifyRemoved(param->path);
    return 0;
}

int CStorageServiceCachedFile::RenameItem(CRenameStorageParam* param)
{
    const int check = CheckRequest(param);
    if (check != 0)
        return check;
    const CString newName = param->newFileName;
    if (*param->path == L'\0' || !newName.IsValidFileName())
        return kResultFail;
    CString folder;
    CString title;
    CString extension;
    if (!SplitCachedUri(param->path, folder, title, extension))
        return kResultFail;
    CString oldName;
    MakePath(nullptr, title, extension, oldName);

    IImageUpdate* update = param->update;
    if (update != nullptr) {
        CString newExtension;
        GetPathExtension(newName, newExtension);
        ApplyUpdate(update, RecordNewName(update, m_owner != nullptr ? m_owner->GetScheme() : CString(),
                                          param->path, folder, oldName, extension, newName, newExtension));
    }
    return 0;
}

int CStorageServiceCachedFile::UpdateItem(CUpdateStorageParam* param)
{
    const int check = CheckRequest(param);
    if (check != 0)
        return check;
    if (*param->path == L'\0')
        return kResultFail;
    ICachedFileLocation* location = GetCachedLocation(param->location);
    if (location == nullptr)
        return kResultFail;
    const CString cachedPath = location->GetPath();
    if (!FileExists(cachedPath))
        return kResultFail;
    CString folder;
    CString title;
    CString extension;
    if (!SplitCachedUri(param->path, folder, title, extension))
        return kResultFail;
    CString oldName;
    MakePath(nullptr, title, extension, oldName);
    CString newTitle = title;
    CString newExtension = extension;
    if (param->newFileName != nullptr && *param->newFileName != L'\0') {
        // Only a plain name may rename the item: a separator would move its
        // URI into another folder of the scheme.
        if (!CString(param->newFileName).IsValidFileName())
            return kResultFail;
        SplitFileName(param->newFileName, newTitle, newExtension);
    }
    CString newName;
    MakePath(nullptr, newTitle, newExtension, newName);

    CString cachedFolder;
    GetPathFolder(cachedPath, cachedFolder);
    CString temp;
    if (!GetTempFileNameIn(cachedFolder, L"img", temp))
        return kResultFail;
    {
        CFile file;
        if (!file.Open(temp, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL)) {
            ForceDeleteFile(temp);
            return kResultCannotOpen;
        }
        const uint64_t written = CopyStreamToFile(param->data, file);
        file.Close();
        if (written == 0) {
            // Nothing of the new data arrived: the cached file stays as it
            // was, and so does nothing half-made beside it.
            ForceDeleteFile(temp);
            return kResultFail;
        }
    }
    if (!::MoveFileExW(temp, cachedPath, MOVEFILE_REPLACE_EXISTING)) {
        ForceDeleteFile(temp);
        return kResultFileSystem;
    }

    IImageUpdate* update = param->update;
    if (update != nullptr) {
        uint32_t mask = kUpdateReloadImage | kUpdateReloadThumbnail;
        mask |= RecordNewName(update, m_owner != nullptr ? m_owner->GetScheme() : CString(), param->path,
                              folder, oldName, extension, newName, newExtension);
        const int64_t size = GetFileLength(cachedPath);
        if (size > 0) {
            update->SetFileSize(size);
            mask |= kUpdateFileSize;
        }
        FILETIME time = {};
        if (GetFileLastWriteTime(cachedPath, time)) {
            const uint64_t value = ToFileTime(time);
            update->SetModifiedTime(&value);
            mask |= kUpdateModifiedTime;
        }
        if (GetFileCreationTime(cachedPath, time)) {
            const uint64_t value = ToFileTime(time);
            update->SetCreatedTime(&value);
            mask |= kUpdateCreatedTime;
        }
        ApplyUpdate(update, mask);
    }
    return 0;
}
