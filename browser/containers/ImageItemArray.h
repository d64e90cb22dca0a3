#pragma once

#include "base/core/Platform.h"

#include <vector>

class CImageItem;

// A growable array of item pointers in order. It owns the items: DeleteAt,
// DeleteAll and destruction delete them; RemoveAt, RemoveAll and SetAt only
// move pointers. Window thread.
class CImageItemArray
{
public:
    CImageItemArray() = default;
    virtual ~CImageItemArray();

    CImageItemArray(const CImageItemArray&) = delete;
    CImageItemArray& operator=(const CImageItemArray&) = delete;

    // False for null.
    bool Add(CImageItem* item);
    // Before position, appending at the count; false for null or a position
    // outside 0 to the count.
    bool InsertAt(int position, CImageItem* item);
    // Null when out of range.
    CImageItem* GetAt(int position) const;
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Stores without deleting the previous pointer; false when out of range.
    bool SetAt(int position, CImageItem* item);
    // Erases the pointer, keeping the item alive; false when out of range.
    bool RemoveAt(int position);
    // Erases and deletes the item; false when out of range.
    bool DeleteAt(int position);
    void RemoveAll() { m_items.clear(); }
    void DeleteAll();

    // The pointers in order, for the sort and the shuffle, which only permute
    // them.
    std::vector<CImageItem*>& GetItems() { return m_items; }
    const std::vector<CImageItem*>& GetItems() const { return m_items; }

private:
    bool IsValid(int position) const { return position >= 0 && position < GetCount(); }

    std::vector<CImageItem*> m_items;
};
