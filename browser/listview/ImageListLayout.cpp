#include "base/core/Platform.h"

#include "browser/listview/ImageListLayout.h"

#include "browser/listview/ImageListGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

int ClampToInt(long long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// The system's rounding MulDiv, without its -1 on overflow: sizes here stay
// far below that, and a clamp is a better answer than -1 if they do not.
int ScaleRounded(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return 0;
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = std::abs(static_cast<long long>(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const long long magnitude = (std::abs(product) + half) / std::abs(static_cast<long long>(denominator));
    return ClampToInt(negative ? -magnitude : magnitude);
}

} // namespace

bool CImageListLayout::IsVertical(int style, int scrollMode)
{
    return scrollMode != 0 || CImageListGeometry::NormalizeStyle(style) == kListStyleDetails;
}

void CImageListLayout::Compute(const SListLayoutInput& input)
{
    m_style = CImageListGeometry::NormalizeStyle(input.style);
    m_vertical = IsVertical(m_style, input.scrollMode);
    m_count = std::max(0, input.count);
    m_cell = input.cell;
    m_headerHeight = m_style == kListStyleDetails ? std::max(0, input.headerHeight) : 0;

    int width = input.window.cx;
    int height = input.window.cy;
    if (m_vertical) {
        width -= 4;
        height -= m_headerHeight;
    } else {
        height -= 4;
    }
    width = std::max(0, width);
    height = std::max(0, height);

    const int lineDimension = m_vertical ? m_cell.cx : m_cell.cy;
    const int crossDimension = m_vertical ? m_cell.cy : m_cell.cx;
    const int lineRoom = m_vertical ? width : height;
    const int crossRoom = m_vertical ? height : width;
    int perLine = 0;
    if (lineDimension >= 1) {
        perLine = lineRoom / lineDimension;
        m_wholeCellsPerLine = perLine;
        const long long leftover = lineRoom - static_cast<long long>(perLine) * lineDimension;
        // A cell that is at least 90% visible is worth laying out.
        if (leftover > 0 && leftover * 10 >= static_cast<long long>(lineDimension) * 9)
            ++perLine;
    } else {
        m_wholeCellsPerLine = 0;
    }
    m_itemsPerLine = std::max(1, perLine);
    m_wholeLinesVisible = crossDimension >= 1 ? crossRoom / crossDimension : 0;
    const bool partial = crossDimension >= 1 && crossRoom % crossDimension > 0;
    m_linesToDraw = m_wholeLinesVisible + (partial ? 1 : 0) + 1;
    if (m_vertical)
        m_drawn = CSize(ClampToInt(static_cast<long long>(m_cell.cx) * m_itemsPerLine),
                        ClampToInt(static_cast<long long>(m_cell.cy) * m_linesToDraw));
    else
        m_drawn = CSize(ClampToInt(static_cast<long long>(m_cell.cx) * m_linesToDraw),
                        ClampToInt(static_cast<long long>(m_cell.cy) * m_itemsPerLine));

    const bool degenerate = m_cell.cx < 1 || m_cell.cy < 1;
    const int lines =
        m_count > 0
            ? static_cast<int>((static_cast<long long>(m_count) + m_itemsPerLine - 1) / m_itemsPerLine)
            : 0;
    const int across = m_count > 0 ? m_itemsPerLine : 0;
    m_lineCounts = degenerate ? CSize(0, 0) : (m_vertical ? CSize(across, lines) : CSize(lines, across));

    CSize client(std::max(0, static_cast<int>(input.client.cx)),
                 std::max(0, static_cast<int>(input.client.cy) - m_headerHeight));
    const long long contentWidth = static_cast<long long>(m_lineCounts.cx) * m_cell.cx;
    const long long contentHeight = static_cast<long long>(m_lineCounts.cy) * m_cell.cy;
    bool vertical = false;
    bool horizontal = false;
    if (!degenerate) {
        // Hidden bars take no room, but whether one is needed still decides
        // which axis the wheel scrolls.
        const CSize bar = input.showScrollBars ? input.scrollBar : CSize(0, 0);
        vertical = contentHeight > client.cy;
        if (vertical)
            client.cx -= bar.cx;
        horizontal = contentWidth > client.cx;
        if (horizontal) {
            client.cy -= bar.cy;
            // The horizontal bar's room may push the height over after all.
            if (!vertical && contentHeight > client.cy) {
                vertical = true;
                client.cx -= bar.cx;
            }
        }
    }
    m_showBars = input.showScrollBars ? 1 : 0;
    client.cx = std::max(0, static_cast<int>(client.cx));
    client.cy = std::max(0, static_cast<int>(client.cy));
    m_client = client;
    m_verticalBar = vertical ? 1 : 0;
    m_horizontalBar = horizontal ? 1 : 0;

    auto unitOf = [](int clientDimension) {
        return std::min(std::max(clientDimension / 50, 10), clientDimension);
    };
    if (m_style == kListStyleDetails)
        m_unit = CSize(1, std::max(1, static_cast<int>(m_cell.cy)));
    else
        m_unit = CSize(unitOf(client.cx), unitOf(client.cy));
    m_page = CSize(m_unit.cx > 0 ? client.cx / m_unit.cx : 0, m_unit.cy > 0 ? client.cy / m_unit.cy : 0);
    if (degenerate)
        m_range = CSize(0, 0);
    else
        m_range = CSize(m_unit.cx > 0 ? ScaleRounded(m_lineCounts.cx, m_cell.cx, m_unit.cx) : 0,
                        m_unit.cy > 0 ? ScaleRounded(m_lineCounts.cy, m_cell.cy, m_unit.cy) : 0);
}

int CImageListLayout::GetHighestPosition(int axis) const
{
    const int range = AxisOf(m_range, axis);
    const int page = AxisOf(m_page, axis);
    const int highest = page < 2 ? range - 1 : range - page;
    return std::max(0, highest);
}

int CImageListLayout::ClampPosition(int axis, int position) const
{
    return std::clamp(position, 0, GetHighestPosition(axis));
}

int CImageListLayout::GetAnchorPosition(int anchor) const
{
    if (anchor < 0)
        return 0;
    const int axis = GetScrollAxis();
    int line = anchor / m_itemsPerLine;
    if (m_linesToDraw > 3)
        ++line;
    line = std::max(0, line - m_linesToDraw / 2);
    const int unit = AxisOf(m_unit, axis);
    const int position = unit > 0 ? ScaleRounded(line, AxisOf(m_cell, axis), unit) : 0;
    return ClampPosition(axis, position);
}

int CImageListLayout::GetPositionOfLine(int line, int pixelOffset) const
{
    const int axis = GetScrollAxis();
    const int unit = AxisOf(m_unit, axis);
    if (unit <= 0 || line < 0)
        return 0;
    const long long position = static_cast<long long>(ScaleRounded(line, AxisOf(m_cell, axis), unit)) +
                               std::max(0, pixelOffset) / unit;
    return ClampPosition(axis, ClampToInt(position));
}

int CImageListLayout::GetFirstVisibleLine(int position) const
{
    const int axis = GetScrollAxis();
    const int cell = AxisOf(m_cell, axis);
    if (cell < 1 || position <= 0)
        return 0;
    return ClampToInt(static_cast<long long>(position) * AxisOf(m_unit, axis) / cell);
}

int CImageListLayout::GetLineOffset(int position) const
{
    const int axis = GetScrollAxis();
    const int cell = AxisOf(m_cell, axis);
    if (cell < 1 || position <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(position) * AxisOf(m_unit, axis) % cell);
}

int CImageListLayout::GetFirstVisibleIndex(int position) const
{
    if (m_count <= 0)
        return -1;
    const long long index = static_cast<long long>(GetFirstVisibleLine(position)) * m_itemsPerLine;
    return index < m_count ? static_cast<int>(index) : -1;
}

int CImageListLayout::GetVisibleEnd(int position) const
{
    const int first = GetFirstVisibleIndex(position);
    if (first < 0)
        return -1;
    return ClampToInt(first + static_cast<long long>(m_itemsPerLine) * m_linesToDraw);
}

CPoint CImageListLayout::GetOrigin(int horizontalPosition, int verticalPosition) const
{
    const int along = GetLineOffset(m_vertical ? verticalPosition : horizontalPosition);
    const int crossPosition = std::max(0, m_vertical ? horizontalPosition : verticalPosition);
    const int across = ClampToInt(static_cast<long long>(crossPosition) * AxisOf(m_unit, GetCrossAxis()));
    return m_vertical ? CPoint(across, along) : CPoint(along, across);
}

CRect CImageListLayout::GetCellRect(int line, int position) const
{
    const long long cw = m_cell.cx;
    const long long ch = m_cell.cy;
    long long left, top;
    if (m_vertical) {
        left = position * cw;
        top = line * ch;
    } else {
        left = line * cw;
        top = position * ch;
    }
    top += m_headerHeight;
    return CRect(ClampToInt(left), ClampToInt(top), ClampToInt(left + cw), ClampToInt(top + ch));
}

bool CImageListLayout::GetCellOfIndex(int index, int firstVisible, int& line, int& position) const
{
    if (firstVisible < 0 || index < firstVisible)
        return false;
    const int relative = index - firstVisible;
    line = relative / m_itemsPerLine;
    position = relative % m_itemsPerLine;
    return line < m_linesToDraw;
}

int CImageListLayout::GetBaseScrollLine(int axis, int wheelScrollLines) const
{
    if (m_style == kListStyleDetails)
        return 1;
    const int unit = AxisOf(m_unit, axis);
    if (unit <= 0)
        return 10;
    const int cell = AxisOf(m_cell, axis);
    int step;
    if (m_style == kListStyleThumbnails) {
        // One wheel notch moves about one cell.
        const int lines = wheelScrollLines > 0 ? wheelScrollLines : 1;
        step = static_cast<int>(cell / (static_cast<long long>(unit) * lines));
    } else {
        step = cell / unit;
    }
    return std::max(1, step);
}

int CImageListLayout::ApplyScrollLineLevel(int step, int level)
{
    const long long sixth = step / 6;
    const long long distance = level - 6;
    const long long scaled = level <= 6 ? step + sixth * distance : step + sixth * distance * distance;
    return std::max(1, ClampToInt(scaled));
}

int CImageListLayout::GetWheelAxis(int scrollMode) const
{
    if (!m_verticalBar && !m_horizontalBar)
        return -1;
    if (m_style == kListStyleDetails)
        return 1;
    if (m_verticalBar && (scrollMode != 0 || !m_horizontalBar))
        return 1;
    return 0;
}

int CImageListLayout::GetWheelDelta(int axis, int wheelDelta, int wheelScrollLines, int level) const
{
    if (wheelDelta == 0 || axis < 0)
        return 0;
    const int page = AxisOf(m_page, axis);
    const int onePage = wheelDelta < 0 ? page : -page;
    // A wheel set to a page per notch, or a page shorter than the notch.
    if (wheelScrollLines < 0 || page < wheelScrollLines)
        return onePage;
    const int lines = ScaleRounded(-wheelDelta, wheelScrollLines, WHEEL_DELTA);
    const long long units = static_cast<long long>(lines) * GetScrollLine(axis, wheelScrollLines, level);
    return static_cast<int>(std::clamp<long long>(units, -page, page));
}
