#include "base/core/Platform.h"

#include "transitions/TransitionBorderSlide.h"

#include <algorithm>

bool CTransitionBorderSlide::PrepareBuffers()
{
    if (!CTransitionBorder::PrepareBuffers())
        return false;
    if (m_style == 0)
        return true;
    m_sourceBuffer = AcquireDC(m_areaRect.right, m_areaRect.bottom);
    if (!m_sourceBuffer)
        return false;
    m_sourceBuffer->BitBltFrom(m_areaRect, *m_frameBuffer, {0, 0});
    return true;
}

void CTransitionBorderSlide::ShowShifted(const CMemDC& source, RECT rect, int dx, int dy)
{
    if (!ClipToArea(rect))
        return;
    CopyRectFrom(source, rect, {rect.left + dx, rect.top + dy});
    AddUpdateRect(rect);
}

void CTransitionBorderSlide::Render(HDC dc)
{
    const CLayout layout = MakeLayout(kFrameDivisor);
    const int frames = layout.Frames();
    BeginFrames(static_cast<unsigned>(frames));
    CFront before;
    std::vector<RECT> rects;
    for (int k = 0; k < frames; ++k) {
        const CFront after = FrontAfter(layout, k);
        for (int j = 0; j < layout.CellsY(); ++j) {
            for (int i = 0; i < layout.CellsX(); ++i) {
                const RECT cell = CellInArea(layout, i, j);
                if (::IsRectEmpty(&cell))
                    continue;
                // The visible extent of the cell on each axis, and the fronts
                // held inside it.
                const int seenX = cell.right - cell.left;
                const int seenY = cell.bottom - cell.top;
                const CFront now{std::min(after.x, seenX), std::min(after.y, seenY)};
                const CFront was{std::min(before.x, seenX), std::min(before.y, seenY)};
                const RECT behind = DepthBox(layout, i, j, 0, now.x, 0, now.y);
                const RECT ahead = DepthBox(layout, i, j, now.x, seenX, now.y, seenY);
                if (m_style != 1 && m_targetBuffer) {
                    // The far end of the new picture enters first.
                    ShowShifted(*m_targetBuffer, behind, layout.dirX * (seenX - now.x),
                                layout.dirY * (seenY - now.y));
                }
                if (m_style == 1 && m_targetBuffer) {
                    rects.clear();
                    AddAheadStrips(layout, i, j, was, now, rects);
                    for (RECT rect : rects) {
                        ClipToRect(rect, cell);
                        ShowTarget(rect);
                    }
                }
                if (m_style != 0 && m_sourceBuffer)
                    ShowShifted(*m_sourceBuffer, ahead, -layout.dirX * now.x, -layout.dirY * now.y);
                if (m_style == 2 && layout.movesX && layout.movesY) {
                    FillAndMark(DepthBox(layout, i, j, 0, now.x, now.y, seenY));
                    FillAndMark(DepthBox(layout, i, j, now.x, seenX, 0, now.y));
                }
            }
        }
        EndFrame(dc);
        before = after;
    }
}
