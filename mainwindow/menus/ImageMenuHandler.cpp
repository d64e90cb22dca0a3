#include "base/core/Platform.h"

#include "mainwindow/menus/ImageMenuHandler.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/bars/ImageMgrProvider.h"
#include "window/core/SystemInfo.h"

#include <commctrl.h>

namespace {

bool IsVistaOrLater(int osVersion)
{
    return osVersion > 4 && osVersion != 9;
}

} // namespace

CImageMenuHandler::CImageMenuHandler() = default;

CImageMenuHandler::~CImageMenuHandler() = default;

void CImageMenuHandler::ClearImages()
{
    m_fallback.RemoveAll();
    m_dynamic.RemoveAll();
    m_fallbackMenu.RemoveAll();
    m_dynamicMenu.RemoveAll();
}

CMenuImageMgr* CImageMenuHandler::GetToolBarImageMgr(UINT id)
{
    if (id > kLastOrdinaryCommand)
        return &m_dynamic;
    if (m_provider == nullptr)
        return &m_fallback;
    return m_provider->GetCurrentImageMgr();
}

CMenuImageMgr* CImageMenuHandler::GetMenuImageMgr(UINT id)
{
    if (id > kLastOrdinaryCommand)
        return &m_dynamicMenu;
    if (m_provider == nullptr)
        return &m_fallbackMenu;
    return m_provider->GetImageMgr(m_provider->GetImageSizeIndex() <= 1 ? 0 : 1);
}

bool CImageMenuHandler::FindImage(UINT id, CMenuImageMgr*& manager, int& index)
{
    for (CMenuImageMgr* candidate : {GetMenuImageMgr(id), GetToolBarImageMgr(id)}) {
        if (candidate == nullptr)
            continue;
        const int found = candidate->GetImageIndex(CToolBarImageMgr::Normal, id);
        if (found >= 0) {
            manager = candidate;
            index = found;
            return true;
        }
    }
    return false;
}

int CImageMenuHandler::GetOsVersion() const
{
    return m_osVersion >= 0 ? m_osVersion : GetProcessSystemInfo().GetOsVersion();
}

bool CImageMenuHandler::CanOwnerDraw() const
{
    const int os = GetOsVersion();
    return os == 1 || (os >= 3 && os != 9);
}

void CImageMenuHandler::OnInitMenuPopup(HMENU menu)
{
    if (menu == nullptr || !CanOwnerDraw())
        return;
    const bool bitmaps = IsVistaOrLater(GetOsVersion());
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        if (GetSubMenu(menu, position) != nullptr)
            continue;
        const UINT id = GetMenuItemID(menu, position);
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        CMenuImageMgr* manager = nullptr;
        int index = -1;
        if (!FindImage(id, manager, index))
            continue;
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_BITMAP;
        item.hbmpItem = HBMMENU_CALLBACK;
        HBITMAP bitmap = nullptr;
        // The later systems draw premultiplied item bitmaps themselves; the
        // earlier ones ask for each picture through WM_DRAWITEM.
        if (bitmaps && manager->GetMenuBitmap(index, &bitmap))
            item.hbmpItem = bitmap;
        SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item);
    }
}

bool CImageMenuHandler::OnMeasureItem(MEASUREITEMSTRUCT* measure)
{
    if (measure == nullptr || measure->CtlType != ODT_MENU || !CanOwnerDraw())
        return false;
    CMenuImageMgr* manager = nullptr;
    int index = -1;
    if (!FindImage(measure->itemID, manager, index))
        return false;
    const CSize size = manager->GetImageSize();
    if (measure->itemWidth < static_cast<UINT>(size.cx + 2))
        measure->itemWidth = static_cast<UINT>(size.cx + 2);
    if (measure->itemHeight < static_cast<UINT>(size.cy + 2))
        measure->itemHeight = static_cast<UINT>(size.cy + 2);
    return true;
}

bool CImageMenuHandler::OnDrawItem(HWND, DRAWITEMSTRUCT* draw)
{
    if (draw == nullptr || draw->CtlType != ODT_MENU || !CanOwnerDraw())
        return false;
    CMenuImageMgr* manager = nullptr;
    int index = -1;
    if (!FindImage(draw->itemID, manager, index))
        return true;
    const CSize size = manager->GetImageSize();
    const RECT& item = draw->rcItem;
    const int x = item.left;
    const int y = item.top + ((item.bottom - item.top) - size.cy) / 2;
    if ((draw->itemState & ODS_GRAYED) != 0) {
        const int disabled = manager->GetImageIndex(CToolBarImageMgr::Disabled, draw->itemID);
        if (disabled >= 0) {
            ImageList_Draw(manager->GetImageList(CToolBarImageMgr::Disabled), disabled, draw->hDC, x, y,
                           ILD_NORMAL);
            return true;
        }
        DrawSilhouette(draw->hDC, manager->GetImageList(CToolBarImageMgr::Normal), index, x, y, size);
        return true;
    }
    ImageList_Draw(manager->GetImageList(CToolBarImageMgr::Normal), index, draw->hDC, x, y, ILD_NORMAL);
    return true;
}

void CImageMenuHandler::DrawSilhouette(HDC dc, HIMAGELIST list, int index, int x, int y, SIZE size)
{
    // The picture over the 3-D highlight colour: what keeps that colour is
    // background, everything else is the shape.
    const COLORREF highlight = GetSysColor(COLOR_3DHILIGHT);
    CMemoryDC colorDC(CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> color(CreateCompatibleBitmap(dc, size.cx, size.cy));
    if (!colorDC || !color)
        return;
    CSelectedObject colorSelected(colorDC.Get(), color.Get());
    CGdiObject<HBRUSH> brush(CreateSolidBrush(highlight));
    const RECT square{0, 0, size.cx, size.cy};
    FillRect(colorDC.Get(), &square, brush.Get());
    ImageList_Draw(list, index, colorDC.Get(), 0, 0, ILD_NORMAL);

    CMemoryDC maskDC(CreateCompatibleDC(dc));
    CGdiObject<HBITMAP> mask(CreateBitmap(size.cx, size.cy, 1, 1, nullptr));
    if (!maskDC || !mask)
        return;
    CSelectedObject maskSelected(maskDC.Get(), mask.Get());
    // Into one bit: the background colour of the source becomes 1.
    SetBkColor(colorDC.Get(), highlight);
    BitBlt(maskDC.Get(), 0, 0, size.cx, size.cy, colorDC.Get(), 0, 0, SRCCOPY);
    // Out of one bit: 0 takes the text colour, 1 the background colour.
    BitBlt(dc, x, y, size.cx, size.cy, maskDC.Get(), 0, 0, SRCCOPY);
}
