#include "base/core/Platform.h"

#include "plugins/Paint/shapes/FreeShapeTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CFreeShapeTool::CFreeShapeTool() : CFreeformShapeTool(kToolFreeShape)
{
    m_config.SetFreeformStyle(kStylePolygon);
    m_config.SetTool(this);
}

void CFreeShapeTool::LoadSettings()
{
    CFreeformShapeTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int style = kStylePolygon;
    settings->GetInt(kFreeformStyleKey, style);
    // A negative value counts as "Free Line"; one past the list keeps the
    // picker where it is, so it is read as the default instead.
    if (style < kStyleFreeLine)
        style = kStyleFreeLine;
    if (style > kStyleLines)
        style = kStylePolygon;
    m_config.SetFreeformStyle(style);
}

void CFreeShapeTool::SaveSettings()
{
    CFreeformShapeTool::SaveSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    settings->SetInt(kFreeformStyleKey, GetFreeformStyle());
}

} // namespace paint
