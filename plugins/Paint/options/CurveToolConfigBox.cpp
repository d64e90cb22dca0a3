#include "base/core/Platform.h"

#include "plugins/Paint/options/CurveToolConfigBox.h"

#include "plugins/Paint/PaintShapesResources.h"

namespace paint {

bool CCurveToolConfigBox::PopulateShapeItems()
{
    CShapeToolConfigBox::PopulateShapeItems();
    m_curveStylePicker.SetLabel(LoadLabel(IDS_PAINT_LABEL_CURVE_TYPE));
    AddItem(&m_curveStylePicker);
    return true;
}

} // namespace paint
