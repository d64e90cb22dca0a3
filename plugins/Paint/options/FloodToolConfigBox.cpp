#include "base/core/Platform.h"

#include "plugins/Paint/options/FloodToolConfigBox.h"

#include "plugins/Kit/LibraryResources.h"
#include "plugins/Paint/PaintFillResources.h"
#include "plugins/Paint/fill/FloodTool.h"

namespace paint {

CFloodTool* CFloodToolConfigBox::GetFloodTool() const
{
    return dynamic_cast<CFloodTool*>(GetTool());
}

bool CFloodToolConfigBox::PopulateItems()
{
    AddDrawModeItem();
    CString label;
    kit::LoadLibraryText(IDS_PAINT_LABEL_TOLERANCE, label);
    m_toleranceSlider.SetLabel(label);
    AddItem(&m_toleranceSlider);
    return CPaintToolConfigBox::PopulateItems();
}

void CFloodToolConfigBox::SetTolerance(float tolerance)
{
    // A NaN fails both tests and reads as 0.
    if (!(tolerance >= 0.0f))
        tolerance = 0.0f;
    if (tolerance > 1.0f)
        tolerance = 1.0f;
    m_toleranceSlider.SetValue(tolerance);
}

} // namespace paint
