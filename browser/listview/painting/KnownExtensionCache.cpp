#include "base/core/Platform.h"

#include "browser/listview/painting/KnownExtensionCache.h"

#include "base/system/Registry.h"

namespace {

constexpr int kInitialBuckets = 89;

} // namespace

CKnownExtensionCache::CKnownExtensionCache()
{
    m_buckets.assign(kInitialBuckets, -1);
}

unsigned CKnownExtensionCache::Hash(const wchar_t* text, int length)
{
    unsigned h = 0;
    for (int i = 0; i < length; ++i)
        h = h * 33 + static_cast<unsigned>(text[i]);
    return h;
}

bool CKnownExtensionCache::QueryRegistry(const CString& dottedExtension)
{
    CRegistry key;
    if (!key.Open(HKEY_CLASSES_ROOT, dottedExtension.GetText(), KEY_READ))
        return false;
    CString value;
    return key.QueryDefaultString(value) && !value.IsEmpty();
}

bool CKnownExtensionCache::IsKnown(const CString& extension)
{
    CString key(L".");
    key += extension;
    return IsKnownKey(key);
}

bool CKnownExtensionCache::IsKnownKey(const CString& dottedExtension)
{
    if (const Entry* entry = Find(dottedExtension))
        return entry->known;
    ++m_lookups;
    const bool known = QueryRegistry(dottedExtension);
    Insert(dottedExtension, known);
    return known;
}

void CKnownExtensionCache::Clear()
{
    m_entries.clear();
    m_buckets.assign(kInitialBuckets, -1);
    m_count = 0;
    m_threshold = kInitialBuckets / 2;
}

const CKnownExtensionCache::Entry* CKnownExtensionCache::Find(const CString& key) const
{
    const unsigned bucket = Hash(key.GetText(), static_cast<int>(key.GetLength())) % m_buckets.size();
    for (int at = m_buckets[bucket]; at >= 0; at = m_entries[at].next) {
        if (m_entries[at].key == key)
            return &m_entries[at];
    }
    return nullptr;
}

void CKnownExtensionCache::Insert(const CString& key, bool known)
{
    Entry entry;
    entry.key = key;
    entry.known = known;
    const unsigned bucket = Hash(key.GetText(), static_cast<int>(key.GetLength())) % m_buckets.size();
    entry.next = m_buckets[bucket];
    m_entries.push_back(std::move(entry));
    m_buckets[bucket] = static_cast<int>(m_entries.size()) - 1;
    ++m_count;
    if (m_count > m_threshold)
        Rebuild(static_cast<int>(m_buckets.size()) * 2);
}

void CKnownExtensionCache::Rebuild(int bucketCount)
{
    m_buckets.assign(bucketCount, -1);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        const unsigned bucket =
            Hash(entry.key.GetText(), static_cast<int>(entry.key.GetLength())) % bucketCount;
        entry.next = m_buckets[bucket];
        m_buckets[bucket] = static_cast<int>(i);
    }
    m_threshold = bucketCount / 2;
}
