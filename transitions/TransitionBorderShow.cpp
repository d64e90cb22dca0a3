#include "base/core/Platform.h"

#include "transitions/TransitionBorderShow.h"

void CTransitionBorderShow::Render(HDC dc)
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
                rects.clear();
                if (m_style == 0)
                    AddBehindStrips(layout, i, j, before, after, rects);
                else
                    AddAheadStrips(layout, i, j, before, after, rects);
                // A strip reaching past the cell's end (the last cell of the
                // area) is cut by the area; nothing else lies beyond it.
                for (const RECT& rect : rects)
                    ShowTarget(rect);
            }
        }
        EndFrame(dc);
        before = after;
    }
}
