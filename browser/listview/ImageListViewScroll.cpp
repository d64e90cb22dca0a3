// The list view's scrolling in layout units: bars, wheel, panning, keeping the
// current item in view, and the thumbnails asked for the visible range.
#include "base/core/Platform.h"

#include "browser/listview/ImageListView.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// --- scrolling ---

int CImageListView::ScrollByUnits(int dx, int dy)
{
    if (!m_context.GetAttached() || m_window == nullptr)
        return 0;
    const int oldX = std::max(0, m_context.GetHorizontalPosition());
    const int oldY = std::max(0, m_context.GetVerticalPosition());
    const int newX = m_layout.ClampPosition(
        0, static_cast<int>(std::clamp<long long>(static_cast<long long>(oldX) + dx, INT_MIN, INT_MAX)));
    const int newY = m_layout.ClampPosition(
        1, static_cast<int>(std::clamp<long long>(static_cast<long long>(oldY) + dy, INT_MIN, INT_MAX)));
    if (newX == oldX && newY == oldY && m_context.GetHorizontalPosition() >= 0 &&
        m_context.GetVerticalPosition() >= 0)
        return 0;
    if (newX == oldX && newY == oldY) {
        m_context.SetHorizontalPosition(newX);
        m_context.SetVerticalPosition(newY);
        return 0;
    }
    EndRename();
    const CSize unit = m_layout.GetScrollUnit();
    const long long pixelX = static_cast<long long>(newX - oldX) * unit.cx;
    const long long pixelY = static_cast<long long>(newY - oldY) * unit.cy;
    m_context.SetHorizontalPosition(newX);
    m_context.SetVerticalPosition(newY);
    RECT client{};
    ::GetClientRect(m_window, &client);
    const bool details = m_context.GetThumbnailStyle() == kListStyleDetails;
    if (details) {
        // Rows below the header move as a whole; the header follows the
        // horizontal offset itself, so it must not be scrolled with them.
        RECT below = client;
        below.top = std::min(client.bottom, static_cast<LONG>(m_headerHeight));
        if (pixelX != 0 && std::llabs(pixelX) < client.right)
            ::ScrollWindowEx(m_window, static_cast<int>(-pixelX), 0, &below, &below, nullptr, nullptr,
                             SW_INVALIDATE | SW_ERASE);
        else if (pixelX != 0)
            ::InvalidateRect(m_window, &below, TRUE);
        if (newY != oldY)
            ::InvalidateRect(m_window, &below, TRUE);
        PlaceHeader();
    } else if (std::llabs(pixelX) < client.right && std::llabs(pixelY) < client.bottom) {
        // The band uncovered must be erased too: the cells paint only the
        // items, and past the last item (or right of the last column) the
        // band would keep the rows that were there before the scroll.
        ::ScrollWindowEx(m_window, static_cast<int>(-pixelX), static_cast<int>(-pixelY), nullptr, &client,
                         nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
    } else {
        ::InvalidateRect(m_window, nullptr, TRUE);
    }
    if (m_layout.ShowsBars()) {
        // The axis not scrolled keeps its thumb: no redraw for it.
        if (m_layout.HasHorizontalBar() && ::GetScrollPos(m_window, SB_HORZ) != newX)
            SetScrollPos(SB_HORZ, newX, true);
        if (m_layout.HasVerticalBar() && ::GetScrollPos(m_window, SB_VERT) != newY)
            SetScrollPos(SB_VERT, newY, true);
    }
    const int middle = GetMiddleVisibleIndex();
    if (middle >= 0) {
        m_context.SetAnchorIndex(middle);
        RequestVisibleThumbnails(middle, false);
    }
    return 1;
}

int CImageListView::OnScroll(UINT code, int position, int doScroll)
{
    const UINT requests[2] = {code & 0xFF, (code >> 8) & 0xFF};
    const int current[2] = {std::max(0, m_context.GetHorizontalPosition()),
                            std::max(0, m_context.GetVerticalPosition())};
    const CSize page = m_layout.GetPage();
    int deltas[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const int line = m_layout.GetScrollLine(axis, GetWheelScrollLines(), GetScrollLineLevel(axis));
        const int pageUnits = axis == 0 ? page.cx : page.cy;
        switch (requests[axis]) {
        case SB_LINEUP:
            deltas[axis] = -line;
            break;
        case SB_LINEDOWN:
            deltas[axis] = line;
            break;
        case SB_PAGEUP:
            deltas[axis] = -pageUnits;
            break;
        case SB_PAGEDOWN:
            deltas[axis] = pageUnits;
            break;
        case SB_TOP:
            deltas[axis] = -current[axis];
            break;
        case SB_BOTTOM:
            deltas[axis] = m_layout.GetHighestPosition(axis) - current[axis];
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            deltas[axis] = position - current[axis];
            break;
        }
    }
    if (!doScroll)
        return deltas[0] != 0 || deltas[1] != 0;
    const int moved = ScrollByUnits(deltas[0], deltas[1]);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

int CImageListView::OnMouseWheel(UINT keys, short delta, POINT point)
{
    // Shift and Ctrl with the wheel change the style or the size instead.
    if (keys & (MK_SHIFT | MK_CONTROL))
        return StepStyleByWheel(keys, delta);
    return DoMouseWheel(keys, delta, point);
}

int CImageListView::DoMouseWheel(UINT, short delta, POINT)
{
    if (!m_context.GetAttached())
        return 0;
    const int axis = m_layout.GetWheelAxis(m_context.GetScrollMode());
    if (axis < 0)
        return 0;
    const int units = m_layout.GetWheelDelta(axis, delta, GetWheelScrollLines(), GetScrollLineLevel(axis));
    const int moved = axis == 0 ? ScrollByUnits(units, 0) : ScrollByUnits(0, units);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

int CImageListView::OnPanBy(SIZE offset, int doScroll)
{
    m_panRemainder.cx += offset.cx;
    m_panRemainder.cy += offset.cy;
    // Details rows pan only up and down.
    if (m_context.GetThumbnailStyle() == kListStyleDetails)
        m_panRemainder.cx = 0;
    const CSize unit = m_layout.GetScrollUnit();
    const int unitsX = unit.cx > 0 ? m_panRemainder.cx / unit.cx : 0;
    const int unitsY = unit.cy > 0 ? m_panRemainder.cy / unit.cy : 0;
    m_panRemainder.cx -= unitsX * unit.cx;
    m_panRemainder.cy -= unitsY * unit.cy;
    if (unitsX == 0 && unitsY == 0)
        return 0;
    if (!doScroll)
        return 1;
    const int moved = ScrollByUnits(unitsX, unitsY);
    if (moved)
        UpdateWindow(m_window);
    return moved;
}

void CImageListView::EnsureCurrentVisible()
{
    const int current = m_context.GetCurrentIndex();
    if (current < 0 || current >= GetCount() || !m_context.GetAttached())
        return;
    const int perLine = m_layout.GetItemsPerLine();
    const int line = current / perLine;
    const int position = std::max(0, m_context.GetScrollPosition());
    const int firstLine = m_layout.GetFirstVisibleLine(position);
    const int offset = m_layout.GetLineOffset(position);
    const int whole = std::max(1, m_layout.GetWholeLinesVisible());
    int target = position;
    if (line < firstLine || (line == firstLine && offset > 0))
        target = m_layout.GetPositionOfLine(line, 0);
    else if (line >= firstLine + whole)
        target = m_layout.GetPositionOfLine(line - whole + 1, 0);
    if (target == position)
        return;
    if (m_layout.IsVertical())
        ScrollByUnits(0, target - position);
    else
        ScrollByUnits(target - position, 0);
}

void CImageListView::RequestVisibleThumbnails(int anchor, bool force)
{
    int first = -1;
    int last = -1;
    GetVisibleRange(first, last);
    m_requestedAnchor = anchor;
    m_loading->SetThumbnailAnchor(anchor, first, last, force);
}
