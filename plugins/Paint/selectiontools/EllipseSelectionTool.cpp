#include "base/core/Platform.h"

#include "plugins/Paint/selectiontools/EllipseSelectionTool.h"

#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CEllipseSelectionTool::CEllipseSelectionTool() : CRectangularSelectionTool(kToolEllipseSelection) {}

bool CEllipseSelectionTool::DrawSelectionShape(CGraphics2D* graphics, const CGraphicsPen* pen,
                                               const CGraphicsBrush* brush, POINT start, POINT end)
{
    if (graphics == nullptr)
        return false;
    bool drawn = false;
    if (brush != nullptr)
        drawn = graphics->FillEllipse(*brush, start.x, start.y, end.x, end.y) || drawn;
    if (pen != nullptr)
        drawn = graphics->DrawEllipse(*pen, start.x, start.y, end.x, end.y) || drawn;
    return drawn;
}

} // namespace paint
