#include "base/core/Platform.h"

#include "services/imaging/ImageRoutines.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/diagnostics/StageClock.h"
#include "image/data/ImageData.h"
#include "image/interface/ImageInterfaces.h"
#include "image/metadata/Attribute.h"
#include "services/imaging/ImagingSettings.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"

namespace {

constexpr int kThumbnailResampleMode = 4;
constexpr int kPlainThumbnailEdge = 96;

// The way a thumbnail was decoded (DecodeThumbnailSource's usedWay).
constexpr int kUsedNormalDecoder = 1;
constexpr int kUsedThumbnailDecoder = 2;

// The most pixels a thumbnail's full-size fallback decodes: about 100 MB at
// four bytes a pixel.
constexpr uint64_t kMaxFallbackPixels = uint64_t(24) << 20;

bool ColorManagementOn(IServiceManager* manager)
{
    return ReadImagingSetting(manager, L"EnableInputColorManagement", 0) != 0;
}

int CancelImage(void* context)
{
    if (context == nullptr)
        return kResultFail;
    static_cast<IImage*>(context)->Cancel();
    return kResultOk;
}

int RunDecode(IServiceManager* manager, IDecodeServiceController* controller, IDecodeService* worker,
              const wchar_t* path, ILocation* location, const wchar_t* type, const SIZE* size, uint32_t flags,
              IImageData* data, IImageUpdate* update, IImage** image)
{
    CStageClock::CScope timer(EStage::kDecode);
    if (controller != nullptr)
        worker->SetController(controller);
    CDecodeServiceParam param;
    param.uri = path;
    param.location = location;
    param.data = data;
    param.extension = type;
    if (size != nullptr) {
        param.wantedWidth = size->cx;
        param.wantedHeight = size->cy;
    }
    param.flags = flags;
    if (ColorManagementOn(manager) && (flags & kDecodeFlagInfoOnly) == 0)
        param.flags |= kDecodeFlagColorManagement;
    param.update = update;
    param.image = image;
    return worker->Decode(&param);
}

int DecodeWith(IServiceManager* manager, IDecodeServiceController* controller, IDecodeProvider* provider,
               const wchar_t* path, ILocation* location, const wchar_t* type, const SIZE* size,
               uint32_t flags, IImageData* data, IImageUpdate* update, IImage** image)
{
    IDecodeService* rawWorker = nullptr;
    if (provider->CreateService(&rawWorker) == 0 || rawWorker == nullptr)
        return kResultNoWorker;
    CKnownPtr<IDecodeService> worker(rawWorker);
    return RunDecode(manager, controller, worker.Get(), path, location, type, size, flags, data, update,
                     image);
}

} // namespace

int ReadImageData(IServiceManager* manager, IDataServiceController* controller, const wchar_t* path,
                  ILocation* location, IImageUpdate* update, IImageData** data, uint64_t modifiedTime,
                  const SIZE* size, bool* thumbnailFirst, bool* wholeContainer)
{
    if (manager == nullptr || path == nullptr || data == nullptr)
        return kResultFail;
    CStageClock::CScope timer(EStage::kRead);
    IDataProvider* provider = manager->FindDataProvider(path);
    if (provider == nullptr)
        return kResultNoDataProvider;
    IDataService* rawWorker = nullptr;
    if (provider->CreateService(&rawWorker) == 0 || rawWorker == nullptr)
        return kResultNoWorker;
    CKnownPtr<IDataService> worker(rawWorker);
    if (controller != nullptr)
        worker->SetController(controller);

    CDataServiceParam param;
    param.uri = path;
    param.location = location;
    param.data = data;
    param.update = update;
    param.lastWriteTime = modifiedTime;
    if (size != nullptr) {
        param.wantedWidth = size->cx;
        param.wantedHeight = size->cy;
    }
    if (ColorManagementOn(manager))
        param.flags |= kDataFlagColorManagement;
    if (thumbnailFirst != nullptr && *thumbnailFirst)
        param.flags |= kDataFlagThumbnail;
    if (wholeContainer != nullptr && *wholeContainer)
        param.flags |= kDataFlagWholeContainer;
    const int result = worker->Execute(&param);
    if (result < 0)
        return result;
    if (*data == nullptr)
        return kResultFail;
    if (thumbnailFirst != nullptr && *thumbnailFirst)
        *thumbnailFirst = (param.outFlags & kDataOutThumbnail) != 0;
    if (wholeContainer != nullptr && *wholeContainer)
        *wholeContainer = (param.outFlags & kDataOutWholeContainer) != 0;
    return kResultOk;
}

int DecodeImageData(IServiceManager* manager, IDecodeServiceController* controller, IDecodeProvider* provider,
                    const wchar_t* path, ILocation* location, const wchar_t* type, const SIZE* size,
                    uint32_t flags, IImageData* data, IImageUpdate* update, IImage** image)
{
    if (manager == nullptr || type == nullptr || image == nullptr)
        return kResultFail;
    if (provider == nullptr)
        provider = manager->FindDecodeProvider(type);
    if (provider == nullptr)
        return kResultNoDecodeProvider;

    CKnownPtr<CImageUpdate> local(CImageUpdate::Create());
    if (!local)
        return kResultOutOfMemory;
    const int result = DecodeWith(manager, controller, provider, path, location, type, size, flags, data,
                                  local.Get(), image);
    if (result == kResultUnreadable && (local->GetMask() & kUpdateFormat) != 0 && *local->GetFormat() != 0) {
        // The bytes are of another type than the name says: one more try as
        // that type, on the same data from its start.
        const CString detected = local->GetFormat();
        IDecodeProvider* other = manager->FindDecodeProvider(detected);
        if (other == nullptr)
            return kResultNoDecodeProvider;
        if (data == nullptr || !data->Seek(0, 0, nullptr))
            return kResultUnreadable;
        const int retried = DecodeWith(manager, controller, other, path, location, detected, size, flags,
                                       data, update, image);
        if (retried < 0)
            return retried;
        if (update != nullptr) {
            update->SetFormat(detected);
            update->SetMask(update->GetMask() | kUpdateFormat);
        }
        return kResultOk;
    }
    if (result < 0)
        return result;
    if (update != nullptr)
        update->Merge(local.Get());
    return kResultOk;
}

int LoadImageFile(IServiceManager* manager, IDataServiceController* dataController,
                  IDecodeServiceController* decodeController, const wchar_t* path, ILocation* location,
                  const wchar_t* type, const SIZE* size, uint32_t flags, IImageUpdate* update, IImage** image)
{
    if (manager == nullptr || path == nullptr || type == nullptr || image == nullptr)
        return kResultFail;
    IDecodeProvider* provider = manager->FindDecodeProvider(type);
    if (provider != nullptr && provider->HasCapability(kDecodeCapabilityReadsItself, type) == 1) {
        // The decoder reads the item itself from the path and location.
        return DecodeImageData(manager, decodeController, provider, path, location, type, size, flags,
                               nullptr, update, image);
    }
    bool wholeContainer =
        provider != nullptr && provider->HasCapability(kDecodeCapabilityWholeContainer, type) == 1;
    CKnownPtr<CImageUpdate> local(CImageUpdate::Create());
    if (!local)
        return kResultOutOfMemory;
    IImageData* rawData = nullptr;
    const int read = ReadImageData(manager, dataController, path, location, local.Get(), &rawData, 0, nullptr,
                                   nullptr, &wholeContainer);
    if (read < 0)
        return read;
    CKnownPtr<IImageData> data(rawData);
    CString actualType = type;
    if ((local->GetMask() & kUpdateFormat) != 0 && *local->GetFormat() != 0)
        actualType = local->GetFormat();
    if (update != nullptr)
        update->CopyFrom(local.Get());
    if (wholeContainer)
        flags |= kDecodeFlagWholeContainer;
    IDecodeProvider* decoder = _wcsicmp(actualType, type) == 0 ? provider : nullptr;
    return DecodeImageData(manager, decodeController, decoder, path, location, actualType, size, flags,
                           data.Get(), update, image);
}

int DecodeThumbnailSource(IServiceManager* manager, IDataServiceController* dataController,
                          IDecodeServiceController* decodeController, const wchar_t* uri, ILocation* location,
                          uint64_t modifiedTime, const wchar_t* type, const SIZE* size, bool thumbnailFirst,
                          IImageUpdate* update, int* usedWay, IImage** image)
{
    if (usedWay != nullptr)
        *usedWay = 0;
    if (manager == nullptr || uri == nullptr || type == nullptr || image == nullptr)
        return kResultFail;
    IDecodeProvider* provider = manager->FindDecodeProvider(type);
    // Capability 1: the normal decoder takes the requested size for this
    // type, so it is the first way; without it the thumbnail decoder is.
    if (thumbnailFirst &&
        (provider == nullptr || provider->HasCapability(kDecodeCapabilityColorManagement, type) != 1))
        thumbnailFirst = false;
    const bool askedThumbnailFirst = thumbnailFirst;

    CKnownPtr<IImageData> data;
    CString actualType = type;
    uint32_t flags = 0;
    if (provider == nullptr || provider->HasCapability(kDecodeCapabilityReadsItself, type) != 1) {
        bool wholeContainer =
            provider != nullptr && provider->HasCapability(kDecodeCapabilityWholeContainer, type) == 1;
        CKnownPtr<CImageUpdate> local(CImageUpdate::Create());
        if (!local)
            return kResultOutOfMemory;
        IImageData* rawData = nullptr;
        const int read = ReadImageData(manager, dataController, uri, location, local.Get(), &rawData,
                                       modifiedTime, size, &thumbnailFirst, &wholeContainer);
        if (read < 0)
            return read;
        data.Attach(rawData);
        if ((local->GetMask() & kUpdateFormat) != 0 && *local->GetFormat() != 0) {
            actualType = local->GetFormat();
            provider = manager->FindDecodeProvider(actualType);
        }
        if (update != nullptr)
            update->CopyFrom(local.Get());
        if (wholeContainer)
            flags |= kDecodeFlagWholeContainer;
    }

    if (location != nullptr || thumbnailFirst) {
        if (usedWay != nullptr)
            *usedWay |= kUsedNormalDecoder;
        const int decoded = DecodeImageData(manager, decodeController, provider, uri, location, actualType,
                                            size, flags, data.Get(), update, image);
        data.Reset();
        if (decoded < 0 && decoded != kResultCancelled && location == nullptr && askedThumbnailFirst) {
            // What the provider handed over as a thumbnail does not decode:
            // start over with the item's own bytes and the thumbnail decoder.
            return DecodeThumbnailSource(manager, dataController, decodeController, uri, nullptr,
                                         modifiedTime, type, size, false, nullptr, usedWay, image);
        }
        return decoded;
    }

    if (usedWay != nullptr)
        *usedWay |= kUsedThumbnailDecoder;
    int result = kResultNoDecodeProvider;
    if (provider != nullptr && provider->HasCapability(kDecodeCapabilityThumbnail, actualType) == 1) {
        IDecodeService* rawWorker = nullptr;
        if (provider->CreateThumbnailService(&rawWorker) == 0 || rawWorker == nullptr) {
            result = kResultNoWorker;
        } else {
            CKnownPtr<IDecodeService> worker(rawWorker);
            result = RunDecode(manager, decodeController, worker.Get(), uri, location, actualType, size,
                               flags, data.Get(), update, image);
        }
    }
    if (result >= 0) {
        if (usedWay != nullptr)
            *usedWay |= kUsedNormalDecoder;
        return kResultOk;
    }
    // A picture the thumbnail decoder found too large for any reduced decode
    // costs more still in full.
    if (result == kResultCancelled || result == kResultTooLarge)
        return result;
    if (provider == nullptr)
        return kResultNoDecodeProvider;
    // The thumbnail decoder read the header but could not reduce the picture:
    // a declared size past what a thumbnail may cost is not decoded in full
    // either, as a tiny file may claim any size.
    if (update != nullptr && (update->GetMask() & kUpdateImageSize) != 0) {
        const uint64_t declared = *update->GetImageSize();
        if (uint64_t(uint32_t(declared)) * uint32_t(declared >> 32) > kMaxFallbackPixels)
            return kResultTooLarge;
    }
    // The full decode, on the same bytes from their start.
    if (data && !data->Seek(0, 0, nullptr))
        return result;
    const int decoded = DecodeImageData(manager, decodeController, provider, uri, location, actualType,
                                        nullptr, flags, data.Get(), update, image);
    if (decoded < 0)
        return decoded;
    if (update != nullptr && (update->GetMask() & kUpdateImageSize) == 0) {
        int measured[2] = {};
        if ((*image)->GetSize(measured) != 0) {
            const uint64_t packed = static_cast<uint32_t>(measured[0]) |
                                    (static_cast<uint64_t>(static_cast<uint32_t>(measured[1])) << 32);
            update->SetImageSize(&packed);
            update->SetMask(update->GetMask() | kUpdateImageSize);
        }
    }
    return kResultOk;
}

int ScaleThumbnail(IImage* image, const SIZE* size, IImage** scaled)
{
    CStageClock::CScope timer(EStage::kScale);
    if (image == nullptr)
        return kResultFail;
    int width = size != nullptr ? size->cx : 0;
    int height = size != nullptr ? size->cy : 0;
    if (width < 1)
        width = kPlainThumbnailEdge;
    if (height < 1)
        height = kPlainThumbnailEdge;
    return image->Resize(width, height, kThumbnailResampleMode, true, false, nullptr, scaled) != 0
               ? kResultOk
               : kResultFail;
}

int FinishThumbnail(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime, const SIZE* size,
                    IImage* image, IImage** scaled, IImageUpdate* update,
                    IDecodeServiceController* controller, uint32_t sourceFlags)
{
    if (image == nullptr)
        return kResultFail;
    const bool cache = ShouldCacheThumbnail(manager, image, update, sourceFlags);
    if (controller != nullptr)
        controller->SetCancelCallback(&CancelImage, image);
    const int result = ScaleThumbnail(image, size, scaled);
    if (controller != nullptr)
        controller->SetCancelCallback(nullptr, nullptr);
    if (result < 0)
        return result;
    if (cache)
        WriteThumbnailCacheFile(manager, uri, modifiedTime, size, scaled != nullptr ? *scaled : image);
    return kResultOk;
}

int LoadThumbnailFile(IServiceManager* manager, IDataServiceController* dataController,
                      IDecodeServiceController* decodeController, const wchar_t* uri, ILocation* location,
                      uint64_t modifiedTime, const wchar_t* type, const SIZE* size, IImageUpdate* update,
                      IImage** image)
{
    if (manager == nullptr || uri == nullptr || type == nullptr || image == nullptr)
        return kResultFail;
    // No existence probe first: the read's one open tells a miss, and under
    // Wine each lookup of a missing name scans the whole cache folder.
    if (ReadThumbnailCacheFile(manager, dataController, decodeController, uri, modifiedTime, size, image) >=
        0)
        return kResultOk;

    // The write condition reads the item flags the data provider sets (an
    // encrypted file must never be cached in the clear), so they are kept
    // even when the caller wants no record.
    CKnownPtr<CImageUpdate> own(CImageUpdate::Create());
    if (!own)
        return kResultOutOfMemory;
    IImageUpdate* record = update != nullptr ? update : own.Get();
    IImage* decoded = nullptr;
    const int result = DecodeThumbnailSource(manager, dataController, decodeController, uri, location,
                                             modifiedTime, type, size, true, record, nullptr, &decoded);
    if (result < 0)
        return result;
    CKnownPtr<IImage> owned(decoded);
    const int finished =
        FinishThumbnail(manager, uri, modifiedTime, size, owned.Get(), nullptr, record, decodeController);
    if (finished < 0)
        return finished;
    *image = owned.Detach();
    return kResultOk;
}

int ReadAttributes(IServiceManager* manager, IDataServiceController* controller, const wchar_t* uri,
                   ILocation* location, const wchar_t* type, IImageUpdate* update, IImage* image)
{
    if (manager == nullptr || uri == nullptr || image == nullptr)
        return kResultFail;
    IAttributeProvider* provider = manager->FindAttributeProvider(uri, type);
    // Providers of the reserved kind could read attributes off the data too,
    // but they offer no worker this program can drive, so without an
    // attribute provider there is no way.
    if (provider == nullptr)
        return kResultNotSupported;
    IAttributeService* rawWorker = nullptr;
    if (provider->CreateService(&rawWorker) == 0 || rawWorker == nullptr)
        return kResultNoWorker;
    CKnownPtr<IAttributeService> worker(rawWorker);
    if (controller != nullptr)
        worker->SetController(controller);
    IAttributes* rawAttributes = nullptr;
    CAttributeServiceParam param;
    param.uri = uri;
    param.location = location;
    param.extension = type;
    param.update = update;
    param.attributes = &rawAttributes;
    const int result = worker->Execute(&param);
    CKnownPtr<IAttributes> attributes(rawAttributes);
    if (result < 0)
        return result;
    if (attributes)
        image->SetAttributes(attributes.Detach());
    return kResultOk;
}
