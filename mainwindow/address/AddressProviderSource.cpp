#include "base/core/Platform.h"

#include "mainwindow/address/AddressProviderSource.h"

#include "services/model/ServiceInterfaces.h"
#include "services/model/ServiceManager.h"

ISourceProvider* CServiceAddressProviders::GetProvider(int index)
{
    if (m_manager == nullptr || index < 0)
        return nullptr;
    int seen = 0;
    const int services = m_manager->GetServiceCount();
    for (int i = 0; i < services; ++i) {
        IService* service = m_manager->GetService(i);
        IEnumProviders* providers = nullptr;
        if (service == nullptr || !service->EnumProviders(&providers) || providers == nullptr)
            continue;
        IProvider* provider = nullptr;
        while (providers->Next(&provider) && provider != nullptr) {
            // The interface is asked for, not cast to: a provider object may
            // carry several interfaces.
            void* source = nullptr;
            if (provider->QueryInterface(IID_ISourceProvider, &source) != 0 && source != nullptr) {
                if (seen++ == index)
                    return static_cast<ISourceProvider*>(source);
            }
            provider = nullptr;
        }
    }
    return nullptr;
}

int CServiceAddressProviders::GetProviderCount()
{
    int count = 0;
    while (GetProvider(count) != nullptr)
        ++count;
    return count;
}

const void* CServiceAddressProviders::GetProviderKey(int index)
{
    return GetProvider(index);
}

HICON CServiceAddressProviders::GetProviderIcon(int index, int size)
{
    ISourceProvider* provider = GetProvider(index);
    return provider != nullptr ? provider->GetIcon(0, size) : nullptr;
}

const void* CServiceAddressProviders::FindProviderKey(const wchar_t* text)
{
    return m_manager != nullptr ? m_manager->FindSourceProvider(text) : nullptr;
}
