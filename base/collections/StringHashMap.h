#pragma once

#include <string>

#include "base/collections/HashMap.h"
#include "base/text/String.h"

// CHashMap keyed by CString: the hash is h = h * 33 + c over the key's code
// units (its length bounds the loop, so an empty key hashes to 0), and keys
// compare exactly, case-sensitively, lengths first.
//
// The table exists from construction (89 buckets, threshold 44 by default).
// When that first allocation fails the map stays usable and the first SetAt
// tries again.
template <typename V> class CStringHashMap : public CHashMap<CString, V>
{
    using Base = CHashMap<CString, V>;

public:
    explicit CStringHashMap(unsigned int bucketCount = Base::kInitialBucketCount)
        : Base(&CStringHashMap::HashKey, &CStringHashMap::CompareKey)
    {
        if (bucketCount != 0)
            Base::SetInitialBucketCount(bucketCount);
        Base::InitHashTable(Base::GetInitialBucketCount());
    }

    static unsigned int HashKey(const CString& key) noexcept
    {
        const wchar_t* text = key.GetText();
        unsigned int hash = 0;
        for (size_t i = 0, length = key.GetLength(); i < length; ++i)
            hash = hash * 33 + static_cast<unsigned short>(text[i]);
        return hash;
    }

    static bool CompareKey(const typename Base::CNode* node, const CString& key) noexcept
    {
        size_t length = key.GetLength();
        if (node->key.GetLength() != length)
            return false;
        return std::char_traits<wchar_t>::compare(node->key.GetText(), key.GetText(), length) == 0;
    }
};
