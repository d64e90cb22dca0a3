#include "base/core/Platform.h"

#include "services/manager/ProviderPtrArray.h"

#include "services/model/ExplorerInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <new>

bool CProviderPtrArray::Add(void* item)
{
    if (item == nullptr)
        return false;
    try {
        m_items.push_back(item);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CProviderPtrArray::SortExplorersByOrder()
{
    // Unsigned, so an order of -1 sorts after every other explorer; stable,
    // so explorers of equal order keep the services' order.
    std::stable_sort(m_items.begin(), m_items.end(), [](void* a, void* b) {
        return static_cast<uint32_t>(static_cast<IExplorer*>(a)->GetOrder()) <
               static_cast<uint32_t>(static_cast<IExplorer*>(b)->GetOrder());
    });
}
