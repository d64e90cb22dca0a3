#pragma once

#include "base/collections/Array.h"
#include "base/collections/NameValuePair.h"
#include "base/text/String.h"

// An ordered list of name/value texts, searched linearly and meant for a
// handful of pairs. Names compare exactly (case-sensitive) and are unique as
// long as the list is changed only through SetValue, which keeps the order of
// insertion except that replacing a value moves its pair to the end.
class CProperties
{
public:
    CProperties() = default;
    CProperties(const CProperties& other) = default;
    CProperties& operator=(const CProperties& other) = default;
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
    void RemoveAll() noexcept { m_pairs.RemoveAll(); }

    int GetCount() const noexcept { return m_pairs.GetSize(); }
    const CArray<CNameValuePair>& GetPairs() const noexcept { return m_pairs; }

private:
    CArray<CNameValuePair> m_pairs;
};
