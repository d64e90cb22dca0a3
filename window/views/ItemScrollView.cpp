#include "base/core/Platform.h"

#include "window/views/ItemScrollView.h"

#include "base/graphics/GdiOwners.h"
#include "window/core/SystemInfo.h"
#include "window/print/TouchFunctions.h"
#include "window/views/ScrollRequests.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

POINT PointFrom(LPARAM lParam)
{
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

} // namespace

// ---- Scroll range ----

void CItemScrollView::UpdateBars()
{
    if (m_insideUpdate)
        return;
    m_insideUpdate = 1;
    m_canScrollHorz = 0;
    m_canScrollVert = 0;
    RECT rect{};
    GetClientRect(m_window, &rect);
    const CSystemInfo& info = GetProcessSystemInfo();
    CSize bar(info.GetScrollBarSize(true), info.GetScrollBarSize(false));
    if (GetStyle() & WS_BORDER) {
        --bar.cx;
        --bar.cy;
    }
    CSize client(rect.right, rect.bottom);
    const DWORD style = GetStyle();
    if ((style & WS_VSCROLL) && bar.cx != 0)
        client.cx += bar.cx;
    if (style & WS_HSCROLL)
        client.cy += bar.cy;
    if (!(bar.cx < client.cx && bar.cy < client.cy)) {
        if (rect.right > 0 && rect.bottom > 0)
            ShowScrollBar(SB_BOTH, false);
        m_insideUpdate = 0;
        return;
    }
    // The scroll view's rule, as if bars took room inside the client area.
    CSize range(m_totalSize.cx - client.cx, m_totalSize.cy - client.cy);
    bool horizontal = range.cx > 0;
    if (horizontal)
        range.cy += bar.cy;
    const bool vertical = range.cy > 0;
    if (vertical) {
        range.cx += bar.cx;
        if (!horizontal && range.cx > 0)
            horizontal = true;
    }
    m_canScrollHorz = horizontal ? 1 : 0;
    m_canScrollVert = vertical ? 1 : 0;
    m_clientExtent = client;
    m_pageSize = client;
    m_lineSize = GetLineSize();
    ShowScrollBar(SB_BOTH, false);
    m_insideUpdate = 0;
}

int CItemScrollView::GetItemScrollLimit(int axis) const
{
    const bool can = axis == 1 ? m_canScrollVert != 0 : m_canScrollHorz != 0;
    if (!can)
        return 0;
    const int total = axis == 1 ? m_totalSize.cy : m_totalSize.cx;
    const int extent = axis == 1 ? m_clientExtent.cy : m_clientExtent.cx;
    return std::max(0, extent < 2 ? total - 1 : total - extent);
}

CPoint CItemScrollView::GetScrollPosition() const
{
    return CPoint(std::max(0, static_cast<int>(m_scrollPosition.x)),
                  std::max(0, static_cast<int>(m_scrollPosition.y)));
}

void CItemScrollView::SetTotalSize(SIZE size)
{
    m_totalSize = CSize(size.cx, size.cy);
    if (m_window != nullptr)
        UpdateBars();
}

void CItemScrollView::ClampScrollPositions()
{
    for (int axis = 0; axis < 2; ++axis) {
        LONG& position = axis == 1 ? m_scrollPosition.y : m_scrollPosition.x;
        const bool main = (axis == 1) == IsVertical();
        if (position < 0) {
            if (main)
                position = IsValidIndex(m_selection) ? GetItemScrollPos(m_selection, 1) : -1;
            else
                position = 0;
        }
        const int limit = GetItemScrollLimit(axis);
        if (position > limit)
            position = limit;
    }
    const DWORD style = GetStyle();
    if (style & WS_HSCROLL)
        SetScrollPos(SB_HORZ, m_scrollPosition.x, true);
    if (style & WS_VSCROLL)
        SetScrollPos(SB_VERT, m_scrollPosition.y, true);
}

void CItemScrollView::RecalcLayout()
{
    SetTotalSize(GetTotalSize());
    ClampScrollPositions();
}

void CItemScrollView::RecalcAndInvalidate()
{
    RecalcLayout();
    InvalidateAll();
}

void CItemScrollView::Relayout()
{
    if (m_window == nullptr)
        return;
    UpdateVisibleLines();
    RecalcAndInvalidate();
}

// ---- Scrolling ----

void CItemScrollView::StoreScrollPos(int axis, int position)
{
    if (axis == 1)
        m_scrollPosition.y = position;
    else
        m_scrollPosition.x = position;
}

int CItemScrollView::ScrollBy(SIZE offset, int doScroll)
{
    const int oldX = m_canScrollHorz ? static_cast<int>(m_scrollPosition.x) : 0;
    const int oldY = m_canScrollVert ? static_cast<int>(m_scrollPosition.y) : 0;
    const int newX =
        m_canScrollHorz ? ClampScrollValue(static_cast<long long>(oldX) + offset.cx, 0, GetItemScrollLimit(0))
                        : oldX;
    const int newY =
        m_canScrollVert ? ClampScrollValue(static_cast<long long>(oldY) + offset.cy, 0, GetItemScrollLimit(1))
                        : oldY;
    if (newX == oldX && newY == oldY)
        return 0;
    if (!doScroll)
        return 1;
    ScrollWindow(oldX - newX, oldY - newY);
    const DWORD style = GetStyle();
    if (newX != oldX) {
        if (style & WS_HSCROLL)
            SetScrollPos(SB_HORZ, newX, true);
        StoreScrollPos(0, newX);
    }
    if (newY != oldY) {
        if (style & WS_VSCROLL)
            SetScrollPos(SB_VERT, newY, true);
        StoreScrollPos(1, newY);
    }
    return 1;
}

int CItemScrollView::ScrollMainTo(int position)
{
    if (position < 0)
        return 0;
    position = std::min(position, GetMainScrollLimit());
    const int current = GetMainScrollPos();
    if (position == current)
        return 0;
    const int delta = position - current;
    ScrollBy(IsVertical() ? SIZE{0, delta} : SIZE{delta, 0}, 1);
    UpdateWindow(m_window);
    return 1;
}

int CItemScrollView::OnScroll(UINT code, int position, int doScroll)
{
    const int x = m_scrollPosition.x;
    const int y = m_scrollPosition.y;
    const UINT horizontal = code & 0xFF;
    const UINT vertical = (code >> 8) & 0xFF;
    const int newX = horizontal <= SB_BOTTOM
                         ? RequestedScrollPosition(horizontal, x, m_lineSize.cx, m_pageSize.cx, position)
                         : x;
    const int newY = vertical <= SB_BOTTOM
                         ? RequestedScrollPosition(vertical, y, m_lineSize.cy, m_pageSize.cy, position)
                         : y;
    const int moved = ScrollBy(
        SIZE{static_cast<LONG>(ClampScrollValue(static_cast<long long>(newX) - x, INT_MIN, INT_MAX)),
             static_cast<LONG>(ClampScrollValue(static_cast<long long>(newY) - y, INT_MIN, INT_MAX))},
        doScroll);
    if (moved && doScroll)
        UpdateWindow(m_window);
    return moved;
}

int CItemScrollView::GetScrollTrackPos(int bar)
{
    return GetScrollTrackPosition(*this, bar);
}

int CItemScrollView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    if (keys & (MK_SHIFT | MK_CONTROL))
        return 0;
    return DoMouseWheel(keys, delta, point);
}

int CItemScrollView::DoMouseWheel(UINT, short delta, POINT)
{
    bool vertical;
    if (m_canScrollVert && (IsVertical() || !m_canScrollHorz))
        vertical = true;
    else if (m_canScrollHorz)
        vertical = false;
    else
        return 0;
    // One line per notch whatever the system's setting, at most a page.
    const int notches = MulDiv(-delta, 1, WHEEL_DELTA);
    const int line = vertical ? m_lineSize.cy : m_lineSize.cx;
    const int page = vertical ? m_pageSize.cy : m_pageSize.cx;
    const int offset = ClampScrollValue(static_cast<long long>(notches) * line, -page, page);
    const int moved = ScrollBy(vertical ? SIZE{0, offset} : SIZE{offset, 0}, 1);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

void CItemScrollView::OnPrepareDC(HDC dc)
{
    SetMapMode(dc, MM_TEXT);
    SetViewportOrgEx(dc, -m_scrollPosition.x, -m_scrollPosition.y, nullptr);
}

int CItemScrollView::GetItemExtent(int index)
{
    RECT rect{};
    if (!GetItemRect(index, rect))
        return 0;
    return IsVertical() ? rect.bottom - rect.top : rect.right - rect.left;
}

int CItemScrollView::GetItemScrollPos(int index, int alignment)
{
    if (!IsValidIndex(index))
        return -1;
    const int offset = GetItemOffset(index);
    if (offset < 0)
        return -1;
    const int room = GetMainClientExtent() - GetItemExtent(index);
    int position = offset;
    if (alignment == 1)
        position = offset - room / 2;
    else if (alignment == 2)
        position = offset - room;
    return std::clamp(position, 0, GetMainScrollLimit());
}

void CItemScrollView::EnsureVisible(int index)
{
    if (IsValidIndex(index))
        ScrollMainTo(GetItemScrollPos(index, 1));
}

void CItemScrollView::SetMainScrollPos(int position)
{
    StoreScrollPos(IsVertical() ? 1 : 0, position);
}

void CItemScrollView::SetCrossScrollPos(int position)
{
    StoreScrollPos(IsVertical() ? 0 : 1, position);
}

// ---- Items ----

void CItemScrollView::SetItemCount(int count)
{
    if (count < 0 || count == m_itemCount)
        return;
    m_itemCount = count;
    Relayout();
}

int CItemScrollView::AppendItem(int index, bool reveal)
{
    if (index != m_itemCount)
        return 0;
    ++m_itemCount;
    RecalcLayout();
    RedrawItemIfVisible(index);
    if (reveal)
        EnsureVisible(m_selection);
    return 1;
}

int CItemScrollView::InsertItem(int index, bool reveal, bool redraw)
{
    if (index < 0 || index >= m_itemCount)
        return 0;
    const int oldMain = GetMainScrollPos();
    const int oldSelection = m_selection;
    ++m_itemCount;
    if (m_selection >= index)
        ++m_selection;
    RecalcLayout();
    if (redraw)
        RedrawItemsFrom(GetMainScrollPos() == oldMain ? index : 0);
    if (reveal && oldSelection >= index)
        EnsureVisible(m_selection);
    return 1;
}

int CItemScrollView::RemoveItem(int index, bool reveal, bool redraw)
{
    if (index < 0 || index >= m_itemCount)
        return 0;
    const int oldMain = GetMainScrollPos();
    const int oldSelection = m_selection;
    --m_itemCount;
    if (m_selection == index) {
        const int next = FindSelectableItem(index);
        SetSelectionIndex(next, false, redraw, false);
        if (next == -1)
            m_selection = -1;
    } else if (m_selection > index) {
        --m_selection;
    }
    RecalcLayout();
    if (GetMainScrollPos() != oldMain)
        InvalidateAll();
    else if (redraw)
        RedrawItemsFrom(index);
    if (reveal && oldSelection >= index)
        EnsureVisible(m_selection);
    return 1;
}

int CItemScrollView::FindSelectableItem(int index)
{
    for (int i = std::max(0, index); i < m_itemCount; ++i) {
        if (CanSelectItem(i))
            return i;
    }
    for (int i = std::min(index, m_itemCount) - 1; i >= 0; --i) {
        if (CanSelectItem(i))
            return i;
    }
    return -1;
}

int CItemScrollView::SelectItem(int index, bool quiet, bool immediate)
{
    if (index >= m_itemCount)
        return 0;
    if (index < 0)
        index = -1;
    if (index == m_selection)
        return 1;
    // A selection the count shrank under names no item any more.
    const int old = IsValidIndex(m_selection) ? m_selection : -1;
    if (!quiet && !OnSelectionChanging(old, index))
        return 0;
    m_selection = index;
    for (const int item : {old, index}) {
        if (!IsValidIndex(item))
            continue;
        if (immediate)
            InvalidateItem(item);
        else
            RedrawItem(item);
    }
    if (!quiet)
        OnSelectionChanged(index);
    return 1;
}

int CItemScrollView::SetSelectionIndex(int index, bool quiet, bool redraw, bool immediate)
{
    if (index >= m_itemCount)
        return 0;
    m_selection = index < 0 ? -1 : index;
    if (redraw && IsValidIndex(m_selection)) {
        if (immediate)
            InvalidateItem(m_selection);
        else
            RedrawItem(m_selection);
    }
    if (!quiet)
        OnSelectionChanged(m_selection);
    return 1;
}

int CItemScrollView::SelectItemAndReveal(int index, bool quiet)
{
    const int old = m_selection;
    if (!SelectItem(index, quiet, false))
        return 0;
    RevealSelection(index, old);
    return 1;
}

int CItemScrollView::SelectFirstItem()
{
    if (m_itemCount < 1)
        return 0;
    SelectItemAndReveal(0, false);
    return 1;
}

int CItemScrollView::SelectLastItem()
{
    if (m_itemCount < 1)
        return 0;
    SelectItemAndReveal(m_itemCount - 1, false);
    return 1;
}

int CItemScrollView::SelectNextItem(int index)
{
    if (!IsValidIndex(index + 1))
        return 0;
    SelectItemAndReveal(index + 1, false);
    return 1;
}

int CItemScrollView::SelectPreviousItem(int index)
{
    if (!IsValidIndex(index - 1))
        return 0;
    SelectItemAndReveal(index - 1, false);
    return 1;
}

int CItemScrollView::RevealSelection(int newIndex, int oldIndex)
{
    const int position = GetKeepOffsetPos(newIndex, oldIndex);
    if (position >= 0)
        ScrollMainTo(position);
    else
        EnsureVisible(newIndex);
    return 1;
}

int CItemScrollView::GetKeepOffsetPos(int newIndex, int oldIndex)
{
    if (!IsValidIndex(oldIndex) || !IsItemVisible(oldIndex))
        return -1;
    const int main = GetMainScrollPos();
    const int oldOffset = GetItemOffset(oldIndex);
    if (main < 0 || oldOffset < main)
        return -1;
    const int newOffset = IsValidIndex(newIndex) ? GetItemOffset(newIndex) : -1;
    if (newOffset < 0)
        return -1;
    return std::clamp(main + newOffset - oldOffset, 0, GetMainScrollLimit());
}

int CItemScrollView::ClickItem(int index)
{
    if (!CanSelectItem(index))
        return 0;
    SelectItem(index, false, false);
    return 1;
}

void CItemScrollView::SetOrientation(int orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    Relayout();
}

bool CItemScrollView::IsItemVisible(int index)
{
    int first = 0, last = -1;
    if (!GetVisibleRange(first, last))
        return false;
    return index >= first && index <= last;
}

bool CItemScrollView::IsPointInItem(int index, POINT point)
{
    RECT rect{};
    return IsValidIndex(index) && GetItemRect(index, rect) && PtInRect(&rect, point);
}

void CItemScrollView::SetBackgroundColor(COLORREF color)
{
    if (m_background.SetColor(color) && m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

// ---- Drawing ----

void CItemScrollView::InvalidateItem(int index)
{
    RECT rect{};
    if (m_window == nullptr || !IsValidIndex(index) || !GetItemRect(index, rect))
        return;
    const CPoint scroll = GetScrollPosition();
    OffsetRect(&rect, -scroll.x, -scroll.y);
    InvalidateRect(m_window, &rect, TRUE);
}

void CItemScrollView::InvalidateAll()
{
    if (m_window != nullptr)
        InvalidateRect(m_window, nullptr, TRUE);
}

void CItemScrollView::RedrawItemIfVisible(int index)
{
    if (IsItemVisible(index))
        RedrawItemNow(index);
}

void CItemScrollView::RedrawItemNow(int index)
{
    if (!IsValidIndex(index) || m_window == nullptr)
        return;
    CClientDC dc(m_window);
    if (!dc)
        return;
    PrepareDC(dc);
    RECT rect{};
    if (GetItemRect(index, rect))
        DrawItem(dc, index, rect);
}

void CItemScrollView::RedrawItemsFrom(int index)
{
    int first = 0, last = -1;
    if (!GetVisibleRange(first, last))
        return;
    last = std::min(last, m_itemCount - 1);
    for (int i = std::max(index, first); i <= last; ++i)
        RedrawItemNow(i);
}

void CItemScrollView::EraseItem(int index)
{
    if (!IsValidIndex(index) || m_window == nullptr)
        return;
    RECT rect{};
    if (!GetItemRect(index, rect))
        return;
    CClientDC dc(m_window);
    if (!dc)
        return;
    PrepareDC(dc);
    HBRUSH brush = GetBackgroundBrush();
    if (brush != nullptr)
        FillRect(dc, &rect, brush);
}

void CItemScrollView::EraseItemIfVisible(int index)
{
    if (IsItemVisible(index))
        EraseItem(index);
}

void CItemScrollView::OnEraseBackground(HDC dc)
{
    RECT client{};
    GetClientRect(m_window, &client);
    CGdiObject<HRGN> clip(CreateRectRgnIndirect(&client));
    SelectClipRgn(dc, clip);
    ExcludeItemsFromClip(dc);
    HBRUSH brush = GetBackgroundBrush();
    if (brush != nullptr)
        FillRect(dc, &client, brush);
    SelectClipRgn(dc, nullptr);
}

// ---- Event model ----

int CItemScrollView::HitTest(POINT point)
{
    if (!IsLayoutValid())
        return -1;
    const CPoint scroll = GetScrollPosition();
    return ItemFromPoint(POINT{point.x + scroll.x, point.y + scroll.y}, true);
}

void CItemScrollView::OnHotEnter(POINT, int item)
{
    if (IsValidIndex(item) && !IgnoreItemStateChange(item))
        RedrawItem(item);
}

void CItemScrollView::OnHotLeave(int item)
{
    if (IsValidIndex(item) && !IgnoreItemStateChange(item))
        RedrawItem(item);
}

void CItemScrollView::OnUnpressed(int item)
{
    if (IsValidIndex(item) && !IgnoreItemStateChange(item))
        RedrawItem(item);
}

void CItemScrollView::OnPressed(POINT point, int item)
{
    m_pressPoint = CPoint(point.x, point.y);
    if (IsValidIndex(item) && !IgnoreItemStateChange(item))
        RedrawItem(item);
}

void CItemScrollView::OnReleasedOver(POINT point, int item)
{
    // A larger movement between press and release was a drag.
    if (std::abs(point.x - m_pressPoint.x) <= kClickTolerance &&
        std::abs(point.y - m_pressPoint.y) <= kClickTolerance && IsValidIndex(item))
        ClickItem(item);
}

// ---- Touch panning ----

int CItemScrollView::OnGesture(HGESTUREINFO handle)
{
    return m_pan.Dispatch(
        handle, [this](const GESTUREINFO& info) { OnGestureBegin(info); },
        [this](const GESTUREINFO& info) { OnGestureEnd(info); },
        [this](const GESTUREINFO& info) { return OnPan(info); });
}

int CItemScrollView::OnPan(const GESTUREINFO& info)
{
    if (info.dwFlags & GF_BEGIN) {
        m_pan.Begin(POINT{info.ptsLocation.x, info.ptsLocation.y}, m_window, UsePanningFeedback(info));
        return 1;
    }
    if (ScrollBy(m_pan.Move(info, m_window), 1))
        UpdateWindow(m_window);
    if (m_pan.HasFeedback())
        UpdatePanFeedback((info.dwFlags & GF_INERTIA) != 0);
    return 1;
}

void CItemScrollView::UpdatePanFeedback(BOOL inertia)
{
    // Only the main axis shows the boundary.
    const int main = GetMainScrollPos();
    if (main > 0 && main < GetMainScrollLimit())
        return;
    const LONG x = IsVertical() ? 0 : m_pan.GetDistance().cx;
    const LONG y = IsVertical() ? m_pan.GetDistance().cy : 0;
    if (x == 0 && y == 0)
        return;
    TryUpdatePanningFeedback(m_window, x, y, inertia);
}

// ---- Messages ----

LRESULT CItemScrollView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (CControlBar::HandleMessage(message, wParam, lParam) == -1)
            return -1;
        ConfigurePanHorizontal(m_window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        if (dc != nullptr) {
            PrepareDC(dc);
            OnDraw(dc);
        }
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_ERASEBKGND:
        OnEraseBackground(reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_GESTURE: {
        HGESTUREINFO handle = reinterpret_cast<HGESTUREINFO>(lParam);
        if (OnGesture(handle)) {
            TryCloseGestureInfoHandle(handle);
            return 0;
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        const POINT point = PointFrom(lParam);
        if (CanStartDrag(point)) {
            m_dragging = 1;
            POINT screen = point;
            ::ClientToScreen(m_window, &screen);
            m_lastDragPoint = CPoint(screen.x, screen.y);
        }
        break;
    }
    case WM_MOUSEMOVE:
        if (m_dragging) {
            POINT screen = PointFrom(lParam);
            ::ClientToScreen(m_window, &screen);
            const int dx = m_lastDragPoint.x - screen.x;
            const int dy = m_lastDragPoint.y - screen.y;
            m_lastDragPoint = CPoint(screen.x, screen.y);
            // The content follows the mouse on the main axis only.
            if (ScrollBy(IsVertical() ? SIZE{0, dy} : SIZE{dx, 0}, 1))
                UpdateWindow(m_window);
        }
        break;
    case WM_LBUTTONUP:
        m_dragging = 0;
        break;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_window)
            m_dragging = 0;
        break;
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        const int item = HitTest(PointFrom(lParam));
        if (IsValidIndex(item)) {
            if (message == WM_LBUTTONDBLCLK)
                OnItemDoubleClick(item);
            else if (message == WM_RBUTTONDOWN)
                OnItemRButtonDown(item);
            else
                OnItemRButtonUp(item);
        }
        return 0;
    }
    case WM_MOUSEWHEEL: {
        const POINT point = PointFrom(lParam);
        OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), point);
        return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
        const int bar = message == WM_HSCROLL ? SB_HORZ : SB_VERT;
        const UINT request = LOBYTE(LOWORD(wParam));
        const int position =
            request == SB_THUMBPOSITION || request == SB_THUMBTRACK ? GetScrollTrackPos(bar) : 0;
        OnScroll(bar == SB_HORZ ? MAKEWORD(request, 0xFF) : MAKEWORD(0xFF, request), position, 1);
        return 0;
    }
    }
    return CControlBar::HandleMessage(message, wParam, lParam);
}
