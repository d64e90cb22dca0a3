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

    // Tell every running watch, in the order they started, that brushes
    // first .. total - 1 were appended to the set at setPath, or that brush
    // removed of totalBefore brushes was deleted. Called only after the set
    // file was rewritten; any thread.
    void NotifyBrushesAdded(const wchar_t* uri, const wchar_t* setPath, int total, int first);
    void NotifyBrushRemoved(const wchar_t* uri, const wchar_t* setPath, int totalBefore, int removed);

private:
    ~CMonitorProviderQuillset() override = default;
};

} // namespace quillset
