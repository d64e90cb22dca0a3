#include "base/core/Platform.h"

#include "services/imaging/ThumbnailCache.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/files/Path.h"
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/EncodeRoutines.h"
#include "services/imaging/ImageRoutines.h"
#include "services/imaging/ImagingSettings.h"
#include "services/model/ImageUpdate.h"

#include <cwchar>

namespace {

constexpr int kPlainThumbnailEdge = 96;
constexpr int kCacheAboveEdge = 200;

} // namespace

void MakeThumbnailCacheKey(const wchar_t* uri, uint64_t modifiedTime, const SIZE* size, CString& key)
{
    key = uri != nullptr ? uri : L"";
    wchar_t number[48];
    if (modifiedTime != 0) {
        swprintf(number, 48, L"%u%u", static_cast<unsigned>(modifiedTime & 0xFFFFFFFFu),
                 static_cast<unsigned>(modifiedTime >> 32));
        key += number;
    }
    if (size != nullptr && (size->cx > kPlainThumbnailEdge || size->cy > kPlainThumbnailEdge)) {
        swprintf(number, 48, L"%x", static_cast<unsigned>(size->cx));
        key += number;
        if (size->cy != size->cx) {
            swprintf(number, 48, L"%x", static_cast<unsigned>(size->cy));
            key += number;
        }
    }
}

uint32_t HashCacheKey(const wchar_t* key)
{
    if (key == nullptr || *key == 0)
        return 1;
    uint32_t hash = 0;
    for (const wchar_t* c = key; *c != 0; ++c) {
        if (*c != L'/')
            hash = 43u * hash + static_cast<uint32_t>(*c) - 48u;
    }
    return hash != 0 ? hash : 1;
}

bool GetThumbnailCacheFolder(IServiceManager* manager, CString& folder)
{
    ReadImagingSetting(manager, L"CachePath", folder);
    if (!folder.IsEmpty() && FolderExists(folder)) {
        if (folder[folder.GetLength() - 1] != L'\\')
            folder += L'\\';
        return true;
    }
    wchar_t temp[520];
    const DWORD length = GetTempPathW(520, temp);
    if (length == 0 || length >= 520) {
        folder = L"";
        return false;
    }
    folder = temp;
    if (folder[folder.GetLength() - 1] != L'\\')
        folder += L'\\';
    return true;
}

bool MakeThumbnailCachePath(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                            const SIZE* size, CString& path)
{
    CString folder;
    if (uri == nullptr || !GetThumbnailCacheFolder(manager, folder))
        return false;
    CString key;
    MakeThumbnailCacheKey(uri, modifiedTime, size, key);
    wchar_t title[32];
    swprintf(title, 32, L"thumbnail%lu", static_cast<unsigned long>(HashCacheKey(key)));
    MakePath(folder, title, L"tmp", path);
    return !path.IsEmpty();
}

bool ThumbnailCacheFileExists(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                              const SIZE* size)
{
    CString path;
    return MakeThumbnailCachePath(manager, uri, modifiedTime, size, path) && FileExists(path);
}

int ReadThumbnailCacheFile(IServiceManager* manager, IDataServiceController* dataController,
                           IDecodeServiceController* decodeController, const wchar_t* uri,
                           uint64_t modifiedTime, const SIZE* size, IImage** image)
{
    CString path;
    if (!MakeThumbnailCachePath(manager, uri, modifiedTime, size, path))
        return -1;
    CKnownPtr<CImageUpdate> scratch(CImageUpdate::Create());
    if (!scratch)
        return kResultOutOfMemory;
    return LoadImageFile(manager, dataController, decodeController, path, nullptr, L"jpg", nullptr, 0,
                         scratch.Get(), image);
}

int WriteThumbnailCacheFile(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                            const SIZE* size, IImage* thumbnail)
{
    CString path;
    if (thumbnail == nullptr || !MakeThumbnailCachePath(manager, uri, modifiedTime, size, path))
        return -1;
    return SaveImageToFile(manager, thumbnail, thumbnail->HasTransparency() != 0 ? L"png" : L"jpg", path);
}

bool ShouldCacheThumbnail(IServiceManager* manager, IImage* decoded, IImageUpdate* update)
{
    if (ReadImagingSetting(manager, L"CacheThumbnail", 1) == 0)
        return false;
    if (update != nullptr && (update->GetMask() & kUpdateItemFlags) != 0) {
        uint32_t mask = 0;
        const uint32_t flags = update->GetItemFlags(&mask) & mask;
        if ((flags & (kItemFlagNoCache | kItemFlagEncrypted)) != 0)
            return false;
        if ((flags & kItemFlagAlwaysCache) != 0)
            return true;
    }
    int size[2] = {};
    if (decoded == nullptr || decoded->GetSize(size) == 0)
        return false;
    return size[0] > kCacheAboveEdge || size[1] > kCacheAboveEdge;
}
