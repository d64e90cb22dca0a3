#pragma once

#include <map>
#include <new>

// An ordered map from K to V: a balanced search tree with one node per key,
// ordered by the key's less-than. The map owns its nodes, never what pointer
// values point to.
//
// Allocation failure is a value: the adding operations answer false and the
// map is unchanged. No locking: one thread at a time.
template <typename K, typename V> class CMap
{
public:
    using Tree = std::map<K, V>;
    using ConstIterator = typename Tree::const_iterator;

    CMap() = default;
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    virtual ~CMap() = default;

    // Sets the value of key, adding the key when absent.
    bool SetAt(const K& key, const V& value)
    {
        try {
            m_tree.insert_or_assign(key, value);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    // Adds key only when absent; an existing entry is left unchanged. False
    // when the key was present or memory ran out.
    bool Add(const K& key, const V& value)
    {
        try {
            return m_tree.emplace(key, value).second;
        } catch (const std::bad_alloc&) {
            return false;
        }
    }

    bool Lookup(const K& key, V& value) const
    {
        auto it = m_tree.find(key);
        if (it == m_tree.end())
            return false;
        value = it->second;
        return true;
    }

    // The stored value of key, changeable in place; null when absent.
    V* Find(const K& key)
    {
        auto it = m_tree.find(key);
        return it != m_tree.end() ? &it->second : nullptr;
    }
    const V* Find(const K& key) const
    {
        auto it = m_tree.find(key);
        return it != m_tree.end() ? &it->second : nullptr;
    }

    bool RemoveKey(const K& key) { return m_tree.erase(key) != 0; }

    // Removes the entry at position and answers the one after it, so a walk
    // in key order can drop entries as it goes.
    ConstIterator RemoveAt(ConstIterator position) { return m_tree.erase(position); }

    void RemoveAll() noexcept { m_tree.clear(); }

    int GetCount() const noexcept { return static_cast<int>(m_tree.size()); }
    bool IsEmpty() const noexcept { return m_tree.empty(); }

    // Entries in ascending key order.
    ConstIterator begin() const noexcept { return m_tree.begin(); }
    ConstIterator end() const noexcept { return m_tree.end(); }
    // The first entry whose key is not less than key.
    ConstIterator LowerBound(const K& key) const { return m_tree.lower_bound(key); }

private:
    Tree m_tree;
};
