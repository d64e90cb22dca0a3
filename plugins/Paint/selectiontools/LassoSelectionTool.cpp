#include "base/core/Platform.h"

#include "plugins/Paint/selectiontools/LassoSelectionTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/selectiontools/SelectionShapeToolConfig.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CLassoSelectionTool::CLassoSelectionTool() : CFreeformShapeTool(kToolLassoSelection)
{
    m_config.SetFillMode(2);
    m_config.SetLineSize(1);
    m_config.SetFreeformStyle(kStyleFreeLine);
    m_config.SetSelectionMode(selection_shape::kModeReplace);
    m_config.SetTool(this);
}

int CLassoSelectionTool::GetBlendMode()
{
    return selection_shape::BlendModeOf(GetSelectionMode());
}

void CLassoSelectionTool::LoadSettings()
{
    selection_shape::LoadSettings(m_config);
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int style = kStyleFreeLine;
    settings->GetInt(kFreeformStyleKey, style);
    m_config.SetFreeformStyle(style >= kStyleFreeLine && style <= kStyleLines ? style : kStyleFreeLine);
}

void CLassoSelectionTool::SaveSettings()
{
    selection_shape::SaveSettings(m_config);
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    settings->SetInt(kFreeformStyleKey, GetFreeformStyle());
}

void CLassoSelectionTool::BeginShape()
{
    CFreeformShapeTool::BeginShape();
    if (GetSelectionMode() == selection_shape::kModeReplace)
        BeginSelectionEdit();
}

bool CLassoSelectionTool::DrawFreeform(CGraphics2D* graphics, const std::vector<POINT>& points)
{
    selection_shape::CPenAndBrush tools =
        selection_shape::PenAndBrushOf(GetSavedFillMode(), GetSavedLineSize());
    if (GetFreeformStyle() == kStyleLines) {
        tools.hasPen = true;
        tools.hasBrush = false;
    }
    return DrawPoints(graphics, tools.Pen(), tools.Brush(), points);
}

} // namespace paint
