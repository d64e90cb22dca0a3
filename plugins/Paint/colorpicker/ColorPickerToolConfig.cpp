#include "base/core/Platform.h"

#include "plugins/Paint/colorpicker/ColorPickerToolConfig.h"

namespace paint {

bool CColorPickerToolConfig::SetTool(CAbstractTool* tool)
{
    CAbstractToolConfig::SetTool(tool);
    return m_box.SetToolAndPopulate(tool);
}

} // namespace paint
