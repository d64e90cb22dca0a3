#include "base/core/Platform.h"

#include "plugins/Paint/fill/WandSelectionTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/tools/ToolInfo.h"

#include <algorithm>
#include <cmath>

namespace paint {

namespace {

constexpr int kWandReplace = 0;
constexpr int kWandSubtract = 2;
constexpr int kWandModeCount = 3;

} // namespace

CWandSelectionTool::CWandSelectionTool()
{
    SetToolRow(kToolWandSelection);
    m_wandConfig.SetTool(this);
}

void CWandSelectionTool::LoadSettings()
{
    // The base loads "PaintTool.SelectionMode" through the configuration,
    // whose selection mode is the wand's own picker; the value belongs to
    // the common picker, so it is moved there before the wand's own key is
    // read.
    CFloodTool::LoadSettings();
    CWandSelectionToolConfigBox* box = m_wandConfig.GetBox();
    box->CPaintToolConfigBox::SetSelectionMode(m_wandConfig.GetSelectionMode());
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int mode = kWandReplace;
    settings->GetInt(kSelectionModeKey, mode);
    m_wandConfig.SetSelectionMode(mode >= 0 && mode < kWandModeCount ? mode : kWandReplace);
}

void CWandSelectionTool::SaveSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    // Saved by hand rather than through the base: the base would write the
    // wand's selection mode under the common "PaintTool.SelectionMode".
    CWandSelectionToolConfigBox* box = m_wandConfig.GetBox();
    settings->SetInt(L"PaintTool.PaintMode", m_wandConfig.GetPaintMode());
    settings->SetInt(L"PaintTool.SelectionMode", box->CPaintToolConfigBox::GetSelectionMode());
    settings->SetInt(GetDrawModeKey(), m_wandConfig.GetDrawMode());
    const float tolerance = std::clamp(m_wandConfig.GetTolerance(), 0.0f, 1.0f);
    settings->SetInt(kToleranceKey, static_cast<int>(std::lround(tolerance * 1000.0)));
    settings->SetInt(kSelectionModeKey, m_wandConfig.GetSelectionMode());
}

bool CWandSelectionTool::FillAt(POINT viewPoint)
{
    if (m_wandConfig.GetSelectionMode() == kWandReplace)
        BeginSelectionEdit();
    const bool filled = CFloodTool::FillAt(viewPoint);
    // A click commits at once and leaves nothing to cancel: the backup of
    // the cleared selection is not kept past it.
    DiscardBackup();
    return filled;
}

uint32_t CWandSelectionTool::GetFillColor()
{
    return m_wandConfig.GetSelectionMode() == kWandSubtract ? 0x00000000u : 0xFF000000u;
}

int CWandSelectionTool::GetFillWriteMode()
{
    return m_wandConfig.GetSelectionMode() == kWandSubtract ? kCompositeClear : kCompositeCopy;
}

} // namespace paint
