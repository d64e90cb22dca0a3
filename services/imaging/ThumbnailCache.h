#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <cstddef>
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
// item instead. Two keys may hash to one name; each file therefore holds its
// full key, and a reader that finds another key treats it as a miss. The
// functions keep no state and may run on any thread.

// The cache key: the URI, the modification time (low then high 32 bits as
// unsigned decimals) when it is not 0, and for a size above 96 in either
// direction the width in lower-case hexadecimal followed by the height the
// same way unless it equals the width.
void MakeThumbnailCacheKey(const wchar_t* uri, uint64_t modifiedTime, const SIZE* size, CString& key);
// h = 43 * h + c - 48 over the key's code units except "/", in 32 bits; an
// empty key and a result of 0 give 1. Stored names depend on it.
uint32_t HashCacheKey(const wchar_t* key);
// The folder the setting "CachePath" names when it exists, else the
// program's own folder under the system's temporary folder
// (GetDefaultThumbnailCacheFolder); with a trailing backslash. False when
// neither can be had.
bool GetThumbnailCacheFolder(IServiceManager* manager, CString& folder);
// The cache folder without a "CachePath": a folder of the program's own
// under the temporary folder, so that clearing the cache ("thumbnail*.tmp")
// never deletes other programs' files. It may not exist yet; the first write
// makes it. False when the temporary folder cannot be read.
bool GetDefaultThumbnailCacheFolder(CString& folder);

// Deletes the cache files of folder now: with everyCacheName every file
// named "thumbnail*.tmp", else only those that carry the cache's key label,
// for a folder that other programs may share. Files that cannot be deleted
// stay. The number deleted.
int ClearThumbnailCacheFolder(const CString& folder, bool everyCacheName);
// Deletes the cache files of the cache folder that the setting "CachePath"
// (cachePath, may be null or empty) makes: only labelled files in the
// folder it names when that exists, else every cache name in the program's
// own folder (GetDefaultThumbnailCacheFolder). 0; nothing is deleted when
// there is no folder.
int ClearThumbnailCache(const wchar_t* cachePath);

bool MakeThumbnailCachePath(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                            const SIZE* size, CString& path);
bool ThumbnailCacheFileExists(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                              const SIZE* size);
// Reads the cache file whole in one read and decodes it from memory with
// the codec its signature names (JPEG or PNG); the controllers are not used.
// What the read learns stays out of the caller's records: the cache file's
// format and sizes are not the item's. 0 with the image; -9 when the file
// cannot be opened (none there: the usual miss), -10 when it is larger than
// any thumbnail file or claims a picture larger than any thumbnail, -5 when
// it holds no key or another item's (names are hashes and collide; also a
// file of neither format), the codec's failure (-25 and others) for a
// damaged picture, or -1 when the path cannot be built.
int ReadThumbnailCacheFile(IServiceManager* manager, IDataServiceController* dataController,
                           IDecodeServiceController* decodeController, const wchar_t* uri,
                           uint64_t modifiedTime, const SIZE* size, IImage** image);
// Writes the finished thumbnail as PNG when it has transparency, else as
// JPEG, through the manager's encoder for the format with the program's
// encoding settings, replacing any file of that name, in one write. The file carries the full key (URI, time
// and thumbnail square, UTF-8 lines) in a PNG international text chunk or a JPEG comment, both labelled
// "Pixavon thumbnail key". The cache folder is looked for, and made, once per process; a write that finds it
// gone makes it again. The encoder's failure, or -1 when the path cannot be built or the file not written
// (another writer holds it); a failed write leaves no file behind.
// On a thread that defers its writes (CThumbnailCacheWriter) the file is
// encoded here and written later, and 0 means queued.
int WriteThumbnailCacheFile(IServiceManager* manager, const wchar_t* uri, uint64_t modifiedTime,
                            const SIZE* size, IImage* thumbnail);
// Writes a finished cache file at path in folder (with its trailing
// backslash), making the folder when this process has not seen it or it
// went away; 0, or -1 when the file could not be written.
int StoreThumbnailCacheFile(const CString& folder, const CString& path, const uint8_t* bytes, size_t size);
// The write condition, on the image as decoded: never with "CacheThumbnail"
// 0, never when the update's item flags or sourceFlags (the item's source)
// hold 0x10 or the encrypted mark; always for 0x20 in the update; otherwise
// when the image is wider or taller than 200.
bool ShouldCacheThumbnail(IServiceManager* manager, IImage* decoded, IImageUpdate* update,
                          uint32_t sourceFlags = 0);
