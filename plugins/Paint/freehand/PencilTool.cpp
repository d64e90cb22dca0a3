#include "base/core/Platform.h"

#include "plugins/Paint/freehand/PencilTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/tools/ToolInfo.h"

namespace paint {

namespace {

constexpr const wchar_t* kLineSizeKey = L"PencilTool.LineSize";

} // namespace

CPencilTool::CPencilTool()
{
    SetToolRow(kToolPencil);
}

void CPencilTool::LoadSettings()
{
    CFreeLineTool::LoadSettings();
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    // 0 (the default) is no width of the list, so it selects the first, 1.
    int size = 0;
    settings->GetInt(kLineSizeKey, size);
    GetFreeLineConfig().SetLineSize(size);
}

void CPencilTool::SaveSettings()
{
    CFreeLineTool::SaveSettings();
    if (const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance())
        settings->SetInt(kLineSizeKey, GetFreeLineConfig().GetLineSize());
}

} // namespace paint
