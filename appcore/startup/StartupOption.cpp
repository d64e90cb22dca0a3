#include "base/core/Platform.h"

#include "appcore/startup/StartupOption.h"

void CStartupOption::Assign(const CStartupOption& other)
{
    if (this == &other)
        return;
    m_runMode = other.m_runMode;
    m_wallpaperOnly = other.m_wallpaperOnly;
    m_packageTitle = other.m_packageTitle;
    m_outputControl = other.m_outputControl;
    m_style.Assign(other.m_style);
    m_preview = other.m_preview;
    m_configure = other.m_configure;
    m_parentWindow = other.m_parentWindow;
    m_usesListFile = other.m_usesListFile;
}
