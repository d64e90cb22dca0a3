#include "base/core/Platform.h"

#include "browser/monitor/ImageSourceMonitor.h"

#include "base/threads/ScopedLock.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceInterfaces.h"
#include "window/core/MessageService.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Each kind's id is the address of a static object of its own.
char g_createdKind, g_removedKind, g_updatedKind;

int KindOf(const char* object)
{
    return static_cast<int>(reinterpret_cast<UINT_PTR>(object) & 0xFFFFFFFF);
}

// A created file is taken for one the search already listed, or for a
// repeated notification, only when it is among this many last items.
const int kRecentItems = 500;

bool SameUri(const wchar_t* a, const wchar_t* b)
{
    return a != nullptr && b != nullptr && CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

} // namespace

CImageSourceMonitor::CUpdateParam::~CUpdateParam() = default;

int CImageSourceMonitor::MonitorItemCreated()
{
    return KindOf(&g_createdKind);
}

int CImageSourceMonitor::MonitorItemRemoved()
{
    return KindOf(&g_removedKind);
}

int CImageSourceMonitor::MonitorItemUpdated()
{
    return KindOf(&g_updatedKind);
}

CImageSourceMonitor::~CImageSourceMonitor()
{
    Unbind();
}

// --- set-up ---

int CImageSourceMonitor::Bind(CImageSourceMonitorHost* host, CMessageService* service)
{
    if (host == nullptr || service == nullptr)
        return -1;
    m_host = host;
    m_messageService = service;
    Subscribe(this, MonitorItemCreated());
    Subscribe(this, MonitorItemRemoved());
    Subscribe(this, MonitorItemUpdated());
    return 0;
}

int CImageSourceMonitor::Unbind()
{
    if (m_messageService == nullptr)
        return 0;
    // A worker left running would post to a monitor that no longer listens:
    // its events are handled (or refused and freed) before the kinds go.
    Stop();
    Unsubscribe(this, MonitorItemCreated());
    Unsubscribe(this, MonitorItemRemoved());
    Unsubscribe(this, MonitorItemUpdated());
    m_messageService = nullptr;
    m_host = nullptr;
    m_provider = nullptr;
    m_location = CString();
    return 0;
}

void CImageSourceMonitor::SetLocation()
{
    m_provider = nullptr;
    m_location = CString();
    if (m_host == nullptr || !m_host->IsBrowseOpen())
        return;
    CString location;
    if (!m_host->GetMonitorLocation(location) || location.IsEmpty())
        return;
    m_location = location;
    m_provider = m_host->FindMonitorProvider(m_location);
}

void CImageSourceMonitor::ClearLocation()
{
    if (m_provider == nullptr)
        return;
    m_location = CString();
    m_provider = nullptr;
}

int CImageSourceMonitor::StartsAfterSearch() const
{
    if (m_provider == nullptr)
        return 0;
    return m_provider->GetStartMode() == kMonitorStartAfterSearch ? 1 : 0;
}

int CImageSourceMonitor::Start()
{
    if (m_monitoring.load() != 0 || m_provider == nullptr)
        return -1;
    m_cancelled.store(false);
    CKnownPtr<IMonitorService> worker;
    if (m_provider->CreateService(worker.Out()) < 0 || !worker)
        return -1;
    worker->SetController(this);
    if (worker->Start(m_location) < 0)
        return -1;
    m_worker = std::move(worker);
    m_monitoring.store(1);
    return 0;
}

int CImageSourceMonitor::Stop()
{
    if (m_monitoring.load() == 0)
        return -1;
    m_cancelled.store(true);
    {
        CScopedLock lock(m_lock);
        if (m_cancelCallback != nullptr)
            m_cancelCallback(m_cancelContext);
    }
    if (m_worker) {
        m_worker->Stop();
        m_worker.Reset();
    }
    m_monitoring.store(0);
    DispatchPending();
    return 0;
}

void CImageSourceMonitor::DispatchPending()
{
    if (m_messageService != nullptr)
        m_messageService->PumpPendingEvents();
}

// --- the worker's side ---

int CImageSourceMonitor::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IController) &&
        !SameGuid(iid, IID_IInteractiveController) && !SameGuid(iid, IID_IMonitorServiceController))
        return 0;
    if (object != nullptr)
        *object = static_cast<IMonitorServiceController*>(this);
    return 1;
}

int CImageSourceMonitor::SetCancelCallback(CancelCallback callback, void* context)
{
    CScopedLock lock(m_lock);
    m_cancelCallback = callback;
    m_cancelContext = callback != nullptr ? context : nullptr;
    return 0;
}

HWND CImageSourceMonitor::GetOwnerWindow()
{
    return m_host != nullptr ? m_host->GetMonitorOwnerWindow() : nullptr;
}

int CImageSourceMonitor::ItemAdded(IImageSource* source)
{
    if (source == nullptr)
        return -1;
    // A refused post leaves the source to the worker, which releases it.
    return Post(MonitorItemCreated(), reinterpret_cast<LPARAM>(source)) ? 0 : -1;
}

int CImageSourceMonitor::ItemRemoved(const wchar_t* uri)
{
    if (uri == nullptr)
        return -1;
    std::unique_ptr<CUriParam> param(new (std::nothrow) CUriParam(uri));
    if (!param || !Post(MonitorItemRemoved(), reinterpret_cast<LPARAM>(param.get())))
        return -1;
    // The window thread's handler owns it now.
    (void)param.release();
    return 0;
}

int CImageSourceMonitor::ItemChanged(const wchar_t* uri, IImageUpdate* update)
{
    if (uri == nullptr || update == nullptr)
        return -1;
    std::unique_ptr<CUpdateParam> param(new (std::nothrow) CUpdateParam(uri, update));
    if (!param)
        return -1;
    if (!Post(MonitorItemUpdated(), reinterpret_cast<LPARAM>(param.get()))) {
        // The update stays the worker's on a refused post.
        (void)param->Detach();
        return -1;
    }
    (void)param.release();
    return 0;
}

// --- the window thread's side ---

int CImageSourceMonitor::OnMessage(int kind, LPARAM data)
{
    if (kind == MonitorItemCreated())
        return HandleCreated(reinterpret_cast<IImageSource*>(data));
    if (kind == MonitorItemRemoved())
        return HandleRemoved(reinterpret_cast<CUriParam*>(data));
    if (kind == MonitorItemUpdated())
        return HandleUpdated(reinterpret_cast<CUpdateParam*>(data));
    return -4;
}

int CImageSourceMonitor::HandleCreated(IImageSource* source)
{
    if (source == nullptr)
        return -1;
    CKnownPtr<IImageSource> owned(source);
    const int result = AddCreatedItem(source);
    if (result >= 0)
        (void)owned.Detach();
    return result;
}

int CImageSourceMonitor::AddCreatedItem(IImageSource* source)
{
    if (m_host == nullptr || !m_host->IsBrowseOpen())
        return -1;
    if (m_host->IsMonitorSuspended())
        return -4;
    if (FindByUri(source->GetUri(), kRecentItems) >= 0)
        return -4;
    return m_host->AddCreatedSource(source) < 0 ? -1 : 0;
}

int CImageSourceMonitor::HandleRemoved(CUriParam* param)
{
    if (param == nullptr)
        return -1;
    std::unique_ptr<CUriParam> owned(param);
    return RemoveItemForUri(owned->GetUri());
}

int CImageSourceMonitor::RemoveItemForUri(const wchar_t* uri)
{
    if (m_host == nullptr || !m_host->IsBrowseOpen())
        return -1;
    if (m_host->IsMonitorSuspended())
        return -4;
    const int position = FindByUri(uri, 0);
    if (position < 0)
        return -5;
    const int result = m_host->RemoveMonitoredItem(position);
    if (result == -21)
        m_host->MarkRemovalPending(position);
    return result;
}

int CImageSourceMonitor::HandleUpdated(CUpdateParam* param)
{
    if (param == nullptr)
        return -1;
    std::unique_ptr<CUpdateParam> owned(param);
    return UpdateItemForUri(owned->GetUri(), owned->GetUpdate());
}

int CImageSourceMonitor::UpdateItemForUri(const wchar_t* uri, IImageUpdate* update)
{
    if (m_host == nullptr || !m_host->IsBrowseOpen())
        return -1;
    if (m_host->IsMonitorSuspended())
        return -4;
    const int position = FindByUri(uri, 0);
    if (position < 0)
        return -5;
    // Items the update reports deleted leave the list as ApplyUpdate would
    // have them leave it, after every merge and from the highest position
    // down, so that earlier removals do not shift later ones.
    std::vector<int> deleted;
    int target = position;
    for (IImageUpdate* record = update; record != nullptr; record = record->GetNested()) {
        if (record != update) {
            target = record->GetIndex();
            const wchar_t* recordUri = m_host->GetItemUri(target);
            const wchar_t* wanted =
                record->GetSourceUri() != nullptr ? record->GetSourceUri() : record->GetUri();
            if (recordUri == nullptr || (wanted != nullptr && !SameUri(recordUri, wanted)))
                target = FindByUri(wanted, 0);
            if (target < 0)
                continue;
        }
        if ((record->GetMask() & kUpdateRemoved) != 0)
            deleted.push_back(target);
        else
            m_host->MergeUpdateAt(target, record);
    }
    std::sort(deleted.begin(), deleted.end());
    deleted.erase(std::unique(deleted.begin(), deleted.end()), deleted.end());
    for (auto it = deleted.rbegin(); it != deleted.rend(); ++it)
        if (m_host->RemoveMonitoredItem(*it) == -21)
            m_host->MarkRemovalPending(*it);
    return 0;
}

int CImageSourceMonitor::FindByUri(const wchar_t* uri, int last) const
{
    if (uri == nullptr || m_host == nullptr)
        return -1;
    const int count = m_host->GetItemCount();
    const int first = last > 0 ? std::max(0, count - last) : 0;
    for (int position = count - 1; position >= first; --position)
        if (SameUri(m_host->GetItemUri(position), uri))
            return position;
    return -1;
}
