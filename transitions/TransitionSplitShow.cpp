#include "base/core/Platform.h"

#include "transitions/TransitionSplitShow.h"

void CTransitionSplitShow::Render(HDC dc)
{
    CGrid grid;
    if (!MakeGrid(kFrameDivisor, grid) || !m_targetBuffer)
        return;
    const int frames = FrameCount(grid);
    const bool both = MovesX() && MovesY();
    // With both axes, Reveal and Push open along either axis: a cross.
    const bool cross = both && m_style != 0;
    BeginFrames(static_cast<unsigned>(frames));
    for (int k = 0; k < frames; ++k) {
        for (int j = 0; j < (MovesY() ? grid.y.cells : 1); ++j) {
            for (int i = 0; i < (MovesX() ? grid.x.cells : 1); ++i) {
                const CAxisPieces px = PiecesFor(grid.x, i, (k + 1) * grid.x.step);
                const CAxisPieces py = PiecesFor(grid.y, j, (k + 1) * grid.y.step);
                const CSpan cellX{px.start, px.end, 0};
                const CSpan cellY{py.start, py.end, 0};
                for (int hx = 0; hx < (MovesX() ? 2 : 1); ++hx) {
                    for (int hy = 0; hy < (MovesY() ? 2 : 1); ++hy) {
                        if (cross) {
                            CopyShifted(*m_targetBuffer, SpanRect(&px.open[hx], &cellY), 0, 0);
                            CopyShifted(*m_targetBuffer, SpanRect(&cellX, &py.open[hy]), 0, 0);
                        } else {
                            CopyShifted(*m_targetBuffer,
                                        SpanRect(MovesX() ? &px.open[hx] : nullptr,
                                                 MovesY() ? &py.open[hy] : nullptr),
                                        0, 0);
                        }
                    }
                }
            }
        }
        EndFrame(dc);
    }
}
