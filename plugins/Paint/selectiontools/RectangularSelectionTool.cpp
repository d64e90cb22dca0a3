#include "base/core/Platform.h"

#include "plugins/Paint/selectiontools/RectangularSelectionTool.h"

namespace paint {

CRectangularSelectionTool::CRectangularSelectionTool(int toolRow) : CRectangularShapeTool(toolRow)
{
    m_config.SetFillMode(2);
    m_config.SetLineSize(1);
    m_config.SetSelectionMode(selection_shape::kModeReplace);
    m_config.SetTool(this);
}

int CRectangularSelectionTool::GetBlendMode()
{
    return selection_shape::BlendModeOf(GetSelectionMode());
}

void CRectangularSelectionTool::LoadSettings()
{
    selection_shape::LoadSettings(m_config);
}

void CRectangularSelectionTool::SaveSettings()
{
    selection_shape::SaveSettings(m_config);
}

void CRectangularSelectionTool::OnBeginShape()
{
    CRectangularShapeTool::OnBeginShape();
    if (GetSelectionMode() == selection_shape::kModeReplace)
        BeginSelectionEdit();
}

bool CRectangularSelectionTool::DrawBetween(CGraphics2D* graphics, POINT start, POINT end)
{
    const selection_shape::CPenAndBrush tools =
        selection_shape::PenAndBrushOf(GetSavedFillMode(), GetSavedLineSize());
    return DrawSelectionShape(graphics, tools.Pen(), tools.Brush(), start, end);
}

} // namespace paint
