#include "base/core/Platform.h"

#include "plugins/Paint/tools/ToolConfig.h"

#include "plugins/Paint/canvas/Tool.h"

namespace paint {

CToolConfig* GetToolConfig(CTool* tool)
{
    return tool != nullptr ? static_cast<CToolConfig*>(tool->GetConfig()) : nullptr;
}

} // namespace paint
