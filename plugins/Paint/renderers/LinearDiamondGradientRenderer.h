#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearStraightGradientRenderer.h"

namespace paint {

// A square turned to the gradient's direction: the parameter is the sum of
// the absolute projections of the offset on the direction and on its
// perpendicular, so its levels are diamonds centred on the start point with
// a corner on the end point.
class CLinearDiamondGradientRenderer : public CLinearStraightGradientRenderer
{
public:
    float GetParameter(int x, int y) const override;
    float MapParameter(float t) const override;
};

} // namespace paint
