#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstdint>

class IImage;
class IImageUpdate;
class IDataServiceController;
class IDecodeServiceController;
class IServiceManager;

// The program's thumbnail disk cache: small image files in the cache folder
// that stand in for decoding a large image again. There is no index; a file's
// name is derived from the item's URI, its modification time and the
// thumbnail size, so a changed file or another size simply gives another
// name, and stale files stay until the user clears the cache. Every name is
// "thumbnail" followed by decimal digits, with the extension "tmp"; the
// settings dialog for temporary files removes them by that pattern.
//
// No lock guards the folder: a file is created with exclusive access and
// always replaced, so a second writer of the same name fails, which is
// ignored like every other write failure, and a reader that fails decodes the
// item instead. The functions keep no state and may run on any thread.

// The cache key: the URI, the modification time (low then high 32 bits as
// unsigned decimals) when it is not 0, and for a size above 96 in either
// direction the width in lower-case hexadecimal followed by the height the
// same way unless it equals the width.
void MakeThumbnailCacheKey(const wchar_t* uri, uint64_t modifiedTime, const SIZE* size, CString& key);
// h = 43 * h + c - 48 over the key's code units except "/", in 32 bits; an
// empty key and a result of 0 give 1. Stored names depend on it.
uint32_t HashCacheKey(const wchar_t* key);
// The folder the setting "CachePath" names when it exists, else the system's
// temporary folder; with a trailing backslash. False when neither can be had.
bool GetThumbnailCacheFolder(IServiceManager* manager, CString& folder);

bool MakeThumbnailCachePath(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                            const SIZE* size, CString& path);
bool ThumbnailCacheFileExists(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                              const SIZE* size);
// Loads the cache file as a "jpg" (a PNG file is recognised by the decoder
// and decoded again as PNG). What the read learns goes into a record of its
// own: the cache file's format and sizes are not the item's. 0 with the
// image, the decoding failure, or -1 when the path cannot be built.
int ReadThumbnailCacheFile(IServiceManager* manager, IDataServiceController* dataController,
                           IDecodeServiceController* decodeController, const wchar_t* uri,
                           uint64_t modifiedTime, const SIZE* size, IImage** image);
// Writes the finished thumbnail as PNG when it has transparency, else as
// JPEG, with the program's encoding settings, replacing any file of that
// name. The encoder's result, or -1 when the path cannot be built; a failed
// write leaves no file behind.
int WriteThumbnailCacheFile(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                            const SIZE* size, IImage* thumbnail);
// The write condition, on the image as decoded: never with "CacheThumbnail"
// 0; with the update's item flags, never for 0x10 or an encrypted item,
// always for 0x20; otherwise when the image is wider or taller than 200.
bool ShouldCacheThumbnail(IServiceManager* manager, IImage* decoded, IImageUpdate* update);
