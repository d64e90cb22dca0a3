#include "base/core/Platform.h"

#include "plugins/Archive/model/ZipDirectoryCache.h"

#include "base/threads/ScopedLock.h"

#include <utility>

namespace archive {

bool CZipArchiveStamp::Read(const CString& path, CZipArchiveStamp& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (path.IsEmpty() || !::GetFileAttributesExW(path.GetText(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    stamp.path = path;
    stamp.size = uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    stamp.lastWriteTime =
        uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    return true;
}

CZipDirectory::CZipDirectory(std::vector<CUnzipEntry> entries, int listResult)
    : m_entries(std::move(entries)), m_listResult(listResult)
{
    m_byName.reserve(m_entries.size());
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const CString& name = m_entries[i].name;
        // emplace keeps the first of repeated names, as a walk would find.
        m_byName.emplace(std::wstring(name.GetText(), name.GetLength()), i);
    }
}

const CUnzipEntry* CZipDirectory::Find(const CString& name) const
{
    const auto exact = m_byName.find(std::wstring(name.GetText(), name.GetLength()));
    if (exact != m_byName.end())
        return &m_entries[exact->second];
    for (const CUnzipEntry& entry : m_entries) {
        if (::CompareStringOrdinal(entry.name.GetText(), static_cast<int>(entry.name.GetLength()),
                                   name.GetText(), static_cast<int>(name.GetLength()), TRUE) == CSTR_EQUAL)
            return &entry;
    }
    return nullptr;
}

CZipDirectoryCache::CZipDirectoryCache(size_t maxArchives, size_t maxTotalEntries)
    : m_maxArchives(maxArchives), m_maxTotalEntries(maxTotalEntries)
{}

CZipDirectoryCache& CZipDirectoryCache::GetShared()
{
    // Made on first use; the library's loader threads have ended before it
    // unloads and this goes.
    static CZipDirectoryCache shared;
    return shared;
}

std::shared_ptr<const CZipDirectory> CZipDirectoryCache::Find(const CZipArchiveStamp& stamp)
{
    CScopedLock lock(m_lock);
    for (size_t i = 0; i < m_kept.size(); ++i) {
        if (!(m_kept[i].stamp == stamp))
            continue;
        // Found again: it becomes the most recent.
        CKept found = std::move(m_kept[i]);
        m_kept.erase(m_kept.begin() + static_cast<ptrdiff_t>(i));
        m_kept.push_back(std::move(found));
        return m_kept.back().directory;
    }
    return nullptr;
}

bool CZipDirectoryCache::Store(const CZipArchiveStamp& stamp, std::shared_ptr<const CZipDirectory> directory)
{
    if (!directory || !directory->IsComplete() || stamp.path.IsEmpty() || m_maxArchives == 0)
        return false;
    const size_t count = directory->GetEntries().size();
    if (count > m_maxTotalEntries)
        return false;
    CScopedLock lock(m_lock);
    for (size_t i = 0; i < m_kept.size(); ++i) {
        if (m_kept[i].stamp.path == stamp.path) {
            RemoveAt(i);
            break;
        }
    }
    while (!m_kept.empty() && (m_kept.size() >= m_maxArchives || m_totalEntries + count > m_maxTotalEntries))
        RemoveAt(0);
    m_kept.push_back(CKept{stamp, std::move(directory)});
    m_totalEntries += count;
    return true;
}

void CZipDirectoryCache::Forget(const CString& path)
{
    CScopedLock lock(m_lock);
    for (size_t i = 0; i < m_kept.size(); ++i) {
        if (m_kept[i].stamp.path == path) {
            RemoveAt(i);
            return;
        }
    }
}

void CZipDirectoryCache::Clear()
{
    CScopedLock lock(m_lock);
    m_kept.clear();
    m_totalEntries = 0;
}

size_t CZipDirectoryCache::GetArchiveCount()
{
    CScopedLock lock(m_lock);
    return m_kept.size();
}

size_t CZipDirectoryCache::GetEntryCount()
{
    CScopedLock lock(m_lock);
    return m_totalEntries;
}

void CZipDirectoryCache::RemoveAt(size_t index)
{
    m_totalEntries -= m_kept[index].directory->GetEntries().size();
    m_kept.erase(m_kept.begin() + static_cast<ptrdiff_t>(index));
}

} // namespace archive
