#include "base/core/Platform.h"

#include "mainwindow/frame/FrameFolderHost.h"

#include "mainwindow/frame/MainFrame.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"
#include "viewer/windows/ImageWindow.h"
#include "window/core/CmdUI.h"

const CProviderPtrArray* CFrameFolderHost::GetOnSiteExplorers()
{
    CServiceMgr* manager = m_frame.GetEnvironment().serviceManager;
    return manager != nullptr ? manager->GetProviderObjectMgr()->GetOnSiteExplorers() : nullptr;
}

bool CFrameFolderHost::IsExplorerEnabled(IExplorer* explorer)
{
    return IsProgramExplorerEnabled(explorer);
}

bool CFrameFolderHost::CloseLocation()
{
    return m_frame.CloseLocation() >= 0;
}

int CFrameFolderHost::OpenAddress(const wchar_t* uri)
{
    return m_frame.OpenAddress(uri);
}

bool CFrameFolderHost::RouteImageCommand(UINT id)
{
    CImageWindow* window = m_frame.GetImageWindow();
    return window != nullptr && window->GetHandle() != nullptr && window->OnCommand(id, 0, 0) == 0;
}

void CFrameFolderHost::UpdateImageCommand(CCmdUI* commandUI)
{
    CImageWindow* window = m_frame.GetImageWindow();
    if (commandUI != nullptr && window != nullptr && window->GetHandle() != nullptr)
        window->OnUpdateCommand(commandUI, commandUI->m_id, 0);
}

void CFrameFolderHost::UpdateFrameCommand(CCmdUI* commandUI)
{
    if (commandUI != nullptr)
        m_frame.OnUpdateCmdUI(commandUI);
}

CImageMenuHandler* CFrameFolderHost::GetMenuImageHandler()
{
    return m_frame.GetMenuHandler();
}

HWND CFrameFolderHost::GetMainWindow()
{
    return m_frame.GetHandle();
}

bool CFrameFolderHost::IsWindowScreenMode()
{
    return m_frame.GetContext()->GetScreenMode() == 0;
}

bool CFrameFolderHost::WantsEdgelessPanel()
{
    const CMainFrameContext* context = m_frame.GetContext();
    return context->GetFrameStyle() == 1 || context->GetScreenMode() == 2;
}

CAppContext* CFrameFolderHost::GetSettings()
{
    return m_frame.GetEnvironment().settings;
}
