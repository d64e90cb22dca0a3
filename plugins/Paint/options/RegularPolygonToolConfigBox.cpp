#include "base/core/Platform.h"

#include "plugins/Paint/options/RegularPolygonToolConfigBox.h"

#include "plugins/Paint/PaintShapesResources.h"

namespace paint {

bool CRegularPolygonToolConfigBox::PopulateShapeItems()
{
    CShapeToolConfigBox::PopulateShapeItems();
    m_stylePicker.SetLabel(LoadLabel(IDS_PAINT_LABEL_POLYGON_TYPE));
    m_sidesItem.Configure(LoadLabel(IDS_PAINT_LABEL_SIDES), 0, true, kMinSides, kMaxSides);
    m_innerRadiusSlider.SetLabel(LoadLabel(IDS_PAINT_LABEL_INNER_RADIUS));
    AddItem(&m_stylePicker);
    AddItem(&m_sidesItem);
    AddItem(&m_innerRadiusSlider);
    return true;
}

int CRegularPolygonToolConfigBox::GetSides() const
{
    return ReadEditValue(m_sidesItem, kMinSides, kMinSides, kMinSides, kMaxSides);
}

} // namespace paint
