#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

#include "base/core/Result.h"
#include "browser/controller/ControllerMemory.h"
#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"
#include "image/interface/ImageInterfaces.h"
#include "services/model/ServiceGuid.h"
#include "window/core/MessageService.h"

#include <algorithm>
#include <new>

using namespace controller_memory;

CImageController::CImageController()
    : m_memoryLevels{100 * kMiB, 200 * kMiB, 300 * kMiB, 400 * kMiB}, m_screenSize{
                                                                          ::GetSystemMetrics(SM_CXSCREEN),
                                                                          ::GetSystemMetrics(SM_CYSCREEN)}
{}

CImageController::~CImageController()
{
    // The loader's jobs and the monitor's events point at items and caches:
    // they end before the members do.
    if (m_initialized)
        Uninitialize();
}

int CImageController::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IImageController))
        return 0;
    if (object != nullptr)
        *object = static_cast<IImageController*>(this);
    return 1;
}

int CImageController::GetCount()
{
    return m_items.GetCount();
}

CImageItem* CImageController::GetItem(int position)
{
    return m_items.GetItem(position);
}

IImage* CImageController::GetImage(int position)
{
    CImageItem* item = GetItem(position);
    return item != nullptr ? item->GetImage() : nullptr;
}

IImage* CImageController::GetThumbnail(int position)
{
    CImageItem* item = GetItem(position);
    return item != nullptr ? item->GetThumbnail() : nullptr;
}

int CImageController::GetImageState(int position)
{
    CImageItem* item = GetItem(position);
    return item != nullptr ? item->GetImageState() : kLoadStateNotCached;
}

int CImageController::GetThumbnailState(int position)
{
    CImageItem* item = GetItem(position);
    return item != nullptr ? item->GetThumbnailState() : kLoadStateNotCached;
}

bool CImageController::AddItem(CImageItem* item)
{
    return m_items.Add(item);
}

void CImageController::RemoveAllItems()
{
    // Jobs point at the items and the caches' entries: they end first.
    if (m_loader.HasTasks())
        m_loader.CancelAll(true);
    // The records point at the items: they go first, without asking.
    m_modifiedItems.RemoveAll();
    m_imageCache.Clear();
    m_thumbnailCache.Clear();
    m_items.Clear();
}

int CImageController::ReleaseSearchMerge()
{
    if (m_searchMergeHolds == 0)
        return 0;
    --m_searchMergeHolds;
    if (m_searchMergeHolds == 0)
        m_searcher.OnMergeReleased();
    return 1;
}

// --- observers ---

int CImageController::Subscribe(CImageControllerObserver* observer)
{
    if (observer == nullptr ||
        std::find(m_observers.begin(), m_observers.end(), observer) != m_observers.end())
        return kResultFail;
    m_observers.push_back(observer);
    return kResultOk;
}

int CImageController::Unsubscribe(CImageControllerObserver* observer)
{
    auto found = std::find(m_observers.begin(), m_observers.end(), observer);
    if (found == m_observers.end())
        return kResultFail;
    m_observers.erase(found);
    return kResultOk;
}

template <class TTell> void CImageController::ForEachObserver(TTell tell, bool reverse)
{
    // An observer may unsubscribe itself or another while it is told: the
    // pass works on a copy and skips those no longer registered.
    std::vector<CImageControllerObserver*> observers = m_observers;
    if (reverse)
        std::reverse(observers.begin(), observers.end());
    for (CImageControllerObserver* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
            continue;
        if (!tell(observer))
            return;
    }
}

void CImageController::Notify(const std::function<int(CImageControllerObserver*)>& tell, bool reverse)
{
    ForEachObserver(
        [&tell](CImageControllerObserver* observer) {
            tell(observer);
            return true;
        },
        reverse);
}

void CImageController::NotifyImageModified(int position)
{
    Notify([position](CImageControllerObserver* o) { return o->OnImageModified(position); });
}

// --- life ---

int CImageController::Initialize()
{
    if (m_initialized)
        return kResultOk;
    ApplyMemoryBudget();
    m_items.Initialize();
    m_items.Subscribe(this);
    if (m_messageService == nullptr) {
        m_ownMessageService.reset(new (std::nothrow) CMessageService);
        if (!m_ownMessageService || !m_ownMessageService->Create()) {
            m_ownMessageService.reset();
            UnbindParts();
            return kResultFail;
        }
        m_messageService = m_ownMessageService.get();
    }
    int result = m_searcher.Initialize(this, m_messageService);
    if (result >= 0) {
        m_searcher.SetObserver(this);
        m_imageCache.Initialize();
        m_imageCache.Subscribe(&m_imageCacheObserver);
        m_thumbnailCache.Initialize();
        m_thumbnailCache.Subscribe(&m_thumbnailCacheObserver);
        result = m_loader.Initialize(this);
    }
    if (result >= 0) {
        m_loader.Subscribe(this);
        result = m_monitor.Bind(this, m_messageService);
    }
    if (result < 0) {
        UnbindParts();
        return result;
    }
    m_initialized = true;
    return kResultOk;
}

void CImageController::UnbindParts()
{
    m_monitor.Unbind();
    m_items.Unsubscribe(this);
    m_searcher.SetObserver(nullptr);
    m_searcher.Uninitialize();
    m_imageCache.Unsubscribe(&m_imageCacheObserver);
    m_thumbnailCache.Unsubscribe(&m_thumbnailCacheObserver);
    m_loader.Unsubscribe(this);
    m_loader.Uninitialize();
    m_loaderStarted = false;
    if (m_ownMessageService) {
        m_ownMessageService->Destroy();
        m_ownMessageService.reset();
        m_messageService = nullptr;
    }
}

int CImageController::Uninitialize()
{
    if (IsOpen())
        Close();
    if (!m_initialized)
        return kResultOk;
    // Whatever stays (a refused close) ends with the parts it needs.
    if (IsOpen()) {
        m_monitor.Stop();
        m_monitor.ClearLocation();
        StopAndResetSearch();
        m_loader.Stop();
        m_open = 0;
    }
    RemoveAllItems();
    UnbindParts();
    m_initialized = false;
    return kResultOk;
}

// --- browsing ---

int CImageController::StartSearch()
{
    m_searcher.ClearResults();
    return m_searcher.Start();
}

int CImageController::StopAndResetSearch()
{
    if (!m_searcher.IsRunning())
        return kResultOk;
    return m_searcher.StopAndReset();
}

void CImageController::RollBackOpen()
{
    // A half-opened browse would keep the loader started and the session
    // filled, and both refuse the next Open: everything started goes.
    m_monitor.Stop();
    m_monitor.ClearLocation();
    StopAndResetSearch();
    if (m_loaderStarted) {
        m_loader.Stop();
        m_loaderStarted = false;
    }
    m_open = 0;
    RemoveAllItems();
    m_openSession.Close();
    m_position.SetPosition(-1);
    m_position.SetAnchor(-1);
    SetThumbnailVisibleRange(-1, -1);
    m_searchMergeHolds = 0;
}

int CImageController::Open(const COpenRequest& request, const CFilter* filter)
{
    if (IsOpen()) {
        const int closed = Close();
        if (closed < 0)
            return closed;
    }
    ResetSearchMergeHold();
    // A session left filled by a start that failed belongs to no browse;
    // keeping it would refuse every later Open.
    m_openSession.Close();
    if (!m_loaderStarted) {
        const int started = m_loader.Start();
        if (started < 0) {
            RollBackOpen();
            return started;
        }
        m_loaderStarted = true;
    }
    if (!m_openSession.Open(request, filter)) {
        RollBackOpen();
        return kResultFail;
    }
    const int started = StartSearch();
    if (started < 0) {
        RollBackOpen();
        return started;
    }
    m_open = 1;
    m_monitor.SetLocation();
    // A provider that waits for the search is started when it ends.
    if (m_monitor.HasProvider() && m_monitor.StartsAfterSearch() == 0)
        m_monitor.Start();
    Notify([](CImageControllerObserver* o) { return o->OnOpened(); });
    return kResultOk;
}

int CImageController::Close()
{
    if (!IsOpen()) {
        RemoveAllItems();
        return kResultOk;
    }
    bool refused = false;
    ForEachObserver([&refused](CImageControllerObserver* observer) {
        refused = observer->QueryClose() < 0;
        return !refused;
    });
    if (refused)
        return kResultFail;
    m_monitor.Stop();
    m_monitor.ClearLocation();
    // The search thread reads the session: it stops before the session is
    // cleared.
    const int stopped = StopAndResetSearch();
    if (stopped < 0)
        return stopped;
    if (m_loaderStarted) {
        const int loaderStopped = m_loader.Stop();
        if (loaderStopped < 0)
            return loaderStopped;
        m_loaderStarted = false;
    }
    m_open = 0;
    Notify([](CImageControllerObserver* o) { return o->OnClosed(); });
    ClearBrowse();
    return kResultOk;
}

void CImageController::ClearBrowse()
{
    RemoveAllItems();
    m_openSession.Close();
    m_position.SetPosition(-1);
    m_position.SetAnchor(-1);
    SetThumbnailVisibleRange(-1, -1);
    m_searchMergeHolds = 0;
}

bool CImageController::GetOpenLocation(CString& location) const
{
    if (!IsOpen() || m_openSession.GetSourceCount() == 0)
        return false;
    return m_openSession.GetLocation(location);
}

void CImageController::SetServiceManager(IServiceManager* manager)
{
    m_openSession.SetServiceManager(manager);
}

int CImageController::Unlock()
{
    if (m_lockCount == 0)
        return 0;
    --m_lockCount;
    return 1;
}

bool CImageController::GetCachePath(CString& path) const
{
    path = m_cachePath;
    return !m_cachePath.IsEmpty();
}

// --- modified-image records ---

CModifiedImageItem* CImageController::AddModifiedItem(CImageItem* item)
{
    if (item == nullptr)
        return nullptr;
    if (item->IsModified()) {
        if (CModifiedImageItem* record = GetModifiedItem(item))
            return record;
    }
    auto record = std::make_unique<CModifiedImageItem>(item);
    CModifiedImageItem* made = record.get();
    if (!m_modifiedItems.Add(record.release()))
        return nullptr;
    item->SetStateFlag(kItemStateModified, true);
    return made;
}

CModifiedImageItem* CImageController::GetModifiedItem(CImageItem* item) const
{
    return m_modifiedItems.GetAt(m_modifiedItems.Find(item));
}

bool CImageController::RemoveModifiedItem(CImageItem* item)
{
    if (item == nullptr || !item->IsModified())
        return false;
    m_modifiedItems.Remove(item);
    item->SetStateFlag(kItemStateModified, false);
    return true;
}

bool CImageController::MarkItemSaved(CImageItem* item)
{
    if (item == nullptr || item->IsImageLoading() || !item->IsModified())
        return false;
    CModifiedImageItem* record = GetModifiedItem(item);
    return record != nullptr && record->MarkSaved();
}

int CImageController::GetModificationState(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr || item->IsImageLoading() || !item->IsModified())
        return 0;
    const CModifiedImageItem* record = GetModifiedItem(item);
    if (record == nullptr)
        return 0;
    return record->IsDirty() ? 3 : 1;
}

// --- monitor suspension ---

void CImageController::SuspendMonitor()
{
    // Events posted before the suspension are the world as it was: they are
    // handled as usual.
    m_monitor.DispatchPending();
    ++m_monitorSuspends;
}

int CImageController::ResumeMonitor()
{
    if (m_monitorSuspends == 0)
        return 0;
    // Events of the suspended time are refused while the count still holds.
    m_monitor.DispatchPending();
    --m_monitorSuspends;
    return 1;
}
