#include "base/core/Platform.h"

#include "plugins/Paint/lists/OwnerDrawListBox.h"

namespace paint {

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

bool COwnerDrawListBox::PreCreateWindow(CREATESTRUCTW& cs)
{
    // The list box reads its owner-draw style while it is created, so the
    // style is in the creation request as well as added by
    // PreSubclassWindow (which also covers a subclassed existing control).
    cs.style |= LBS_OWNERDRAWFIXED;
    return CListBox::PreCreateWindow(cs);
}

void COwnerDrawListBox::PreSubclassWindow()
{
    ModifyStyle(0, LBS_OWNERDRAWFIXED);
    CListBox::PreSubclassWindow();
}

bool COwnerDrawListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    switch (message) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return true;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
        return true;
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<DELETEITEMSTRUCT*>(lParam));
        return true;
    case WM_COMPAREITEM: {
        const int order = CompareItem(reinterpret_cast<COMPAREITEMSTRUCT*>(lParam));
        if (result != nullptr)
            *result = order;
        return true;
    }
    case WM_COMMAND:
        OnCommandNotify(HIWORD(wParam));
        return true;
    }
    return CListBox::OnChildNotify(message, wParam, lParam, result);
}

LRESULT COwnerDrawListBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Each is also passed on below, so the system list box keeps its own
    // mouse behaviour (its selection, focus and scrolling).
    switch (message) {
    case WM_MOUSEMOVE:
        OnMouseMove(PointFrom(lParam), wParam);
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(PointFrom(lParam), wParam);
        break;
    case WM_LBUTTONUP:
        OnLButtonUp(PointFrom(lParam), wParam);
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_CANCELMODE:
        CancelEvents();
        break;
    case WM_CAPTURECHANGED:
        if (!HasCapture())
            SendMessageW(m_window, WM_CANCELMODE, 0, 0);
        break;
    }
    return CListBox::HandleMessage(message, wParam, lParam);
}

int COwnerDrawListBox::HitTest(POINT point)
{
    const int count = GetCount();
    if (m_window == nullptr || count <= 0)
        return -1;
    // A captured press or release may come from anywhere on the screen; only
    // points on the list box's client area can be over an item.
    RECT client{};
    ::GetClientRect(m_window, &client);
    if (!PtInRect(&client, point))
        return -1;
    const int top = GetTopIndex();
    const DWORD style = GetStyle();
    if ((style & LBS_OWNERDRAWFIXED) != 0 && (style & LBS_MULTICOLUMN) == 0) {
        const int height = GetItemHeight(0);
        // Items above the top index are scrolled away: the rows shown end
        // with the last item, and the space below it holds none.
        if (height <= 0 || point.y >= (count - top) * height)
            return -1;
        const int index = top + point.y / height;
        return index < count ? index : count - 1;
    }
    for (int index = top < 0 ? 0 : top; index < count; ++index) {
        RECT rect{};
        if (GetItemRect(index, &rect) != LB_ERR && PtInRect(&rect, point))
            return index;
    }
    return -1;
}

int COwnerDrawListBox::SelectItem(int index)
{
    if (index >= GetCount() || index < -1 || !CanChangeSelection(m_currentItem, index))
        return 0;
    if (index != m_currentItem) {
        InvalidateItem(m_currentItem);
        m_currentItem = index;
        InvalidateItem(index);
    }
    OnSelectionChanged(index);
    return 1;
}

int COwnerDrawListBox::InvalidateItem(int index)
{
    if (m_window == nullptr || index < 0 || index >= GetCount())
        return 0;
    RECT rect{};
    if (GetItemRect(index, &rect) == LB_ERR)
        return 0;
    InvalidateRect(m_window, &rect, FALSE);
    return 1;
}

} // namespace paint
