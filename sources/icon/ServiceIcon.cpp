#include "base/core/Platform.h"

#include "sources/icon/ServiceIcon.h"

#include "sources/common/ProviderList.h"
#include "sources/icon/IconIds.h"
#include "sources/icon/IconText.h"
#include "sources/icon/ProvidersIcon.h"

#include <new>

CServiceIcon::CServiceIcon() : CBuiltInServiceBase(kKey, IDS_ICON_SERVICE_NAME, IDS_ICON_SERVICE_DESCRIPTION)
{}

CServiceIcon::~CServiceIcon() = default;

int CServiceIcon::Initialize(IServiceManager* manager)
{
    CBuiltInServiceBase::Initialize(manager);
    if (GetProviders() != nullptr)
        return 1;
    CProviderList* providers = new (std::nothrow) CProviderList(this);
    SetProviders(providers);
    if (providers == nullptr)
        return 1;
    m_sourceProvider = new (std::nothrow) CSourceProviderIcon(this);
    providers->Add(m_sourceProvider);
    providers->Add(new (std::nothrow) CDataProviderIcon(this));
    providers->Add(new (std::nothrow) CExplorerProviderIcon(this));
    m_monitorProvider = new (std::nothrow) CMonitorProviderIcon(this);
    providers->Add(m_monitorProvider);
    providers->Add(new (std::nothrow) CStorageProviderIcon(this));
    return 1;
}

void CServiceIcon::LoadText(UINT id, CString& text)
{
    LoadIconText(id, text);
}
