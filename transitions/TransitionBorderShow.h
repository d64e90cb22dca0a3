#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionBorder.h"

// Uncovers the to picture in place: with Hide it grows as a box from the
// origin of every cell; with any other style the from picture shrinks as a
// box into the opposite corner (at a side origin both are the same strip).
// Each frame copies only the newly uncovered strips.
class CTransitionBorderShow : public CTransitionBorder
{
public:
    static constexpr unsigned kFrameDivisor = 1;

protected:
    void Render(HDC dc) override;
};
