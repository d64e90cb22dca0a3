#include "base/core/Platform.h"

#include "plugins/Paint/renderers/LinearStraightGradientRenderer.h"

namespace paint {

float CLinearStraightGradientRenderer::GetParameter(int x, int y) const
{
    return OffsetY(y) * m_fy + OffsetX(x) * m_fx;
}

} // namespace paint
