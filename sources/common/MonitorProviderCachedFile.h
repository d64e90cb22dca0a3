#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "services/bases/WorkerBases.h"
#include "sources/common/SourceProviderBase.h"

#include <vector>

class CMonitorServiceCachedFile;

// A capture service's test of its own URIs in its quick form: non-zero when
// uri has the service's scheme (for the clipboard ParseClipboardUri).
using CachedUriTest = int (*)(const wchar_t* uri);

// Tells the browser that a capture's temporary file went away (deleted, cut
// or dragged off): every capture service lists one among its providers,
// made with the service and its URI test, and hands it to its
// CStorageProviderCachedFile, whose delete worker calls NotifyRemoved. Every
// running watch of the service then hears the removed URI, whatever URI it
// watches, since cached items of one service can sit in any browse of it.
//
// The provider keeps plain pointers to its started watches; a watch leaves
// the list when it stops (or, at the latest, when it is released).
// Threads: watches start and stop on the browser's threads while deletions
// are announced from the threads that run storage operations, so the list
// is guarded.
class CMonitorProviderCachedFile final : public CSourceProviderBase<IMonitorProvider, IID_IMonitorProvider>
{
public:
    CMonitorProviderCachedFile(IService* service, CachedUriTest uriTest);

    int CanMonitor(const wchar_t* uri) override;
    int GetStartMode() override { return kMonitorStartWithBrowse; }
    int CreateService(IMonitorService** worker) override;

    // Appends the watch; false when memory runs out.
    bool AddMonitor(CMonitorServiceCachedFile* monitor);
    // Removes its first entry; false when it is not listed.
    bool RemoveMonitor(CMonitorServiceCachedFile* monitor);
    // Hands uri to every listed watch's controller as a removed item.
    void NotifyRemoved(const wchar_t* uri);
    int GetMonitorCount();

protected:
    ~CMonitorProviderCachedFile() override = default;

private:
    CachedUriTest m_uriTest;
    CCriticalSection m_lock;
    std::vector<CMonitorServiceCachedFile*> m_monitors;
};

// One watch of a cached-file monitor provider: Start lists it with its
// provider, Stop takes it off again. Made by the provider for the browser,
// which sets its controller, starts it and stops it on its own thread.
class CMonitorServiceCachedFile final : public CMonitorServiceBase
{
public:
    explicit CMonitorServiceCachedFile(CMonitorProviderCachedFile* provider);

    // -1 when not started or no longer listed; else 0.
    int Stop() override;

    // Passes a removed URI to the controller; called by the provider under
    // its lock.
    void OnItemRemoved(const wchar_t* uri);
    const CString& GetWatchedUri() const { return m_uri; }

protected:
    // A watch released while started leaves the list first, so the
    // provider never calls into a freed watch.
    ~CMonitorServiceCachedFile() override;
    // -1 for an empty URI, without a controller, when already started or
    // when it cannot be listed; else 0.
    int OnStart(const wchar_t* uri) override;

private:
    CMonitorProviderCachedFile* m_owner;
    CString m_uri;
    bool m_started = false;
};
