#include "base/core/Platform.h"

#include "window/controls/ListCtrl.h"

BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, const wchar_t* text, int image, UINT state,
                        UINT stateMask, LPARAM data)
{
    LVITEMW item{};
    item.mask = mask;
    item.iItem = index;
    item.iSubItem = subItem;
    item.pszText = const_cast<wchar_t*>(text);
    item.iImage = image;
    item.state = state;
    item.stateMask = stateMask;
    item.lParam = data;
    return SetItem(item);
}

LPARAM CListCtrl::GetItemData(int index) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    GetItem(item);
    return item.lParam;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask)
{
    LVITEMW item{};
    item.state = state;
    item.stateMask = mask;
    return static_cast<BOOL>(
        Send(LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::GetCheck(int index) const
{
    const UINT state =
        static_cast<UINT>(Send(LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK));
    return static_cast<int>(state >> 12) - 1;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, RECT& rect) const
{
    rect.top = subItem;
    rect.left = area;
    return static_cast<BOOL>(
        Send(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect)));
}

int CListCtrl::GetNextSelectedItem(int& position) const
{
    const int index = position - 1;
    position = GetNextItem(index, LVNI_SELECTED) + 1;
    return index;
}
