#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "window/core/Window.h"

#include <commctrl.h>

// The common control "SysTreeView32". Its messages go straight to the
// control, past the base switch (no reflection), except the creation and the
// end of the window: WM_NCDESTROY unbinds the object and calls PostNcDestroy
// like every window object, so a destroyed tree is never reached through the
// handle map. Each operation sends one message and answers the reply unless
// told otherwise.
class CTreeCtrl : public CWindow
{
public:
    // Adds WS_CHILD.
    bool Create(DWORD style, const RECT& rect, CWindow* parent, UINT id)
    {
        return CreateEx(0, WC_TREEVIEWW, nullptr, style | WS_CHILD, rect, parent, id, nullptr);
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    UINT GetCount() const { return static_cast<UINT>(Send(TVM_GETCOUNT, 0, 0)); }
    UINT GetVisibleCount() const { return static_cast<UINT>(Send(TVM_GETVISIBLECOUNT, 0, 0)); }
    UINT GetIndent() const { return static_cast<UINT>(Send(TVM_GETINDENT, 0, 0)); }
    void SetIndent(UINT indent) { Send(TVM_SETINDENT, indent, 0); }
    int GetItemHeight() const { return static_cast<int>(Send(TVM_GETITEMHEIGHT, 0, 0)); }
    int SetItemHeight(int height)
    {
        return static_cast<int>(Send(TVM_SETITEMHEIGHT, static_cast<WPARAM>(static_cast<SHORT>(height)), 0));
    }
    COLORREF GetBkColor() const { return static_cast<COLORREF>(Send(TVM_GETBKCOLOR, 0, 0)); }
    COLORREF SetBkColor(COLORREF color) { return static_cast<COLORREF>(Send(TVM_SETBKCOLOR, 0, color)); }
    COLORREF GetTextColor() const { return static_cast<COLORREF>(Send(TVM_GETTEXTCOLOR, 0, 0)); }
    COLORREF SetTextColor(COLORREF color) { return static_cast<COLORREF>(Send(TVM_SETTEXTCOLOR, 0, color)); }
    COLORREF GetInsertMarkColor() const { return static_cast<COLORREF>(Send(TVM_GETINSERTMARKCOLOR, 0, 0)); }
    COLORREF SetInsertMarkColor(COLORREF color)
    {
        return static_cast<COLORREF>(Send(TVM_SETINSERTMARKCOLOR, 0, color));
    }
    BOOL SetInsertMark(HTREEITEM item, bool after)
    {
        return static_cast<BOOL>(Send(TVM_SETINSERTMARK, after, Param(item)));
    }
    HWND GetToolTips() const { return reinterpret_cast<HWND>(Send(TVM_GETTOOLTIPS, 0, 0)); }
    HWND SetToolTips(HWND tips)
    {
        return reinterpret_cast<HWND>(Send(TVM_SETTOOLTIPS, reinterpret_cast<WPARAM>(tips), 0));
    }
    HWND GetEditControl() const { return reinterpret_cast<HWND>(Send(TVM_GETEDITCONTROL, 0, 0)); }
    HWND EditLabel(HTREEITEM item) { return reinterpret_cast<HWND>(Send(TVM_EDITLABELW, 0, Param(item))); }
    HIMAGELIST CreateDragImage(HTREEITEM item)
    {
        return reinterpret_cast<HIMAGELIST>(Send(TVM_CREATEDRAGIMAGE, 0, Param(item)));
    }
    BOOL EnsureVisible(HTREEITEM item) { return static_cast<BOOL>(Send(TVM_ENSUREVISIBLE, 0, Param(item))); }
    BOOL Expand(HTREEITEM item, UINT code) { return static_cast<BOOL>(Send(TVM_EXPAND, code, Param(item))); }
    HIMAGELIST GetImageList(int type) const
    {
        return reinterpret_cast<HIMAGELIST>(Send(TVM_GETIMAGELIST, static_cast<WPARAM>(type), 0));
    }
    HIMAGELIST SetImageList(HIMAGELIST list, int type)
    {
        return reinterpret_cast<HIMAGELIST>(
            Send(TVM_SETIMAGELIST, static_cast<WPARAM>(type), reinterpret_cast<LPARAM>(list)));
    }
    HIMAGELIST RemoveImageList(int type);
    BOOL GetItemRect(HTREEITEM item, RECT& rect, bool textOnly) const;

    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const
    {
        return reinterpret_cast<HTREEITEM>(Send(TVM_GETNEXTITEM, code, Param(item)));
    }
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    HTREEITEM GetPrevVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUSVISIBLE); }
    HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    int GetChildCount(HTREEITEM item) const;

    BOOL Select(HTREEITEM item, UINT code)
    {
        return static_cast<BOOL>(Send(TVM_SELECTITEM, code, Param(item)));
    }
    BOOL SelectDropTarget(HTREEITEM item) { return Select(item, TVGN_DROPHILITE); }
    BOOL SelectItem(HTREEITEM item) { return Select(item, TVGN_CARET); }
    BOOL SelectSetFirstVisible(HTREEITEM item) { return Select(item, TVGN_FIRSTVISIBLE); }

    HTREEITEM HitTest(TVHITTESTINFO& info) const
    {
        return reinterpret_cast<HTREEITEM>(Send(TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    }
    HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;

    BOOL DeleteItem(HTREEITEM item) { return static_cast<BOOL>(Send(TVM_DELETEITEM, 0, Param(item))); }
    BOOL DeleteAllItems() { return DeleteItem(TVI_ROOT); }
    HTREEITEM InsertItem(const TVINSERTSTRUCTW& insert)
    {
        return reinterpret_cast<HTREEITEM>(Send(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    }
    HTREEITEM InsertItem(UINT mask, const wchar_t* text, int image, int selectedImage, UINT state,
                         UINT stateMask, LPARAM data, HTREEITEM parent, HTREEITEM after);
    HTREEITEM InsertItem(const wchar_t* text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0,
                          parent, after);
    }
    HTREEITEM InsertItem(const wchar_t* text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST)
    {
        return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
    }
    BOOL GetItem(TVITEMW& item) const
    {
        return static_cast<BOOL>(Send(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    BOOL SetItem(const TVITEMW& item)
    {
        return static_cast<BOOL>(Send(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    }
    BOOL SetItem(HTREEITEM item, UINT mask, const wchar_t* text, int image, int selectedImage, UINT state,
                 UINT stateMask, LPARAM data);
    BOOL SetItemText(HTREEITEM item, const wchar_t* text)
    {
        return SetItem(item, TVIF_TEXT, text, 0, 0, 0, 0, 0);
    }
    BOOL SetItemImage(HTREEITEM item, int image, int selectedImage)
    {
        return SetItem(item, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, image, selectedImage, 0, 0, 0);
    }
    BOOL SetItemState(HTREEITEM item, UINT state, UINT mask)
    {
        return SetItem(item, TVIF_STATE, nullptr, 0, 0, state, mask, 0);
    }
    BOOL SetItemData(HTREEITEM item, LPARAM data)
    {
        return SetItem(item, TVIF_PARAM, nullptr, 0, 0, 0, 0, data);
    }
    BOOL SetItemChildren(HTREEITEM item, int count);
    // 0 when the item is not there.
    LPARAM GetItemData(HTREEITEM item) const;
    UINT GetItemState(HTREEITEM item, UINT mask) const;
    // Writes the outputs only when the item is there.
    BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
    int ItemHasChildren(HTREEITEM item) const;
    // 0 unchecked, 1 checked, -1 without a check-box state image.
    int GetCheck(HTREEITEM item) const;
    BOOL SetCheck(HTREEITEM item, bool checked);
    // The whole label, however long.
    CString GetItemText(HTREEITEM item) const;
    BOOL SortChildren(HTREEITEM item) { return static_cast<BOOL>(Send(TVM_SORTCHILDREN, 0, Param(item))); }
    BOOL SortChildrenCB(const TVSORTCB& sort)
    {
        return static_cast<BOOL>(Send(TVM_SORTCHILDRENCB, 0, reinterpret_cast<LPARAM>(&sort)));
    }

private:
    static LPARAM Param(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return SendMessageW(m_window, message, wParam, lParam);
    }
};
