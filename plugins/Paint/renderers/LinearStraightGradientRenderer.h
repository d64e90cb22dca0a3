#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearGradientRenderer.h"

namespace paint {

// The straight parameter: the offset from the start projected on the
// gradient's direction, constant along every line perpendicular to it.
// Abstract: the mapping is the subclasses'.
class CLinearStraightGradientRenderer : public CLinearGradientRenderer
{
public:
    float GetParameter(int x, int y) const override;
};

} // namespace paint
