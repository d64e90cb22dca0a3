#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearGradientRenderer.h"

#include <cmath>

namespace paint {

void CLinearGradientRenderer::Prepare()
{
    const float dx = GetDeltaX();
    const float dy = GetDeltaY();
    // The length is taken as a float and squared as one; the parameters at
    // the ends then come out as the tool has always drawn them.
    const double dx2 = static_cast<double>(dx) * dx;
    const double dy2 = static_cast<double>(dy) * dy;
    const float length = static_cast<float>(std::sqrt(dx2 + dy2));
    const float lengthSquared = length * length;
    m_fx = dx != 0.0f ? dx / lengthSquared : 0.0f;
    m_fy = dy != 0.0f ? dy / lengthSquared : 0.0f;
    CGradientRenderer::Prepare();
}

} // namespace paint
