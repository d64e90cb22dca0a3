#pragma once

#include "base/core/Platform.h"

#include "base/threads/SingleObserverTarget.h"

#include <vector>

class CImageData;

// What the full-image cache and the thumbnail cache share: an owning array
// of decoded images in insertion order that tells one observer of additions
// (with the entry's position), removals (with the item index the removed
// entry carried, so that the observer can still find the item) and clearing.
// The two caches differ only in their observer's interface, which each
// supplies through the three Notify operations. Window thread.
class CImageDataArray : public CSingleObserverTarget
{
public:
    CImageDataArray() = default;
    // Deletes every entry without notifying.
    ~CImageDataArray() override;

    int Initialize() { return 0; }
    // Appends (taking ownership), then the added notification; false for
    // null.
    // Virtual so that a cache may refuse an entry.
    virtual bool Add(CImageData* data);
    // Deletes every entry, then the cleared notification.
    void Clear();
    // False for a position out of range or an empty slot; else deletes the
    // entry and notifies with the item index it held.
    bool RemoveAt(int position);
    // RemoveAt of the entry found by pointer; false when absent.
    bool Remove(CImageData* data);
    // Deletes the entry found by pointer without notifying.
    bool DeleteQuietly(CImageData* data);
    int Find(const CImageData* data) const;
    // No range check: callers iterate within GetCount.
    CImageData* GetAt(int position) const { return m_entries[static_cast<size_t>(position)]; }
    int GetCount() const { return static_cast<int>(m_entries.size()); }

protected:
    virtual void NotifyCleared() = 0;
    virtual void NotifyRemoved(int itemIndex) = 0;
    virtual void NotifyAdded(int position) = 0;

private:
    void DeleteAll();

    std::vector<CImageData*> m_entries;
};
