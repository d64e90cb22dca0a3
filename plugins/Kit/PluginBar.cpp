#include "base/core/Platform.h"

#include "plugins/Kit/PluginBar.h"

#include "plugins/Kit/Application.h"

#include <commctrl.h>

#include <memory>
#include <new>

namespace kit {

bool CPluginBar::LoadMenu()
{
    const CApplication* application = GetApplication();
    HMENU menu = application != nullptr ? application->LoadMenu(m_layout.menuId) : nullptr;
    return menu != nullptr && GetMenuBar().SetMenu(menu);
}

bool CPluginBar::LoadToolBar()
{
    const CApplication* application = GetApplication();
    CToolBarEx& tools = GetToolBar();
    if (application == nullptr || !LoadToolBarFromIds(tools, m_layout.buttons, m_layout.buttonCount,
                                                      m_layout.bitmapId, application->GetInstance())) {
        if (m_layout.buttonCount < 0)
            return false;
        std::unique_ptr<int[]> ids(
            new (std::nothrow) int[m_layout.buttonCount > 0 ? m_layout.buttonCount : 1]);
        if (!ids)
            return false;
        for (int index = 0; index < m_layout.buttonCount; ++index)
            ids[index] = m_layout.buttons[index];
        if (!tools.SetButtons(ids.get(), m_layout.buttonCount))
            return false;
    }
    tools.UpdateBandSize(false);
    return true;
}

bool CPluginBar::GetToolTipText(UINT id, CString& text)
{
    for (int index = 0; index < m_layout.tipCount; ++index) {
        if (m_layout.tips[index].command != id)
            continue;
        const CApplication* application = GetApplication();
        CString loaded;
        if (application == nullptr || !application->LoadString(m_layout.tips[index].text, loaded))
            return false;
        text = loaded;
        return true;
    }
    return false;
}

} // namespace kit
