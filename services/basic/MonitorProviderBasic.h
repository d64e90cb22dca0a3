#pragma once

#include "base/core/Platform.h"

#include "services/basic/ProviderBasic.h"

// The Basic service's monitor provider. Listed with its name and enabled flag and given the source provider;
// it watches nothing until the directory watcher is bound.
class CMonitorProviderBasic final : public CProviderBasic<IMonitorProvider, IID_IMonitorProvider>
{
public:
    explicit CMonitorProviderBasic(IService* service)
        : CProviderBasic(service, L"MonitorProvider", 1381, 1382)
    {}

    int CanMonitor(const wchar_t*) override { return 0; }
    int GetStartMode() override { return kMonitorStartWithBrowse; }
    int CreateService(IMonitorService** worker) override
    {
        if (worker != nullptr)
            *worker = nullptr;
        return 0;
    }

    // The source provider whose items the monitor reports; lent, it lives as
    // long as the service.
    void SetSourceProvider(ISourceProvider* source) { m_source = source; }
    ISourceProvider* GetSourceProvider() const { return m_source; }

protected:
    ~CMonitorProviderBasic() override = default;

private:
    ISourceProvider* m_source = nullptr;
};
