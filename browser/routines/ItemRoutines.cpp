#include "base/core/Platform.h"

#include "browser/routines/ItemRoutines.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/text/String.h"
#include "base/threads/ScopedLock.h"
#include "browser/items/ImageItem.h"
#include "image/data/ImageData.h"
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/ImageRoutines.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"

namespace {

// DecodeThumbnailSource's out word.
constexpr int kUsedThumbnailDecoder = 2;

// What the routines need of the item's source, copied under the data lock so
// that the window thread may change the source while the workers run.
struct SourceCopy
{
    CString uri;
    CString type;
    uint64_t modifiedTime = 0;
    uint32_t itemFlags = 0;
    CKnownPtr<ILocation> location;
};

enum : int
{
    kCopyNames = 0x1,
    kCopyLocation = 0x2,
};

bool CopySource(const ItemRoutineContext& context, CImageItem* item, int what, SourceCopy& copy)
{
    CScopedLock lock(context.dataLock);
    IImageSource* source = item->GetSource();
    if (source == nullptr)
        return false;
    const wchar_t* uri = source->GetUri();
    copy.uri = uri != nullptr ? uri : L"";
    uint64_t time = 0;
    copy.modifiedTime = source->GetModifiedTime(&time) != 0 ? time : 0;
    copy.itemFlags = static_cast<uint32_t>(source->GetItemFlags());
    if ((what & kCopyNames) != 0) {
        const wchar_t* type = source->GetFormat();
        copy.type = type != nullptr ? type : L"";
    }
    if ((what & kCopyLocation) != 0) {
        ILocation* location = source->GetLocation();
        copy.location.Attach(location != nullptr ? location->Clone() : nullptr);
    }
    return true;
}

// The path the workers read: the location's path when the item has one, the
// URI otherwise (the operations' ResolveLocationPath rule; the second form,
// for thumbnails, is ResolveThumbnailPath's).
const wchar_t* ReadPath(const SourceCopy& copy, bool forThumbnail)
{
    if (copy.location) {
        const wchar_t* path = forThumbnail ? copy.location->GetText5() : copy.location->GetText3();
        if (path != nullptr && *path != 0)
            return path;
    }
    return copy.uri;
}

} // namespace

int LoadFullImage(const ItemRoutineContext& context, CImageItem* item, const SIZE* sizeLimit, uint32_t flags,
                  IImageUpdate* update, IImage** image)
{
    if (context.manager == nullptr || item == nullptr || image == nullptr)
        return kResultFail;
    SourceCopy copy;
    if (!CopySource(context, item, kCopyNames | kCopyLocation, copy) || copy.uri.IsEmpty())
        return kResultFail;
    const wchar_t* path = ReadPath(copy, false);
    IDecodeProvider* provider = context.manager->FindDecodeProvider(copy.type);
    CKnownPtr<IImageData> data;
    CString type = copy.type;
    if (provider == nullptr || provider->HasCapability(kDecodeCapabilityReadsItself, copy.type) != 1) {
        bool wholeContainer =
            provider != nullptr && provider->HasCapability(kDecodeCapabilityWholeContainer, copy.type) == 1;
        CKnownPtr<CImageUpdate> local(CImageUpdate::Create());
        if (!local)
            return kResultOutOfMemory;
        IImageData* rawData = nullptr;
        const int read =
            ReadImageData(context.manager, context.dataController, path, copy.location.Get(), local.Get(),
                          &rawData, copy.modifiedTime, sizeLimit, nullptr, &wholeContainer);
        if (read < 0)
            return read;
        data.Attach(rawData);
        if ((local->GetMask() & kUpdateFormat) != 0 && *local->GetFormat() != 0) {
            type = local->GetFormat();
            provider = nullptr;
        }
        if (update != nullptr)
            update->CopyFrom(local.Get());
        if (wholeContainer)
            flags |= kDecodeFlagWholeContainer;
    }
    return DecodeImageData(context.manager, context.decodeController, provider, path, copy.location.Get(),
                           type, sizeLimit, flags, data.Get(), update, image);
}

int LoadThumbnailImage(const ItemRoutineContext& context, CImageItem* item, const SIZE* size,
                       IImageUpdate* update, IImage** image)
{
    if (context.manager == nullptr || item == nullptr || image == nullptr)
        return kResultFail;
    SourceCopy copy;
    if (!CopySource(context, item, 0, copy) || copy.uri.IsEmpty())
        return kResultFail;

    if (ThumbnailCacheFileExists(context.manager, copy.uri, copy.modifiedTime, size)) {
        IImage* cached = nullptr;
        if (ReadThumbnailCacheFile(context.manager, context.dataController, context.decodeController,
                                   copy.uri, copy.modifiedTime, size, &cached) >= 0 &&
            cached != nullptr) {
            CKnownPtr<IImage> thumbnail(cached);
            SourceCopy named;
            if (CopySource(context, item, kCopyNames | kCopyLocation, named)) {
                // The cache file holds pixels only; the item's metadata comes
                // from the item. Missing attributes are no failure.
                ReadAttributes(context.manager, context.dataController, named.uri, named.location.Get(),
                               named.type, update, thumbnail.Get());
            }
            *image = thumbnail.Detach();
            return kResultOk;
        }
        // A damaged file, or another item's under the same name: decode the
        // item itself.
    } else {
        IImage* full = nullptr;
        {
            CScopedLock lock(context.dataLock);
            if (item->GetImageState() == kLoadStateLoaded)
                full = item->GetImage();
        }
        if (full != nullptr) {
            // A new image: the full one stays as the cache holds it. No read
            // ran, so the update carries no cache flags; the source's own
            // marks decide whether this thumbnail may reach the disk.
            IImage* scaled = nullptr;
            if (FinishThumbnail(context.manager, copy.uri, copy.modifiedTime, size, full, &scaled, update,
                                context.decodeController, copy.itemFlags) >= 0 &&
                scaled != nullptr) {
                *image = scaled;
                return kResultOk;
            }
            CKnownPtr<IImage>(scaled).Reset();
        }
    }
    return DecodeItemThumbnail(context, item, size, update, image);
}

int DecodeItemThumbnail(const ItemRoutineContext& context, CImageItem* item, const SIZE* size,
                        IImageUpdate* update, IImage** image)
{
    if (context.manager == nullptr || item == nullptr || image == nullptr)
        return kResultFail;
    SourceCopy copy;
    if (!CopySource(context, item, kCopyNames | kCopyLocation, copy) || copy.uri.IsEmpty())
        return kResultFail;
    // The write condition reads the item flags the data provider reports (an
    // encrypted file), so a record is kept even when the caller has none.
    CKnownPtr<CImageUpdate> own;
    if (update == nullptr) {
        own.Attach(CImageUpdate::Create());
        if (!own)
            return kResultOutOfMemory;
        update = own.Get();
    }
    IImage* decoded = nullptr;
    int usedWay = 0;
    const int result = DecodeThumbnailSource(
        context.manager, context.dataController, context.decodeController, ReadPath(copy, true),
        copy.location.Get(), copy.modifiedTime, copy.type, size, true, update, &usedWay, &decoded);
    if (result < 0)
        return result;
    CKnownPtr<IImage> thumbnail(decoded);
    if (!thumbnail)
        return kResultFail;
    if ((usedWay & kUsedThumbnailDecoder) == 0 && thumbnail->GetAttributes() == nullptr) {
        CKnownPtr<CImageUpdate> local(CImageUpdate::Create());
        if (local &&
            ReadAttributes(context.manager, context.dataController, copy.uri, copy.location.Get(), copy.type,
                           local.Get(), thumbnail.Get()) >= 0 &&
            local->GetMask() != 0)
            update->Merge(local.Get());
    }
    copy.location.Reset();
    const int finished = FinishThumbnail(context.manager, copy.uri, copy.modifiedTime, size, thumbnail.Get(),
                                         nullptr, update, context.decodeController, copy.itemFlags);
    if (finished < 0)
        return finished;
    *image = thumbnail.Detach();
    return kResultOk;
}
