#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionSplit.h"

// Opens every band behind a soft edge kRamp pixels wide: the from picture's
// weight falls from 255 to 0 across the edge. With both axes moving the edge
// has rounded corners. Keeps a copy of the from picture to blend from.
class CTransitionSplitGradient : public CTransitionSplit
{
public:
    static constexpr unsigned kFrameDivisor = 10;
    static constexpr int kRamp = 100;

    // The from picture's weight of a pixel at offsets vx, vy (its distance
    // index less one, plus the ramp, less the front) on the moving axes.
    static int Weight(int vx, int vy, bool movesX, bool movesY, bool hide);

    bool PrepareBuffers() override;

protected:
    void Render(HDC dc) override;
};
