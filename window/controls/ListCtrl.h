#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

#include <commctrl.h>

// The common control "SysListView32". Each operation sends one message and
// answers the control's reply unless told otherwise.
class CListCtrl : public CWindow
{
public:
    // Adds WS_CHILD.
    bool Create(DWORD style, const RECT& rect, CWindow* parent, UINT id)
    {
        return CreateEx(0, WC_LISTVIEWW, nullptr, style | WS_CHILD, rect, parent, id, nullptr);
    }

    int GetItemCount() const { return static_cast<int>(Send(LVM_GETITEMCOUNT, 0, 0)); }
    BOOL DeleteItem(int index)
    {
        return static_cast<BOOL>(Send(LVM_DELETEITEM, static_cast<WPARAM>(index), 0));
    }
    BOOL DeleteAllItems() { return static_cast<BOOL>(Send(LVM_DELETEALLITEMS, 0, 0)); }
    BOOL DeleteColumn(int column)
    {
        return static_cast<BOOL>(Send(LVM_DELETECOLUMN, static_cast<WPARAM>(column), 0));
    }
    BOOL EnsureVisible(int index, bool partialOk)
    {
        return static_cast<BOOL>(
            Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), MAKELPARAM(partialOk, 0)));
    }
    BOOL RedrawItems(int first, int last)
    {
        return static_cast<BOOL>(Send(LVM_REDRAWITEMS, static_cast<WPARAM>(first), last));
    }
    int GetNextItem(int index, UINT flags) const
    {
        return static_cast<int>(Send(LVM_GETNEXTITEM, static_cast<WPARAM>(index), MAKELPARAM(flags, 0)));
    }
    BOOL GetItem(LVITEMW& item) const
    {
        return static_cast<BOOL>(Send(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    BOOL SetItem(const LVITEMW& item)
    {
        return static_cast<BOOL>(Send(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    int InsertItem(const LVITEMW& item)
    {
        return static_cast<int>(Send(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    int InsertColumn(int index, const LVCOLUMNW& column)
    {
        return static_cast<int>(
            Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column)));
    }
    BOOL SetItem(int index, int subItem, UINT mask, const wchar_t* text, int image, UINT state,
                 UINT stateMask, LPARAM data);
    BOOL SetItemData(int index, LPARAM data) { return SetItem(index, 0, LVIF_PARAM, nullptr, 0, 0, 0, data); }
    LPARAM GetItemData(int index) const;
    BOOL SetItemState(int index, UINT state, UINT mask);
    // 0 unchecked, 1 checked, -1 without a check-box state image.
    int GetCheck(int index) const;
    BOOL SetCheck(int index, bool checked)
    {
        return SetItemState(index, checked ? 0x2000 : 0x1000, LVIS_STATEIMAGEMASK);
    }
    DWORD GetExtendedStyle() const { return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)); }
    DWORD SetExtendedStyle(DWORD style)
    {
        return static_cast<DWORD>(Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
    }
    BOOL GetSubItemRect(int item, int subItem, int area, RECT& rect) const;
    // A position for GetNextSelectedItem; 0 when nothing is selected.
    int GetFirstSelectedItemPosition() const { return GetNextItem(-1, LVNI_SELECTED) + 1; }
    // The index at position; position moves to the next selected item (0 at
    // the end).
    int GetNextSelectedItem(int& position) const;
    int GetSelectedIndex() const { return GetNextItem(-1, LVNI_SELECTED); }

private:
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return SendMessageW(m_window, message, wParam, lParam);
    }
};
