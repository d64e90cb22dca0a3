#include "base/core/Platform.h"

#include "plugins/Paint/options/ArcToolConfigBox.h"

#include "plugins/Paint/PaintShapesResources.h"

namespace paint {

bool CArcToolConfigBox::PopulateShapeItems()
{
    CShapeToolConfigBox::PopulateShapeItems();
    m_arcStylePicker.SetLabel(LoadLabel(IDS_PAINT_LABEL_ARC_STYLE));
    AddItem(&m_arcStylePicker);
    return true;
}

} // namespace paint
