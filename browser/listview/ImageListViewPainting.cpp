// The list view's painting: cell rectangles for the painter, the details
// columns, the paint and erase messages and the repaints of single items.
#include "base/core/Platform.h"

#include "browser/listview/ImageListView.h"

#include "base/diagnostics/StageClock.h"
#include "base/graphics/GdiOwners.h"
#include "window/drawing/GuiText.h"

#include <algorithm>
#include <climits>

// --- painting ---

void CImageListView::GetCellRectsAt(int line, int position, CListCellRects& rects) const
{
    GetCellRectsFor(m_layout.GetCellRect(line, position), rects);
}

void CImageListView::GetCellRectsFor(const RECT& cell, CListCellRects& rects) const
{
    const SListCellMetrics metrics = GetCellMetrics();
    const CRect inner = CImageListGeometry::GetInnerRect(metrics.style, cell);
    const CRect content = CImageListGeometry::GetContentRect(metrics.style, inner);
    rects.cell = cell;
    rects.inner = inner;
    rects.content = content;
    rects.image = CImageListGeometry::GetImageRect(metrics, content);
    rects.caption = CImageListGeometry::GetCaptionRect(metrics, content);
}

bool CImageListView::GetItemCellRects(int index, CListCellRects& rects) const
{
    int line = 0;
    int position = 0;
    if (!m_layout.GetCellOfIndex(index, GetFirstVisibleIndex(), line, position))
        return false;
    GetCellRectsAt(line, position, rects);
    return true;
}

void CImageListView::GetDetailsColumns(std::vector<CListColumnSpan>& columns) const
{
    columns.clear();
    if (m_header.GetHandle() == nullptr)
        return;
    // Item rectangles are the header's own coordinates; the header sits at
    // minus the horizontal origin, so they are the painted DC's already.
    for (int column : m_header.GetDisplayedColumns()) {
        const int item = m_header.FindHeaderItem(column);
        RECT rect{};
        if (item < 0 || !::SendMessageW(m_header, HDM_GETITEMRECT, static_cast<WPARAM>(item),
                                        reinterpret_cast<LPARAM>(&rect)))
            continue;
        columns.push_back(CListColumnSpan{column, rect.left, rect.right});
    }
}

void CImageListView::PreparePaintDC(HDC dc) const
{
    if (!m_context.GetAttached())
        return;
    ::SetMapMode(dc, MM_TEXT);
    const CPoint origin = GetOrigin();
    ::SetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
}

void CImageListView::OnPrepareDC(HDC dc)
{
    if (m_context.GetAttached()) {
        PreparePaintDC(dc);
        return;
    }
    CScrollView::OnPrepareDC(dc);
}

void CImageListView::OnPaint()
{
    CStageClock::CScope timer(EStage::kPaint);
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_window, &paint);
    if (dc == nullptr)
        return;
    OnPrepareDC(dc);
    // Attached details go through the buffer over the clip box, whose DC
    // maps the same logical coordinates; the rest is drawn directly.
    if (m_context.GetAttached() && m_context.GetThumbnailStyle() == kListStyleDetails &&
        m_paintBuffer.BeginClipBox(dc)) {
        DrawItems(m_paintBuffer.GetDC());
        m_paintBuffer.BlitTo(dc);
    } else {
        DrawItems(dc);
    }
    ::EndPaint(m_window, &paint);
}

bool CImageListView::OnEraseBackground(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    return m_painter.EraseBackground(dc, client) != 0;
}

void CImageListView::ExcludeItemRects(HDC dc)
{
    m_painter.ExcludeItemRects(dc);
}

void CImageListView::DrawItems(HDC dc)
{
    if (!m_context.GetAttached()) {
        DrawIdleBackground(dc);
        return;
    }
    if (m_context.GetThumbnailStyle() == kListStyleDetails) {
        // Rows do not cover the room right of the columns or below the
        // last item.
        RECT clip{};
        if (::GetClipBox(dc, &clip) != ERROR) {
            clip.top = std::max(clip.top, m_layout.GetCellRect(0, 0).top);
            if (clip.bottom > clip.top && clip.right > clip.left)
                ::FillRect(dc, &clip, GetBackgroundBrush());
        }
    }
    const int first = GetFirstVisibleIndex();
    if (first < 0)
        return;
    CSelectedObject font(dc, GetDefaultGuiFont());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const int perLine = m_layout.GetItemsPerLine();
    const int lines = m_layout.GetLinesToDraw();
    for (int line = 0; line < lines; ++line) {
        for (int position = 0; position < perLine; ++position) {
            const CRect cell = m_layout.GetCellRect(line, position);
            if (!::RectVisible(dc, &cell))
                continue;
            const long long index = first + static_cast<long long>(line) * perLine + position;
            const int itemIndex = index <= INT_MAX ? static_cast<int>(index) : -1;
            DrawItem(dc, itemIndex, cell, GetItemState(itemIndex));
        }
    }
    ::SetBkMode(dc, oldMode);
}

void CImageListView::DrawItem(HDC dc, int index, const RECT& cell, UINT state)
{
    CListCellRects rects;
    GetCellRectsFor(cell, rects);
    m_painter.DrawCell(dc, rects, index, static_cast<int>(state));
}

void CImageListView::RepaintItem(int index)
{
    if (m_window != nullptr && IsItemVisible(index)) {
        // Repaints outside WM_PAINT (a thumbnail coming in) are paints too.
        CStageClock::CScope timer(EStage::kPaint);
        m_painter.RepaintItem(index);
    }
}

void CImageListView::RepaintPicture(int index)
{
    if (m_window != nullptr && IsItemVisible(index)) {
        CStageClock::CScope timer(EStage::kPaint);
        m_painter.RepaintPicture(index);
    }
}

void CImageListView::InvalidateFrom(int index)
{
    if (m_window == nullptr)
        return;
    const int first = GetFirstVisibleIndex();
    if (first < 0)
        return;
    const int end = m_layout.GetVisibleEnd(m_context.GetScrollPosition());
    for (int i = std::max(index, first); i < end; ++i) {
        RECT cell{};
        if (GetItemCellRect(i, cell))
            ::InvalidateRect(m_window, &cell, TRUE);
    }
}

void CImageListView::OnTimer(UINT_PTR id)
{
    if (m_search.OnTimer(id))
        return;
    if (id != kRebuildTimer)
        return;
    // The thumbnails grew: every one is decoded again at the new size.
    KillTimer(m_window, kRebuildTimer);
    if (!m_context.GetAttached())
        return;
    m_loading->RefreshThumbnails();
    // The visible ones first.
    if (m_context.GetAnchorIndex() >= 0)
        RequestVisibleThumbnails(m_context.GetAnchorIndex(), true);
}
