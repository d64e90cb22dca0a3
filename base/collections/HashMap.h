#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <type_traits>

#include "base/text/String.h"

// A chained hash map from K to V with caller-supplied hash and comparison
// functions (CStringHashMap supplies them for CString keys).
//
// The table is an array of singly linked chains. A new key goes to the head
// of its bucket's chain; once the count exceeds the threshold (half the
// bucket count) the table is rebuilt with twice the buckets. The table only
// grows: RemoveAll empties the chains but keeps the bucket array.
//
// The map owns its nodes and their keys. A value that is a pointer is not
// owned: whoever fills the map deletes what its values point to.
//
// Iteration runs bucket by bucket in index order and, inside a bucket, from
// the most recently inserted node. Fetch the next node before removing the
// current one with RemoveKey; SetAt while iterating may rebuild the table
// and invalidates the walk.
//
// Allocation failure is a value: SetAt and InitHashTable answer false and
// leave the map as it was (a failed growth only leaves the chains longer).
// No locking: the map is used by one thread at a time.
template <typename K, typename V> class CHashMap
{
public:
    struct CNode
    {
        K key;
        V value;
        CNode* next;
    };

    using HashFunction = unsigned int (*)(const K& key);
    // True when the node's key equals key.
    using CompareFunction = bool (*)(const CNode* node, const K& key);

    static constexpr unsigned int kInitialBucketCount = 89;

    CHashMap(HashFunction hash, CompareFunction compare) noexcept : m_hash(hash), m_compare(compare) {}
    CHashMap(const CHashMap&) = delete;
    CHashMap& operator=(const CHashMap&) = delete;

    virtual ~CHashMap()
    {
        CHashMap::RemoveAll();
        delete[] m_buckets;
        m_buckets = nullptr;
        m_bucketCount = 0;
        m_threshold = 0;
    }

    // Deletes every node; the bucket array stays for reuse.
    virtual void RemoveAll()
    {
        for (unsigned int i = 0; i < m_bucketCount; ++i) {
            CNode* node = m_buckets[i];
            while (node != nullptr) {
                CNode* next = node->next;
                delete node;
                node = next;
            }
            m_buckets[i] = nullptr;
        }
        m_count = 0;
    }

    // Replaces the value of an existing key or adds the key. False only when
    // memory runs out, in which case the map is unchanged.
    bool SetAt(const K& key, const V& value)
    {
        if (m_bucketCount == 0 && !InitHashTable(m_initialBucketCount))
            return false;
        unsigned int index = m_hash(key) % m_bucketCount;
        for (CNode* node = m_buckets[index]; node != nullptr; node = node->next) {
            if (m_compare(node, key)) {
                V copy(value);
                if (!IsWholeCopy(value, copy))
                    return false;
                node->value = static_cast<V&&>(copy);
                return true;
            }
        }
        CNode* node = new (std::nothrow) CNode{key, value, m_buckets[index]};
        if (node == nullptr)
            return false;
        // A CString that cannot get its buffer ends up empty instead of
        // failing; such a node would file the value under the wrong key.
        if (!IsWholeCopy(key, node->key) || !IsWholeCopy(value, node->value)) {
            delete node;
            return false;
        }
        m_buckets[index] = node;
        ++m_count;
        // Doubling stops before the bucket count would wrap; past that the
        // chains simply get longer.
        if (m_count > m_threshold && m_bucketCount <= UINT_MAX / 2)
            InitHashTable(m_bucketCount * 2);
        return true;
    }

    bool Lookup(const K& key, V& value) const
    {
        const CNode* node = FindNode(key);
        if (node == nullptr)
            return false;
        value = node->value;
        return true;
    }

    // The node holding key, or null. Its value may be changed in place.
    CNode* FindNode(const K& key) const
    {
        if (m_bucketCount == 0)
            return nullptr;
        for (CNode* node = m_buckets[m_hash(key) % m_bucketCount]; node != nullptr; node = node->next) {
            if (m_compare(node, key))
                return node;
        }
        return nullptr;
    }

    // Deletes the node of key; false when the key is absent. key may be the
    // key of the node being removed.
    bool RemoveKey(const K& key)
    {
        if (m_bucketCount == 0)
            return false;
        CNode** link = &m_buckets[m_hash(key) % m_bucketCount];
        for (CNode* node = *link; node != nullptr; link = &node->next, node = node->next) {
            if (m_compare(node, key)) {
                *link = node->next;
                delete node;
                --m_count;
                return true;
            }
        }
        return false;
    }

    // Rebuilds the table with bucketCount buckets, moving every node to the
    // head of its new chain (so nodes that share a bucket before and after
    // end up in reversed order). A count below the current one changes
    // nothing: the table never shrinks. False when memory runs out; the old
    // table then stays in use.
    bool InitHashTable(unsigned int bucketCount)
    {
        if (bucketCount == 0 || bucketCount < m_bucketCount)
            return true;
        if (static_cast<uint64_t>(bucketCount) > SIZE_MAX / sizeof(CNode*))
            return false;
        CNode** buckets = new (std::nothrow) CNode*[bucketCount]();
        if (buckets == nullptr)
            return false;
        for (unsigned int i = 0; i < m_bucketCount; ++i) {
            CNode* node = m_buckets[i];
            while (node != nullptr) {
                CNode* next = node->next;
                unsigned int index = m_hash(node->key) % bucketCount;
                node->next = buckets[index];
                buckets[index] = node;
                node = next;
            }
        }
        delete[] m_buckets;
        m_buckets = buckets;
        m_bucketCount = bucketCount;
        m_threshold = bucketCount / 2;
        return true;
    }

    unsigned int GetCount() const noexcept { return m_count; }
    bool IsEmpty() const noexcept { return m_count == 0; }
    unsigned int GetBucketCount() const noexcept { return m_bucketCount; }
    unsigned int GetThreshold() const noexcept { return m_threshold; }
    unsigned int GetInitialBucketCount() const noexcept { return m_initialBucketCount; }
    unsigned int Hash(const K& key) const { return m_hash(key); }

    // Head of the chain of bucket index; null for an empty bucket or an
    // index out of range.
    CNode* GetBucket(unsigned int index) const noexcept
    {
        return index < m_bucketCount ? m_buckets[index] : nullptr;
    }

    CNode* GetFirstNode() const noexcept { return FirstNodeFrom(0); }

    CNode* GetNextNode(const CNode* node) const
    {
        if (node == nullptr)
            return nullptr;
        if (node->next != nullptr)
            return node->next;
        return FirstNodeFrom(m_hash(node->key) % m_bucketCount + 1);
    }

protected:
    // The bucket count of the table that the first SetAt creates when none
    // exists yet.
    void SetInitialBucketCount(unsigned int bucketCount) noexcept { m_initialBucketCount = bucketCount; }

private:
    CNode* FirstNodeFrom(unsigned int index) const noexcept
    {
        for (; index < m_bucketCount; ++index) {
            if (m_buckets[index] != nullptr)
                return m_buckets[index];
        }
        return nullptr;
    }

    template <typename T> static bool IsWholeCopy(const T& original, const T& copy) noexcept
    {
        // CString copies stop at the first NUL, so that is what a whole copy
        // holds.
        if constexpr (std::is_same_v<T, CString>)
            return copy.GetLength() == std::char_traits<wchar_t>::length(original.GetText());
        else
            return true;
    }

    HashFunction m_hash;
    CompareFunction m_compare;
    unsigned int m_initialBucketCount = kInitialBucketCount;
    unsigned int m_bucketCount = 0;
    unsigned int m_threshold = 0;
    unsigned int m_count = 0;
    CNode** m_buckets = nullptr;
};
