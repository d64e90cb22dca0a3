#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionSplit.h"

// What the sliding and the stretching split renderers share: each frame the
// to picture's pieces fill the opening (Hide, Push) and the from picture's
// pieces the closed part (Reveal, Push) of every band, moved (Slide) or
// scaled (Stretch). A kept copy of the from picture serves the from pieces.
class CTransitionSplitMove : public CTransitionSplit
{
public:
    bool PrepareBuffers() override;

protected:
    explicit CTransitionSplitMove(bool stretch, unsigned divisor) : m_stretch(stretch), m_divisor(divisor) {}
    void Render(HDC dc) override;

private:
    // One piece: the part of source selected by the spans, moved or scaled
    // into place.
    void DrawPiece(const CMemDC& source, const CSpan* x, const CSpan* y, const CAxisPieces& px,
                   const CAxisPieces& py, int halfX, int halfY);

    bool m_stretch;
    unsigned m_divisor;
};
