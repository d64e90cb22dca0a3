#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearClampedGradientRenderer.h"

#include <algorithm>

namespace paint {

float CLinearClampedGradientRenderer::MapParameter(float t) const
{
    return std::min(std::max(t, 0.0f), 1.0f);
}

} // namespace paint
