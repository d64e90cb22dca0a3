#include "base/core/Platform.h"

#include "plugins/Paint/options/WandSelectionToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintOptionBoxResources.h"

namespace paint {

CWandSelectionToolConfigBox::CWandSelectionToolConfigBox()
{
    // "Replace Selection" until the stored mode is loaded.
    m_wandSelectionPicker.SetValue(0);
}

bool CWandSelectionToolConfigBox::PopulateItems()
{
    // The row is refilled on every SetTool, so the wand's own picker goes in
    // here, ahead of the flood box's items, rather than before SetTool.
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_SELECTION_MODE, label);
    m_wandSelectionPicker.SetLabel(label);
    AddItem(&m_wandSelectionPicker);
    return CFloodToolConfigBox::PopulateItems();
}

} // namespace paint
