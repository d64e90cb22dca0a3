#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionSplitMove.h"

// The to picture slides into the opening of every band, the from picture
// slides out of it, or both (Push, with the background between them when
// both axes move).
class CTransitionSplitSlide : public CTransitionSplitMove
{
public:
    static constexpr unsigned kFrameDivisor = 10;
    CTransitionSplitSlide() : CTransitionSplitMove(false, kFrameDivisor) {}
};
