#include "base/core/Platform.h"

#include "plugins/Pupilite/editor/PupiliteFrameContext.h"

#include "plugins/Kit/PluginSettings.h"

namespace pupilite {

namespace {

int ReadFlag(const kit::CPluginSettings* settings, const wchar_t* key, int fallback)
{
    int value = fallback;
    if (settings != nullptr)
        settings->GetInt(key, value);
    return value != 0 ? 1 : 0;
}

} // namespace

void CPupiliteFrameContext::Load()
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    m_showMenu = ReadFlag(settings, kShowMenuKey, 1);
    // The others keep what the context holds: on a new one, the defaults.
    m_showToolBar = ReadFlag(settings, kShowToolBarKey, m_showToolBar);
    m_showStatus = ReadFlag(settings, kShowStatusKey, m_showStatus);
    m_showPosition = ReadFlag(settings, kShowPositionKey, m_showPosition);
}

void CPupiliteFrameContext::Save() const
{
    const kit::CPluginSettings* settings = kit::CPluginSettings::GetInstance();
    if (settings == nullptr)
        return;
    settings->SetInt(kShowMenuKey, m_showMenu);
    settings->SetInt(kShowToolBarKey, m_showToolBar);
    settings->SetInt(kShowStatusKey, m_showStatus);
    settings->SetInt(kShowPositionKey, m_showPosition);
}

} // namespace pupilite
