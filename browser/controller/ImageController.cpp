#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

#include "app/settings/AppContext.h"
#include "base/core/Result.h"
#include "base/shell/SystemUtilities.h"
#include "base/text/Compare.h"
#include "base/threads/ScopedLock.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageTask.h"
#include "browser/modified/ModifiedImageItem.h"
#include "image/interface/ImageInterfaces.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceGuid.h"
#include "window/core/MessageService.h"
#include "window/core/WaitCursor.h"

#include <algorithm>
#include <new>
#include <unordered_map>

namespace {

constexpr uint64_t kMiB = 1024ull * 1024ull;
// The least each memory level may be, whatever the percentages give.
constexpr uint64_t kLevelFloors[4] = {10 * kMiB, 20 * kMiB, 40 * kMiB, 60 * kMiB};
// One unit of the thumbnail budget: a 96 x 96 thumbnail, counted generously.
constexpr uint64_t kThumbnailUnit = 512 * 1024;
constexpr uint64_t kThumbnailBudgetFloor = 16 * kMiB;
// The memory a full image of a photo takes, to size the aggressive counts.
constexpr uint64_t kAggressiveImageSize = 45 * kMiB;
constexpr int kThumbnailUnitPixels = 96 * 96;

// A removal is refused while the item has a task pending.
constexpr int kResultItemBusy = -21;
constexpr int kResultNoSuchItem = -5;

bool IsEmptyText(const wchar_t* text)
{
    return text == nullptr || *text == L'\0';
}

// Whether text begins with prefix, folding case as the system's ordinal
// comparison does.
bool BeginsWithNoCase(const wchar_t* text, const wchar_t* prefix, int prefixLength)
{
    if (IsEmptyText(text))
        return false;
    const int length = lstrlenW(text);
    return length >= prefixLength &&
           CompareStringOrdinal(text, prefixLength, prefix, prefixLength, TRUE) == CSTR_EQUAL;
}

} // namespace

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

// --- finding ---

int CImageController::FindItemByText(const wchar_t* text, int first, int last)
{
    const int count = GetCount();
    if (IsEmptyText(text) || count == 0)
        return -1;
    if (first < 0)
        first = 0;
    if (last < 0 || last >= count)
        last = count - 1;
    for (int position = first; position <= last; ++position) {
        IImageSource* source = GetItem(position)->GetSource();
        if (source == nullptr)
            continue;
        const wchar_t* name = source->GetDecryptedName();
        if (IsEmptyText(name))
            name = source->GetUri();
        if (!IsEmptyText(name) && FindStringNoCase(name, text) != nullptr)
            return position;
    }
    return -1;
}

int CImageController::FindNextItemByPrefix(const wchar_t* text, int start)
{
    const int count = GetCount();
    if (IsEmptyText(text) || count == 0)
        return -1;
    if (start < 0 || start >= count)
        start = 0;
    const int length = lstrlenW(text);
    for (int step = 0; step < count; ++step) {
        const int position = (start + step) % count;
        IImageSource* source = GetItem(position)->GetSource();
        if (source == nullptr)
            continue;
        const wchar_t* name = source->GetName();
        if (IsEmptyText(name))
            name = source->GetDecryptedName();
        if (BeginsWithNoCase(name, text, length))
            return position;
    }
    return -1;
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

// --- change records ---

namespace {

int FindItemForUpdate(CImageController& controller, IImageUpdate* update)
{
    const wchar_t* sourceUri = update->GetSourceUri();
    const int index = update->GetIndex();
    auto matches = [&](int position) {
        CImageItem* item = controller.GetItem(position);
        IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
        if (source == nullptr)
            return false;
        return IsEmptyText(sourceUri) || lstrcmpiW(source->GetUri(), sourceUri) == 0;
    };
    if (index >= 0 && matches(index))
        return index;
    if (IsEmptyText(sourceUri))
        return -1;
    return controller.GetItemContainer()->FindByUri(sourceUri);
}

} // namespace

bool CImageController::MergeUpdate(IImageUpdate* update, std::vector<int>& removals)
{
    if (update == nullptr)
        return false;
    const int position = FindItemForUpdate(*this, update);
    if (position < 0)
        return false;
    return MergeUpdateAt(position, update, removals);
}

bool CImageController::MergeUpdateAt(int position, IImageUpdate* update, std::vector<int>& removals)
{
    if (update == nullptr)
        return false;
    const bool merged = MergeUpdateFields(position, update, removals);
    if (IImageUpdate* nested = update->GetNested())
        MergeUpdate(nested, removals);
    return merged;
}

bool CImageController::MergeUpdateFields(int position, IImageUpdate* update, std::vector<int>& removals)
{
    const uint32_t mask = update->GetMask();
    CImageItem* item = GetItem(position);
    if (mask == 0 || item == nullptr)
        return false;
    if ((mask & kUpdateRemoved) != 0) {
        // A running task would complete into a deleted item: it is cancelled
        // first, and an item whose task cannot be ended stays.
        if (!item->IsBusy() || m_loader.CancelItemTasks(item) >= 0)
            removals.push_back(position);
        return true;
    }
    if (IImageSource* source = item->GetSource()) {
        CScopedLock lock(m_dataLock);
        if ((mask & kUpdateUri) != 0)
            source->SetUri(update->GetUri());
        if ((mask & kUpdateLocation) != 0) {
            ILocation* location = update->GetLocation();
            source->SetLocation(location != nullptr ? location->Clone() : nullptr);
        }
        if ((mask & kUpdateName) != 0) {
            source->SetName(update->GetName());
            source->SetDecryptedName(L"");
        }
        if ((mask & kUpdateFormat) != 0)
            source->SetFormat(update->GetFormat());
        if ((mask & kUpdateExtension) != 0) {
            source->SetExtension(update->GetExtension());
            item->SetIconIndex(-1);
        }
        if ((mask & kUpdateDescription) != 0)
            source->SetDescription(update->GetDescription());
        if ((mask & kUpdateImageSize) != 0) {
            if (const uint64_t* size = update->GetImageSize()) {
                source->SetWidth(static_cast<int>(static_cast<uint32_t>(*size)));
                source->SetHeight(static_cast<int>(static_cast<uint32_t>(*size >> 32)));
            }
        }
        if ((mask & kUpdateFileSize) != 0)
            source->SetFileSize(update->GetFileSize());
        if ((mask & kUpdateModifiedTime) != 0)
            source->SetModifiedTime(update->GetModifiedTime());
        if ((mask & kUpdateCreatedTime) != 0)
            source->SetCreatedTime(update->GetCreatedTime());
        if ((mask & kUpdateItemFlags) != 0) {
            uint32_t flagMask = 0;
            const uint32_t value = update->GetItemFlags(&flagMask);
            const uint32_t current = static_cast<uint32_t>(source->GetItemFlags());
            source->SetItemFlags(static_cast<int>((flagMask & value) | (current & ~flagMask)));
        }
        if ((mask & kUpdateFrameCount) != 0)
            source->SetFrameCount(update->GetFrameCount());
    } else if ((mask & kUpdateExtension) != 0) {
        item->SetIconIndex(-1);
    }
    Notify([position, mask](CImageControllerObserver* o) { return o->OnItemUpdated(position, mask); });
    if ((mask & kUpdateReloadImage) != 0)
        RefreshImage(position);
    if ((mask & kUpdateReloadThumbnail) != 0)
        RefreshThumbnail(position);
    return true;
}

void CImageController::RemoveCollectedItems(std::vector<int>& removals)
{
    if (removals.empty())
        return;
    std::sort(removals.begin(), removals.end());
    removals.erase(std::unique(removals.begin(), removals.end()), removals.end());
    std::vector<int> removed, refused;
    RemoveItems(removals, removed, refused);
}

bool CImageController::ApplyUpdate(IImageUpdate* update)
{
    std::vector<int> removals;
    const bool merged = MergeUpdate(update, removals);
    RemoveCollectedItems(removals);
    return merged;
}

bool CImageController::ApplyUpdates(std::vector<CKnownPtr<IImageUpdate>>& updates)
{
    CWaitCursor wait;
    std::vector<int> removals;
    for (auto& update : updates)
        MergeUpdate(update.Get(), removals);
    RemoveCollectedItems(removals);
    return true;
}

int CImageController::MergeUpdateAt(int position, IImageUpdate* update)
{
    if (update == nullptr)
        return kResultFail;
    // The monitor walks the nested records and removes deleted items itself.
    std::vector<int> removals;
    return MergeUpdateFields(position, update, removals) ? kResultOk : kResultFail;
}

// --- removals and sorting ---

int CImageController::RemoveItemQuietly(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr)
        return kResultFail;
    if (item->IsBusy())
        return kResultItemBusy;
    if (item->GetImageState() == kLoadStateLoaded && item->GetImageData() != nullptr) {
        const int dropped = m_loader.DropImageQuietly(position);
        if (dropped < 0)
            return dropped;
    }
    if (item->GetThumbnailState() == kLoadStateLoaded && item->GetThumbnailData() != nullptr) {
        const int dropped = m_loader.DropThumbnailQuietly(position);
        if (dropped < 0)
            return dropped;
    }
    ShiftCachedIndexes(position, -1);
    // An edit record points at its item: it goes first, with its files.
    RemoveModifiedItem(item);
    return m_items.RemoveAt(position) ? kResultOk : kResultFail;
}

int CImageController::RemoveItem(int position)
{
    const int result = RemoveItemQuietly(position);
    if (result < 0)
        return result;
    const std::vector<int> removed{position};
    Notify([&removed](CImageControllerObserver* o) { return o->OnItemsRemoved(removed); });
    return kResultOk;
}

int CImageController::RemoveItems(const std::vector<int>& positions, std::vector<int>& removed,
                                  std::vector<int>& refused)
{
    removed.clear();
    refused.clear();
    // From the last: the earlier positions stay valid.
    for (auto it = positions.rbegin(); it != positions.rend(); ++it)
        (RemoveItemQuietly(*it) >= 0 ? removed : refused).push_back(*it);
    if (removed.empty())
        return kResultFail;
    std::sort(removed.begin(), removed.end());
    std::sort(refused.begin(), refused.end());
    Notify([&removed](CImageControllerObserver* o) { return o->OnItemsRemoved(removed); });
    return kResultOk;
}

void CImageController::ShiftCachedIndexes(int from, int delta)
{
    if (delta == 0)
        return;
    for (int i = 0; i < m_imageCache.GetCount(); ++i) {
        CImageData* data = m_imageCache.GetAt(i);
        if (data != nullptr && data->GetIndex() > from)
            data->SetIndex(data->GetIndex() + delta);
    }
    for (int i = 0; i < m_thumbnailCache.GetCount(); ++i) {
        CImageData* data = m_thumbnailCache.GetAt(i);
        if (data != nullptr && data->GetIndex() > from)
            data->SetIndex(data->GetIndex() + delta);
    }
    m_loader.ShiftTaskIndexes(from, delta);
}

bool CImageController::Sort(int kind, int attribute, bool ascending)
{
    // Each cache entry and job remembers its item by pointer across the
    // sort, and takes the item's new position afterwards.
    auto collect = [this](const CImageDataArray& cache, std::vector<CImageItem*>& owners) {
        owners.clear();
        for (int i = 0; i < cache.GetCount(); ++i) {
            CImageData* data = cache.GetAt(i);
            owners.push_back(data != nullptr ? GetItem(data->GetIndex()) : nullptr);
        }
    };
    std::vector<CImageItem*> imageOwners, thumbnailOwners;
    collect(m_imageCache, imageOwners);
    collect(m_thumbnailCache, thumbnailOwners);

    m_items.Sort(kind, attribute, ascending);

    std::unordered_map<const CImageItem*, int> positions;
    positions.reserve(static_cast<size_t>(GetCount()));
    for (int i = 0; i < GetCount(); ++i)
        positions[GetItem(i)] = i;
    auto remap = [&positions](CImageDataArray& cache, const std::vector<CImageItem*>& owners) {
        for (int i = 0; i < cache.GetCount() && i < static_cast<int>(owners.size()); ++i) {
            auto found = positions.find(owners[static_cast<size_t>(i)]);
            if (cache.GetAt(i) != nullptr && found != positions.end())
                cache.GetAt(i)->SetIndex(found->second);
        }
    };
    remap(m_imageCache, imageOwners);
    remap(m_thumbnailCache, thumbnailOwners);
    const CImageTaskArray& tasks = m_loader.GetTasks();
    for (int i = 0; i < tasks.GetCount(); ++i) {
        CImageTask* task = tasks.GetAt(i);
        auto found = task != nullptr ? positions.find(task->GetItem()) : positions.end();
        if (found != positions.end())
            task->SetItemIndex(found->second);
    }
    Notify([](CImageControllerObserver* o) { return o->OnSorted(); });
    return true;
}

// --- the components' notifications ---

int CImageController::OnItemAdded(int position)
{
    Notify([position](CImageControllerObserver* o) { return o->OnItemAdded(position); }, true);
    return 0;
}

int CImageController::OnItemInserted(int position)
{
    ShiftCachedIndexes(position - 1, +1);
    Notify([position](CImageControllerObserver* o) { return o->OnItemInserted(position); }, true);
    return 0;
}

int CImageController::CImageCacheObserver::OnDataAdded(int position)
{
    CImageDataContainer& cache = m_owner.m_imageCache;
    if (position < 0 || position >= cache.GetCount() || cache.GetAt(position) == nullptr)
        return kResultFail;
    const int index = cache.GetAt(position)->GetIndex();
    m_owner.Notify([index](CImageControllerObserver* o) { return o->OnImageLoaded(index); });
    m_owner.CheckFullImageCache();
    return 0;
}

int CImageController::CImageCacheObserver::OnDataRemoved(int itemIndex)
{
    m_owner.Notify([itemIndex](CImageControllerObserver* o) { return o->OnImageUnloaded(itemIndex); });
    return 0;
}

int CImageController::CThumbnailCacheObserver::OnDataAdded(int position)
{
    CThumbnailImageDataContainer& cache = m_owner.m_thumbnailCache;
    if (position < 0 || position >= cache.GetCount() || cache.GetAt(position) == nullptr)
        return kResultFail;
    const int index = cache.GetAt(position)->GetIndex();
    m_owner.Notify([index](CImageControllerObserver* o) { return o->OnThumbnailLoaded(index); });
    m_owner.CheckThumbnailCache();
    return 0;
}

int CImageController::CThumbnailCacheObserver::OnDataRemoved(int itemIndex)
{
    m_owner.Notify([itemIndex](CImageControllerObserver* o) { return o->OnThumbnailUnloaded(itemIndex); });
    return 0;
}

int CImageController::OnTaskStarted(int itemIndex, int kind)
{
    Notify([itemIndex, kind](CImageControllerObserver* o) { return o->OnTaskStarted(itemIndex, kind); });
    return 0;
}

int CImageController::OnTaskCompleted(int itemIndex, int kind, int result)
{
    Notify([itemIndex, kind, result](CImageControllerObserver* o) {
        return o->OnTaskCompleted(itemIndex, kind, result);
    });
    CImageItem* item = GetItem(itemIndex);
    if (item != nullptr && item->IsRemovalPending()) {
        item->SetRemovalPending(false);
        // Another task of the item still runs: its completion tries again.
        if (RemoveItem(itemIndex) == kResultItemBusy)
            item->SetRemovalPending(true);
    }
    return 0;
}

int CImageController::OnSearchFinished()
{
    // Starting a monitor that already runs fails harmlessly.
    if (m_monitor.StartsAfterSearch() != 0 || m_openSession.GetSourceCount() == 1)
        m_monitor.Start();
    Notify([](CImageControllerObserver* o) { return o->OnSearchFinished(); });
    return 0;
}

// --- the monitor's host ---

IMonitorProvider* CImageController::FindMonitorProvider(const wchar_t* uri)
{
    return m_monitorFinder ? m_monitorFinder(uri) : nullptr;
}

const wchar_t* CImageController::GetItemUri(int position)
{
    CImageItem* item = GetItem(position);
    IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
    return source != nullptr ? source->GetUri() : nullptr;
}

int CImageController::AddCreatedSource(IImageSource* source)
{
    if (source == nullptr)
        return kResultFail;
    std::unique_ptr<CImageItem> item(new (std::nothrow) CImageItem(source));
    if (!item)
        return kResultFail;
    if (!m_items.Add(item.get())) {
        // The source stays the caller's.
        (void)item->DetachSource();
        return kResultFail;
    }
    (void)item.release();
    return kResultOk;
}

int CImageController::RemoveMonitoredItem(int position)
{
    if (GetItem(position) == nullptr)
        return kResultNoSuchItem;
    return RemoveItem(position);
}

bool CImageController::MarkRemovalPending(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr || !item->IsBusy())
        return false;
    item->SetRemovalPending(true);
    return true;
}

// --- position and windows ---

bool CImageController::SetPosition(int position)
{
    if (position == m_position.GetPosition())
        return false;
    m_position.SetPosition(position);
    if (position >= 0 && m_searcher.IsRunning())
        m_searcher.NotifyFocus(GetCount(), position);
    return true;
}

void CImageController::SetCurrentIndex(int position, bool force)
{
    if (!SetPosition(position) && !force)
        return;
    CancelFullImagesOutsideWindow();
    // No current item: nothing is shown, so nothing is prefetched for it.
    if (position >= 0)
        PrefetchImages(position);
}

int CImageController::ShowImage(int position)
{
    SetPosition(position);
    CancelFullImagesOutsideWindow();
    return LoadImage(position);
}

void CImageController::SetThumbnailAnchor(int anchor, int first, int last, bool force)
{
    if (anchor == m_position.GetAnchor() && !force)
        return;
    m_position.SetAnchor(anchor);
    CancelThumbnailsOutside(first, last);
    PrefetchThumbnails(anchor);
}

int CImageController::LoadImage(int position)
{
    return m_loader.LoadImage(position, false, 0);
}

int CImageController::LoadThumbnail(int position)
{
    return m_loader.LoadThumbnail(position, false);
}

int CImageController::LoadImageIfNeeded(int position)
{
    if (!NeedsImage(position))
        return kResultFail;
    CancelFullImagesOutsideWindow();
    return m_loader.LoadImage(position, false, 0);
}

int CImageController::LoadThumbnailIfNeeded(int position)
{
    if (!NeedsThumbnail(position))
        return kResultFail;
    return m_loader.LoadThumbnail(position, false);
}

bool CImageController::NeedsImage(int position)
{
    CImageItem* item = GetItem(position);
    return item != nullptr && IsInFullImageWindow(position) && !item->IsImageLoading() &&
           item->GetImageState() == kLoadStateNone && !IsMemoryLevelPassed(1);
}

bool CImageController::NeedsThumbnail(int position)
{
    CImageItem* item = GetItem(position);
    return m_position.GetAnchor() >= 0 && item != nullptr && IsInThumbnailWindow(position) &&
           !item->IsThumbnailLoading() && item->GetThumbnailState() == kLoadStateNone;
}

CImageController::CFullImageWindow CImageController::ComputeFullImageWindow(int p, int count) const
{
    const int n = m_fullForward;
    CFullImageWindow window;
    window.backwardFirst = std::max(p - n, 0);
    window.backwardLast = p - 1;
    window.forwardFirst = p + 1;
    window.forwardLast = std::min(p + n, count - 1);
    // Browsing wraps around at the end of the list, but the wrapped range
    // never reaches into the backward one.
    if (p + n >= count) {
        window.wrappedFirst = 0;
        window.wrappedLast = std::min(p + n - count, window.backwardFirst - 1);
    }
    return window;
}

bool CImageController::GetFullImageWindow(CFullImageWindow& window) const
{
    const int position = m_position.GetPosition();
    const int count = m_items.GetCount();
    if (position < 0 || count == 0)
        return false;
    window = ComputeFullImageWindow(position, count);
    return true;
}

bool CImageController::IsInFullImageWindow(int position)
{
    return ComputeFullImageWindow(m_position.GetPosition(), GetCount()).Contains(position);
}

bool CImageController::IsInThumbnailWindow(int position)
{
    const int anchor = m_position.GetAnchor();
    return position >= anchor + m_thumbBackward && position <= anchor + m_thumbForward;
}

void CImageController::CancelThumbnailLoading()
{
    m_position.SetAnchor(-1);
    m_loader.CancelThumbnails();
}

int CImageController::CancelFullImagesOutsideWindow()
{
    if (m_position.GetPosition() < 0)
        return kResultFail;
    m_loader.CancelImagesOutsideWindow();
    return kResultOk;
}

int CImageController::CancelThumbnailsOutside(int first, int last)
{
    if (m_position.GetAnchor() < 0)
        return kResultFail;
    m_loader.CancelThumbnailsOutside(first, last);
    return kResultOk;
}

// --- reloads ---

int CImageController::ReloadImage(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr || item->IsImageBusy())
        return kResultFail;
    if (item->HasImage()) {
        const int dropped = m_loader.DropImage(position);
        if (dropped < 0)
            return dropped;
        RemoveModifiedItem(item);
    }
    return m_loader.LoadImage(position, true, 1);
}

int CImageController::ReloadThumbnail(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr || item->IsThumbnailBusy())
        return kResultFail;
    if (item->HasThumbnail()) {
        const int dropped = m_loader.DropThumbnail(position);
        if (dropped < 0)
            return dropped;
    }
    return m_loader.LoadThumbnail(position, true);
}

int CImageController::RefreshImage(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr)
        return kResultFail;
    if (item->GetImageState() != kLoadStateLoaded)
        return kResultOk;
    if (item->IsImageBusy())
        return kResultFail;
    const int dropped = m_loader.DropImage(position);
    if (dropped < 0)
        return dropped;
    if (item->IsImageLoading())
        return kResultOk;
    return m_loader.LoadImage(position, true, 0);
}

int CImageController::RefreshThumbnail(int position)
{
    CImageItem* item = GetItem(position);
    if (item == nullptr)
        return kResultFail;
    if (item->GetThumbnailState() != kLoadStateLoaded)
        return kResultOk;
    if (item->IsThumbnailBusy())
        return kResultFail;
    const int dropped = m_loader.DropThumbnail(position);
    if (dropped < 0)
        return dropped;
    if (item->IsThumbnailLoading())
        return kResultOk;
    return m_loader.LoadThumbnail(position, true);
}

void CImageController::RefreshThumbnails()
{
    for (int i = m_thumbnailCache.GetCount() - 1; i >= 0; --i) {
        // A drop may end another job whose completion changes the cache.
        if (i >= m_thumbnailCache.GetCount())
            continue;
        CImageData* data = m_thumbnailCache.GetAt(i);
        CImageItem* item = data != nullptr ? GetItem(data->GetIndex()) : nullptr;
        if (item != nullptr && item->HasThumbnail() && !item->IsThumbnailBusy())
            m_loader.DropThumbnailAt(i);
    }
    if (m_position.GetAnchor() >= 0)
        PrefetchThumbnails(m_position.GetAnchor());
}

int CImageController::RunItemTask(int position, uint32_t kind, CImageTaskCallback* callback,
                                  CImageTaskData* data)
{
    return m_loader.SubmitCallbackTask(position, kind, callback, data);
}

// --- prefetch ---

void CImageController::GetFullImagePrefetchOrder(int p, int count, std::vector<int>& order) const
{
    order.clear();
    const CFullImageWindow window = ComputeFullImageWindow(p, count);
    for (int i = window.forwardFirst; i <= window.forwardLast; ++i)
        order.push_back(i);
    for (int i = window.wrappedFirst; i <= window.wrappedLast; ++i)
        order.push_back(i);
    for (int i = window.backwardLast; i >= window.backwardFirst; --i)
        order.push_back(i);
}

void CImageController::GetThumbnailPrefetchOrder(int a, int count, std::vector<int>& order) const
{
    order.clear();
    const int forwardLast = std::min(a + m_thumbForward, count - 1);
    for (int i = a + 1; i <= forwardLast; ++i)
        order.push_back(i);
    const int backwardLast = std::max(a + m_thumbBackward, 0);
    for (int i = a - 1; i >= backwardLast; --i)
        order.push_back(i);
}

void CImageController::PrefetchImages(int position)
{
    m_loader.LoadImage(position, false, 0);
    CheckFullImageCache();
    std::vector<int> order;
    GetFullImagePrefetchOrder(position, GetCount(), order);
    for (int index : order) {
        // Failed and loaded items are skipped: a broken file is not retried.
        CImageItem* item = GetItem(index);
        if (item != nullptr && !item->IsImageLoading() && item->GetImageState() == kLoadStateNone)
            m_loader.LoadImage(index, false, 0);
    }
}

void CImageController::PrefetchThumbnails(int anchor)
{
    m_loader.LoadThumbnail(anchor, false);
    std::vector<int> order;
    GetThumbnailPrefetchOrder(anchor, GetCount(), order);
    for (int index : order) {
        CImageItem* item = GetItem(index);
        if (item != nullptr && !item->IsThumbnailLoading() && item->GetThumbnailState() == kLoadStateNone)
            m_loader.LoadThumbnail(index, false);
    }
    CheckThumbnailCache();
}

// --- cache checks and purges ---

uint64_t CImageController::GetFullImageMemory()
{
    uint64_t total = 0;
    for (int i = 0; i < m_imageCache.GetCount(); ++i) {
        CImageData* data = m_imageCache.GetAt(i);
        IImage* image = data != nullptr ? data->GetImage() : nullptr;
        if (image != nullptr)
            total += image->GetMemorySize();
    }
    return total;
}

bool CImageController::IsMemoryLevelPassed(int level)
{
    if (level < 0 || level > 3)
        return false;
    return GetFullImageMemory() > m_memoryLevels[level];
}

uint64_t CImageController::GetMemoryLevel(int level) const
{
    return level >= 0 && level <= 3 ? m_memoryLevels[level] : 0;
}

int CImageController::GetCachedImageCount(int level) const
{
    return level >= 0 && level <= 3 ? m_cachedCounts[level] : 0;
}

bool CImageController::CheckMemoryLevel()
{
    const uint64_t memory = GetFullImageMemory();
    for (int level = 3; level >= 1; --level) {
        if (memory > m_memoryLevels[level]) {
            m_fullBackward = -m_cachedCounts[level];
            m_fullForward = m_cachedCounts[level];
            return true;
        }
    }
    if (memory > m_memoryLevels[0])
        return true;
    m_fullBackward = -m_cachedCounts[0];
    m_fullForward = m_cachedCounts[0];
    return false;
}

void CImageController::CheckFullImageCache()
{
    if (CheckMemoryLevel() || m_imageCache.GetCount() > kMaxCachedImages)
        PurgeFullImages();
}

void CImageController::PurgeFullImages()
{
    if (m_purgingImages != 0)
        return;
    m_purgingImages = 1;
    const CFullImageWindow window = ComputeFullImageWindow(m_position.GetPosition(), GetCount());
    for (int i = m_imageCache.GetCount() - 1; i >= 0; --i) {
        // A drop may end a thumbnail job whose completion changes the caches.
        if (i >= m_imageCache.GetCount())
            continue;
        CImageData* data = m_imageCache.GetAt(i);
        if (data == nullptr)
            continue;
        const int index = data->GetIndex();
        CImageItem* item = GetItem(index);
        if (item == nullptr || !item->HasImage() || item->IsImageBusy() || item->IsModified() ||
            window.Contains(index))
            continue;
        // A source that takes its image back gets it first; the write-back
        // drops the entry when it is done.
        if (data->GetImage() != nullptr && item->IsWriteBackSource() && m_loader.SubmitWriteBack(i) >= 0)
            continue;
        m_loader.DropImageAt(i);
    }
    m_purgingImages = 0;
}

void CImageController::CheckThumbnailCache()
{
    if (m_thumbnailCache.GetCount() >= m_thumbForward - m_thumbBackward)
        PurgeThumbnails();
}

void CImageController::PurgeThumbnails()
{
    if (m_purgingThumbnails != 0)
        return;
    m_purgingThumbnails = 1;
    const int anchor = m_position.GetAnchor();
    for (int i = m_thumbnailCache.GetCount() - 1; i >= 0; --i) {
        if (i >= m_thumbnailCache.GetCount())
            continue;
        CImageData* data = m_thumbnailCache.GetAt(i);
        if (data == nullptr)
            continue;
        const int index = data->GetIndex();
        CImageItem* item = GetItem(index);
        if (item == nullptr || !item->HasThumbnail() || item->IsThumbnailBusy())
            continue;
        if (index < anchor + m_thumbBackward || index > anchor + m_thumbForward)
            m_loader.DropThumbnailAt(i);
    }
    m_purgingThumbnails = 0;
}

// --- memory budget ---

int CImageController::ReadSetting(const wchar_t* name, int value)
{
    CAppContext* settings = m_settings != nullptr ? m_settings : GetAppContext();
    if (settings != nullptr)
        settings->ReadInt(nullptr, name, &value);
    return value;
}

void CImageController::ApplyMemoryBudget()
{
    uint64_t totalVirtual = 0;
    const uint64_t physical = (m_memoryTotals != nullptr ? m_memoryTotals : &GetMemoryTotals)(&totalVirtual);
    const uint64_t memory = std::min(physical, totalVirtual);
    if (memory == 0)
        return;
    SetMemoryLevels(memory);
    SetThumbnailBudget(memory);
    if (ReadSetting(L"AggressiveLoad", 0) != 0)
        ApplyAggressiveLoad();
}

void CImageController::SetMemoryLevels(uint64_t memory)
{
    int normal = ReadSetting(L"NormalMemoryPercent", 20);
    const int maximum = std::clamp(ReadSetting(L"MaxMemoryPercent", 35), 5, 85);
    if (normal > maximum)
        normal = maximum;
    int step = (maximum - normal) / 3;
    if (step == 0)
        step = 1;
    // Signed: a negative stored percentage gives the floor, not a wrapped
    // huge level.
    const int64_t total = static_cast<int64_t>(std::min<uint64_t>(memory, INT64_MAX / 200));
    for (int level = 0; level < 4; ++level) {
        const int64_t bytes = total * (normal + level * step) / 100;
        m_memoryLevels[level] =
            std::max<uint64_t>(bytes > 0 ? static_cast<uint64_t>(bytes) : 0, kLevelFloors[level]);
    }
}

void CImageController::SetThumbnailBudget(uint64_t memory)
{
    const uint64_t bytes =
        std::max<uint64_t>(memory / 100 * 40 + memory % 100 * 40 / 100, kThumbnailBudgetFloor);
    // Capped so that the window's rescale stays within 32 bits.
    m_thumbnailBudget =
        static_cast<int>(std::min<uint64_t>(bytes / kThumbnailUnit, INT32_MAX / kThumbnailUnitPixels));
    RescaleThumbnailWindow();
}

void CImageController::ApplyAggressiveLoad()
{
    const int k = static_cast<int>(std::min<uint64_t>(m_memoryLevels[0] / kAggressiveImageSize, INT32_MAX));
    const int c = k > 0 ? (k - 1) / 2 : 0;
    if (c <= m_cachedCounts[0])
        return;
    const int spread = c - m_cachedCounts[3];
    const int e = spread / 3 + (spread < 3 ? 1 : 0);
    m_cachedCounts[0] = c;
    m_cachedCounts[1] = c - e;
    m_cachedCounts[2] = c - 2 * e;
}

void CImageController::SetThumbnailSize(int size)
{
    m_thumbnailSize = std::clamp(size, kMinThumbnailSize, kMaxThumbnailSize);
    RescaleThumbnailWindow();
}

void CImageController::RescaleThumbnailWindow()
{
    const int64_t window = static_cast<int64_t>(m_thumbnailBudget) * kThumbnailUnitPixels /
                           (static_cast<int64_t>(m_thumbnailSize) * m_thumbnailSize);
    m_thumbBackward = -static_cast<int>(window);
    m_thumbForward = static_cast<int>(window);
}
