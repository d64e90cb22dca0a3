#pragma once

#include "base/core/Platform.h"

#include <cstdint>
#include <set>

// Waiting entries, each at a place (an item's position in a list), taken
// nearest the focus first: a range of places in view and an anchor in it.
// Entries in the range come before all others, nearest the anchor first;
// outside it, nearest the range's closer edge first. On equal distance the
// later place wins (a reader moves forward), and on an equal place the older
// entry. Without a range (first > last) the focus is the anchor alone.
//
// A focus that moves costs nothing: the choice is made as an entry is
// taken, in logarithmic time, so a view that scrolls re-orders thousands of
// waiting jobs with one call instead of cancelling and queueing them again.
//
// The queue does not own its entries and is not locked: the owner holds its
// own lock around every call, and keeps an entry alive while it is queued.
class CNearestFirstQueue
{
public:
    // What the queue orders; the owner embeds it in its job record.
    struct CEntry
    {
        int place = 0;
        // Ties at one place: lower first (the submission order).
        uint32_t order = 0;
    };

    CNearestFirstQueue() = default;
    CNearestFirstQueue(const CNearestFirstQueue&) = delete;
    CNearestFirstQueue& operator=(const CNearestFirstQueue&) = delete;

    // False when memory runs out or the entry is already queued.
    bool Insert(CEntry* entry);
    // False when the entry is not queued.
    bool Remove(CEntry* entry);
    bool Contains(CEntry* entry) const { return m_entries.count(entry) != 0; }
    // Gives a queued or unqueued entry a new place; never allocates, so a
    // shift of every waiting job cannot fail half-way.
    void Move(CEntry* entry, int place);
    void SetFocus(int anchor, int first, int last);
    int GetAnchor() const { return m_anchor; }
    // Removes and returns the entry the focus wants most; null when empty.
    CEntry* TakeNearest();
    // What TakeNearest would answer, left queued.
    CEntry* PeekNearest() const;
    size_t GetCount() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.empty(); }

private:
    struct CByPlace
    {
        bool operator()(const CEntry* a, const CEntry* b) const
        {
            return a->place != b->place ? a->place < b->place : a->order < b->order;
        }
    };
    using CEntries = std::set<CEntry*, CByPlace>;

    CEntries::const_iterator Nearest() const;

    CEntries m_entries;
    int m_anchor = 0;
    int m_first = 0;
    int m_last = -1;
};
