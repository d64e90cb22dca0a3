#pragma once

#include "base/core/Platform.h"

#include "plugins/Quillset/service/ProviderQuillset.h"

namespace quillset {

// Tells the running watches of the brushes the service itself adds, changes
// and removes. Until the watches are built it watches nothing: CanMonitor and
// CreateService answer 0.
class CMonitorProviderQuillset final : public CProviderQuillset<IMonitorProvider, IID_IMonitorProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"MonitorProvider";

    explicit CMonitorProviderQuillset(CServiceQuillset* service);

    int CanMonitor(const wchar_t* uri) override;
    int GetStartMode() override { return kMonitorStartWithBrowse; }
    int CreateService(IMonitorService** worker) override;

private:
    ~CMonitorProviderQuillset() override = default;
};

} // namespace quillset
