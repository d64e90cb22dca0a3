#include "base/core/Platform.h"

#include "plugins/Paint/tools/StandInTool.h"

namespace paint {

CStandInTool::CStandInTool(int row)
{
    SetToolRow(row);
}

} // namespace paint
