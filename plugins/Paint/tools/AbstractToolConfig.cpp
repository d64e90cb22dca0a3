#include "base/core/Platform.h"

#include "plugins/Paint/tools/AbstractToolConfig.h"

#include "plugins/Paint/options/ToolConfigWindow.h"
#include "plugins/Paint/tools/AbstractTool.h"

namespace paint {

CAbstractToolConfig::~CAbstractToolConfig() = default;

bool CAbstractToolConfig::Create(CToolConfigBox* host, const RECT& rect, int)
{
    CToolConfigWindow* window = GetConfigWindow();
    if (window == nullptr || window->GetHandle() != nullptr)
        return false;
    // The box shows the values it holds, so they are read first.
    if (m_tool != nullptr)
        m_tool->LoadSettings();
    return window->Create(host, rect);
}

bool CAbstractToolConfig::Destroy()
{
    CToolConfigWindow* window = GetConfigWindow();
    if (window == nullptr || window->GetHandle() == nullptr)
        return false;
    if (m_tool != nullptr)
        m_tool->SaveSettings();
    return window->DestroyWindow();
}

HWND CAbstractToolConfig::GetWindow() const
{
    const CToolConfigWindow* window = GetConfigWindow();
    return window != nullptr ? window->GetHandle() : nullptr;
}

CTool* CAbstractToolConfig::GetTool() const
{
    return m_tool;
}

bool CAbstractToolConfig::SetTool(CAbstractTool* tool)
{
    m_tool = tool;
    return true;
}

} // namespace paint
