#include "base/core/Platform.h"

#include "transitions/TransitionBorder.h"

#include "base/threads/ScopedLock.h"

#include <algorithm>

namespace {

struct COriginMove
{
    // The start corner as fractions of the area: 0 the left or top edge,
    // 1 the right or bottom one.
    int atRight;
    int atBottom;
    int dirX;
    int dirY;
};

constexpr COriginMove kOrigins[8] = {
    {0, 0, 1, 0}, {0, 0, 0, 1},  {1, 0, -1, 0}, {0, 1, 0, -1},
    {0, 0, 1, 1}, {1, 0, -1, 1}, {0, 1, 1, -1}, {1, 1, -1, -1},
};

// [edge + d0, edge + d1) going forwards, [edge - d1, edge - d0) backwards.
void DepthRange(int edge, int dir, int d0, int d1, LONG& low, LONG& high)
{
    if (dir >= 0) {
        low = edge + d0;
        high = edge + d1;
    } else {
        low = edge - d1;
        high = edge - d0;
    }
}

} // namespace

int CTransitionBorder::CLayout::Frames() const
{
    int frames = 0;
    if (movesX)
        frames = std::max(frames, grid.x.Frames());
    if (movesY)
        frames = std::max(frames, grid.y.Frames());
    return std::max(frames, 1);
}

void CTransitionBorder::SetOrigin(int origin)
{
    m_origin = origin >= 0 && origin < 8 ? origin : 0;
}

void CTransitionBorder::SetStyle(int style)
{
    m_style = style >= 0 && style < 3 ? style : 0;
}

CTransitionBorder::CLayout CTransitionBorder::MakeLayout(unsigned divisor) const
{
    CLayout layout;
    const COriginMove& move = kOrigins[m_origin];
    layout.start = {move.atRight != 0 ? m_areaRect.right : 0, move.atBottom != 0 ? m_areaRect.bottom : 0};
    layout.dirX = move.dirX;
    layout.dirY = move.dirY;
    layout.movesX = move.dirX != 0;
    layout.movesY = move.dirY != 0;
    const SIZE area{m_areaRect.right, m_areaRect.bottom};
    ComputeBandGrid(area, m_duration, divisor, m_bands, {1, 1}, IsCorner(), true, layout.grid);
    return layout;
}

CTransitionBorder::CFront CTransitionBorder::FrontAfter(const CLayout& layout, int frame)
{
    CFront front;
    if (layout.movesX)
        front.x = std::min((frame + 1) * layout.grid.x.step, layout.grid.x.steps);
    if (layout.movesY)
        front.y = std::min((frame + 1) * layout.grid.y.step, layout.grid.y.steps);
    return front;
}

RECT CTransitionBorder::DepthBox(const CLayout& layout, int i, int j, int x0, int x1, int y0, int y1) const
{
    RECT box = m_areaRect;
    if (layout.movesX)
        DepthRange(layout.start.x + layout.dirX * i * layout.CellW(), layout.dirX, x0, x1, box.left,
                   box.right);
    if (layout.movesY)
        DepthRange(layout.start.y + layout.dirY * j * layout.CellH(), layout.dirY, y0, y1, box.top,
                   box.bottom);
    return box;
}

RECT CTransitionBorder::CellInArea(const CLayout& layout, int i, int j) const
{
    RECT cell = DepthBox(layout, i, j, 0, layout.CellW(), 0, layout.CellH());
    ClipToArea(cell);
    return cell;
}

void CTransitionBorder::ShowTarget(RECT rect)
{
    if (!ClipToArea(rect) || !m_targetBuffer)
        return;
    CopyRect(*m_targetBuffer, rect);
    AddUpdateRect(rect);
}

void CTransitionBorder::StretchInto(const CMemDC& source, RECT sourceRect, RECT rect)
{
    if (!ClipToArea(rect) || !ClipToArea(sourceRect))
        return;
    {
        CScopedLock lock(GetLock());
        if (m_frameBuffer)
            m_frameBuffer->StretchNearest(source, rect, sourceRect);
    }
    AddUpdateRect(rect);
}

void CTransitionBorder::FillAndMark(RECT rect)
{
    if (!ClipToArea(rect))
        return;
    FillBackground(rect);
    AddUpdateRect(rect);
}

void CTransitionBorder::AddBehindStrips(const CLayout& layout, int i, int j, CFront before, CFront after,
                                        std::vector<RECT>& rects) const
{
    if (!layout.movesY) {
        rects.push_back(DepthBox(layout, i, j, before.x, after.x, 0, 0));
        return;
    }
    if (!layout.movesX) {
        rects.push_back(DepthBox(layout, i, j, 0, 0, before.y, after.y));
        return;
    }
    rects.push_back(DepthBox(layout, i, j, 0, after.x, before.y, after.y));
    rects.push_back(DepthBox(layout, i, j, before.x, after.x, 0, before.y));
}

void CTransitionBorder::AddAheadStrips(const CLayout& layout, int i, int j, CFront before, CFront after,
                                       std::vector<RECT>& rects) const
{
    if (!layout.movesX || !layout.movesY) {
        AddBehindStrips(layout, i, j, before, after, rects);
        return;
    }
    rects.push_back(DepthBox(layout, i, j, before.x, layout.CellW(), before.y, after.y));
    rects.push_back(DepthBox(layout, i, j, before.x, after.x, after.y, layout.CellH()));
}

void CTransitionBorder::EndFrame(HDC dc)
{
    FlushUpdate(dc);
    if (!IsInterrupted())
        PaceFrame();
}
