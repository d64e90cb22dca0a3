#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/DataValue.h"

#include <memory>
#include <vector>

// One key of the XML key store's tree: a name, its values and its sub-keys,
// each list in insertion order. Names compare exactly (case matters) and the
// first match in list order wins; duplicates read from a file stay.
//
// The tree is at most kMaxDepth keys deep below its root, the limit the
// registry has too, so every walk over it may recurse.
class CDataKey
{
public:
    static constexpr int kMaxDepth = 512;
    // The longest key name a path component may hold.
    static constexpr size_t kMaxNameLength = 259;

    CDataKey(CDataKey* parent, const CString& name) : m_parent(parent), m_name(name) {}
    ~CDataKey();

    CDataKey(const CDataKey&) = delete;
    CDataKey& operator=(const CDataKey&) = delete;

    CDataKey* GetParent() const { return m_parent; }
    const CString& GetName() const { return m_name; }
    // The number of keys above this one (0 for the root).
    int GetDepth() const;
    // Whether key is this key or lies below it.
    bool Contains(const CDataKey* key) const;

    int GetValueCount() const { return static_cast<int>(m_values.size()); }
    // Null for an index outside the list.
    CDataValue* GetValue(int index) const;
    // A null name finds the unnamed value.
    CDataValue* FindValue(const wchar_t* name) const;
    CDataValue* AppendValue(std::unique_ptr<CDataValue> value);
    // Deletes the first value of that name.
    bool DeleteValue(const wchar_t* name);

    int GetSubKeyCount() const { return static_cast<int>(m_subKeys.size()); }
    CDataKey* GetSubKey(int index) const;
    CDataKey* FindSubKey(const wchar_t* name, size_t length) const;
    // Null when the new key would lie deeper than kMaxDepth.
    CDataKey* AppendSubKey(const CString& name);
    // Deletes a direct sub-key with everything in it.
    bool DeleteSubKey(const CDataKey* key);
    void DeleteSubKeys();
    void DeleteValues();

    // The key a path names from this one: components separated by "\", one
    // leading separator skipped before each, the walk ending at the first
    // empty component (so A\B, \A\B and A\B\ are the same key and A\\B is
    // A). Missing keys are created when asked. Null or empty path: this key.
    // Null when a key is missing (not creating), a component is longer than
    // kMaxNameLength, or the tree would grow too deep.
    CDataKey* ResolvePath(const wchar_t* path, bool create);

private:
    CDataKey* m_parent;
    CString m_name;
    std::vector<std::unique_ptr<CDataValue>> m_values;
    std::vector<std::unique_ptr<CDataKey>> m_subKeys;
};
