#include "base/core/Platform.h"

#include "plugins/Paint/options/ColorPickerToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintColorToolsResources.h"
#include "plugins/Paint/colorpicker/ColorPickerTool.h"

namespace paint {

bool CColorPickerToolConfigBox::SetToolAndPopulate(CAbstractTool* tool)
{
    CToolConfigWindow::SetTool(tool);
    ClearItems();
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_PICKING_MODE, label);
    m_pickingModePicker.SetLabel(label);
    AddItem(&m_pickingModePicker);
    return true;
}

CColorPickerTool* CColorPickerToolConfigBox::GetColorPickerTool() const
{
    return dynamic_cast<CColorPickerTool*>(GetConfigTool());
}

} // namespace paint
