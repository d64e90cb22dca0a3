#include "base/core/Platform.h"

#include "plugins/Paint/options/ArrowToolConfigBox.h"

#include "plugins/Paint/PaintShapesResources.h"

namespace paint {

CArrowToolConfigBox::CArrowToolConfigBox() : m_startPicker(true), m_endPicker(false) {}

bool CArrowToolConfigBox::PopulateShapeItems()
{
    CShapeToolConfigBox::PopulateShapeItems();
    m_startPicker.SetLabel(LoadLabel(IDS_PAINT_LABEL_ARROW_START));
    m_endPicker.SetLabel(LoadLabel(IDS_PAINT_LABEL_ARROW_END));
    m_widthItem.Configure(LoadLabel(IDS_PAINT_LABEL_ARROW_WIDTH), 0, true, 1, kMaxFactor);
    m_lengthItem.Configure(LoadLabel(IDS_PAINT_LABEL_ARROW_LENGTH), 0, true, 1, kMaxFactor);
    AddItem(&m_startPicker);
    AddItem(&m_endPicker);
    AddItem(&m_widthItem);
    AddItem(&m_lengthItem);
    return true;
}

int CArrowToolConfigBox::GetArrowWidth() const
{
    return ReadEditValue(m_widthItem, kDefaultWidth, 1, kDefaultWidth, kMaxFactor);
}

int CArrowToolConfigBox::GetArrowLength() const
{
    return ReadEditValue(m_lengthItem, kDefaultLength, 1, kDefaultLength, kMaxFactor);
}

} // namespace paint
