#include "base/core/Platform.h"

#include "mainwindow/frame/FrameMenuSources.h"

#include "browser/favorites/FavoriteMgr.h"
#include "services/manager/ProviderObjectMgr.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/SystemInfo.h"

const std::vector<IProcessor*>* CFrameMenuSources::GetProcessors()
{
    return m_serviceManager != nullptr ? &m_serviceManager->GetProviderObjectMgr()->GetProcessors() : nullptr;
}

const std::vector<IEditor*>* CFrameMenuSources::GetEditors()
{
    return m_serviceManager != nullptr ? &m_serviceManager->GetProviderObjectMgr()->GetEditors() : nullptr;
}

bool CFrameMenuSources::IsProcessorEnabled(int index)
{
    return m_serviceManager != nullptr &&
           m_serviceManager->GetProviderObjectMgr()->IsProcessorEnabled(index) != 0;
}

bool CFrameMenuSources::IsEditorEnabled(int index)
{
    return m_serviceManager != nullptr &&
           m_serviceManager->GetProviderObjectMgr()->IsEditorEnabled(index) != 0;
}

const CProviderPtrArray* CFrameMenuSources::GetOffSiteViewers()
{
    return m_serviceManager != nullptr
               ? m_serviceManager->GetProviderObjectMgr()->GetViewerList(kViewerListOffSite)
               : nullptr;
}

bool CFrameMenuSources::IsViewerEnabled(IViewer* viewer)
{
    return viewer != nullptr && CServiceMgr::IsProviderEnabled(viewer->GetProvider()) != 0;
}

CFavoriteMgr* CFrameMenuSources::GetFavorites()
{
    return GetFavoriteManager();
}

int CFrameMenuSources::InsertExplorerItems(HMENU, int, int, int position)
{
    return position;
}

int CFrameMenuSources::InsertOutputFolderItems(HMENU, int, int position)
{
    return position;
}

int CFrameMenuSources::InsertContextMenuExplorerItems(HMENU, int position, const wchar_t*)
{
    return position;
}

CResourceManager* CFrameMenuSources::GetResourceManager()
{
    return nullptr;
}

int CFrameMenuSources::GetTransitionThemeCount()
{
    return 0;
}

bool CFrameMenuSources::GetTransitionTheme(int, CString&, bool&)
{
    return false;
}

bool CFrameMenuSources::IsInstalledByInstaller()
{
    return false;
}

int CFrameMenuSources::GetOsVersion()
{
    return GetProcessSystemInfo().GetOsVersion();
}
