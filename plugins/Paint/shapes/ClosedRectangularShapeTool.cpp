#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ClosedRectangularShapeTool.h"

namespace paint {

bool CClosedRectangularShapeTool::DrawBetween(CGraphics2D* graphics, POINT start, POINT end)
{
    const CGraphicsPen pen = MakePen(GetForeColor());
    CGraphicsBrush brush;
    switch (GetSavedFillMode()) {
    case 1:
        brush.color = GetForeColor();
        return DrawClosedShape(graphics, nullptr, &brush, start, end);
    case 2:
        brush.color = GetBackColor();
        return DrawClosedShape(graphics, &pen, &brush, start, end);
    default:
        return DrawClosedShape(graphics, &pen, nullptr, start, end);
    }
}

} // namespace paint
