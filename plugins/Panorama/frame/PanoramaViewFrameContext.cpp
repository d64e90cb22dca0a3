#include "base/core/Platform.h"

#include "plugins/Panorama/frame/PanoramaViewFrameContext.h"

#include "plugins/Kit/PluginSettings.h"

namespace panorama {

void CPanoramaViewFrameContext::Load()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    int menu = 1;
    int toolBar = 1;
    int status = 1;
    if (settings != nullptr) {
        settings->GetInt(kShowMenuKey, menu);
        settings->GetInt(kShowToolBarKey, toolBar);
        settings->GetInt(kShowStatusKey, status);
    }
    SetShowMenu(menu);
    SetShowToolBar(toolBar);
    SetShowStatus(status);
}

void CPanoramaViewFrameContext::Save() const
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    settings->SetInt(kShowMenuKey, m_showMenu);
    settings->SetInt(kShowToolBarKey, m_showToolBar);
    settings->SetInt(kShowStatusKey, m_showStatus);
}

} // namespace panorama
