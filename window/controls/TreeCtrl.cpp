#include "base/core/Platform.h"

#include "window/controls/TreeCtrl.h"

#include <memory>
#include <new>

LRESULT CTreeCtrl::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return CWindow::HandleMessage(message, wParam, lParam) == -1 ? -1 : 0;
    case WM_NCDESTROY:
        // The base's end of the window: the control's procedure goes back, the
        // object leaves the handle map and PostNcDestroy runs. Without it a
        // recycled handle would lead to this object after it was freed.
        return CWindow::HandleMessage(message, wParam, lParam);
    }
    return DefWindowProc(message, wParam, lParam);
}

HIMAGELIST CTreeCtrl::RemoveImageList(int type)
{
    if (GetImageList(type) == nullptr)
        return nullptr;
    return SetImageList(nullptr, type);
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM item, RECT& rect, bool textOnly) const
{
    *reinterpret_cast<HTREEITEM*>(&rect) = item;
    return static_cast<BOOL>(Send(TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect)));
}

int CTreeCtrl::GetChildCount(HTREEITEM item) const
{
    int count = 0;
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        ++count;
    return count;
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const
{
    TVHITTESTINFO info{};
    info.pt = point;
    HTREEITEM item = HitTest(info);
    if (flags != nullptr)
        *flags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, const wchar_t* text, int image, int selectedImage, UINT state,
                                UINT stateMask, LPARAM data, HTREEITEM parent, HTREEITEM after)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = mask;
    insert.item.pszText = const_cast<wchar_t*>(text);
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.state = state;
    insert.item.stateMask = stateMask;
    insert.item.lParam = data;
    return InsertItem(insert);
}

BOOL CTreeCtrl::SetItem(HTREEITEM item, UINT mask, const wchar_t* text, int image, int selectedImage,
                        UINT state, UINT stateMask, LPARAM data)
{
    TVITEMW value{};
    value.hItem = item;
    value.mask = mask;
    value.pszText = const_cast<wchar_t*>(text);
    value.iImage = image;
    value.iSelectedImage = selectedImage;
    value.state = state;
    value.stateMask = stateMask;
    value.lParam = data;
    return SetItem(value);
}

BOOL CTreeCtrl::SetItemChildren(HTREEITEM item, int count)
{
    TVITEMW value{};
    value.hItem = item;
    value.mask = TVIF_CHILDREN;
    value.cChildren = count;
    return SetItem(value);
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM item) const
{
    TVITEMW value{};
    value.hItem = item;
    value.mask = TVIF_PARAM;
    return GetItem(value) ? value.lParam : 0;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const
{
    TVITEMW value{};
    value.hItem = item;
    value.mask = TVIF_STATE;
    value.stateMask = mask;
    return GetItem(value) ? (value.state & mask) : 0;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const
{
    TVITEMW value{};
    value.hItem = item;
    value.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    if (!GetItem(value))
        return FALSE;
    image = value.iImage;
    selectedImage = value.iSelectedImage;
    return TRUE;
}

int CTreeCtrl::ItemHasChildren(HTREEITEM item) const
{
    TVITEMW value{};
    value.hItem = item;
    value.mask = TVIF_CHILDREN;
    GetItem(value);
    return value.cChildren;
}

int CTreeCtrl::GetCheck(HTREEITEM item) const
{
    TVITEMW value{};
    value.hItem = item;
    value.mask = TVIF_HANDLE | TVIF_STATE;
    value.stateMask = TVIS_STATEIMAGEMASK;
    GetItem(value);
    return static_cast<int>((value.state & TVIS_STATEIMAGEMASK) >> 12) - 1;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, bool checked)
{
    TVITEMW value{};
    value.hItem = item;
    value.mask = TVIF_HANDLE | TVIF_STATE;
    value.stateMask = TVIS_STATEIMAGEMASK;
    value.state = INDEXTOSTATEIMAGEMASK(checked ? 2 : 1);
    return SetItem(value);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    CString text;
    for (size_t size = 256; size <= (size_t{1} << 24); size *= 2) {
        std::unique_ptr<wchar_t[]> buffer(new (std::nothrow) wchar_t[size]);
        if (!buffer)
            return text;
        buffer[0] = L'\0';
        TVITEMW value{};
        value.hItem = item;
        value.mask = TVIF_TEXT;
        value.pszText = buffer.get();
        value.cchTextMax = static_cast<int>(size);
        if (!GetItem(value))
            return text;
        // The control may hand back its own buffer instead of filling ours.
        const wchar_t* label = value.pszText != nullptr ? value.pszText : buffer.get();
        const size_t length = label == buffer.get() ? wcsnlen(label, size) : wcslen(label);
        if (length + 1 < size || label != buffer.get()) {
            text.Assign(label, length);
            return text;
        }
    }
    return text;
}
