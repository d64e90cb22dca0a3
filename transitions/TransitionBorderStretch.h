#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionBorder.h"

// Squeezes and stretches the pictures in every cell: with Hide the whole to
// picture of the cell is scaled into the growing box behind the front; with
// Reveal the whole from picture is scaled into the shrinking box ahead of it
// over the to picture in place; Push does both and, at a corner, fills the
// two rectangles between them with the background. Keeps a copy of the from
// picture for Reveal and Push.
class CTransitionBorderStretch : public CTransitionBorder
{
public:
    static constexpr unsigned kFrameDivisor = 20;

    bool PrepareBuffers() override;

protected:
    void Render(HDC dc) override;
};
