#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/GradientRenderer.h"

namespace paint {

// The base of the gradients laid along the line from the start to the end
// point: Prepare computes the direction factors fx = dx / L^2 and
// fy = dy / L^2 (L the line's length), so that the projection of an offset
// on the direction, times the factors, is 0 at the start and 1 at the end.
// Abstract: the parameter and its mapping are the subclasses'.
class CLinearGradientRenderer : public CGradientRenderer
{
public:
    void Prepare() override;

    float GetFactorX() const { return m_fx; }
    float GetFactorY() const { return m_fy; }

protected:
    float m_fx = 0.0f;
    float m_fy = 0.0f;
};

} // namespace paint
