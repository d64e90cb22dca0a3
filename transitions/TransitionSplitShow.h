#pragma once

#include "base/core/Platform.h"

#include "transitions/TransitionSplit.h"

// Shows the to picture in place in the opening of every band. With both axes
// moving, Hide opens a box (Inside) or four corner boxes (Outside); Reveal
// and Push open a cross.
class CTransitionSplitShow : public CTransitionSplit
{
public:
    static constexpr unsigned kFrameDivisor = 1;

protected:
    void Render(HDC dc) override;
};
