#include "base/core/Platform.h"

#include "viewer/layout/ImageScrollData.h"

#include <algorithm>
#include <functional>

void CImageScrollData::Clear()
{
    m_extents.clear();
    m_total = 0;
    m_cachedIndex = -1;
    m_cachedStart = -1;
}

int CImageScrollData::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_extents[static_cast<size_t>(index)] : 0;
}

bool CImageScrollData::SetAt(int index, int extent)
{
    if (extent < 0 || index < 0 || index > GetCount())
        return false;
    if (index == GetCount()) {
        m_extents.push_back(extent);
        m_total += extent;
        return true;
    }
    const int64_t change = static_cast<int64_t>(extent) - m_extents[static_cast<size_t>(index)];
    m_extents[static_cast<size_t>(index)] = extent;
    m_total += change;
    if (m_cachedIndex >= 0 && index < m_cachedIndex)
        m_cachedStart += change;
    return true;
}

void CImageScrollData::SetCache(int index, int64_t start)
{
    // Only items are cached: the end of the list has no item to stand for.
    if (index >= 0 && index < GetCount()) {
        m_cachedIndex = index;
        m_cachedStart = start;
    }
}

int64_t CImageScrollData::GetPrefixSum(int index, bool update)
{
    if (index < 0 || index > GetCount())
        return -1;
    int64_t sum = 0;
    if (m_cachedIndex >= 0 && index >= m_cachedIndex) {
        sum = m_cachedStart;
        for (int i = m_cachedIndex; i < index; ++i)
            sum += m_extents[static_cast<size_t>(i)];
    } else if (m_cachedIndex >= 0 && m_cachedIndex - index < index) {
        sum = m_cachedStart;
        for (int i = m_cachedIndex - 1; i >= index; --i)
            sum -= m_extents[static_cast<size_t>(i)];
    } else {
        for (int i = 0; i < index; ++i)
            sum += m_extents[static_cast<size_t>(i)];
    }
    if (update)
        SetCache(index, sum);
    return sum;
}

bool CImageScrollData::GetItemRange(int index, bool update, int64_t& start, int64_t& end)
{
    if (index < 0 || index >= GetCount())
        return false;
    start = GetPrefixSum(index, update);
    end = start + m_extents[static_cast<size_t>(index)];
    return true;
}

int CImageScrollData::FindItemAt(int64_t position, bool update, int64_t* start)
{
    if (position < 0 || position >= m_total)
        return -1;
    int index = 0;
    int64_t at = 0;
    if (m_cachedIndex >= 0 && position < m_cachedStart) {
        // Backward from the cached item: the first start at or before the
        // position belongs to an item that holds it (an empty item's start
        // equals the next one's, which was already above the position).
        index = m_cachedIndex;
        at = m_cachedStart;
        while (at > position) {
            --index;
            at -= m_extents[static_cast<size_t>(index)];
        }
    } else {
        if (m_cachedIndex >= 0) {
            index = m_cachedIndex;
            at = m_cachedStart;
        }
        while (at + m_extents[static_cast<size_t>(index)] <= position) {
            at += m_extents[static_cast<size_t>(index)];
            ++index;
        }
    }
    if (update)
        SetCache(index, at);
    if (start != nullptr)
        *start = at;
    return index;
}

int CImageScrollData::HitTest(int64_t position, bool update, int64_t& offset)
{
    int64_t start = 0;
    const int index = FindItemAt(position, update, &start);
    offset = index >= 0 ? position - start : 0;
    return index;
}

int CImageScrollData::GetMostVisible(int64_t a, int64_t b, bool update)
{
    if (GetCount() == 0 || b <= a || b <= 0 || a >= m_total)
        return -1;
    int64_t start = 0;
    int index = a > 0 ? FindItemAt(a, false, &start) : 0;
    if (index < 0)
        return -1;
    int best = -1;
    int64_t bestOverlap = 0;
    int64_t bestStart = 0;
    for (; index < GetCount() && start < b; ++index) {
        const int64_t end = start + m_extents[static_cast<size_t>(index)];
        const int64_t overlap = std::min(end, b) - std::max(start, a);
        if (overlap > bestOverlap) {
            best = index;
            bestOverlap = overlap;
            bestStart = start;
        }
        start = end;
    }
    if (update && best >= 0)
        SetCache(best, bestStart);
    return best;
}

int CImageScrollData::GetVisibleRange(int64_t a, int64_t b, int& first, int& last)
{
    first = -1;
    last = -1;
    if (GetCount() == 0)
        return -1;
    int64_t start = 0;
    const int index = a > 0 ? FindItemAt(a, false, &start) : 0;
    if (index < 0)
        return -1;
    first = index;
    last = GetCount() - 1;
    for (int i = index; i < GetCount(); ++i) {
        start += m_extents[static_cast<size_t>(i)];
        if (start >= b) {
            last = i;
            break;
        }
    }
    return first;
}

void CImageScrollData::RemoveItems(const std::vector<int>& indexes)
{
    std::vector<int> order(indexes);
    std::sort(order.begin(), order.end(), std::greater<int>());
    order.erase(std::unique(order.begin(), order.end()), order.end());
    for (const int index : order) {
        if (index < 0 || index >= GetCount())
            continue;
        const int extent = m_extents[static_cast<size_t>(index)];
        m_total -= extent;
        m_extents.erase(m_extents.begin() + index);
        if (index == m_cachedIndex) {
            m_cachedIndex = -1;
            m_cachedStart = -1;
        } else if (m_cachedIndex >= 0 && index < m_cachedIndex) {
            --m_cachedIndex;
            m_cachedStart -= extent;
        }
    }
}
