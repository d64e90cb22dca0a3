#include "base/core/Platform.h"

#include "plugins/Paint/freehand/BrushTool.h"

#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CBrushTool::CBrushTool()
    : CFreeHandTool(kToolBrush, L"BrushTool.Brush", L"BrushTool.Spacing", L"BrushTool.Pressure")
{}

} // namespace paint
