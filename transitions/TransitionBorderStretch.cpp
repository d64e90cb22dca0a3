#include "base/core/Platform.h"

#include "transitions/TransitionBorderStretch.h"

bool CTransitionBorderStretch::PrepareBuffers()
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

void CTransitionBorderStretch::Render(HDC dc)
{
    const CLayout layout = MakeLayout(kFrameDivisor);
    const int frames = layout.Frames();
    const int cellW = layout.CellW();
    const int cellH = layout.CellH();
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
                const RECT behind = DepthBox(layout, i, j, 0, after.x, 0, after.y);
                const RECT ahead = DepthBox(layout, i, j, after.x, cellW, after.y, cellH);
                if (m_style != 1 && m_targetBuffer)
                    StretchInto(*m_targetBuffer, cell, behind);
                if (m_style == 1) {
                    rects.clear();
                    AddAheadStrips(layout, i, j, before, after, rects);
                    for (const RECT& rect : rects)
                        ShowTarget(rect);
                }
                if (m_style != 0 && m_sourceBuffer)
                    StretchInto(*m_sourceBuffer, cell, ahead);
                if (m_style == 2 && layout.movesX && layout.movesY) {
                    FillAndMark(DepthBox(layout, i, j, 0, after.x, after.y, cellH));
                    FillAndMark(DepthBox(layout, i, j, after.x, cellW, 0, after.y));
                }
            }
        }
        EndFrame(dc);
        before = after;
    }
}
