#pragma once

#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegister.h"
#include "base/collections/StringHashMap.h"

#include <vector>

// An ordered list of registration records with an index by extension (exact,
// case-sensitive keys). The index maps the extension of every record to its
// position and holds no other key.
//
// The array holds pointers and deletes nothing when destroyed: a list that
// was filled from a source owns its records and is cleared by its owner; a
// list that only sorts records of another list is dropped without clearing.
class CFileTypeRegisterArray
{
public:
    CFileTypeRegisterArray() = default;
    virtual ~CFileTypeRegisterArray() = default;

    CFileTypeRegisterArray(const CFileTypeRegisterArray&) = delete;
    CFileTypeRegisterArray& operator=(const CFileTypeRegisterArray&) = delete;

    // Appends the record; a record with the same extension already in the
    // index is shadowed by the new position. False when memory runs out
    // (the record is then not added and stays the caller's).
    bool Add(CFileTypeRegister* record);
    // The position of the record with that extension, -1 when none.
    int Find(const wchar_t* extension) const;
    // Takes the record at position out without deleting it; null for a
    // position outside the array.
    CFileTypeRegister* Detach(int position);
    // Deletes every record and empties the list and the index.
    void Clear();

    int GetCount() const { return static_cast<int>(m_records.size()); }
    CFileTypeRegister* GetAt(int position) const
    {
        return position >= 0 && position < GetCount() ? m_records[static_cast<size_t>(position)] : nullptr;
    }
    CFileTypeRegister* operator[](int position) const { return GetAt(position); }

private:
    std::vector<CFileTypeRegister*> m_records;
    CStringHashMap<int> m_index{89};
};
