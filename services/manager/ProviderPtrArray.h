#pragma once

#include "base/core/Platform.h"

#include <vector>

class IExplorer;

// An ordered list of interface pointers the list does not own.
class CProviderPtrArray
{
public:
    // Unchecked: callers stay below GetCount.
    void* GetAt(int index) const { return m_items[static_cast<size_t>(index)]; }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // Refuses null; false also when memory runs out.
    bool Add(void* item);
    void RemoveAll() { m_items.clear(); }
    // Orders explorers by GetOrder as unsigned numbers, ascending; equal
    // values keep their order. Every entry must be an IExplorer.
    void SortExplorersByOrder();

    IExplorer* GetExplorerAt(int index) const { return static_cast<IExplorer*>(GetAt(index)); }
    // The position of the item, -1 when it is not listed.
    int IndexOf(const void* item) const;
    // The position of the first explorer whose key is exactly key (case
    // counts); with a service key, the explorer's service must carry that
    // key too (compared without regard to case, as the manager does), since
    // explorers of different services may share a key. -1 when none, also
    // for a null or empty key. Every entry must be an IExplorer.
    int FindByKey(const wchar_t* key, const wchar_t* serviceKey = nullptr) const;

private:
    std::vector<void*> m_items;
};
