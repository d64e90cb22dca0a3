#pragma once

#include "base/core/Platform.h"

#include "services/manager/ProviderPtrArray.h"
#include "services/model/ExplorerInterfaces.h"

#include <vector>

class CServiceMgr;

// The lists of explorer kinds.
enum : int
{
    kExplorerListNew = 0,
    kExplorerListOpen = 1,
    kExplorerListStorageFolder = 2,
    kExplorerListStorageFile = 3,
    kExplorerListOnSite = 4,
    kExplorerListContextMenu = 5,
    kExplorerListCount = 6,
};

// The lists of viewer kinds.
enum : int
{
    kViewerListOffSite = 0,
    kViewerListViewHandler = 1,
    kViewerListOnSite = 2,
    kViewerListCount = 3,
};

// The first command identifiers of processors and editors.
inline constexpr int kProcessorCommandFirst = 47201;
inline constexpr int kEditorCommandFirst = 47251;

// The explorers, editors, viewers and processors of every service (disabled
// ones included), gathered once from the service manager so that menus, tool
// bars and panes can list them and turn command identifiers back into
// objects. The lists lend what they hold: the objects belong to the
// providers that enumerate them. Filled and read on the main thread.
class CProviderObjectMgr
{
public:
    explicit CProviderObjectMgr(CServiceMgr* manager) : m_manager(manager) {}
    ~CProviderObjectMgr();

    CProviderObjectMgr(const CProviderObjectMgr&) = delete;
    CProviderObjectMgr& operator=(const CProviderObjectMgr&) = delete;

    // Processors, editors, explorers and viewers, in that order; 1.
    int Refresh();
    int RefreshProcessors();
    int RefreshEditors();
    int RefreshExplorers();
    int RefreshViewers();
    // Forgets every list (the services are going away).
    void Clear();

    const std::vector<IProcessor*>& GetProcessors() const { return m_processors; }
    const std::vector<IEditor*>& GetEditors() const { return m_editors; }
    const CProviderPtrArray& GetExplorers() const { return m_explorers; }
    const std::vector<IViewer*>& GetViewers() const { return m_viewers; }

    // kExplorerList..., null for another index.
    const CProviderPtrArray* GetExplorerList(int index) const;
    const CProviderPtrArray* GetExplorers(int kind) const { return GetExplorerList(kind); }
    const CProviderPtrArray* GetOnSiteExplorers() const { return &m_explorerLists[kExplorerListOnSite]; }
    // kViewerList..., null for another index. Each list holds its kind's
    // interface: IOffSiteViewer, IViewHandler, IOnSiteViewer pointers.
    const CProviderPtrArray* GetViewerList(int index) const;
    const CProviderPtrArray* GetViewers(int kind) const { return GetViewerList(kind); }

    // The explorer of that service (key) with that explorer key, compared
    // without regard to case: explorers of different services may share a
    // key. Null when none.
    IExplorer* FindExplorer(const wchar_t* serviceKey, const wchar_t* explorerKey) const;

    // The index in the editor (processor) list of the first entry that has a
    // command (a non-zero command style) with that identifier; -1 when none.
    int FindEditorByCommand(int command) const;
    int FindProcessorByCommand(int command) const;

    // 0 outside the list or for an empty entry; otherwise whether the
    // object's provider and its service are enabled.
    int IsEditorEnabled(int index) const;
    int IsProcessorEnabled(int index) const;
    int IsExplorerEnabled(int list, int index) const;
    int IsViewerEnabled(IViewer* viewer) const;
    IExplorer* GetFirstEnabledOnSiteExplorer() const;

private:
    CServiceMgr* m_manager;
    std::vector<IProcessor*> m_processors;
    std::vector<IEditor*> m_editors;
    CProviderPtrArray m_explorers;
    std::vector<IViewer*> m_viewers;
    CProviderPtrArray m_explorerLists[kExplorerListCount];
    CProviderPtrArray m_viewerLists[kViewerListCount];
};
