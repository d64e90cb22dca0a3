#include "base/core/Platform.h"

#include "plugins/Paint/shapes/EllipseTool.h"

#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include <algorithm>

namespace paint {

CEllipseTool::CEllipseTool() : CClosedRectangularShapeTool(kToolEllipse) {}

bool CEllipseTool::DrawClosedShape(CGraphics2D* graphics, const CGraphicsPen* pen,
                                   const CGraphicsBrush* brush, POINT start, POINT end)
{
    // Normalised, so a drag in any direction draws the same ellipse.
    const double left = std::min(start.x, end.x);
    const double top = std::min(start.y, end.y);
    const double right = std::max(start.x, end.x);
    const double bottom = std::max(start.y, end.y);
    bool drawn = true;
    if (brush != nullptr)
        drawn = graphics->FillEllipse(*brush, left, top, right, bottom) && drawn;
    if (pen != nullptr)
        drawn = graphics->DrawEllipse(*pen, left, top, right, bottom) && drawn;
    return drawn;
}

} // namespace paint
