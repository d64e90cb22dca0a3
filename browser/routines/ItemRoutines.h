#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class CCriticalSection;
class CImageItem;
class IDataServiceController;
class IDecodeServiceController;
class IImage;
class IImageUpdate;
class IServiceManager;

// The full image and the thumbnail of a browsed item, over the file routines
// of services/imaging: the loader runs these on its pool threads, one job at
// a time per call.
//
// Threading: any thread. The item's source belongs to the window thread; it
// is read only under the data lock, and the routines then work on copies of
// its URI, type, time and location. The thumbnail made from a loaded full
// image reads that image without the lock: the caller keeps it alive while
// the job runs (the loader marks the item busy, so the cache leaves it
// alone). No window is touched; cancellation reaches the workers through the
// controllers only.
struct ItemRoutineContext
{
    IServiceManager* manager = nullptr;
    // The controller's data lock; null when no other thread changes the
    // item's source meanwhile.
    CCriticalSection* dataLock = nullptr;
    // The job's cancel targets; either may be null.
    IDataServiceController* dataController = nullptr;
    IDecodeServiceController* decodeController = nullptr;
};

// The item's full image, within sizeLimit when one is given. What the
// workers learn about the item goes into update (the job's record, may be
// null). -1 without item, source or out-pointer; the file routines' codes
// otherwise (-12, -14, -18, -25, -3, ...).
int LoadFullImage(const ItemRoutineContext& context, CImageItem* item, const SIZE* sizeLimit, uint32_t flags,
                  IImageUpdate* update, IImage** image);

// The item's thumbnail fitted into size (96 x 96 when null or below 1): the
// cache file first, then the loaded full image (only when no cache file
// exists), then DecodeItemThumbnail. A cache file that does not read, or
// holds another item's key, is decoded around.
int LoadThumbnailImage(const ItemRoutineContext& context, CImageItem* item, const SIZE* size,
                       IImageUpdate* update, IImage** image);

// Decodes the item for a thumbnail (sized normal decoder, thumbnail decoder,
// full decode), reads its attributes when the thumbnail decoder was not
// chosen and the image has none, scales it and writes the cache file when
// the write condition holds. Never writes the thumbnail of an encrypted
// source or of one whose record says "no cache".
int DecodeItemThumbnail(const ItemRoutineContext& context, CImageItem* item, const SIZE* size,
                        IImageUpdate* update, IImage** image);
