#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearStraightGradientRenderer.h"

namespace paint {

// A linear gradient mirrored about the start line: it runs from the start
// colour at the start line to the end colour at the distance of the end
// point on both sides.
class CLinearReflectedGradientRenderer : public CLinearStraightGradientRenderer
{
public:
    float MapParameter(float t) const override;
    bool IsInRange(float t, float mapped) const override;
    // Measured on |t|, so the gradient fades out beyond both of its ends
    // alike.
    float GetFadeDistance(float t, float mapped) const override;
};

} // namespace paint
