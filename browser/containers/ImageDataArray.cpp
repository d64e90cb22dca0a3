#include "base/core/Platform.h"

#include "browser/containers/ImageDataArray.h"

#include "browser/items/ImageData.h"

#include <algorithm>
#include <memory>

CImageDataArray::~CImageDataArray()
{
    DeleteAll();
}

void CImageDataArray::DeleteAll()
{
    std::vector<CImageData*> entries;
    entries.swap(m_entries);
    for (CImageData* data : entries)
        std::unique_ptr<CImageData> owned(data);
}

bool CImageDataArray::Add(CImageData* data)
{
    if (data == nullptr)
        return false;
    m_entries.push_back(data);
    NotifyAdded(GetCount() - 1);
    return true;
}

void CImageDataArray::Clear()
{
    DeleteAll();
    NotifyCleared();
}

bool CImageDataArray::RemoveAt(int position)
{
    if (position < 0 || position >= GetCount() || m_entries[static_cast<size_t>(position)] == nullptr)
        return false;
    std::unique_ptr<CImageData> owned(m_entries[static_cast<size_t>(position)]);
    m_entries.erase(m_entries.begin() + position);
    const int itemIndex = owned->GetIndex();
    owned.reset();
    NotifyRemoved(itemIndex);
    return true;
}

bool CImageDataArray::Remove(CImageData* data)
{
    const int position = Find(data);
    return position >= 0 && RemoveAt(position);
}

bool CImageDataArray::DeleteQuietly(CImageData* data)
{
    const int position = Find(data);
    if (position < 0)
        return false;
    std::unique_ptr<CImageData> owned(m_entries[static_cast<size_t>(position)]);
    m_entries.erase(m_entries.begin() + position);
    return true;
}

int CImageDataArray::Find(const CImageData* data) const
{
    if (data == nullptr)
        return -1;
    const auto found = std::find(m_entries.begin(), m_entries.end(), data);
    return found == m_entries.end() ? -1 : static_cast<int>(found - m_entries.begin());
}
