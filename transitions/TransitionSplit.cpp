#include "base/core/Platform.h"

#include "transitions/TransitionSplit.h"

#include "base/threads/ScopedLock.h"

#include <algorithm>

void CTransitionSplit::SetMotion(int motion)
{
    m_motion = motion >= 0 && motion < 2 ? motion : 0;
}

void CTransitionSplit::SetOrientation(int orientation)
{
    m_orientation = orientation >= 0 && orientation < 3 ? orientation : 0;
}

void CTransitionSplit::SetStyle(int style)
{
    m_style = style >= 0 && style < 3 ? style : 0;
}

bool CTransitionSplit::MakeGrid(unsigned divisor, CGrid& grid) const
{
    const SIZE area{m_areaRect.right, m_areaRect.bottom};
    return ComputeBandGrid(area, m_duration, divisor, m_bands, {2, 2}, false, false, grid);
}

int CTransitionSplit::FrameCount(const CGrid& grid) const
{
    int frames = 0;
    if (MovesX())
        frames = std::max(frames, grid.x.Frames());
    if (MovesY())
        frames = std::max(frames, grid.y.Frames());
    return std::max(frames, 1);
}

CTransitionSplit::CAxisPieces CTransitionSplit::PiecesFor(const CAxis& axis, int cell, int opening) const
{
    const int travel = axis.steps;
    const int a = std::min(opening, travel);
    CAxisPieces pieces;
    pieces.start = cell * axis.cellSize;
    pieces.centre = pieces.start + travel;
    pieces.end = pieces.start + axis.cellSize;
    const int l = pieces.start;
    const int c = pieces.centre;
    const int e = pieces.end;
    if (m_motion == 0) {
        // The far ends of the new picture's halves meet at the centre line;
        // the old halves move out toward the cell's edges.
        pieces.open[0] = {c - a, c, a - travel};
        pieces.open[1] = {c, c + a, travel - a};
        pieces.closed[0] = {l, c - a, a};
        pieces.closed[1] = {c + a, e, -a};
    } else {
        pieces.open[0] = {l, l + a, travel - a};
        pieces.open[1] = {e - a, e, a - travel};
        pieces.closed[0] = {l + a, c, -a};
        pieces.closed[1] = {c, e - a, a};
    }
    return pieces;
}

RECT CTransitionSplit::SpanRect(const CSpan* x, const CSpan* y) const
{
    RECT rect = m_areaRect;
    if (x != nullptr) {
        rect.left = x->low;
        rect.right = x->high;
    }
    if (y != nullptr) {
        rect.top = y->low;
        rect.bottom = y->high;
    }
    return rect;
}

void CTransitionSplit::CopyShifted(const CMemDC& source, RECT rect, int dx, int dy)
{
    if (!ClipToArea(rect))
        return;
    RECT from = rect;
    ::OffsetRect(&from, dx, dy);
    if (!ClipToArea(from))
        return;
    ::SetRect(&rect, from.left - dx, from.top - dy, from.right - dx, from.bottom - dy);
    CopyRectFrom(source, rect, {from.left, from.top});
    AddUpdateRect(rect);
}

void CTransitionSplit::StretchInto(const CMemDC& source, RECT sourceRect, RECT rect)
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

void CTransitionSplit::FillAndMark(RECT rect)
{
    if (!ClipToArea(rect))
        return;
    FillBackground(rect);
    AddUpdateRect(rect);
}

void CTransitionSplit::EndFrame(HDC dc)
{
    FlushUpdate(dc);
    if (!IsInterrupted())
        PaceFrame();
}
