#include "base/core/Platform.h"

#include "base/collections/NearestFirstQueue.h"

#include <algorithm>
#include <utility>

namespace {

// How much the focus wants a place, smaller first: inside the range by the
// distance to the anchor, outside it after every place inside, by the
// distance to the range. 64 bits: places span the whole int range.
std::pair<int, int64_t> Cost(int place, int anchor, int first, int last)
{
    if (place >= first && place <= last)
        return {0, place >= anchor ? int64_t{place} - anchor : int64_t{anchor} - place};
    return {1, place < first ? int64_t{first} - place : int64_t{place} - last};
}

} // namespace

bool CNearestFirstQueue::Insert(CEntry* entry)
{
    if (entry == nullptr)
        return false;
    try {
        return m_entries.insert(entry).second;
    } catch (...) {
        return false;
    }
}

bool CNearestFirstQueue::Remove(CEntry* entry)
{
    return entry != nullptr && m_entries.erase(entry) != 0;
}

void CNearestFirstQueue::Move(CEntry* entry, int place)
{
    if (entry == nullptr || entry->place == place)
        return;
    // The node is taken out and put back rather than erased and inserted
    // again: a node handle keeps its memory, so this cannot fail.
    auto node = m_entries.extract(entry);
    entry->place = place;
    if (!node.empty())
        m_entries.insert(std::move(node));
}

void CNearestFirstQueue::SetFocus(int anchor, int first, int last)
{
    if (first > last) {
        first = anchor;
        last = anchor;
    }
    m_first = first;
    m_last = last;
    m_anchor = std::clamp(anchor, first, last);
}

CNearestFirstQueue::CEntries::const_iterator CNearestFirstQueue::Nearest() const
{
    if (m_entries.empty())
        return m_entries.end();
    // The cost only grows walking away from the anchor on either side, so
    // the nearest entry is one of the anchor's two neighbours.
    CEntry key{m_anchor, 0};
    auto forward = m_entries.lower_bound(&key);
    if (forward == m_entries.begin())
        return forward;
    // The oldest entry at the nearest place behind, not the newest.
    CEntry behindKey{(*std::prev(forward))->place, 0};
    auto backward = m_entries.lower_bound(&behindKey);
    if (forward == m_entries.end())
        return backward;
    const auto ahead = Cost((*forward)->place, m_anchor, m_first, m_last);
    const auto behind = Cost((*backward)->place, m_anchor, m_first, m_last);
    return ahead <= behind ? forward : backward;
}

CNearestFirstQueue::CEntry* CNearestFirstQueue::TakeNearest()
{
    auto nearest = Nearest();
    if (nearest == m_entries.end())
        return nullptr;
    CEntry* entry = *nearest;
    m_entries.erase(nearest);
    return entry;
}

CNearestFirstQueue::CEntry* CNearestFirstQueue::PeekNearest() const
{
    auto nearest = Nearest();
    return nearest != m_entries.end() ? *nearest : nullptr;
}
