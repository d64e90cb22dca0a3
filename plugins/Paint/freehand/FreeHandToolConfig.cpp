#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeHandToolConfig.h"

namespace paint {

bool CFreeHandToolConfig::SetToolAndBrushes(CAbstractTool* tool, CBrushMgr* brushes)
{
    CAbstractToolConfig::SetTool(tool);
    return m_box.SetToolAndBrushes(tool, brushes);
}

int CFreeHandToolConfig::GetBrush()
{
    return m_box.GetBrush();
}

void CFreeHandToolConfig::SetBrush(int index)
{
    m_box.SetBrush(index);
}

int CFreeHandToolConfig::GetSpacing()
{
    return m_box.GetSpacing();
}

void CFreeHandToolConfig::SetSpacing(int spacing)
{
    m_box.SetSpacing(spacing);
}

float CFreeHandToolConfig::GetPressure()
{
    return m_box.GetPressure();
}

void CFreeHandToolConfig::SetPressure(float pressure)
{
    m_box.SetPressure(pressure);
}

} // namespace paint
