#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "base/threads/CriticalSection.h"
#include "browser/monitor/ImageSourceMonitorHost.h"
#include "services/model/WorkerInterfaces.h"
#include "window/core/ThreadSingleObserverTarget.h"

#include <atomic>

class CMessageService;

// Watches the browsed location through a monitor provider's worker and
// carries what the worker reports on its own thread over to the window
// thread, where the host's item list changes.
//
// Threading: Bind, Unbind, SetLocation, Start, Stop and the handlers run on
// the window thread (the message service's). IsCancelled, SetCancelCallback,
// ItemAdded, ItemRemoved and ItemChanged may come from any thread and only
// post or touch the cancel fields.
class CImageSourceMonitor : public IMonitorServiceController, public CThreadSingleObserverTarget
{
public:
    // The payload of a removal: the URI of the removed item.
    class CUriParam
    {
    public:
        explicit CUriParam(const wchar_t* uri) : m_uri(uri) {}
        virtual ~CUriParam() = default;
        const CString& GetUri() const { return m_uri; }

    private:
        CString m_uri;
    };

    // The payload of an update; owns the update record.
    class CUpdateParam : public CUriParam
    {
    public:
        CUpdateParam(const wchar_t* uri, IImageUpdate* update) : CUriParam(uri), m_update(update) {}
        ~CUpdateParam() override;
        IImageUpdate* GetUpdate() const { return m_update.Get(); }
        // Gives the update back without releasing it.
        IImageUpdate* Detach() { return m_update.Detach(); }

    private:
        CKnownPtr<IImageUpdate> m_update;
    };

    static int MonitorItemCreated();
    static int MonitorItemRemoved();
    static int MonitorItemUpdated();

    CImageSourceMonitor() = default;
    CImageSourceMonitor(const CImageSourceMonitor&) = delete;
    CImageSourceMonitor& operator=(const CImageSourceMonitor&) = delete;
    virtual ~CImageSourceMonitor();

    // Stores the host and the window thread's message service and subscribes
    // the three kinds; -1 for a null argument.
    int Bind(CImageSourceMonitorHost* host, CMessageService* service);
    // Stops a running worker, hands over what it already posted and
    // unsubscribes.
    int Unbind();

    // Takes the open browse's location and the provider that watches it.
    void SetLocation();
    void ClearLocation();
    bool HasProvider() const { return m_provider != nullptr; }
    // 1 when monitoring waits for the first search to end; 0 otherwise.
    int StartsAfterSearch() const;
    bool IsMonitoring() const { return m_monitoring != 0; }
    const CString& GetLocation() const { return m_location; }

    // -1 when already monitoring, without a provider, or when the worker is
    // refused or fails to start.
    int Start();
    // -1 when not monitoring. Events the worker posted before it stopped are
    // handled before Stop returns.
    int Stop();
    // Delivers every event already posted to the message service.
    void DispatchPending();

    // IKnown: answers IKnown, IController, IInteractiveController and
    // IMonitorServiceController; Release does nothing (the controller owns
    // the monitor).
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override {}
    // IController / IInteractiveController.
    int IsCancelled() override { return m_cancelled.load() ? 1 : 0; }
    int SetCancelCallback(CancelCallback callback, void* context) override;
    int IsSilent() override { return 0; }
    HWND GetOwnerWindow() override;
    // IMonitorServiceController: 0 when posted (the monitor then owns what
    // it was given), -1 otherwise (it stays the worker's).
    int ItemAdded(IImageSource* source) override;
    int ItemRemoved(const wchar_t* uri) override;
    int ItemChanged(const wchar_t* uri, IImageUpdate* update) override;

    // CSubscriberable, window thread; -4 for another kind.
    int OnMessage(int kind, LPARAM data) override;

    // The handlers; each frees its payload whatever its result.
    int HandleCreated(IImageSource* source);
    int HandleRemoved(CUriParam* param);
    int HandleUpdated(CUpdateParam* param);

private:
    int AddCreatedItem(IImageSource* source);
    int RemoveItemForUri(const wchar_t* uri);
    int UpdateItemForUri(const wchar_t* uri, IImageUpdate* update);
    int FindByUri(const wchar_t* uri, int last) const;

    std::atomic<int> m_monitoring{0};
    IMonitorProvider* m_provider = nullptr;
    CKnownPtr<IMonitorService> m_worker;
    CString m_location;
    CImageSourceMonitorHost* m_host = nullptr;
    std::atomic<bool> m_cancelled{false};
    CancelCallback m_cancelCallback = nullptr;
    void* m_cancelContext = nullptr;
    CCriticalSection m_lock;
};
