#pragma once

#include "base/core/Platform.h"

#include "base/threads/CriticalSection.h"
#include "plugins/Quillset/service/ProviderQuillset.h"

#include <vector>

namespace quillset {

class CMonitorServiceQuillset;

// Tells the running watches of brush sets (CMonitorServiceQuillset) of the
// brushes the service itself adds and removes; the file system is not
// watched. It serves a brush-set URI or the plain path of a set, never one
// brush.
//
// The running workers are kept as plain pointers in start order under one
// critical section: Start and Stop add and remove them, and the notices call
// them while holding it, so a worker cannot come or go during a notice. The
// workers' controllers only queue events, so calling them under the lock is
// safe. Made and released by the service on the main thread; the list is
// empty by then (every watch stopped or released).
class CMonitorProviderQuillset final : public CProviderQuillset<IMonitorProvider, IID_IMonitorProvider>
{
public:
    static constexpr const wchar_t* kEnabledKey = L"MonitorProvider";

    explicit CMonitorProviderQuillset(CServiceQuillset* service);

    // 1 for a text that passes the quick test and names an existing set
    // without a brush part.
    int CanMonitor(const wchar_t* uri) override;
    int GetStartMode() override { return kMonitorStartWithBrowse; }
    int CreateService(IMonitorService** worker) override;

    // Tell every running watch, in the order they started, that brushes
    // first .. total - 1 were appended to the set at setPath, or that brush
    // removed of totalBefore brushes was deleted. Called only after the set
    // file was rewritten; any thread.
    void NotifyBrushesAdded(const wchar_t* uri, const wchar_t* setPath, int total, int first);
    void NotifyBrushRemoved(const wchar_t* uri, const wchar_t* setPath, int totalBefore, int removed);

    // A worker's registration, under the lock: false when it cannot be
    // listed, or (remove) when it is not listed.
    bool AddMonitor(CMonitorServiceQuillset* monitor);
    bool RemoveMonitor(CMonitorServiceQuillset* monitor);
    // The number of running watches.
    int GetMonitorCount();

private:
    ~CMonitorProviderQuillset() override = default;

    CCriticalSection m_lock;
    std::vector<CMonitorServiceQuillset*> m_monitors;
};

} // namespace quillset
