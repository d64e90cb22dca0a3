#pragma once

#include "base/core/Platform.h"

#include "base/archive/Unzip.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace archive {

// What tells one state of an archive file from another: its full path, its
// size and its last-write time. A rewritten archive gets a new stamp, so a
// listing kept for the old one is never taken for it.
struct CZipArchiveStamp
{
    CString path;
    uint64_t size = 0;
    uint64_t lastWriteTime = 0;

    // False when the file cannot be asked about (gone, no access).
    static bool Read(const CString& path, CZipArchiveStamp& stamp);
    bool operator==(const CZipArchiveStamp& other) const noexcept
    {
        return size == other.size && lastWriteTime == other.lastWriteTime && path == other.path;
    }
};

// One listing of a ZIP archive's directory, immutable once made, so that
// threads share it without a lock. listResult is what CUnzip::ListEntries
// answered: 0 for the whole directory, -2 for the entries before a record
// that could not be read.
class CZipDirectory
{
public:
    CZipDirectory(std::vector<CUnzipEntry> entries, int listResult);

    const std::vector<CUnzipEntry>& GetEntries() const noexcept { return m_entries; }
    int GetListResult() const noexcept { return m_listResult; }
    bool IsComplete() const noexcept { return m_listResult == 0; }
    // The entry of exactly that name (the first when names repeat), else the
    // first whose name matches without regard to case; null for none. Names
    // asked for are mostly the listed ones, which the index finds at once.
    const CUnzipEntry* Find(const CString& name) const;

private:
    std::vector<CUnzipEntry> m_entries;
    std::unordered_map<std::wstring, size_t> m_byName;
    int m_listResult;
};

// The listings of the archives read last, shared by every extractor in the
// process: reading a thousand entries one request each would otherwise list
// the whole directory a thousand times.
//
// Only complete listings of archives opened by path are kept, each under the
// stamp it was made for, one per path; the oldest go first beyond
// maxArchives, and a listing that would pass maxTotalEntries on its own is
// not kept. Any thread may call any method; a listing found stays valid for
// its holder after it leaves the cache.
class CZipDirectoryCache
{
public:
    static constexpr size_t kDefaultMaxArchives = 8;
    static constexpr size_t kDefaultMaxTotalEntries = 65536;

    explicit CZipDirectoryCache(size_t maxArchives = kDefaultMaxArchives,
                                size_t maxTotalEntries = kDefaultMaxTotalEntries);

    CZipDirectoryCache(const CZipDirectoryCache&) = delete;
    CZipDirectoryCache& operator=(const CZipDirectoryCache&) = delete;

    // The one the extractors use.
    static CZipDirectoryCache& GetShared();

    // The listing kept for exactly this stamp, or null.
    std::shared_ptr<const CZipDirectory> Find(const CZipArchiveStamp& stamp);
    // Keeps a complete listing under its stamp, replacing any listing of the
    // same path; false (and nothing kept) for a null, partial or too large
    // one.
    bool Store(const CZipArchiveStamp& stamp, std::shared_ptr<const CZipDirectory> directory);
    // Drops the listing of this path, found out of date.
    void Forget(const CString& path);
    void Clear();
    size_t GetArchiveCount();
    size_t GetEntryCount();

private:
    struct CKept
    {
        CZipArchiveStamp stamp;
        std::shared_ptr<const CZipDirectory> directory;
    };

    // Under m_lock.
    void RemoveAt(size_t index);

    const size_t m_maxArchives;
    const size_t m_maxTotalEntries;
    CCriticalSection m_lock;
    // Most recently used last.
    std::vector<CKept> m_kept;
    size_t m_totalEntries = 0;
};

} // namespace archive
