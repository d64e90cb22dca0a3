#include "base/core/Platform.h"

#include "plugins/Paint/freehand/EraserTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

CEraserTool::CEraserTool() : CFreeHandTool(kToolEraser, L"EraserTool.Brush", L"EraserTool.Spacing", nullptr)
{}

CEraserTool::~CEraserTool()
{
    // Only a brush the option object really held: an object never bound
    // would write its empty picker's answer over the stored choice.
    if (!IsConfigBound())
        return;
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    const int brush = GetConfigAsIs().GetBrush();
    if (settings != nullptr && brush >= 0)
        settings->SetInt(GetBrushKey(), brush);
}

void CEraserTool::FillStrokeParams(SStrokeParams& params)
{
    CFreeHandTool::FillStrokeParams(params);
    params.color = 0x00000000;
    params.blendOperation = kCompositeCopy;
}

} // namespace paint
