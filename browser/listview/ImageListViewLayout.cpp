// Where the list view's cells are: the cell metrics, the visible range, the
// details header's place, the layout with its scroll bars and resizing.
#include "base/core/Platform.h"

#include "browser/listview/ImageListView.h"

#include <algorithm>
#include <climits>

// --- geometry ---

SListCellMetrics CImageListView::GetCellMetrics() const
{
    SListCellMetrics metrics;
    metrics.style = m_context.GetThumbnailStyle();
    metrics.thumbnailSize =
        static_cast<int>(static_cast<float>(m_context.GetThumbnailSize()) * m_context.GetScale());
    metrics.captionSize = m_context.GetCaptionSize();
    metrics.lineHeight = m_lineHeight;
    metrics.showUri = m_context.GetShowUri();
    metrics.largeIcon = m_largeIcon;
    metrics.smallIcon = m_smallIcon;
    metrics.extraLargeIcon = m_extraLargeIcon;
    metrics.headerWidth = m_headerWidth;
    metrics.headerHeight = m_headerHeight;
    metrics.firstColumnWidth = m_firstColumnWidth;
    return metrics;
}

CPoint CImageListView::GetOrigin() const
{
    return m_layout.GetOrigin(m_context.GetHorizontalPosition(), m_context.GetVerticalPosition());
}

int CImageListView::GetFirstVisibleIndex() const
{
    return m_layout.GetFirstVisibleIndex(m_context.GetScrollPosition());
}

bool CImageListView::GetVisibleRange(int& first, int& last) const
{
    first = GetFirstVisibleIndex();
    if (first < 0) {
        last = -1;
        return false;
    }
    last = m_layout.GetVisibleEnd(m_context.GetScrollPosition());
    return true;
}

int CImageListView::GetIndexOfCell(int line, int position) const
{
    const int first = GetFirstVisibleIndex();
    if (first < 0)
        return -1;
    const long long index = first + static_cast<long long>(line) * m_layout.GetItemsPerLine() + position;
    return index <= INT_MAX ? static_cast<int>(index) : -1;
}

bool CImageListView::GetItemCellRect(int index, RECT& cell) const
{
    int line = 0;
    int position = 0;
    if (!m_layout.GetCellOfIndex(index, GetFirstVisibleIndex(), line, position))
        return false;
    CRect rect = m_layout.GetCellRect(line, position);
    const CPoint origin = GetOrigin();
    rect.OffsetRect(-origin.x, -origin.y);
    cell = rect;
    return true;
}

bool CImageListView::IsItemVisible(int index) const
{
    if (!m_context.GetAttached() || index < 0 || index >= GetCount())
        return false;
    int line = 0;
    int position = 0;
    return m_layout.GetCellOfIndex(index, GetFirstVisibleIndex(), line, position);
}

UINT CImageListView::GetItemState(int index) const
{
    UINT state = 0;
    if (m_context.IsSelected(index))
        state |= kItemSelected;
    if (index >= 0 && index == m_hotIndex)
        state |= kItemHot;
    if (index >= 0 && index == m_dropHighlight)
        state |= kItemDropHighlight;
    return state;
}

// --- layout ---

void CImageListView::UpdateHeaderMetrics()
{
    m_headerWidth = 0;
    m_headerHeight = 0;
    m_firstColumnWidth = 0;
    if (m_header.GetHandle() == nullptr)
        return;
    // Column 0 (the name) bounds the icon part of a row wherever the user
    // dragged it; hidden, it leaves no room for the icon.
    const int nameItem = m_header.FindHeaderItem(0);
    const int count = m_header.GetItemCount();
    for (int i = 0; i < count; ++i) {
        RECT item{};
        if (::SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(&item))) {
            m_headerWidth += item.right - item.left;
            if (i == nameItem)
                m_firstColumnWidth = item.right - item.left;
        }
    }
    RECT client{0, 0, 10000, 10000};
    WINDOWPOS position{};
    HDLAYOUT layout{&client, &position};
    if (::SendMessageW(m_header, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout)))
        m_headerHeight = position.cy;
}

void CImageListView::PlaceHeader()
{
    if (m_header.GetHandle() == nullptr)
        return;
    if (m_context.GetThumbnailStyle() != kListStyleDetails) {
        m_header.ShowWindow(SW_HIDE);
        return;
    }
    RECT client{};
    ::GetClientRect(m_window, &client);
    const int originX = m_context.GetAttached() ? GetOrigin().x : 0;
    const int width = std::max(m_headerWidth, static_cast<int>(client.right) + originX);
    ::SetWindowPos(m_header, nullptr, -originX, 0, width, m_headerHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

bool CImageListView::ComputeLayout()
{
    if (m_window == nullptr)
        return false;
    SListLayoutInput input;
    input.style = m_context.GetThumbnailStyle();
    input.scrollMode = m_context.GetScrollMode();
    RECT window{};
    ::GetWindowRect(m_window, &window);
    input.window = CSize(window.right - window.left, window.bottom - window.top);
    CSize client(0, 0);
    CSize bars(0, 0);
    GetTrueClientSize(client, bars);
    input.client = client;
    input.scrollBar = bars;
    input.headerHeight = m_headerHeight;
    input.cell = GetCellSize();
    input.count = m_context.GetAttached() ? GetCount() : 0;
    input.showScrollBars = m_context.GetScrollBars();
    m_layout.Compute(input);

    if (!m_context.GetAttached())
        return true;
    const CSize room = m_layout.GetClientSize();
    // Without room yet (a window not sized) the anchor waits for the first
    // real layout instead of being placed in nothing.
    const bool placeable = room.cx > 0 && room.cy > 0;
    const int scrollAxis = m_layout.GetScrollAxis();
    int positions[2] = {m_context.GetHorizontalPosition(), m_context.GetVerticalPosition()};
    for (int axis = 0; axis < 2; ++axis) {
        if (positions[axis] < 0) {
            if (!placeable)
                continue;
            positions[axis] = axis == scrollAxis ? m_layout.GetAnchorPosition(m_context.GetAnchorIndex()) : 0;
        }
        positions[axis] = m_layout.ClampPosition(axis, positions[axis]);
    }
    m_context.SetHorizontalPosition(positions[0]);
    m_context.SetVerticalPosition(positions[1]);
    return true;
}

void CImageListView::SetBars()
{
    if (m_window == nullptr)
        return;
    const bool attached = m_context.GetAttached() != 0;
    const bool show = attached && m_layout.ShowsBars();
    const int bars[2] = {SB_HORZ, SB_VERT};
    const bool needed[2] = {m_layout.HasHorizontalBar(), m_layout.HasVerticalBar()};
    const int positions[2] = {std::max(0, m_context.GetHorizontalPosition()),
                              std::max(0, m_context.GetVerticalPosition())};
    const CSize range = m_layout.GetScrollRange();
    const CSize page = m_layout.GetPage();
    const int ranges[2] = {range.cx, range.cy};
    const int pages[2] = {page.cx, page.cy};
    for (int axis = 0; axis < 2; ++axis) {
        const bool visible = show && needed[axis];
        if (visible) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            info.nMax = std::max(0, ranges[axis] - 1);
            info.nPage = static_cast<UINT>(std::max(0, pages[axis]));
            info.nPos = positions[axis];
            // Every relayout comes through here, mostly with the bar as it
            // is; redrawing an unchanged bar costs a non-client paint each
            // time (most of a frame's layout time), so only changes are set.
            if (!ScrollBarShows(bars[axis], info) && !SetScrollInfo(bars[axis], &info, true)) {
                SetScrollRange(bars[axis], 0, info.nMax, false);
                SetScrollPos(bars[axis], positions[axis], true);
            }
        }
        ShowScrollBar(bars[axis], visible);
    }
}

bool CImageListView::ScrollBarShows(int bar, const SCROLLINFO& wanted) const
{
    const DWORD style = static_cast<DWORD>(::GetWindowLongW(m_window, GWL_STYLE));
    if ((style & (bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) == 0)
        return false;
    SCROLLINFO current{};
    current.cbSize = sizeof(current);
    current.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (!::GetScrollInfo(m_window, bar, &current))
        return false;
    return current.nMin == wanted.nMin && current.nMax == wanted.nMax && current.nPage == wanted.nPage &&
           current.nPos == wanted.nPos;
}

void CImageListView::RelayoutSoon()
{
    if (m_window == nullptr)
        return;
    ComputeLayout();
    if (m_relayoutPosted)
        return;
    m_relayoutPosted = ::PostMessageW(m_window, kRelayoutMessage, 0, 0) != FALSE;
    if (!m_relayoutPosted)
        Relayout();
}

void CImageListView::Relayout()
{
    if (m_window == nullptr)
        return;
    // Whatever RelayoutSoon left for later is done now.
    m_relayoutPosted = false;
    const int firstBefore = GetFirstVisibleIndex();
    ++m_relayoutNesting;
    if (m_context.GetThumbnailStyle() == kListStyleDetails)
        UpdateHeaderMetrics();
    ComputeLayout();
    SetBars();
    // Showing or hiding a bar resized the client; worked out from the true
    // client size again, the layout settles with the bars in place.
    ComputeLayout();
    PlaceHeader();
    --m_relayoutNesting;
    InvalidateRect(m_window, nullptr, TRUE);
    if (m_context.GetAttached()) {
        const int firstAfter = GetFirstVisibleIndex();
        if (firstAfter != firstBefore && firstAfter >= 0)
            RequestVisibleThumbnails(GetMiddleVisibleIndex(), false);
    }
}

int CImageListView::GetMiddleVisibleIndex() const
{
    int first = 0;
    int last = 0;
    if (!GetVisibleRange(first, last))
        return -1;
    last = std::min(last, GetCount() - 1);
    return first + (last - first + 1) / 2;
}

void CImageListView::OnSize(UINT type, int width, int height)
{
    if (type == SIZE_MINIMIZED || width <= 0 || height <= 0)
        return;
    if (m_relayoutNesting > 0) {
        ComputeLayout();
        InvalidateRect(m_window, nullptr, TRUE);
        return;
    }
    EndRename();
    ++m_relayoutNesting;
    const bool details = m_context.GetThumbnailStyle() == kListStyleDetails;
    if (details)
        UpdateHeaderMetrics();
    if (m_context.GetAttached()) {
        const int position = m_context.GetScrollPosition();
        const int first = position >= 0 ? GetFirstVisibleIndex() : -1;
        const int offset = position >= 0 ? m_layout.GetLineOffset(position) : 0;
        ComputeLayout();
        if (first >= 0) {
            const int line = first / m_layout.GetItemsPerLine();
            m_context.SetScrollPosition(m_layout.GetPositionOfLine(line, offset));
        }
        SetBars();
        ComputeLayout();
        const int firstAfter = GetFirstVisibleIndex();
        if (position < 0 && m_context.GetScrollPosition() >= 0 && m_context.GetAnchorIndex() >= 0) {
            // The first real layout placed the anchor: what was asked for
            // before had no visible range yet.
            RequestVisibleThumbnails(m_context.GetAnchorIndex(), false);
        } else if (firstAfter != first && firstAfter >= 0) {
            RequestVisibleThumbnails(GetMiddleVisibleIndex(), false);
        }
    } else {
        ComputeLayout();
        SetBars();
        RECT client{};
        ::GetClientRect(m_window, &client);
        const SIZE total{client.right, client.bottom};
        SetScrollSizes(MM_TEXT, total, SIZE{0, 0}, SIZE{total.cx / 10, total.cy / 10});
    }
    if (details)
        PlaceHeader();
    --m_relayoutNesting;
    InvalidateRect(m_window, nullptr, TRUE);
}
