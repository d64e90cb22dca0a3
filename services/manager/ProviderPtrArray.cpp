#include "base/core/Platform.h"

#include "services/manager/ProviderPtrArray.h"

#include "services/model/ExplorerInterfaces.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>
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

int CProviderPtrArray::IndexOf(const void* item) const
{
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i] == item)
            return static_cast<int>(i);
    }
    return -1;
}

int CProviderPtrArray::FindByKey(const wchar_t* key, const wchar_t* serviceKey) const
{
    if (key == nullptr || *key == L'\0')
        return -1;
    const bool byService = serviceKey != nullptr && *serviceKey != L'\0';
    for (size_t i = 0; i < m_items.size(); ++i) {
        IExplorer* explorer = static_cast<IExplorer*>(m_items[i]);
        const wchar_t* own = explorer->GetKey();
        if (own == nullptr || std::wcscmp(own, key) != 0)
            continue;
        if (!byService)
            return static_cast<int>(i);
        IExplorerProvider* provider = explorer->GetProvider();
        IService* service = provider != nullptr ? provider->GetService() : nullptr;
        const wchar_t* ownService = service != nullptr ? service->GetKey() : nullptr;
        if (ownService != nullptr && CompareStringOrdinal(ownService, -1, serviceKey, -1, TRUE) == CSTR_EQUAL)
            return static_cast<int>(i);
    }
    return -1;
}
