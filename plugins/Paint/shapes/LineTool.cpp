#include "base/core/Platform.h"

#include "plugins/Paint/shapes/LineTool.h"

#include "plugins/Paint/graphics/Graphics2D.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CLineTool::CLineTool() : CControlPointShapeTool(kToolLine) {}

bool CLineTool::DrawBetween(CGraphics2D* graphics, POINT start, POINT end)
{
    return graphics->DrawLine(MakePen(GetForeColor()), start.x, start.y, end.x, end.y);
}

} // namespace paint
