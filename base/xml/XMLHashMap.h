#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>

#include "base/xml/XMLAllocator.h"

// A chained hash map whose entries and bucket arrays come from a document's
// arena. Nothing is ever freed: a rebuilt bucket array abandons the old one,
// and Clear only forgets. Keys are stored as given, so whoever inserts a key
// keeps its bytes alive as long as the map (the document interns its names
// into the same arena).
//
// A new key goes to the head of its bucket. Once the count exceeds the
// threshold (44 at first) the buckets are rebuilt at twice their number
// (89, 178, 356, ...) with the threshold at half of that. A rebuild that cannot
// get its memory keeps the old buckets, which only makes the chains longer.
template <typename K, typename V> class CXMLHashMap
{
    static_assert(std::is_trivially_destructible_v<K> && std::is_trivially_destructible_v<V>,
                  "entries live in an arena and are never destroyed");

public:
    struct CEntry
    {
        K key;
        V value;
        CEntry* next;
    };

    using HashFunction = uint32_t (*)(const K& key);
    using CompareFunction = bool (*)(const K& a, const K& b);

    static constexpr uint32_t kInitialBucketCount = 89;

    CXMLHashMap(CXMLAllocator* allocator, HashFunction hash, CompareFunction compare) noexcept
        : m_hash(hash), m_compare(compare), m_allocator(allocator)
    {}
    CXMLHashMap(const CXMLHashMap&) = delete;
    CXMLHashMap& operator=(const CXMLHashMap&) = delete;

    virtual ~CXMLHashMap() = default;

    // Forgets every entry and the bucket array; the arena keeps their memory.
    virtual void Clear()
    {
        m_buckets = nullptr;
        m_bucketCount = 0;
        m_threshold = kInitialBucketCount / 2;
        m_count = 0;
    }

    bool Lookup(const K& key, V* value) const
    {
        const CEntry* entry = Find(key);
        if (entry == nullptr)
            return false;
        if (value != nullptr)
            *value = entry->value;
        return true;
    }

    // Replaces the value of a present key or adds the key. False only when
    // memory runs out; the map is then unchanged.
    bool SetAt(const K& key, const V& value)
    {
        if (CEntry* entry = Find(key)) {
            entry->value = value;
            return true;
        }
        if (m_buckets == nullptr) {
            m_buckets = NewBuckets(m_initialBucketCount);
            if (m_buckets == nullptr)
                return false;
            m_bucketCount = m_initialBucketCount;
            m_threshold = m_initialBucketCount / 2;
        }
        void* memory = m_allocator->Allocate(sizeof(CEntry));
        if (memory == nullptr)
            return false;
        const uint32_t bucket = m_hash(key) % m_bucketCount;
        m_buckets[bucket] = new (memory) CEntry{key, value, m_buckets[bucket]};
        ++m_count;
        if (m_count > m_threshold)
            Grow();
        return true;
    }

    uint32_t GetCount() const noexcept { return m_count; }
    uint32_t GetBucketCount() const noexcept { return m_bucketCount; }
    // Head of the chain of bucket index; null for an empty bucket or an index
    // out of range.
    const CEntry* GetBucket(uint32_t index) const noexcept
    {
        return index < m_bucketCount ? m_buckets[index] : nullptr;
    }

private:
    CEntry* Find(const K& key) const
    {
        if (m_buckets == nullptr)
            return nullptr;
        for (CEntry* entry = m_buckets[m_hash(key) % m_bucketCount]; entry != nullptr; entry = entry->next) {
            if (m_compare(entry->key, key))
                return entry;
        }
        return nullptr;
    }

    CEntry** NewBuckets(uint32_t count)
    {
        void* memory = m_allocator->Allocate(sizeof(CEntry*) * static_cast<size_t>(count));
        if (memory == nullptr)
            return nullptr;
        memset(memory, 0, sizeof(CEntry*) * static_cast<size_t>(count));
        return static_cast<CEntry**>(memory);
    }

    void Grow()
    {
        if (m_bucketCount > UINT32_MAX / 2)
            return;
        const uint32_t count = m_bucketCount * 2;
        CEntry** buckets = NewBuckets(count);
        if (buckets == nullptr)
            return;
        for (uint32_t i = 0; i < m_bucketCount; ++i) {
            CEntry* entry = m_buckets[i];
            while (entry != nullptr) {
                CEntry* next = entry->next;
                const uint32_t bucket = m_hash(entry->key) % count;
                entry->next = buckets[bucket];
                buckets[bucket] = entry;
                entry = next;
            }
        }
        m_buckets = buckets;
        m_bucketCount = count;
        m_threshold = count / 2;
    }

    HashFunction m_hash;
    CompareFunction m_compare;
    uint32_t m_initialBucketCount = kInitialBucketCount;
    uint32_t m_bucketCount = 0;
    uint32_t m_threshold = kInitialBucketCount / 2;
    uint32_t m_count = 0;
    CEntry** m_buckets = nullptr;
    CXMLAllocator* m_allocator;
};
