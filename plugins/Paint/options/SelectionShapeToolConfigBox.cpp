#include "base/core/Platform.h"

#include "plugins/Paint/options/SelectionShapeToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintOptionBoxResources.h"

namespace paint {

CSelectionShapeToolConfigBox::CSelectionShapeToolConfigBox()
{
    // "Replace Selection" until the stored mode is loaded (the picker
    // family starts on "Add Selection").
    m_shapeSelectionPicker.SetValue(0);
}

bool CSelectionShapeToolConfigBox::PopulateShapeItems()
{
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_SELECTION_MODE, label);
    m_shapeSelectionPicker.SetLabel(label);
    AddItem(&m_shapeSelectionPicker);
    return CShapeToolConfigBox::PopulateShapeItems();
}

} // namespace paint
