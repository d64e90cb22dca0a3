#include "base/core/Platform.h"

#include "window/images/ImageMapMgr.h"

bool CImageMapMgr::Create(CSize size, UINT flags)
{
    Destroy();
    m_size = size;
    m_list = ImageList_Create(size.cx, size.cy, flags, 1, 0);
    return m_list != nullptr;
}

bool CImageMapMgr::Destroy()
{
    if (m_list != nullptr)
        ImageList_Destroy(m_list);
    m_list = nullptr;
    m_size = CSize(0, 0);
    m_indices.clear();
    return true;
}

void CImageMapMgr::RemoveAll()
{
    m_indices.clear();
    if (m_list != nullptr)
        ImageList_Remove(m_list, -1);
}

int CImageMapMgr::AddBitmap(UINT_PTR key, HBITMAP bitmap)
{
    return SetIndex(key, ImageList_Add(m_list, bitmap, nullptr));
}

int CImageMapMgr::AddMaskedBitmap(UINT_PTR key, HBITMAP bitmap, COLORREF mask)
{
    return SetIndex(key, ImageList_AddMasked(m_list, bitmap, mask));
}

int CImageMapMgr::AddIcon(UINT_PTR key, HICON icon)
{
    return SetIndex(key, ImageList_ReplaceIcon(m_list, -1, icon));
}

void CImageMapMgr::ReplaceIcon(UINT_PTR key, HICON icon)
{
    int index = -1;
    if (Lookup(key, index) && index >= 0)
        ImageList_ReplaceIcon(m_list, index, icon);
    else
        AddIcon(key, icon);
}

int CImageMapMgr::SetIndex(UINT_PTR key, int index)
{
    m_indices.emplace(key, index);
    return index;
}

int CImageMapMgr::GetIndex(UINT_PTR key) const
{
    auto found = m_indices.find(key);
    return found != m_indices.end() ? found->second : -1;
}

bool CImageMapMgr::Lookup(UINT_PTR key, int& index) const
{
    auto found = m_indices.find(key);
    if (found == m_indices.end())
        return false;
    index = found->second;
    return true;
}

void CImageMapMgr::RemoveImage(UINT_PTR key)
{
    const int index = GetIndex(key);
    m_indices.erase(key);
    if (index < 0 || m_list == nullptr)
        return;
    const int count = ImageList_GetImageCount(m_list);
    ImageList_Remove(m_list, index);
    if (index == count - 1)
        return;
    for (auto& entry : m_indices) {
        if (entry.second > index)
            --entry.second;
    }
}
