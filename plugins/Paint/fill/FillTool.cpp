#include "base/core/Platform.h"

#include "plugins/Paint/fill/FillTool.h"

#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CFillTool::CFillTool()
{
    SetToolRow(kToolFill);
}

} // namespace paint
