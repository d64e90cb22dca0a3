#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "browser/monitor/ImageSourceMonitorHost.h"
#include "services/model/ImageSourceBase.h"
#include "services/model/ImageUpdate.h"
#include "services/model/ServiceInterfaces.h"
#include "services/model/WorkerInterfaces.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// Live counts of what a worker hands over: back to 0 once everything given
// to the monitor has been freed.
inline std::atomic<int> g_liveSources{0};
inline std::atomic<int> g_liveUpdates{0};

class CLiveSource final : public CImageSourceBase
{
public:
    explicit CLiveSource(const wchar_t* uri) : CImageSourceBase(nullptr)
    {
        SetUri(uri);
        ++g_liveSources;
    }
    ~CLiveSource() override { --g_liveSources; }
};

class CLiveUpdate final : public CImageUpdate
{
public:
    CLiveUpdate() { ++g_liveUpdates; }

protected:
    ~CLiveUpdate() override { --g_liveUpdates; }
};

// One scripted event of the fake worker.
struct MonitorStep
{
    enum Kind
    {
        kCreate,
        kRemove,
        kUpdate,
    } kind;
    const wchar_t* uri;
    uint32_t mask = kUpdateFileSize;
};

class CScriptedMonitorProvider;

// A worker whose thread emits one scripted step per Emit call and hands the
// controller's answer back: the test and the thread meet at each step, so
// nothing waits on time. Like a real worker it keeps what a refused call
// leaves it and frees it.
class CFakeMonitorService final : public IMonitorService
{
public:
    explicit CFakeMonitorService(CScriptedMonitorProvider* provider) : m_provider(provider) {}

    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override;
    IMonitorProvider* GetProvider() override;
    void SetController(IMonitorServiceController* controller) override { m_controller = controller; }
    int Start(const wchar_t* uri) override;
    int Stop() override;

    // Runs step on the worker's thread; its answer, or -100 when the thread
    // is gone.
    int Emit(const MonitorStep& step);
    const CString& GetUri() const { return m_uri; }

private:
    ~CFakeMonitorService() override { Stop(); }
    void Run();
    int Perform(const MonitorStep& step);

    CScriptedMonitorProvider* m_provider;
    IMonitorServiceController* m_controller = nullptr;
    CString m_uri;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_pending = false;
    bool m_done = false;
    bool m_quit = false;
    MonitorStep m_step{};
    int m_answer = 0;
};

class CScriptedMonitorProvider final : public IMonitorProvider
{
public:
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"Fake monitor"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IMonitorProvider;
        return 1;
    }
    IService* GetService() override { return nullptr; }
    int CanMonitor(const wchar_t*) override { return 1; }
    int GetStartMode() override { return startMode; }
    int CreateService(IMonitorService** worker) override
    {
        if (worker == nullptr || refuseWorker)
            return -1;
        last = new CFakeMonitorService(this);
        *worker = last;
        ++liveWorkers;
        return 0;
    }

    int startMode = kMonitorStartAfterSearch;
    bool refuseWorker = false;
    bool failStart = false;
    CFakeMonitorService* last = nullptr;
    int liveWorkers = 0;
    int stops = 0;
};

inline void CFakeMonitorService::Release()
{
    --m_provider->liveWorkers;
    if (m_provider->last == this)
        m_provider->last = nullptr;
    delete this;
}

inline IMonitorProvider* CFakeMonitorService::GetProvider()
{
    return m_provider;
}

inline int CFakeMonitorService::Start(const wchar_t* uri)
{
    if (m_provider->failStart || m_thread.joinable())
        return -1;
    m_uri = uri;
    m_thread = std::thread([this] { Run(); });
    return 0;
}

inline int CFakeMonitorService::Stop()
{
    if (!m_thread.joinable())
        return -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
    m_thread.join();
    ++m_provider->stops;
    return 0;
}

inline int CFakeMonitorService::Emit(const MonitorStep& step)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_thread.joinable() || m_quit)
        return -100;
    m_step = step;
    m_pending = true;
    m_done = false;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_done; });
    return m_answer;
}

inline void CFakeMonitorService::Run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_pending || m_quit; });
        if (m_quit)
            return;
        m_pending = false;
        const MonitorStep step = m_step;
        lock.unlock();
        const int answer = Perform(step);
        lock.lock();
        m_answer = answer;
        m_done = true;
        m_changed.notify_all();
    }
}

inline int CFakeMonitorService::Perform(const MonitorStep& step)
{
    if (m_controller == nullptr || m_controller->IsCancelled() != 0)
        return -3;
    switch (step.kind) {
    case MonitorStep::kCreate: {
        CKnownPtr<CLiveSource> source(new CLiveSource(step.uri));
        const int result = m_controller->ItemAdded(source.Get());
        if (result >= 0)
            (void)source.Detach();
        return result;
    }
    case MonitorStep::kRemove:
        return m_controller->ItemRemoved(step.uri);
    case MonitorStep::kUpdate: {
        CKnownPtr<CLiveUpdate> update(new CLiveUpdate());
        update->SetMask(step.mask);
        update->SetSourceUri(step.uri);
        const int result = m_controller->ItemChanged(step.uri, update.Get());
        if (result >= 0)
            (void)update.Detach();
        return result;
    }
    }
    return -1;
}

// The controller's side as the monitor sees it: a plain list of owned
// sources with busy flags.
class CFakeMonitorHost final : public CImageSourceMonitorHost
{
public:
    struct Item
    {
        CKnownPtr<IImageSource> source;
        bool busy = false;
        bool removalPending = false;
        int merges = 0;
    };

    ~CFakeMonitorHost() { Clear(); }

    bool IsBrowseOpen() override { return open; }
    bool IsMonitorSuspended() override { return suspended; }
    HWND GetMonitorOwnerWindow() override { return nullptr; }
    bool GetMonitorLocation(CString& location) override
    {
        if (!open)
            return false;
        location = this->location;
        return true;
    }
    IMonitorProvider* FindMonitorProvider(const wchar_t*) override { return provider; }
    int GetItemCount() override { return static_cast<int>(items.size()); }
    const wchar_t* GetItemUri(int position) override
    {
        if (position < 0 || position >= GetItemCount())
            return nullptr;
        return items[position].source->GetUri();
    }
    int AddCreatedSource(IImageSource* source) override
    {
        if (refuseAdd)
            return -1;
        items.push_back({CKnownPtr<IImageSource>(source)});
        return 0;
    }
    int RemoveMonitoredItem(int position) override
    {
        if (position < 0 || position >= GetItemCount())
            return -5;
        if (items[position].busy)
            return -21;
        items.erase(items.begin() + position);
        return 0;
    }
    bool MarkRemovalPending(int position) override
    {
        if (position < 0 || position >= GetItemCount() || !items[position].busy)
            return false;
        items[position].removalPending = true;
        return true;
    }
    int MergeUpdateAt(int position, IImageUpdate*) override
    {
        if (position < 0 || position >= GetItemCount())
            return -1;
        ++items[position].merges;
        return 0;
    }

    void AddItem(const wchar_t* uri) { items.push_back({CKnownPtr<IImageSource>(new CLiveSource(uri))}); }
    void Clear() { items.clear(); }
    std::vector<std::wstring> Uris()
    {
        std::vector<std::wstring> uris;
        for (Item& item : items)
            uris.push_back(item.source->GetUri());
        return uris;
    }

    bool open = true;
    bool suspended = false;
    bool refuseAdd = false;
    CString location = L"C:\\Photos";
    IMonitorProvider* provider = nullptr;
    std::vector<Item> items;
};

} // namespace test
