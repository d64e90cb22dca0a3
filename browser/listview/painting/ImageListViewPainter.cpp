#include "base/core/Platform.h"

#include "browser/listview/painting/ImageListViewPainter.h"

#include "browser/listview/ImageListView.h"
#include "browser/listview/header/ImageListViewHeaderCtrl.h"

#include <commctrl.h>

CImageListViewPainter::CImageListViewPainter(CImageListView& view) : m_view(view), m_painter(*this) {}

void CImageListViewPainter::Sync()
{
    m_painter.SetBackgroundColor(m_view.GetBackgroundColor());
    m_painter.SetCheckerBoard(m_view.GetCheckerBoard() != 0);
}

void CImageListViewPainter::DrawItem(HDC dc, int index, const RECT& cell, UINT state)
{
    // A scroll step invalidates a strip; cells outside it would only feed
    // clipped calls to the window system.
    if (!RectVisible(dc, &cell))
        return;
    Sync();
    CListCellRects rects;
    GetListCellRects(m_view.GetCellMetrics(), cell, rects);
    m_painter.DrawCell(dc, rects, index, static_cast<int>(state));
}

int CImageListViewPainter::RepaintPicture(int index)
{
    Sync();
    return m_painter.RepaintPicture(index);
}

HWND CImageListViewPainter::GetPaintWindow() const
{
    return m_view.GetHandle();
}

CImageController* CImageListViewPainter::GetPaintController() const
{
    return m_view.GetController();
}

const CImageListViewContext& CImageListViewPainter::GetPaintSettings() const
{
    return m_view.GetContext();
}

bool CImageListViewPainter::IsPaintAttached() const
{
    return m_view.GetContext().GetAttached() != 0;
}

int CImageListViewPainter::GetPaintStyle() const
{
    return CImageListGeometry::NormalizeStyle(m_view.GetContext().GetThumbnailStyle());
}

int CImageListViewPainter::GetFirstVisibleIndex() const
{
    return m_view.GetFirstVisibleIndex();
}

int CImageListViewPainter::GetItemsPerLine() const
{
    return m_view.GetLayout().GetItemsPerLine();
}

int CImageListViewPainter::GetLinesToDraw() const
{
    return m_view.GetLayout().GetLinesToDraw();
}

void CImageListViewPainter::GetCellRectsAt(int line, int position, CListCellRects& rects) const
{
    GetListCellRects(m_view.GetCellMetrics(), m_view.GetLayout().GetCellRect(line, position), rects);
}

bool CImageListViewPainter::GetItemCellRects(int index, CListCellRects& rects) const
{
    RECT cell{};
    if (!m_view.GetItemCellRect(index, cell))
        return false;
    // The view answers client coordinates; the painter draws on a DC the
    // view prepared, in content coordinates.
    const CPoint origin = m_view.GetOrigin();
    OffsetRect(&cell, origin.x, origin.y);
    GetListCellRects(m_view.GetCellMetrics(), cell, rects);
    return true;
}

int CImageListViewPainter::GetItemPaintState(int index) const
{
    return static_cast<int>(m_view.GetItemState(index));
}

int CImageListViewPainter::GetHeaderHeight() const
{
    return m_view.GetHeaderHeight();
}

void CImageListViewPainter::GetDetailsColumns(std::vector<CListColumnSpan>& columns) const
{
    columns.clear();
    CHeaderCtrl& header = m_view.GetHeader();
    HWND window = header.GetHandle();
    if (window == nullptr)
        return;
    const int count = static_cast<int>(SendMessageW(window, HDM_GETITEMCOUNT, 0, 0));
    if (count <= 0)
        return;
    std::vector<int> order(static_cast<size_t>(count));
    if (!SendMessageW(window, HDM_GETORDERARRAY, static_cast<WPARAM>(count),
                      reinterpret_cast<LPARAM>(order.data()))) {
        for (int i = 0; i < count; ++i)
            order[static_cast<size_t>(i)] = i;
    }
    // Header item rectangles are in the header's coordinates, and the view
    // places its header at minus the horizontal origin: the same as the
    // content coordinates the rows are drawn in.
    const auto* columnHeader = dynamic_cast<const CImageListViewHeaderCtrl*>(&header);
    for (int item : order) {
        RECT rect{};
        if (!SendMessageW(window, HDM_GETITEMRECT, static_cast<WPARAM>(item),
                          reinterpret_cast<LPARAM>(&rect)))
            continue;
        CListColumnSpan span;
        span.columnId = columnHeader != nullptr ? columnHeader->GetColumnIdAt(item) : item;
        span.left = rect.left;
        span.right = rect.right;
        columns.push_back(span);
    }
}

void CImageListViewPainter::PreparePaintDC(HDC dc) const
{
    m_view.OnPrepareDC(dc);
}
