#include "base/core/Platform.h"

#include "services/bases/PlaceholderService.h"

#include "services/model/ServiceManager.h"

#include <objbase.h>

namespace {

constexpr wchar_t kServiceEnabled[] = L"ServiceEnabled";

} // namespace

int CPlaceholderService::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IService*>(this);
    return 1;
}

int CPlaceholderService::Initialize(IServiceManager* manager)
{
    m_manager = manager;
    IPersistentKeyService* settings = manager != nullptr ? manager->GetSettings() : nullptr;
    int enabled = 1;
    if (settings != nullptr)
        settings->ReadInt(m_key, kServiceEnabled, &enabled);
    m_enabled = enabled != 0 ? 1 : 0;
    return 1;
}

int CPlaceholderService::SetEnabled(int enabled)
{
    m_enabled = enabled != 0 ? 1 : 0;
    IPersistentKeyService* settings = m_manager != nullptr ? m_manager->GetSettings() : nullptr;
    if (settings != nullptr)
        settings->WriteInt(m_key, kServiceEnabled, m_enabled);
    return 1;
}

int CPlaceholderService::EnumProviders(IEnumProviders** providers)
{
    if (providers != nullptr)
        *providers = nullptr;
    return 0;
}

int CPlaceholderService::FindProvider(const GUID*, IProvider** provider)
{
    if (provider != nullptr)
        *provider = nullptr;
    return 0;
}
