#pragma once

#include "base/core/Platform.h"

#include "base/core/ComPtr.h"

#include <objidl.h>

#include <cstdint>

// Reads the thumbnails that Windows keeps in a folder's hidden "thumbs.db",
// so a small thumbnail can be had without decoding the picture. Read only:
// the file is never written or created.
//
// The file is a compound file. Its stream "Catalog" starts with a 16-byte
// header (entry count at offset 4) followed by entries of a 16-byte head
// (unused u32, entry id, FILETIME in two u32 halves), the file name in UTF-16
// up to and including its 0, and one more unused u16. Each thumbnail lies in
// a stream named by its id's decimal digits in reverse order, behind a
// 12-byte record header. The file comes from outside: every count and name
// is bounded, and any short read answers "not found".
//
// One object serves one request on one thread, on the stack.
class CSystemThumbnailCache
{
public:
    // Only the first entries of a catalog are looked at.
    static constexpr int kMaxEntries = 500;
    // Names longer than a path are not read to their end.
    static constexpr int kMaxNameChars = 260;
    // Ids above this count as none.
    static constexpr uint32_t kMaxEntryId = 100000;
    // The record header in front of each thumbnail picture.
    static constexpr uint32_t kThumbnailHeaderSize = 12;

    // osVersion: the operating-system index (kOsWindows2000 ...): Windows 2000
    // keeps full paths in the catalog, later systems the file name alone.
    explicit CSystemThumbnailCache(int osVersion);
    virtual ~CSystemThumbnailCache();

    CSystemThumbnailCache(const CSystemThumbnailCache&) = delete;
    CSystemThumbnailCache& operator=(const CSystemThumbnailCache&) = delete;

    // Opens "thumbs.db" in the folder of the file path. False when there is
    // none or it cannot be opened; no storage is opened for a missing file.
    bool Open(const wchar_t* path);
    // The id of the file's entry; 0 when there is none, when the thumbnail
    // is older than lastWriteTime (a FILETIME value), or for any fault.
    uint32_t FindThumbnail(const wchar_t* path, uint64_t lastWriteTime);
    // The thumbnail's stream (the caller owns the reference), or null.
    IStream* OpenThumbnailStream(uint32_t id);
    // Releases the storage; 1.
    int Close();

    // The open storage (borrowed), for wrappers that keep their own reference.
    IStorage* GetStorage() const { return m_storage.Get(); }

    // The stream name of an entry id: its decimal digits, least significant
    // first; id 0 gives an empty name. name holds at least 11 characters.
    static void FormatStreamName(uint32_t id, wchar_t* name);

private:
    CComPtr<IStorage> m_storage;
    int m_osVersion;
};
