#include "base/core/Platform.h"

#include "plugins/Paint/tools/PaintToolConfig.h"

namespace paint {

bool CPaintToolConfig::SetTool(CAbstractTool* tool)
{
    CAbstractToolConfig::SetTool(tool);
    return GetBox()->SetTool(tool);
}

int CPaintToolConfig::GetPaintMode()
{
    return GetBox()->GetPaintMode();
}

void CPaintToolConfig::SetPaintMode(int mode)
{
    GetBox()->SetPaintMode(mode);
}

int CPaintToolConfig::GetSelectionMode()
{
    return GetBox()->GetSelectionMode();
}

void CPaintToolConfig::SetSelectionMode(int mode)
{
    GetBox()->SetSelectionMode(mode);
}

int CPaintToolConfig::GetDrawMode()
{
    return GetBox()->GetDrawMode();
}

void CPaintToolConfig::SetDrawMode(int mode)
{
    GetBox()->SetDrawMode(mode);
}

} // namespace paint
