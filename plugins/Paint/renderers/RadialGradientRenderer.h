#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/renderers/GradientRenderer.h"

namespace paint {

// Circles about the start point: the parameter is the distance from the
// start point over the distance to the end point.
class CRadialGradientRenderer : public CGradientRenderer
{
public:
    void Prepare() override;
    float GetParameter(int x, int y) const override;
    float MapParameter(float t) const override;

    float GetInverseLength() const { return m_inverseLength; }

private:
    float m_inverseLength = 0.0f;
};

} // namespace paint
