#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

class CServiceBasic;
class CSourceProviderBasic;

// The Basic service's monitor provider: serves local folder addresses (plain
// paths, file URLs, "files" and "folders" addresses) and makes the worker
// that watches one of them (CMonitorServiceBasic). Made by the service's
// provider enumerator and given its source provider, whose items the
// monitor reports.
class CMonitorProviderBasic final : public CProviderBasic<IMonitorProvider, IID_IMonitorProvider>
{
public:
    explicit CMonitorProviderBasic(IService* service)
        : CProviderBasic(service, L"MonitorProvider", 1381, 1382)
    {}

    // 1 for an address of an existing folder.
    int CanMonitor(const wchar_t* uri) override;
    // Watching starts once the folder has been listed.
    int GetStartMode() override { return kMonitorStartAfterSearch; }
    int CreateService(IMonitorService** worker) override;

    // Lent; it lives as long as the service.
    void SetSourceProvider(CSourceProviderBasic* source) { m_source = source; }
    CSourceProviderBasic* GetSourceProvider() const { return m_source; }
    // The service's manager, null when it has none.
    IServiceManager* GetServiceManager();
    // The Basic service for encrypted names, through the source provider.
    CServiceBasic* GetServiceBasic() const;

protected:
    ~CMonitorProviderBasic() override = default;

private:
    CSourceProviderBasic* m_source = nullptr;
};
