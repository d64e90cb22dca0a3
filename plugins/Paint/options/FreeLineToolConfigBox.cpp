#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeLineToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintFillResources.h"
#include "plugins/Paint/freehand/FreeLineTool.h"

namespace paint {

CFreeLineTool* CFreeLineToolConfigBox::GetFreeLineTool() const
{
    return dynamic_cast<CFreeLineTool*>(GetTool());
}

bool CFreeLineToolConfigBox::PopulateItems()
{
    AddDrawModeItem();
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_LINE_WIDTH, label);
    m_lineSizePicker.SetLabel(label);
    AddItem(&m_lineSizePicker);
    return CPaintToolConfigBox::PopulateItems();
}

} // namespace paint
