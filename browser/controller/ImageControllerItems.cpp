// The controller's item list as it changes: finding items by name, merging
// change records, removing and sorting items, and what the searcher, loader,
// caches and monitor report.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

#include "base/core/Result.h"
#include "base/text/Compare.h"
#include "base/threads/ScopedLock.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageTask.h"
#include "services/model/ItemInterfaces.h"
#include "window/core/WaitCursor.h"

#include <algorithm>
#include <new>
#include <unordered_map>

namespace {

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
            m_loader.SetTaskIndex(task, found->second);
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
