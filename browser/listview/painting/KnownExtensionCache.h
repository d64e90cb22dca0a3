#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <vector>

// Whether a file extension is a registered type: HKEY_CLASSES_ROOT has a
// key "." + extension whose default value is not empty. Captions that hide
// known extensions ask for every item they draw, so each text is asked of
// the registry once and then answered from a hash table: 89 buckets at
// first, h = h * 33 + c over the UTF-16 units, case-sensitive, rebuilt with
// twice the buckets when the entries pass half of them. Window thread only.
class CKnownExtensionCache
{
public:
    CKnownExtensionCache();
    CKnownExtensionCache(const CKnownExtensionCache&) = delete;
    CKnownExtensionCache& operator=(const CKnownExtensionCache&) = delete;

    // extension without the dot.
    bool IsKnown(const CString& extension);
    // The same with the text already including the dot (the cache's key).
    bool IsKnownKey(const CString& dottedExtension);
    void Clear();

    int GetEntryCount() const { return m_count; }
    int GetBucketCount() const { return static_cast<int>(m_buckets.size()); }
    // How many answers came from the registry rather than the table.
    int GetRegistryLookups() const { return m_lookups; }

    static unsigned Hash(const wchar_t* text, int length);
    // The registry's answer alone, without the table.
    static bool QueryRegistry(const CString& dottedExtension);

private:
    struct Entry
    {
        CString key;
        bool known = false;
        int next = -1;
    };

    const Entry* Find(const CString& key) const;
    void Insert(const CString& key, bool known);
    void Rebuild(int bucketCount);

    std::vector<int> m_buckets; // first entry of each chain, -1 when none
    std::vector<Entry> m_entries;
    int m_count = 0;
    int m_threshold = 44;
    int m_lookups = 0;
};
