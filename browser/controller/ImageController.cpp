#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"

#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"

#include "base/core/Result.h"
#include "services/model/ServiceGuid.h"

#include <algorithm>

CImageController::CImageController() = default;

CImageController::~CImageController() = default;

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
    return static_cast<int>(m_items.size());
}

CImageItem* CImageController::GetItem(int position)
{
    if (position < 0 || position >= GetCount())
        return nullptr;
    return m_items[static_cast<size_t>(position)].get();
}

IImage* CImageController::GetImage(int position)
{
    CImageItem* item = GetItem(position);
    return item != nullptr ? item->GetImage() : nullptr;
}

bool CImageController::AddItem(CImageItem* item)
{
    std::unique_ptr<CImageItem> owned(item);
    if (!owned)
        return false;
    m_items.push_back(std::move(owned));
    return true;
}

void CImageController::RemoveAllItems()
{
    // The records point at the items: they go first, without asking.
    m_modifiedItems.RemoveAll();
    m_items.clear();
}

int CImageController::ReleaseSearchMerge()
{
    if (m_searchMergeHolds == 0)
        return 0;
    --m_searchMergeHolds;
    return 1;
}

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

int CImageController::Initialize()
{
    m_initialized = true;
    return kResultOk;
}

int CImageController::Uninitialize()
{
    if (IsOpen())
        Close();
    m_initialized = false;
    return kResultOk;
}

template <class TTell> void CImageController::ForEachObserver(TTell tell)
{
    // An observer may unsubscribe itself or another while it is told: the
    // pass works on a copy and skips those no longer registered.
    const std::vector<CImageControllerObserver*> observers = m_observers;
    for (CImageControllerObserver* observer : observers) {
        if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
            continue;
        if (!tell(observer))
            return;
    }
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
    if (!m_openSession.Open(request, filter))
        return kResultFail;
    const int started = StartSearch();
    if (started < 0)
        return started;
    m_open = 1;
    ForEachObserver([](CImageControllerObserver* observer) {
        observer->OnOpened();
        return true;
    });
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
    // The search thread reads the session: it stops before the session is
    // cleared.
    const int stopped = StopAndResetSearch();
    if (stopped < 0)
        return stopped;
    m_open = 0;
    ForEachObserver([](CImageControllerObserver* observer) {
        observer->OnClosed();
        return true;
    });
    RemoveAllItems();
    m_openSession.Close();
    m_searchMergeHolds = 0;
    return kResultOk;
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

int CImageController::ResumeMonitor()
{
    if (m_monitorSuspends == 0)
        return 0;
    --m_monitorSuspends;
    return 1;
}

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
        return *sourceUri == L'\0' || lstrcmpiW(source->GetUri(), sourceUri) == 0;
    };
    if (index >= 0 && matches(index))
        return index;
    if (*sourceUri == L'\0')
        return -1;
    for (int position = 0; position < controller.GetCount(); ++position) {
        if (matches(position))
            return position;
    }
    return -1;
}

} // namespace

bool CImageController::ApplyUpdate(IImageUpdate* update)
{
    if (update == nullptr)
        return false;
    const int position = FindItemForUpdate(*this, update);
    if (position < 0)
        return false;
    const uint32_t mask = update->GetMask();
    if ((mask & kUpdateRemoved) != 0)
        return RemoveItem(position);
    CImageItem* item = GetItem(position);
    IImageSource* source = item->GetSource();
    if ((mask & kUpdateUri) != 0)
        source->SetUri(update->GetUri());
    if ((mask & kUpdateName) != 0)
        source->SetName(update->GetName());
    if ((mask & kUpdateExtension) != 0)
        source->SetExtension(update->GetExtension());
    if ((mask & kUpdateFileSize) != 0)
        source->SetFileSize(update->GetFileSize());
    if ((mask & kUpdateModifiedTime) != 0)
        source->SetModifiedTime(update->GetModifiedTime());
    if ((mask & kUpdateCreatedTime) != 0)
        source->SetCreatedTime(update->GetCreatedTime());
    // The caches own the decoded images; the item only forgets them so that
    // the loader decodes them again.
    if ((mask & kUpdateReloadImage) != 0) {
        item->SetImageData(nullptr);
        item->SetImageState(kLoadStateNone);
    }
    if ((mask & kUpdateReloadThumbnail) != 0) {
        item->SetThumbnailData(nullptr);
        item->SetThumbnailState(kLoadStateNone);
    }
    return true;
}

void CImageController::ApplyUpdates(std::vector<CKnownPtr<IImageUpdate>>& updates)
{
    std::vector<int> removed;
    for (auto& update : updates) {
        if (update.Get() == nullptr)
            continue;
        if ((update->GetMask() & kUpdateRemoved) == 0) {
            ApplyUpdate(update.Get());
            continue;
        }
        const int position = FindItemForUpdate(*this, update.Get());
        if (position >= 0)
            removed.push_back(position);
    }
    std::sort(removed.begin(), removed.end());
    removed.erase(std::unique(removed.begin(), removed.end()), removed.end());
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        RemoveItem(*it);
}

bool CImageController::RemoveItem(int position)
{
    if (position < 0 || position >= GetCount())
        return false;
    // An edit record points at its item: it goes first, with its files.
    RemoveModifiedItem(m_items[position].get());
    m_items.erase(m_items.begin() + position);
    return true;
}
