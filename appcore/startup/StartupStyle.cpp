#include "base/core/Platform.h"

#include "appcore/startup/StartupStyle.h"

void CStartupStyle::Assign(const CStartupStyle& other)
{
    if (this == &other)
        return;
    CImageViewOption::Assign(other);
    AssignOwn(other);
}

void CStartupStyle::AssignOwn(const CStartupStyle& other)
{
    m_style = other.m_style;
    m_windowSizeMode = other.m_windowSizeMode;
    m_windowWidth = other.m_windowWidth;
    m_windowHeight = other.m_windowHeight;
    m_imageCount = other.m_imageCount;
    m_randomTransitions = other.m_randomTransitions;
    m_transitionIndex = other.m_transitionIndex;
    m_themeName = other.m_themeName;
    m_themeText = other.m_themeText;
}
