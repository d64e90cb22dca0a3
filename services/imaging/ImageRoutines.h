#pragma once

#include "base/core/Platform.h"

#include <cstdint>

class IImage;
class IImageData;
class IImageUpdate;
class ILocation;
class IDataServiceController;
class IDecodeServiceController;
class IDecodeProvider;
class IServiceManager;

// Reading and decoding an item through whatever providers the manager has:
// the data provider of the path reads the bytes, the decode provider of the
// type decodes them, and data that is not of its type is decoded once more as
// the type its bytes really have. Thumbnails come from the disk cache first,
// then from a reduced decode, and are scaled and cached on the way.
//
// The service manager offers these as its conveniences, and the image
// browser's loader runs them on its pool threads. They run on the calling
// thread, touch no window, release every worker, data object and location on
// every path, and reach cancellation only through the controllers given.
// Controllers may be null.

// The bytes of path through its data provider: -12 without one, -18 when it
// makes no worker, else the worker's result. thumbnailFirst and
// wholeContainer (both optional, in and out) ask for a thumbnail's data and a
// whole container's, and tell afterwards whether that is what came.
int ReadImageData(IServiceManager* manager, IDataServiceController* controller, const wchar_t* path,
                  ILocation* location, IImageUpdate* update, IImageData** data, uint64_t modifiedTime,
                  const SIZE* size, bool* thumbnailFirst, bool* wholeContainer);

// Decodes data as type through provider (null: the type's). -14 without a
// decode provider, -18 without a worker. When the decoder answers -25 and
// reports the type the bytes have, the data is rewound and decoded once more
// as that type; the update then receives the type with mask bit 4.
int DecodeImageData(IServiceManager* manager, IDecodeServiceController* controller, IDecodeProvider* provider,
                    const wchar_t* path, ILocation* location, const wchar_t* type, const SIZE* size,
                    uint32_t flags, IImageData* data, IImageUpdate* update, IImage** image);

// Reads (unless the decoder reads the path itself) and decodes one file.
int LoadImageFile(IServiceManager* manager, IDataServiceController* dataController,
                  IDecodeServiceController* decodeController, const wchar_t* path, ILocation* location,
                  const wchar_t* type, const SIZE* size, uint32_t flags, IImageUpdate* update,
                  IImage** image);

// A reduced image for a thumbnail: the normal decoder with the size where the
// data is a thumbnail already or there is a location, else the provider's
// thumbnail decoder, falling back to a full decode. thumbnailFirst as for
// ReadImageData; usedWay receives 1 (normal decoder used) and 2 (thumbnail
// decoder chosen).
int DecodeThumbnailSource(IServiceManager* manager, IDataServiceController* dataController,
                          IDecodeServiceController* decodeController, const wchar_t* uri, ILocation* location,
                          uint64_t modifiedTime, const wchar_t* type, const SIZE* size, bool thumbnailFirst,
                          IImageUpdate* update, int* usedWay, IImage** image);

// The thumbnail of a file: the cache file when it reads, otherwise a reduced
// decode finished (scaled, and cached when the write condition holds).
int LoadThumbnailFile(IServiceManager* manager, IDataServiceController* dataController,
                      IDecodeServiceController* decodeController, const wchar_t* uri, ILocation* location,
                      uint64_t modifiedTime, const wchar_t* type, const SIZE* size, IImageUpdate* update,
                      IImage** image);

// Fits the image into the size (96 for a missing side or one below 1),
// keeping its aspect and never enlarging; in place without scaled. -1 on
// failure.
int ScaleThumbnail(IImage* image, const SIZE* size, IImage** scaled);

// Evaluates the cache write condition on the image as decoded, scales it
// (the controller's cancel callback stops the scaling) and writes the cache
// file when due; a failed write is ignored. In place without scaled.
// sourceFlags are the item flags of the item's source: a thumbnail made from
// a loaded full image comes with no record of the read, so the source's own
// marks must keep an encrypted image out of the cache.
int FinishThumbnail(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime, const SIZE* size,
                    IImage* image, IImage** scaled, IImageUpdate* update,
                    IDecodeServiceController* controller, uint32_t sourceFlags = 0);

// Reads the item's metadata through the attribute provider of uri and type
// and sets it on the image. -1 without image or URI, -7 when no provider
// reads attributes for it, -18 when it makes no worker, else the worker's
// failure.
int ReadAttributes(IServiceManager* manager, IDataServiceController* controller, const wchar_t* uri,
                   ILocation* location, const wchar_t* type, IImageUpdate* update, IImage* image);
