#include "base/core/Platform.h"

#include "window/images/ToolBarImageMgr.h"

bool CToolBarImageMgr::Create(CSize size, UINT flags)
{
    for (CImageMapMgr& manager : m_managers) {
        if (!manager.Create(size, flags))
            return false;
    }
    return true;
}

bool CToolBarImageMgr::Destroy()
{
    for (CImageMapMgr& manager : m_managers)
        manager.Destroy();
    return true;
}

void CToolBarImageMgr::RemoveAll()
{
    for (CImageMapMgr& manager : m_managers)
        manager.RemoveAll();
}

int CToolBarImageMgr::AddIcon(int kind, UINT_PTR id, HICON icon)
{
    return Manager(kind).AddIcon(id, icon);
}

int CToolBarImageMgr::AddBitmap(int kind, const UINT_PTR* ids, int count, HBITMAP strip, COLORREF mask)
{
    CImageMapMgr& manager = Manager(kind);
    const int first = ImageList_AddMasked(manager.GetImageList(), strip, mask);
    if (first < 0)
        return -1;
    int next = first;
    for (int i = 0; i < count; ++i) {
        if (ids[i] != 0)
            manager.SetIndex(ids[i], next++);
    }
    return first;
}

void CToolBarImageMgr::AddBitmaps(const UINT_PTR* ids, int count, HBITMAP normal, HBITMAP disabled,
                                  COLORREF mask)
{
    AddBitmap(Normal, ids, count, normal, mask);
    AddBitmap(Disabled, ids, count, disabled, mask);
}

void CToolBarImageMgr::RemoveImage(UINT_PTR id)
{
    for (CImageMapMgr& manager : m_managers)
        manager.RemoveImage(id);
}

UINT PickImageResource(int size, const ImageResourceSize* table, int count)
{
    for (int i = 0; i < count; ++i) {
        if (table[i].size >= size)
            return table[i].id;
    }
    return table[count - 1].id;
}
