#include "base/core/Platform.h"

#include "transitions/TransitionBand.h"

#include "base/threads/ScopedLock.h"
#include "transitions/TransitionView.h"

#include <algorithm>

namespace {

// One axis, up to the cell size; false when the cell holds no whole unit and
// keepCells is not set.
bool ComputeAxis(int length, unsigned frames, int unit, bool keepCells, CTransitionBand::CAxis& axis)
{
    const int cellSize = length / axis.cells;
    axis.steps = cellSize / unit;
    if (axis.steps <= 0) {
        // A cell narrower than one unit would make the cell size 0 and the
        // cell count a division by it.
        if (!keepCells) {
            axis.steps = 0;
            axis.step = 1;
            axis.cellSize = 0;
            return false;
        }
        axis.steps = 1;
    }
    axis.step = std::max(1, static_cast<int>(static_cast<unsigned>(axis.steps) / frames));
    if (axis.steps % axis.step != 0)
        axis.steps += axis.step - axis.steps % axis.step;
    return true;
}

// Enough cells of the final size to cover the whole length; the last may
// reach beyond it.
void CoverLength(int length, int unit, CTransitionBand::CAxis& axis)
{
    axis.cellSize = unit * axis.steps;
    const int rest = length - axis.cellSize * axis.cells;
    axis.cells += rest / axis.cellSize;
    if (rest % axis.cellSize > 0)
        ++axis.cells;
}

} // namespace

bool CTransitionBand::ComputeBandGrid(SIZE area, unsigned duration, unsigned divisor, int bands, SIZE unit,
                                      bool equalise, bool keepCells, CGrid& grid)
{
    grid = CGrid{};
    grid.x.cells = grid.y.cells = std::max(bands, 1);
    const int unitX = std::max<int>(unit.cx, 1);
    const int unitY = std::max<int>(unit.cy, 1);
    const unsigned longer = static_cast<unsigned>(std::max<LONG>(std::max(area.cx, area.cy), 0));
    const unsigned frames = std::max(std::min(longer, duration) / std::max(divisor, 1u), 1u);
    const int width = std::max<LONG>(area.cx, 0);
    const int height = std::max<LONG>(area.cy, 0);
    const bool wholeX = ComputeAxis(width, frames, unitX, keepCells, grid.x);
    const bool wholeY = ComputeAxis(height, frames, unitY, keepCells, grid.y);
    if (!wholeX || !wholeY)
        return false;
    if (equalise) {
        const int frameCount = std::max(grid.x.Frames(), grid.y.Frames());
        grid.x.steps = frameCount * grid.x.step;
        grid.y.steps = frameCount * grid.y.step;
    }
    CoverLength(width, unitX, grid.x);
    CoverLength(height, unitY, grid.y);
    return true;
}

bool CTransitionBand::ClipToArea(RECT& rect) const
{
    return ClipToRect(rect, m_areaRect);
}

bool CTransitionBand::ClipToRect(RECT& rect, const RECT& other)
{
    if (rect.left > rect.right)
        std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom)
        std::swap(rect.top, rect.bottom);
    RECT cut{};
    if (!::IntersectRect(&cut, &rect, &other)) {
        rect = RECT{};
        return false;
    }
    rect = cut;
    return true;
}

void CTransitionBand::CopyRect(const CMemDC& source, const RECT& rect)
{
    CopyRectFrom(source, rect, {rect.left, rect.top});
}

void CTransitionBand::CopyRectFrom(const CMemDC& source, const RECT& rect, POINT point)
{
    CScopedLock lock(GetLock());
    if (m_frameBuffer)
        m_frameBuffer->BitBltFrom(rect, source, point);
}

void CTransitionBand::FillBackground(const RECT& rect)
{
    CTransitionView* view = GetView();
    if (view == nullptr)
        return;
    CScopedLock lock(GetLock());
    if (m_frameBuffer)
        ::FillRect(m_frameBuffer->GetDC(), &rect, view->GetBackgroundBrush());
}

void CTransitionBand::AddUpdateRect(const RECT& rect)
{
    if (::IsRectEmpty(&rect))
        return;
    RECT client = rect;
    ::OffsetRect(&client, m_targetRect.left, m_targetRect.top);
    CGdiObject<HRGN> added(::CreateRectRgnIndirect(&client));
    if (!added)
        return;
    if (!m_updateRegion)
        m_updateRegion = std::move(added);
    else
        ::CombineRgn(m_updateRegion.Get(), m_updateRegion.Get(), added.Get(), RGN_OR);
}

void CTransitionBand::FlushUpdate(HDC dc)
{
    if (!m_updateRegion)
        return;
    {
        CScopedLock lock(GetLock());
        if (m_frameBuffer) {
            ::SelectClipRgn(dc, m_updateRegion.Get());
            ::BitBlt(dc, m_targetRect.left, m_targetRect.top, m_areaRect.right, m_areaRect.bottom,
                     m_frameBuffer->GetDC(), 0, 0, SRCCOPY);
            ::SelectClipRgn(dc, nullptr);
        }
    }
    m_updateRegion = CGdiObject<HRGN>();
}
