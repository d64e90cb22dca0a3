#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionBorder.h"

// Slides the pictures through every cell: with Hide the to picture enters
// from the origin, its far end first, over the from picture standing still;
// with Reveal the from picture slides out and uncovers the to picture in
// place; Push slides both and, at a corner, shows the background between
// them. A cell cut by the area edge slides over its visible part.
//
// Each frame places every moving piece from the picture it comes from (the
// target buffer, or for Reveal and Push a kept copy of the from picture)
// instead of scrolling the frame buffer onto itself, so no pixel depends on
// how a scroll treats overlapping or clipped blocks.
class CTransitionBorderSlide : public CTransitionBorder
{
public:
    static constexpr unsigned kFrameDivisor = 10;

    bool PrepareBuffers() override;

protected:
    void Render(HDC dc) override;

private:
    // Copies the part of rect inside the area from source, shifted by
    // (dx, dy), and marks it changed.
    void ShowShifted(const CMemDC& source, RECT rect, int dx, int dy);
};
