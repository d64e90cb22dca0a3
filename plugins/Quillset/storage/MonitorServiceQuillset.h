#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/bases/WorkerBases.h"

namespace quillset {

class CMonitorProviderQuillset;

// Follows one browsed brush set: it does not watch the file system, but is
// told by the monitor provider of the brushes this library itself adds to or
// deletes from a set, and turns that into the controller's item events.
//
// Start registers the worker with its provider and Stop takes it off again;
// both run on the browser's thread. OnBrushesAdded and OnBrushRemoved run on
// the thread of the change, under the provider's lock, which Start and Stop
// also take, so a worker is never told anything after Stop. The controller
// only queues the events to the main thread. A worker released while still
// started takes itself off the provider's list first, so the provider never
// keeps a pointer to a worker that is gone.
class CMonitorServiceQuillset final : public CMonitorServiceBase
{
public:
    explicit CMonitorServiceQuillset(CMonitorProviderQuillset* provider);

    // -1 when not started or when the provider does not know the worker.
    int Stop() override;

    // Brushes first .. total - 1 of the set at setPath were appended; told
    // only when uri is exactly the watched URI (case counts). Each becomes a
    // new item; a source the controller refuses is released.
    void OnBrushesAdded(const wchar_t* uri, const wchar_t* setPath, int total, int first);
    // Brush index of the total brushes the set at setPath had was deleted:
    // the brush's URI is removed and every later brush moves down by one.
    // Every running worker is told, whatever it watches.
    void OnBrushRemoved(const wchar_t* uri, const wchar_t* setPath, int total, int index);

    bool IsStarted() const { return m_started; }

protected:
    ~CMonitorServiceQuillset() override;

    // -1 for an empty URI, without a controller, or when already started.
    int OnStart(const wchar_t* uri) override;

private:
    CMonitorProviderQuillset* m_monitors;
    CString m_uri;
    bool m_started = false;
};

} // namespace quillset
