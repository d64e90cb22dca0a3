#include "base/core/Platform.h"

#include "browser/modified/ModifiedImageItemContainer.h"

#include "browser/items/ImageItem.h"
#include "browser/modified/ModifiedImageItem.h"

CModifiedImageItemContainer::CModifiedImageItemContainer() = default;

CModifiedImageItemContainer::~CModifiedImageItemContainer() = default;

bool CModifiedImageItemContainer::Add(CModifiedImageItem* record)
{
    if (record == nullptr)
        return false;
    m_records.emplace_back(record);
    return true;
}

int CModifiedImageItemContainer::Find(const CImageItem* item) const
{
    if (item == nullptr)
        return -1;
    for (size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i]->GetItem() == item)
            return static_cast<int>(i);
    }
    return -1;
}

CModifiedImageItem* CModifiedImageItemContainer::GetAt(int position) const
{
    return position >= 0 && position < GetCount() ? m_records[static_cast<size_t>(position)].get() : nullptr;
}

CImageItem* CModifiedImageItemContainer::GetItemAt(int position) const
{
    return m_records[static_cast<size_t>(position)]->GetItem();
}

bool CModifiedImageItemContainer::Remove(CImageItem* item)
{
    if (item == nullptr || !item->IsModified())
        return false;
    const int position = Find(item);
    if (position < 0)
        return false;
    m_records.erase(m_records.begin() + position);
    return true;
}

void CModifiedImageItemContainer::RemoveAll()
{
    m_records.clear();
}

bool CModifiedImageItemContainer::HasDirtyItems() const
{
    for (const auto& record : m_records) {
        if (record->IsDirty())
            return true;
    }
    return false;
}
