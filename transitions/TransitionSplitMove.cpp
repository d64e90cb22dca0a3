#include "base/core/Platform.h"

#include "transitions/TransitionSplitMove.h"

bool CTransitionSplitMove::PrepareBuffers()
{
    if (!CTransitionSplit::PrepareBuffers())
        return false;
    if (m_style == 0)
        return true;
    m_sourceBuffer = AcquireDC(m_areaRect.right, m_areaRect.bottom);
    if (!m_sourceBuffer)
        return false;
    m_sourceBuffer->BitBltFrom(m_areaRect, *m_frameBuffer, {0, 0});
    return true;
}

void CTransitionSplitMove::DrawPiece(const CMemDC& source, const CSpan* x, const CSpan* y,
                                     const CAxisPieces& px, const CAxisPieces& py, int halfX, int halfY)
{
    const RECT rect = SpanRect(x, y);
    if (!m_stretch) {
        CopyShifted(source, rect, x != nullptr ? x->shift : 0, y != nullptr ? y->shift : 0);
        return;
    }
    // The piece is the whole half (or quarter) of the band, scaled.
    const CSpan halfSpanX{halfX == 0 ? px.start : px.centre, halfX == 0 ? px.centre : px.end, 0};
    const CSpan halfSpanY{halfY == 0 ? py.start : py.centre, halfY == 0 ? py.centre : py.end, 0};
    StretchInto(source, SpanRect(x != nullptr ? &halfSpanX : nullptr, y != nullptr ? &halfSpanY : nullptr),
                rect);
}

void CTransitionSplitMove::Render(HDC dc)
{
    CGrid grid;
    if (!MakeGrid(m_divisor, grid) || !m_targetBuffer || (m_style != 0 && !m_sourceBuffer))
        return;
    const int frames = FrameCount(grid);
    const bool movesX = MovesX();
    const bool movesY = MovesY();
    const int halvesX = movesX ? 2 : 1;
    const int halvesY = movesY ? 2 : 1;
    BeginFrames(static_cast<unsigned>(frames));
    for (int k = 0; k < frames; ++k) {
        for (int j = 0; j < (movesY ? grid.y.cells : 1); ++j) {
            for (int i = 0; i < (movesX ? grid.x.cells : 1); ++i) {
                const CAxisPieces px = PiecesFor(grid.x, i, (k + 1) * grid.x.step);
                const CAxisPieces py = PiecesFor(grid.y, j, (k + 1) * grid.y.step);
                const CSpan cellX{px.start, px.end, 0};
                const CSpan cellY{py.start, py.end, 0};
                const RECT cell = SpanRect(movesX ? &cellX : nullptr, movesY ? &cellY : nullptr);
                if (m_style == 1)
                    CopyShifted(*m_targetBuffer, cell, 0, 0);
                else if (m_style == 2 && movesX && movesY)
                    FillAndMark(cell);
                for (int hx = 0; hx < halvesX; ++hx) {
                    for (int hy = 0; hy < halvesY; ++hy) {
                        if (m_style != 1) {
                            DrawPiece(*m_targetBuffer, movesX ? &px.open[hx] : nullptr,
                                      movesY ? &py.open[hy] : nullptr, px, py, hx, hy);
                        }
                        if (m_style != 0) {
                            DrawPiece(*m_sourceBuffer, movesX ? &px.closed[hx] : nullptr,
                                      movesY ? &py.closed[hy] : nullptr, px, py, hx, hy);
                        }
                    }
                }
            }
        }
        EndFrame(dc);
    }
}
