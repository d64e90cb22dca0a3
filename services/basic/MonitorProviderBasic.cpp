#include "base/core/Platform.h"

#include "services/basic/MonitorProviderBasic.h"

#include "services/basic/LocationAddress.h"
#include "services/basic/MonitorServiceBasic.h"
#include "services/basic/SourceProviderBasic.h"

#include <new>

int CMonitorProviderBasic::CanMonitor(const wchar_t* uri)
{
    bool isFolder = false;
    return uri != nullptr && ParseLocalLocation(uri, &isFolder, nullptr, nullptr) && isFolder ? 1 : 0;
}

int CMonitorProviderBasic::CreateService(IMonitorService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CMonitorServiceBasic(this);
    return *worker != nullptr ? 1 : 0;
}

IServiceManager* CMonitorProviderBasic::GetServiceManager()
{
    IService* service = GetService();
    return service != nullptr ? service->GetServiceManager() : nullptr;
}

CServiceBasic* CMonitorProviderBasic::GetServiceBasic() const
{
    return m_source != nullptr ? m_source->GetServiceBasic() : nullptr;
}
