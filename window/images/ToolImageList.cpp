#include "base/core/Platform.h"

#include "window/images/ToolImageList.h"

#include "base/graphics/GdiOwners.h"
#include "window/drawing/IconConversions.h"

namespace {

// One strip into list (made when it does not exist yet); the bitmap is
// deleted whatever happens.
bool LoadStrip(CImageList& list, CSize size, const ToolBitmapDesc& desc, bool gray, bool resize,
               bool alphaCapable)
{
    if (size.cx <= 0 || size.cy <= 0)
        return false;
    CGdiObject<HBITMAP> bitmap(static_cast<HBITMAP>(
        LoadImageW(desc.instance, desc.resource, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_DEFAULTSIZE)));
    if (!bitmap)
        return false;
    const int prepared =
        gray ? GrayBitmapForImageList(bitmap, alphaCapable) : PrepareBitmapForImageList(bitmap, alphaCapable);
    if (prepared == 0)
        return false;
    BITMAP info{};
    if (GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0)
        return false;
    int count = 0;
    if (info.bmHeight == size.cy) {
        count = info.bmWidth / size.cx;
    } else {
        count = info.bmWidth / info.bmHeight;
        if (resize)
            bitmap.Attach(ResizeImageStrip(bitmap.Detach(), size.cx, size.cy, true));
    }
    if (list.GetHandle() == nullptr && !list.Create(size.cx, size.cy, desc.flags, count, 0))
        return false;
    if (ImageList_AddMasked(list, bitmap, desc.mask) == -1) {
        list.Destroy();
        return false;
    }
    return true;
}

} // namespace

bool CToolImageList::Clear()
{
    for (CImageList& list : m_lists) {
        if (m_owns)
            list.Destroy();
        else
            list.Detach();
    }
    return true;
}

bool CToolImageList::SetLists(HIMAGELIST normal, HIMAGELIST hot, HIMAGELIST disabled, HIMAGELIST pressed,
                              bool owns)
{
    Clear();
    m_owns = owns;
    const HIMAGELIST handles[4] = {normal, hot, disabled, pressed};
    for (int i = 0; i < 4; ++i)
        m_lists[i].Attach(handles[i]);
    return true;
}

bool CToolImageList::LoadBitmaps(CSize size, const ToolBitmapDesc& normal, const ToolBitmapDesc* hot,
                                 const ToolBitmapDesc* disabled, const ToolBitmapDesc* pressed, bool resize,
                                 bool alphaCapable)
{
    // Lists borrowed before are forgotten, not destroyed: what is loaded now
    // is this object's own.
    if (!m_owns)
        Clear();
    m_owns = true;
    if (!LoadStrip(m_lists[Normal], size, normal, false, resize, alphaCapable))
        return false;
    if (hot != nullptr && !LoadStrip(m_lists[Hot], size, *hot, false, resize, alphaCapable))
        return false;
    if (disabled != nullptr ? !LoadStrip(m_lists[Disabled], size, *disabled, false, resize, alphaCapable)
                            : !LoadStrip(m_lists[Disabled], size, normal, true, resize, alphaCapable))
        return false;
    if (pressed != nullptr && !LoadStrip(m_lists[Pressed], size, *pressed, false, resize, alphaCapable))
        return false;
    return true;
}

bool CToolImageList::LoadBitmaps(CSize size, const ToolBitmapDesc& normal, const ToolBitmapDesc* hot,
                                 const ToolBitmapDesc* disabled, const ToolBitmapDesc* pressed, bool resize)
{
    return LoadBitmaps(size, normal, hot, disabled, pressed, resize, IsImageListAlphaCapable());
}

bool CToolImageList::LoadFromResources(HINSTANCE instance, int normal, int hot, int disabled, int pressed,
                                       int width, COLORREF mask)
{
    if (normal == -1)
        return false;
    if (!m_owns)
        Clear();
    m_owns = true;
    const int ids[4] = {normal, hot, disabled, pressed};
    for (int i = 0; i < 4; ++i) {
        if (ids[i] == -1)
            continue;
        HIMAGELIST loaded = ImageList_LoadImageW(instance, MAKEINTRESOURCEW(ids[i]), width, 0, mask,
                                                 IMAGE_BITMAP, LR_CREATEDIBSECTION);
        if (loaded == nullptr)
            continue;
        // The list held before is replaced, not leaked.
        m_lists[i].Destroy();
        m_lists[i].Attach(loaded);
    }
    return true;
}

bool CToolImageList::RemoveImage(int index)
{
    for (CImageList& list : m_lists) {
        if (list.GetHandle() != nullptr && !ImageList_Remove(list, index))
            return false;
    }
    return true;
}

HIMAGELIST CToolImageList::GetImageList(int list) const
{
    return list >= 0 && list < 4 ? m_lists[list].GetHandle() : nullptr;
}
