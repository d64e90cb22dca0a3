#include "base/core/Platform.h"

#include "window/views/BrickScrollView.h"

#include <algorithm>

namespace {

int LinesFor(int count, int perLine)
{
    if (count <= 0 || perLine <= 0)
        return 0;
    return (count + perLine - 1) / perLine;
}

} // namespace

bool CBrickScrollView::GetItemRect(int index, RECT& rect)
{
    if (!IsValidIndex(index) || m_itemsPerLine <= 0)
        return false;
    rect = GetCellRect(index / m_itemsPerLine, index % m_itemsPerLine);
    return true;
}

int CBrickScrollView::ItemFromPoint(POINT point, bool exact)
{
    if (!IsLayoutValid())
        return -1;
    int position, line;
    if (IsVertical()) {
        position = point.x / m_cellSize.cx;
        line = point.y / m_cellSize.cy;
    } else {
        position = point.y / m_cellSize.cy;
        line = point.x / m_cellSize.cx;
    }
    const long long index = position + static_cast<long long>(line) * m_itemsPerLine;
    if (index < 0 || index >= m_itemCount)
        return -1;
    if (exact && !IsPointInCell(line, position, point))
        return -1;
    return static_cast<int>(index);
}

void CBrickScrollView::OnDraw(HDC dc)
{
    if (GetMainScrollPos() < 0)
        return;
    const int line = GetFirstVisibleLine();
    if (line >= 0)
        DrawLines(dc, line);
}

void CBrickScrollView::UpdateVisibleLines()
{
    RECT window{};
    GetWindowRect(m_window, &window);
    const int width = std::max(0, static_cast<int>(window.right - window.left));
    const int height = std::max(0, static_cast<int>(window.bottom - window.top));
    int lines = 0, remainder = 0;
    if (IsVertical() && m_cellSize.cy > 0) {
        lines = height / m_cellSize.cy;
        remainder = height % m_cellSize.cy;
    } else if (!IsVertical() && m_cellSize.cx > 0) {
        lines = width / m_cellSize.cx;
        remainder = width % m_cellSize.cx;
    }
    m_visibleLines = lines + (remainder > 0 ? 1 : 0) + 1;
}

void CBrickScrollView::RecalcLayout()
{
    const int lines = GetLineCount();
    if (IsVertical()) {
        m_gridColumns = m_itemsPerLine;
        m_gridRows = lines;
    } else {
        m_gridColumns = lines;
        m_gridRows = m_itemsPerLine;
    }
    CItemScrollView::RecalcLayout();
}

CSize CBrickScrollView::GetTotalSize()
{
    return CSize(m_gridColumns * m_cellSize.cx, m_gridRows * m_cellSize.cy);
}

int CBrickScrollView::GetItemOffset(int index)
{
    const int line = GetItemLine(index);
    return line == -1 ? -1 : line * GetLineExtent();
}

void CBrickScrollView::ExcludeItemsFromClip(HDC dc)
{
    if (GetMainScrollPos() < 0)
        return;
    const int first = GetFirstVisibleLine();
    if (first < 0)
        return;
    const CPoint scroll = GetScrollPosition();
    for (int line = first; line < first + m_visibleLines; ++line) {
        for (int position = 0; position < m_itemsPerLine; ++position) {
            const long long index = position + static_cast<long long>(line) * m_itemsPerLine;
            if (index >= m_itemCount)
                return;
            CRect cell = GetCellRect(line, position);
            cell.OffsetRect(-scroll.x, -scroll.y);
            ExcludeClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
        }
    }
}

bool CBrickScrollView::GetVisibleRange(int& first, int& last)
{
    const int position = std::max(0, GetMainScrollPos());
    const int line = LineFromPos(position);
    if (line == -1)
        return false;
    first = line * m_itemsPerLine;
    const int lines = m_visibleLines - (OffsetInLine(position) == 0 ? 1 : 0);
    last = first + lines * m_itemsPerLine - 1;
    return true;
}

int CBrickScrollView::GetPreferredWidth()
{
    if (IsVertical())
        return m_cellSize.cx * m_itemsPerLine;
    return m_cellSize.cx * LinesFor(m_preferredItemCount, m_itemsPerLine);
}

int CBrickScrollView::GetPreferredHeight()
{
    if (IsVertical())
        return m_cellSize.cy * LinesFor(m_preferredItemCount, m_itemsPerLine);
    return m_cellSize.cy * m_itemsPerLine;
}

void CBrickScrollView::DrawLines(HDC dc, int firstLine)
{
    for (int line = firstLine; line < firstLine + m_visibleLines; ++line) {
        for (int position = 0; position < m_itemsPerLine; ++position)
            DrawCell(dc, line, position);
    }
}

void CBrickScrollView::DrawCell(HDC dc, int line, int position)
{
    DrawItem(dc, position + line * m_itemsPerLine, GetCellRect(line, position));
}

void CBrickScrollView::SetItemsPerLine(int count)
{
    if (count < 0 || count == m_itemsPerLine)
        return;
    m_itemsPerLine = count;
    Relayout();
}

void CBrickScrollView::SetCellSize(SIZE size)
{
    if (size.cx < 1 || size.cy < 1 || (size.cx == m_cellSize.cx && size.cy == m_cellSize.cy))
        return;
    m_cellSize = CSize(size.cx, size.cy);
    Relayout();
}

void CBrickScrollView::SetPreferredItemCount(int count)
{
    if (count >= 0)
        m_preferredItemCount = count;
}

CRect CBrickScrollView::GetCellRect(int line, int position) const
{
    int left, top;
    if (IsVertical()) {
        left = position * m_cellSize.cx;
        top = line * m_cellSize.cy;
    } else {
        left = line * m_cellSize.cx;
        top = position * m_cellSize.cy;
    }
    return CRect(left, top, left + m_cellSize.cx, top + m_cellSize.cy);
}

bool CBrickScrollView::GetItemCell(int index, int& line, int& position) const
{
    if (index < 0 || m_itemsPerLine <= 0)
        return false;
    line = index / m_itemsPerLine;
    position = index % m_itemsPerLine;
    return true;
}

int CBrickScrollView::GetItemLine(int index) const
{
    if (index < 0 || m_itemsPerLine <= 0)
        return -1;
    return index / m_itemsPerLine;
}

int CBrickScrollView::GetLineCount() const
{
    return LinesFor(m_itemCount, m_itemsPerLine);
}

int CBrickScrollView::LineFromPos(int position) const
{
    const int extent = GetLineExtent();
    return extent < 1 ? -1 : position / extent;
}

int CBrickScrollView::OffsetInLine(int position) const
{
    const int extent = GetLineExtent();
    return extent < 1 ? 0 : position % extent;
}

int CBrickScrollView::GetFirstVisibleLine() const
{
    const int position = GetMainScrollPos();
    return position < 0 ? -1 : LineFromPos(position);
}

int CBrickScrollView::GetFirstVisibleItem() const
{
    const int line = GetFirstVisibleLine();
    return line == -1 ? -1 : line * m_itemsPerLine;
}

bool CBrickScrollView::IsPointInCell(int line, int position, POINT point) const
{
    const CRect cell = GetCellRect(line, position);
    return cell.PtInRect(point);
}

int CBrickScrollView::SelectNextLine(int index)
{
    if (!IsValidIndex(index + m_itemsPerLine))
        return 0;
    SelectItemAndReveal(index + m_itemsPerLine, false);
    return 1;
}

int CBrickScrollView::SelectPreviousLine(int index)
{
    if (!IsValidIndex(index - m_itemsPerLine))
        return 0;
    SelectItemAndReveal(index - m_itemsPerLine, false);
    return 1;
}
