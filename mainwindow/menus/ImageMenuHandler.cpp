#include "base/core/Platform.h"

#include "mainwindow/menus/ImageMenuHandler.h"

#include "base/graphics/GdiOwners.h"
#include "mainwindow/bars/ImageMgrProvider.h"
#include "window/core/SystemInfo.h"

#include <commctrl.h>

#include <algorithm>
#include <new>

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
    CSize column(0, 0);
    std::vector<int> bare;
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW kind{};
        kind.cbSize = sizeof(kind);
        kind.fMask = MIIM_FTYPE;
        // Only text items line up with the others' pictures.
        const bool text = GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &kind) &&
                          (kind.fType & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP)) == 0;
        const UINT id = GetMenuItemID(menu, position);
        CMenuImageMgr* manager = nullptr;
        int index = -1;
        if (GetSubMenu(menu, position) != nullptr || id == 0 || id == static_cast<UINT>(-1) ||
            !FindImage(id, manager, index)) {
            if (text)
                bare.push_back(position);
            continue;
        }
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
        // The size the system will take for the picture: a bitmap's own, or
        // what OnMeasureItem answers for a drawn one.
        const CSize size = manager->GetImageSize();
        const int margin = item.hbmpItem == HBMMENU_CALLBACK ? 2 : 0;
        column.cx = std::max(column.cx, size.cx + margin);
        column.cy = std::max(column.cy, size.cy + margin);
    }
    if (column.cx <= 0)
        return;
    // The system starts every text of a popup right of its widest picture,
    // but places the shortcut column from each item's own measure: an item
    // without a picture would have its text run into the shortcuts. An empty
    // picture of the same size gives every item the same text column.
    for (int position : bare) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_BITMAP;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item))
            continue;
        if (item.hbmpItem != nullptr && item.hbmpItem != HBMMENU_CALLBACK)
            continue;
        item.fMask = MIIM_BITMAP;
        item.hbmpItem = HBMMENU_CALLBACK;
        if (!SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item))
            continue;
        SetBlankColumn(item.wID, column);
    }
}

void CImageMenuHandler::SetBlankColumn(UINT id, CSize column)
{
    for (auto& blank : m_blanks) {
        if (blank.first == id) {
            blank.second = column;
            return;
        }
    }
    try {
        m_blanks.emplace_back(id, column);
    } catch (const std::bad_alloc&) {
        // Without the record the item is measured without a picture, as
        // before: its text may then touch the shortcuts, nothing worse.
    }
}

bool CImageMenuHandler::FindBlankColumn(UINT id, CSize& column) const
{
    for (const auto& blank : m_blanks) {
        if (blank.first == id) {
            column = blank.second;
            return true;
        }
    }
    return false;
}

bool CImageMenuHandler::OnMeasureItem(MEASUREITEMSTRUCT* measure)
{
    if (measure == nullptr || measure->CtlType != ODT_MENU || !CanOwnerDraw())
        return false;
    CMenuImageMgr* manager = nullptr;
    int index = -1;
    CSize size(0, 0);
    if (FindImage(measure->itemID, manager, index)) {
        size = manager->GetImageSize();
        size.cx += 2;
        size.cy += 2;
    } else if (!FindBlankColumn(measure->itemID, size)) {
        return false;
    }
    if (measure->itemWidth < static_cast<UINT>(size.cx))
        measure->itemWidth = static_cast<UINT>(size.cx);
    if (measure->itemHeight < static_cast<UINT>(size.cy))
        measure->itemHeight = static_cast<UINT>(size.cy);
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
