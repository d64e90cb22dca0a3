#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionBorder.h"

// Moves a soft edge, kRamp pixels wide, from the origin of every cell across
// it: behind the edge the to picture, ahead of it the from picture, inside it
// a blend whose weight grows linearly with the depth (at a side) or with the
// distance from the corner of the ramp (at a corner; with a style other than
// Hide the corner is rounded the other way). Keeps a copy of the from
// picture to blend from.
class CTransitionBorderGradient : public CTransitionBorder
{
public:
    static constexpr unsigned kFrameDivisor = 10;
    static constexpr int kRamp = 100;

    // The from picture's weight (0 the to picture, 255 the from picture) of
    // a pixel at depths (dx, dy) with the front at (fx, fy); on a side origin
    // only x counts (movesY false) or only y (movesX false).
    static int Weight(int dx, int dy, int fx, int fy, bool movesX, bool movesY, bool hide);

    bool PrepareBuffers() override;

protected:
    void Render(HDC dc) override;

private:
    void BlendCell(const CLayout& layout, int i, int j, int fx, int fy);
};
