#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearReflectedGradientRenderer.h"

#include <algorithm>
#include <cmath>

namespace paint {

float CLinearReflectedGradientRenderer::MapParameter(float t) const
{
    return std::min(std::fabs(t), 1.0f);
}

bool CLinearReflectedGradientRenderer::IsInRange(float t, float mapped) const
{
    (void)mapped;
    return std::fabs(t) <= 1.0f;
}

float CLinearReflectedGradientRenderer::GetFadeDistance(float t, float mapped) const
{
    // |t - mapped| would put the far side of the start line (t near -1,
    // mapped near 1) two lengths away and cut it off hard, while the near
    // side fades.
    return std::fabs(std::fabs(t) - mapped);
}

} // namespace paint
