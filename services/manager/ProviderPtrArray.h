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

private:
    std::vector<void*> m_items;
};
