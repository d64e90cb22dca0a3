#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionSplitMove.h"

// The halves of the to picture's bands are squeezed into the opening, the
// halves of the from picture's bands into the closed part, or both.
class CTransitionSplitStretch : public CTransitionSplitMove
{
public:
    static constexpr unsigned kFrameDivisor = 20;
    CTransitionSplitStretch() : CTransitionSplitMove(true, kFrameDivisor) {}
};
