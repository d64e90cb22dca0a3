#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <vector>

// The extent of every item of the image view's strip layout along its scroll
// axis, with the running total and one cached prefix sum: positions near the
// last lookup cost a short walk instead of a sum from the first item, which
// matters once a folder holds thousands of photos and every scroll step asks
// for the visible range. Every answer is the same with or without the cache
// (the tests compare both over random sequences).
//
// Extents are 0 or more; sums are 64-bit so that a long list of tall images
// cannot wrap. Window thread only, like the view that owns it.
class CImageScrollData
{
public:
    void Clear();
    int GetCount() const { return static_cast<int>(m_extents.size()); }
    // The extent of the item; 0 outside the array.
    int GetAt(int index) const;
    // Replaces an extent, or appends one when index is the count; false for
    // any other index or a negative extent.
    bool SetAt(int index, int extent);
    int64_t GetTotal() const { return m_total; }

    // The start of the item (the sum of the extents before it); index may be
    // the count (the total). -1 outside 0..count. With update the item
    // becomes the cached one.
    int64_t GetPrefixSum(int index, bool update);
    // Start and end of the item; false for an index outside the array.
    bool GetItemRange(int index, bool update, int64_t& start, int64_t& end);
    // The item whose range holds the position, and its start; -1 when the
    // position lies before 0 or at or beyond the total.
    int FindItemAt(int64_t position, bool update, int64_t* start = nullptr);
    // The item under the position and the offset inside it; -1 as above.
    int HitTest(int64_t position, bool update, int64_t& offset);
    // Of the items overlapping [a, b), the one with the largest overlap (the
    // first of equals); -1 when none.
    int GetMostVisible(int64_t a, int64_t b, bool update);
    // first: the item holding a (the first item when a lies before 0); last:
    // the first item from there that reaches b, else the last item. Answers
    // first, -1 when the list is empty or a lies beyond the total.
    int GetVisibleRange(int64_t a, int64_t b, int& first, int& last);
    // Removes the indexes (any order, duplicates and strays ignored).
    void RemoveItems(const std::vector<int>& indexes);

    int GetCachedIndex() const { return m_cachedIndex; }
    int64_t GetCachedStart() const { return m_cachedStart; }

private:
    void SetCache(int index, int64_t start);

    std::vector<int> m_extents;
    int64_t m_total = 0;
    int m_cachedIndex = -1;
    int64_t m_cachedStart = -1;
};
