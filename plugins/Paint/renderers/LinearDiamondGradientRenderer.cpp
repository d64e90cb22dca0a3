#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearDiamondGradientRenderer.h"

#include <algorithm>
#include <cmath>

namespace paint {

float CLinearDiamondGradientRenderer::GetParameter(int x, int y) const
{
    const float px = OffsetX(x);
    const float py = OffsetY(y);
    return std::fabs(m_fy * px - m_fx * py) + std::fabs(m_fx * px + m_fy * py);
}

float CLinearDiamondGradientRenderer::MapParameter(float t) const
{
    return std::min(std::max(t, 0.0f), 1.0f);
}

} // namespace paint
