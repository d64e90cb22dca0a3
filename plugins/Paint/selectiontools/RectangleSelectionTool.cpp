#include "base/core/Platform.h"

#include "plugins/Paint/selectiontools/RectangleSelectionTool.h"

#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CRectangleSelectionTool::CRectangleSelectionTool() : CRectangularSelectionTool(kToolRectangleSelection) {}

bool CRectangleSelectionTool::DrawSelectionShape(CGraphics2D* graphics, const CGraphicsPen* pen,
                                                 const CGraphicsBrush* brush, POINT start, POINT end)
{
    if (graphics == nullptr)
        return false;
    bool drawn = false;
    if (brush != nullptr)
        drawn = graphics->FillRectangle(*brush, start.x, start.y, end.x, end.y) || drawn;
    if (pen != nullptr)
        drawn = graphics->DrawRectangle(*pen, start.x, start.y, end.x, end.y) || drawn;
    return drawn;
}

} // namespace paint
