#include "base/core/Platform.h"

#include "sources/icon/ServiceIcon.h"

#include "appcore/settings/AppContext.h"
#include "sources/common/ProviderList.h"
#include "sources/icon/IconIds.h"
#include "sources/icon/IconText.h"
#include "sources/icon/ProvidersIcon.h"

#include <new>

namespace {

constexpr wchar_t kServiceEnabled[] = L"ServiceEnabled";

} // namespace

CServiceIcon::~CServiceIcon()
{
    if (m_providers != nullptr)
        m_providers->Release();
}

int CServiceIcon::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IService*>(this);
    return 1;
}

int CServiceIcon::Initialize(IServiceManager* manager)
{
    m_manager = manager;
    m_enabled = GetAppContext()->ReadServiceFlag(kKey, kServiceEnabled);
    if (m_providers != nullptr)
        return 1;
    m_providers = new (std::nothrow) CProviderList(this);
    if (m_providers == nullptr)
        return 1;
    m_sourceProvider = new (std::nothrow) CSourceProviderIcon(this);
    m_providers->Add(m_sourceProvider);
    m_providers->Add(new (std::nothrow) CDataProviderIcon(this));
    m_providers->Add(new (std::nothrow) CExplorerProviderIcon(this));
    m_monitorProvider = new (std::nothrow) CMonitorProviderIcon(this);
    m_providers->Add(m_monitorProvider);
    m_providers->Add(new (std::nothrow) CStorageProviderIcon(this));
    return 1;
}

const wchar_t* CServiceIcon::GetName()
{
    LoadIconText(IDS_ICON_SERVICE_NAME, m_name);
    return m_name;
}

const wchar_t* CServiceIcon::GetDescription()
{
    LoadIconText(IDS_ICON_SERVICE_DESCRIPTION, m_description);
    return m_description;
}

int CServiceIcon::SetEnabled(int enabled)
{
    m_enabled = enabled != 0 ? 1 : 0;
    GetAppContext()->WriteServiceInt(kKey, kServiceEnabled, m_enabled);
    return 1;
}

int CServiceIcon::EnumProviders(IEnumProviders** providers)
{
    if (providers == nullptr || m_providers == nullptr)
        return 0;
    m_providers->Reset();
    *providers = m_providers;
    return 1;
}

int CServiceIcon::FindProvider(const GUID* kind, IProvider** provider)
{
    if (kind == nullptr || provider == nullptr || m_providers == nullptr)
        return 0;
    IProvider* candidate = nullptr;
    while (m_providers->Next(&candidate) != 0) {
        GUID candidateKind{};
        if (candidate != nullptr && candidate->GetKind(&candidateKind) != 0 &&
            SameGuid(candidateKind, *kind)) {
            *provider = candidate;
            return 1;
        }
    }
    return 0;
}
