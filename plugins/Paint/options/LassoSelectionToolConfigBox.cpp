#include "base/core/Platform.h"

#include "plugins/Paint/options/LassoSelectionToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintOptionBoxResources.h"

namespace paint {

CLassoSelectionToolConfigBox::CLassoSelectionToolConfigBox()
{
    // "Replace Selection" until the stored mode is loaded.
    m_lassoSelectionPicker.SetValue(0);
}

bool CLassoSelectionToolConfigBox::PopulateShapeItems()
{
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_SELECTION_MODE, label);
    m_lassoSelectionPicker.SetLabel(label);
    AddItem(&m_lassoSelectionPicker);
    return CFreeformShapeToolConfigBox::PopulateShapeItems();
}

} // namespace paint
