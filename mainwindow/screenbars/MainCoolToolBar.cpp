#include "base/core/Platform.h"

#include "mainwindow/screenbars/MainCoolToolBar.h"

#include "appcore/settings/AppContext.h"
#include "mainwindow/bars/MainBar.h"
#include "controls/visual/VisualManager.h"

bool CMainCoolToolBar::OnCreateBar()
{
    if (m_environment.visual != nullptr) {
        m_environment.visual->LoadToolButtonFrame();
        m_environment.visual->LoadToolSeparator();
    }
    return true;
}

int CMainCoolToolBar::OnButtonsCreated(bool restore)
{
    if (m_environment.settings == nullptr)
        return 0;
    const CString name(kDataName);
    CString path;
    if (m_environment.settings->ExportValueToRegistry(name, restore ? 1 : 0, path) == 0)
        return 0;
    m_environment.settings->ImportValueFromRegistry(name, restore ? 1 : 0);
    return 1;
}

void CMainCoolToolBar::DrawSeparator(HDC dc, int index, const RECT& rect)
{
    // Classic look or a missing bitmap: the plain etched line.
    if (m_environment.visual == nullptr || m_environment.visual->DrawToolSeparator(dc, rect) == 0)
        CCoolToolBar::DrawSeparator(dc, index, rect);
}

void CMainCoolToolBar::DrawButtonFrame(HDC dc, int index, const RECT& rect, int state)
{
    if (state < 0 || state > 2)
        state = 0;
    if (m_environment.visual != nullptr)
        m_environment.visual->DrawToolButtonFrame(dc, rect, state);
}

bool CMainCoolToolBar::GetToolTipText(UINT id, CString& text)
{
    return m_environment.mainBar != nullptr && m_environment.mainBar->GetButtonText(id, text);
}
