#include "base/core/Platform.h"

#include "plugins/Paint/colorpicker/ColorPickerTool.h"

#include "plugins/Kit/PluginSettings.h"
#include "plugins/Paint/editor/PaintEditor.h"
#include "plugins/Paint/tools/PaintToolFrame.h"
#include "plugins/Paint/tools/ToolInfo.h"
#include "plugins/Paint/tools/ToolMgr.h"
#include "window/colors/ColorBox.h"

namespace paint {

CColorPickerTool::CColorPickerTool()
{
    SetToolRow(kToolColorPicker);
}

CColorPickerTool::~CColorPickerTool() = default;

CColorPickerToolConfig* CColorPickerTool::GetPickerConfig()
{
    if (m_config == nullptr) {
        m_config = std::make_unique<CColorPickerToolConfig>();
        m_config->SetTool(this);
    }
    return m_config.get();
}

bool CColorPickerTool::CanActivate()
{
    CPaintEditor* editor = GetEditor();
    CTool* current = editor != nullptr ? editor->GetCurrentTool() : nullptr;
    // Activated again while current (the editor re-activating its tool):
    // the tool before stays the one to hand back to.
    if (current == this)
        return true;
    m_previousTool = -1;
    CToolMgr* manager = GetToolMgr();
    if (current == nullptr || manager == nullptr)
        return true;
    for (int i = 0; i < manager->GetCount(); ++i) {
        if (manager->GetAt(i) == current) {
            m_previousTool = i;
            break;
        }
    }
    return true;
}

void CColorPickerTool::OnDeactivate()
{
    m_picking = false;
    ClearStatus();
    CAbstractTool::OnDeactivate();
}

int CColorPickerTool::OnLButtonDown(CCanvas* canvas, POINT point)
{
    CAbstractTool::OnLButtonDown(canvas, point);
    m_picking = true;
    PickAt(point);
    return 1;
}

int CColorPickerTool::OnMouseMove(CCanvas* canvas, POINT point)
{
    CAbstractTool::OnMouseMove(canvas, point);
    if (m_picking)
        PickAt(point);
    else
        ShowPointColorStatus(point);
    return 1;
}

int CColorPickerTool::OnLButtonUp(CCanvas* canvas, POINT point)
{
    CAbstractTool::OnLButtonUp(canvas, point);
    if (!m_picking)
        return -1;
    PickAt(point);
    m_picking = false;
    if (GetPickerConfig()->GetPickingMode() != CColorPickerToolConfig::kPickAlternate || m_previousTool < 0)
        return 1;
    // The manager may hold other tools by now; only a tool still there, and
    // not this one, is handed back to.
    CToolMgr* manager = GetToolMgr();
    CPaintToolFrame* frame = GetFrame();
    CAbstractTool* previous = manager != nullptr ? manager->GetAt(m_previousTool) : nullptr;
    if (frame != nullptr && previous != nullptr && previous != this)
        frame->SelectTool(m_previousTool);
    return 1;
}

bool CColorPickerTool::PickAt(POINT viewPoint)
{
    uint32_t color = 0;
    if (!PickColorAt(viewPoint, color))
        return false;
    CPaintToolFrame* frame = GetFrame();
    if (CColorBox* colorBox = frame != nullptr ? frame->GetColorBox() : nullptr)
        colorBox->SetActiveColor(color);
    ShowPointColorStatus(viewPoint);
    return true;
}

void CColorPickerTool::LoadSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    int stored = CColorPickerToolConfig::kPickRepeat;
    settings->GetInt(kPickingModeKey, stored);
    GetPickerConfig()->SetPickingMode(stored);
}

void CColorPickerTool::SaveSettings()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    const int mode = GetPickerConfig()->GetPickingMode();
    settings->SetInt(kPickingModeKey, mode < 0 ? 0 : mode);
}

} // namespace paint
