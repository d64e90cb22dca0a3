#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearStraightGradientRenderer.h"

namespace paint {

// A linear gradient from the start to the end point; the start colour
// before the start line, the end colour past the end line (each after the
// fade band).
class CLinearClampedGradientRenderer : public CLinearStraightGradientRenderer
{
public:
    float MapParameter(float t) const override;
};

} // namespace paint
