#pragma once

#include <memory>

#include "base/collections/Array.h"
#include "base/collections/KeyedStringHashMap.h"
#include "base/collections/NameValuePair.h"
#include "base/text/String.h"

// An ordered list of name/value texts. Names compare exactly (case-sensitive)
// and are unique as long as the list is changed only through SetValue, which
// keeps the order of insertion except that replacing a value moves its pair
// to the end.
//
// Lists parsed from outside can hold many thousands of names, so past a
// handful of pairs names are found through an index (name to position) with
// a hash no input can steer. When memory for the index runs out the list
// stays whole and is searched from the start instead.
class CProperties
{
public:
    CProperties() = default;
    CProperties(const CProperties& other);
    CProperties& operator=(const CProperties& other);
    virtual ~CProperties();

    // Index of the first pair named name, or -1. A null name is the empty
    // name.
    int Find(const wchar_t* name) const;
    // False when name is absent; value is written only on success.
    bool GetValue(const wchar_t* name, CString& value) const;
    // Removes any pair named name, then appends (name, value). False when
    // memory runs out; the list is then unchanged.
    bool SetValue(const wchar_t* name, const wchar_t* value);
    bool Remove(const wchar_t* name);
    void RemoveAll() noexcept;

    int GetCount() const noexcept { return m_pairs.GetSize(); }
    const CArray<CNameValuePair>& GetPairs() const noexcept { return m_pairs; }

    // The number of pairs from which the index is kept.
    static constexpr int kIndexedCount = 8;

private:
    using CIndex = CKeyedStringHashMap<int>;

    // Drops the pair at index and moves the later ones down, in the index
    // too.
    bool RemovePairAt(int index);
    // Builds the index when the list is long enough and has none; without
    // memory for it the list goes on without one.
    void UpdateIndex();

    CArray<CNameValuePair> m_pairs;
    std::unique_ptr<CIndex> m_index;
};
