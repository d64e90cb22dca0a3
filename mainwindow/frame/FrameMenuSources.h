#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"

#include <vector>

class CFavoriteMgr;
class CProviderPtrArray;
class CResourceManager;
class CServiceMgr;
class IEditor;
class IProcessor;
class IViewer;

// What the main frame's generated submenus list, and the menu runs that lie
// above the main window (explorer items, the output-folder history, the
// language modules of the application, the slide-show themes). The frame
// keeps a plain one whose lists come from the service manager and whose
// upper parts are absent; the application lends one that adds them, and
// tests lend their own. Main thread only; every list is lent until the next
// call.
class CFrameMenuSources
{
public:
    CFrameMenuSources() = default;
    explicit CFrameMenuSources(CServiceMgr* manager) : m_serviceManager(manager) {}
    virtual ~CFrameMenuSources() = default;

    CFrameMenuSources(const CFrameMenuSources&) = delete;
    CFrameMenuSources& operator=(const CFrameMenuSources&) = delete;

    void SetServiceManager(CServiceMgr* manager) { m_serviceManager = manager; }
    CServiceMgr* GetServiceManager() const { return m_serviceManager; }

    // The provider object manager's processors and editors in its order; a
    // null entry separates groups. Null without a service manager.
    virtual const std::vector<IProcessor*>* GetProcessors();
    virtual const std::vector<IEditor*>* GetEditors();
    // Whether the entry's provider and its service are enabled; false for an
    // empty entry or an index outside the list.
    virtual bool IsProcessorEnabled(int index);
    virtual bool IsEditorEnabled(int index);
    // The off-site viewers (IOffSiteViewer entries), null when there is no
    // list.
    virtual const CProviderPtrArray* GetOffSiteViewers();
    virtual bool IsViewerEnabled(IViewer* viewer);
    // The process's favorites; null when there are none to be had.
    virtual CFavoriteMgr* GetFavorites();

    // The explorer items of list kind from position with ids firstId + list
    // index (disabled explorers leave their ids free); answers the position
    // behind the last item. Here: nothing is inserted.
    virtual int InsertExplorerItems(HMENU menu, int kind, int firstId, int position);
    // The output-folder history, newest first and numbered, ids firstId +
    // history index. Here: nothing.
    virtual int InsertOutputFolderItems(HMENU menu, int firstId, int position);
    // The context-menu explorers that accept location, then a separator when
    // any was inserted. Here: nothing.
    virtual int InsertContextMenuExplorerItems(HMENU menu, int position, const wchar_t* location);

    // The application's language modules; null when there is no manager.
    virtual CResourceManager* GetResourceManager();
    // The slide-show transition themes in their order; builtIn tells the
    // program's own themes from added ones. None here.
    virtual int GetTransitionThemeCount();
    virtual bool GetTransitionTheme(int index, CString& name, bool& builtIn);
    // Whether the installer put the program here (its uninstaller then has
    // its own entry). False here.
    virtual bool IsInstalledByInstaller();
    // The operating-system version index (kOsWindows95 ... kOsOther).
    virtual int GetOsVersion();

private:
    CServiceMgr* m_serviceManager = nullptr;
};
