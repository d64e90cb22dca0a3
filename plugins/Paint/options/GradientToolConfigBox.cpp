#include "base/core/Platform.h"

#include "plugins/Paint/options/GradientToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintColorToolsResources.h"
#include "plugins/Paint/fill/GradientTool.h"

namespace paint {

CGradientTool* CGradientToolConfigBox::GetGradientTool() const
{
    return dynamic_cast<CGradientTool*>(GetTool());
}

bool CGradientToolConfigBox::PopulateItems()
{
    AddDrawModeItem();
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_GRADIENT_TYPE, label);
    m_rendererPicker.SetLabel(label);
    AddItem(&m_rendererPicker);
    return CPaintToolConfigBox::PopulateItems();
}

} // namespace paint
