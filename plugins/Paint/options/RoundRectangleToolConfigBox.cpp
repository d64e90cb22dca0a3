#include "base/core/Platform.h"

#include "plugins/Paint/options/RoundRectangleToolConfigBox.h"

#include "plugins/Paint/PaintShapesResources.h"

namespace paint {

bool CRoundRectangleToolConfigBox::PopulateShapeItems()
{
    CShapeToolConfigBox::PopulateShapeItems();
    m_radiusItem.Configure(LoadLabel(IDS_PAINT_LABEL_ROUND_RADIUS), 0, true, 0, kMaxRadius);
    AddItem(&m_radiusItem);
    return true;
}

int CRoundRectangleToolConfigBox::GetRoundRadius() const
{
    return ReadEditValue(m_radiusItem, 0, 0, 0, kMaxRadius);
}

} // namespace paint
