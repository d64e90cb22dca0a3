#include "base/core/Platform.h"

#include "browser/containers/ImageItemArray.h"

#include "browser/items/ImageItem.h"

#include <memory>

CImageItemArray::~CImageItemArray()
{
    DeleteAll();
}

bool CImageItemArray::Add(CImageItem* item)
{
    if (item == nullptr)
        return false;
    m_items.push_back(item);
    return true;
}

bool CImageItemArray::InsertAt(int position, CImageItem* item)
{
    if (item == nullptr || position < 0 || position > GetCount())
        return false;
    m_items.insert(m_items.begin() + position, item);
    return true;
}

CImageItem* CImageItemArray::GetAt(int position) const
{
    return IsValid(position) ? m_items[static_cast<size_t>(position)] : nullptr;
}

bool CImageItemArray::SetAt(int position, CImageItem* item)
{
    if (!IsValid(position))
        return false;
    m_items[static_cast<size_t>(position)] = item;
    return true;
}

bool CImageItemArray::RemoveAt(int position)
{
    if (!IsValid(position))
        return false;
    m_items.erase(m_items.begin() + position);
    return true;
}

bool CImageItemArray::DeleteAt(int position)
{
    if (!IsValid(position))
        return false;
    std::unique_ptr<CImageItem> owned(m_items[static_cast<size_t>(position)]);
    m_items.erase(m_items.begin() + position);
    return true;
}

void CImageItemArray::DeleteAll()
{
    // Emptied first, so that an item's destructor never sees itself listed.
    std::vector<CImageItem*> items;
    items.swap(m_items);
    for (CImageItem* item : items)
        std::unique_ptr<CImageItem> owned(item);
}
