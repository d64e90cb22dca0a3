#pragma once

#include <string>

#include "base/collections/HashMap.h"
#include "base/collections/KeyedHash.h"
#include "base/text/String.h"

// CHashMap keyed by CString for keys that come from outside: the hash is
// KeyedHash over the key's code units, so no input can crowd the keys into
// one chain. Keys compare exactly, case-sensitively. Walking the map visits
// the keys in an order that changes from run to run; callers that show or
// store an order keep it themselves.
template <typename V> class CKeyedStringHashMap : public CHashMap<CString, V>
{
    using Base = CHashMap<CString, V>;

public:
    CKeyedStringHashMap() : Base(&CKeyedStringHashMap::HashKey, &CKeyedStringHashMap::CompareKey) {}

    static unsigned int HashKey(const CString& key) noexcept
    {
        return KeyedHash32(key.GetText(), key.GetLength() * sizeof(wchar_t));
    }

    static bool CompareKey(const typename Base::CNode* node, const CString& key) noexcept
    {
        const size_t length = key.GetLength();
        if (node->key.GetLength() != length)
            return false;
        return std::char_traits<wchar_t>::compare(node->key.GetText(), key.GetText(), length) == 0;
    }
};
