#pragma once

#include "base/core/Platform.h"

#include <memory>
#include <vector>

class CImageItem;
class CModifiedImageItem;

// The controller's modified-image records in creation order; it owns them.
// The controller keeps the invariant: an item has a record exactly when it
// IsModified, and never two. Window thread.
class CModifiedImageItemContainer
{
public:
    CModifiedImageItemContainer();
    virtual ~CModifiedImageItemContainer();

    CModifiedImageItemContainer(const CModifiedImageItemContainer&) = delete;
    CModifiedImageItemContainer& operator=(const CModifiedImageItemContainer&) = delete;

    // Takes the record over; false for null.
    bool Add(CModifiedImageItem* record);
    // The position of the item's record, or -1.
    int Find(const CImageItem* item) const;
    CModifiedImageItem* GetAt(int position) const;
    // No range check.
    CImageItem* GetItemAt(int position) const;
    int GetCount() const { return static_cast<int>(m_records.size()); }
    // False for null, an item that is not IsModified, or one without a
    // record; else the record is deleted.
    bool Remove(CImageItem* item);
    void RemoveAll();
    // Any record IsDirty.
    bool HasDirtyItems() const;

private:
    std::vector<std::unique_ptr<CModifiedImageItem>> m_records;
};
