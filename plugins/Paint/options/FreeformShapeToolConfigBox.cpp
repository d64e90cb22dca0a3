#include "base/core/Platform.h"

#include "plugins/Paint/options/FreeformShapeToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintFreeformResources.h"

namespace paint {

bool CFreeformShapeToolConfigBox::PopulateShapeItems()
{
    CShapeToolConfigBox::PopulateShapeItems();
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_FREEFORM_TYPE, label);
    m_freeformStylePicker.SetLabel(label);
    AddItem(&m_freeformStylePicker);
    return true;
}

} // namespace paint
