#include "base/core/Platform.h"

#include "services/basic/DataServiceBasic.h"

#include "base/core/ComPtr.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/crypto/CryptoStreamHelper.h"
#include "image/data/ImageDataFile.h"
#include "image/data/ImageDataStorageStream.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/FileSystemFolderImageComposer.h"
#include "services/basic/SystemThumbnailCache.h"
#include "window/core/SystemInfo.h"

#include <new>

CDataServiceBasic::CDataServiceBasic(IDataProvider* provider, CBasicServiceAccess* access)
    : CDataServiceBase(provider), m_access(access != nullptr ? access : &CBasicServiceAccess::GetDefault())
{}

bool CDataServiceBasic::GetKnownPassword(const wchar_t* keyText, CString& password)
{
    return m_access->LookupPassword(keyText, password) == 1;
}

bool CDataServiceBasic::AskPassword(const wchar_t* keyText, CString& password)
{
    IDataServiceController* controller = GetController();
    if (controller != nullptr && controller->IsSilent() == 1)
        return false;
    return m_access->AskPassword(controller != nullptr ? controller->GetOwnerWindow() : nullptr, keyText,
                                 password) == 1;
}

int CDataServiceBasic::OnExecute(CDataServiceParam& param)
{
    if (param.uri == nullptr || *param.uri == 0 || param.data == nullptr)
        return kResultFail;
    const DWORD attributes = GetFileAttributesW(param.uri);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return ComposeFolder(param);
    if ((param.flags & kDataFlagThumbnail) != 0 && param.wantedWidth <= kSystemCacheLimit &&
        param.wantedHeight <= kSystemCacheLimit) {
        // A failed attempt is no failure: the file itself is read instead.
        const int cached = ReadFromSystemCache(param);
        if (cached >= 0)
            return cached;
    }
    return ReadFile(param);
}

int CDataServiceBasic::ReadFromSystemCache(CDataServiceParam& param)
{
    const CBasicServiceAccess::Settings& settings = m_access->GetSettings();
    const int os = m_access->GetOsVersion();
    if (os < kOsWindows2000 || settings.trySystemThumbnailCache != 1 ||
        settings.systemThumbnailCacheAvailable != 1)
        return kResultNotSupported;
    CSystemThumbnailCache cache(os);
    if (!cache.Open(param.uri))
        return kResultFail;
    const uint32_t id = cache.FindThumbnail(param.uri, param.lastWriteTime);
    if (id == 0)
        return kResultNotFound;
    CComPtr<IStream> stream(cache.OpenThumbnailStream(id));
    if (!stream)
        return kResultFail;
    // The wrapper keeps its own reference to the storage, so it outlives the
    // cache object, which closes its own when this function returns.
    IImageData* data = new (std::nothrow) CImageDataStorageStream(
        cache.GetStorage(), stream.Get(), true, CSystemThumbnailCache::kThumbnailHeaderSize);
    if (data == nullptr)
        return kResultFail;
    // The wrapper owns the stream now.
    stream.Detach();
    *param.data = data;
    if (param.update != nullptr) {
        param.update->SetFormat(L"jpg");
        param.update->SetMask(param.update->GetMask() | kUpdateFormat);
    }
    param.outFlags |= kDataOutThumbnail;
    return kResultOk;
}

int CDataServiceBasic::ReadFile(CDataServiceParam& param)
{
    IDataServiceController* controller = GetController();
    if (controller != nullptr && controller->IsCancelled() == 1)
        return kResultCancelled;
    const int result = m_access->OpenFileData(param.uri, param.update, this, param.data);
    // A file that cannot be opened is a plain failure of the read here.
    return result == kResultNotFound ? kResultFail : result;
}

int CDataServiceBasic::ComposeFolder(CDataServiceParam& param)
{
    const CBasicServiceAccess::Settings& settings = m_access->GetSettings();
    int level = settings.showDetails;
    if ((param.flags & kDataFlagThumbnail) != 0 && settings.shareInformationLevel == 0)
        level = settings.thumbnailInformationLevel;
    CFileSystemFolderImageComposer composer(param.uri, m_access->GetServiceManager(), GetController(), level,
                                            m_access->GetShowHidden() != 0);
    CString format;
    const int result = composer.Compose(param.data, format);
    if (result < 0)
        return result;
    if (param.update != nullptr) {
        param.update->SetFormat(format);
        param.update->SetMask(param.update->GetMask() | kUpdateFormat);
    }
    return kResultOk;
}
