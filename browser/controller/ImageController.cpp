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

int CImageController::Close()
{
    m_open = 0;
    RemoveAllItems();
    return kResultOk;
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
