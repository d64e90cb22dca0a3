#include "base/core/Platform.h"

#include "plugins/Paint/renderers/RadialGradientRenderer.h"

#include <algorithm>
#include <cmath>

namespace paint {

void CRadialGradientRenderer::Prepare()
{
    const double dx = GetDeltaX();
    const double dy = GetDeltaY();
    const float length = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    m_inverseLength = length != 0.0f ? 1.0f / length : 0.0f;
    CGradientRenderer::Prepare();
}

float CRadialGradientRenderer::GetParameter(int x, int y) const
{
    const float px = OffsetX(x);
    const float py = OffsetY(y);
    return std::sqrt(px * px + py * py) * m_inverseLength;
}

float CRadialGradientRenderer::MapParameter(float t) const
{
    return std::min(std::max(t, 0.0f), 1.0f);
}

} // namespace paint
