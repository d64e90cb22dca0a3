#include "base/core/Platform.h"

#include "browser/listview/ImageListBand.h"

#include "browser/listview/ImageListLayout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// The covered cells of one axis from the band's low and high edge: a cell
// at an edge counts only when the band reaches over its centre.
bool CoveredCells(int low, int high, int cellSize, int cells, int& first, int& last)
{
    if (cellSize <= 0 || cells <= 0)
        return false;
    const long long extent = static_cast<long long>(cellSize) * cells;
    if (high <= 0 || low >= extent)
        return false;
    const long long lowClipped = std::max(0, low);
    const long long highClipped = std::min<long long>(high, extent - 1);
    long long from = lowClipped / cellSize;
    long long to = highClipped / cellSize;
    if (lowClipped > from * cellSize + cellSize / 2)
        ++from;
    if (highClipped < to * cellSize + cellSize / 2)
        --to;
    if (from > to)
        return false;
    first = static_cast<int>(from);
    last = static_cast<int>(to);
    return true;
}

} // namespace

int CImageListBand::NearestTo(int x, int y, bool vertical, int firstVisible, int perLine) const
{
    int best = m_items.back();
    long long bestDistance = LLONG_MAX;
    for (int index : m_items) {
        const int relative = index - firstVisible;
        const int line = relative / perLine;
        const int position = relative % perLine;
        const int cellX = vertical ? position : line;
        const int cellY = vertical ? line : position;
        const long long distance =
            std::llabs(static_cast<long long>(cellX) - x) + std::llabs(static_cast<long long>(cellY) - y);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = index;
        }
    }
    return best;
}

bool CImageListBand::Collect(const CImageListLayout& layout, int firstVisible, int count, const RECT& band)
{
    m_items.clear();
    m_endItem = -1;
    if (firstVisible < 0 || count <= 0)
        return false;
    CRect normal = band;
    normal.NormalizeRect();
    if (normal.IsRectEmpty())
        return false;
    const bool vertical = layout.IsVertical();
    const CSize cell = layout.GetCellSize();
    const int perLine = std::max(1, layout.GetItemsPerLine());
    const int lines = layout.GetLinesToDraw();
    // Lines advance along y in vertical layout and along x otherwise.
    int firstX = 0, lastX = 0, firstY = 0, lastY = 0;
    if (!CoveredCells(normal.left, normal.right, cell.cx, vertical ? perLine : lines, firstX, lastX) ||
        !CoveredCells(normal.top, normal.bottom, cell.cy, vertical ? lines : perLine, firstY, lastY))
        return false;
    const int firstLine = vertical ? firstY : firstX;
    const int lastLine = vertical ? lastY : lastX;
    const int firstPosition = vertical ? firstX : firstY;
    const int lastPosition = vertical ? lastX : lastY;
    auto indexAt = [&](int line, int position) {
        const long long index = firstVisible + static_cast<long long>(line) * perLine + position;
        return index < count ? static_cast<int>(index) : -1;
    };
    m_items.reserve(static_cast<size_t>(lastLine - firstLine + 1) * (lastPosition - firstPosition + 1));
    for (int line = firstLine; line <= lastLine; ++line) {
        for (int position = firstPosition; position <= lastPosition; ++position) {
            const int index = indexAt(line, position);
            if (index < 0)
                break;
            m_items.push_back(index);
        }
    }
    if (m_items.empty())
        return false;
    const bool left = band.right < band.left;
    const bool up = band.bottom < band.top;
    // The corner in screen terms, turned into line and position.
    const int x = left ? firstX : lastX;
    const int y = up ? firstY : lastY;
    if (left && up) {
        m_endItem = m_items.front();
    } else if (!left && !up) {
        m_endItem = m_items.back();
    } else {
        const int index = vertical ? indexAt(y, x) : indexAt(x, y);
        // A corner past the last item takes the covered item nearest to it.
        m_endItem = index >= 0 ? index : NearestTo(x, y, vertical, firstVisible, perLine);
    }
    return true;
}
