#include "base/core/Platform.h"

#include "services/manager/ProviderObjectMgr.h"

#include "services/manager/ServiceMgr.h"

namespace {

template <class T> bool Asks(IKnown* object, const GUID& iid, T** part)
{
    *part = nullptr;
    return object->QueryInterface(iid, reinterpret_cast<void**>(part)) != 0 && *part != nullptr;
}

bool IsEqualKey(const wchar_t* a, const wchar_t* b)
{
    return a != nullptr && b != nullptr && CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

template <class T> int FindByCommand(const std::vector<T*>& objects, int command)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        T* object = objects[i];
        if (object != nullptr && object->GetCommandStyle() != 0 && object->GetCommandIndex() == command)
            return static_cast<int>(i);
    }
    return -1;
}

template <class T> int IsObjectEnabled(const std::vector<T*>& objects, int index)
{
    if (index < 0 || static_cast<size_t>(index) >= objects.size() ||
        objects[static_cast<size_t>(index)] == nullptr)
        return 0;
    return CServiceMgr::IsProviderEnabled(objects[static_cast<size_t>(index)]->GetProvider());
}

} // namespace

CProviderObjectMgr::~CProviderObjectMgr()
{
    Clear();
}

int CProviderObjectMgr::Refresh()
{
    RefreshProcessors();
    RefreshEditors();
    RefreshExplorers();
    RefreshViewers();
    return 1;
}

int CProviderObjectMgr::RefreshProcessors()
{
    m_processors.clear();
    return m_manager->CollectProcessors(m_processors, true);
}

int CProviderObjectMgr::RefreshEditors()
{
    m_editors.clear();
    return m_manager->CollectEditors(m_editors, true);
}

int CProviderObjectMgr::RefreshExplorers()
{
    for (CProviderPtrArray& list : m_explorerLists)
        list.RemoveAll();
    m_explorers.RemoveAll();
    std::vector<IExplorer*> explorers;
    m_manager->CollectExplorers(explorers, true);
    // One explorer may serve several kinds and then enters several lists.
    for (IExplorer* explorer : explorers) {
        if (explorer == nullptr)
            continue;
        m_explorers.Add(explorer);
        IOpenExplorer* open = nullptr;
        if (Asks(explorer, IID_IOpenExplorer, &open))
            m_explorerLists[open->CreatesNew() != 0 ? kExplorerListNew : kExplorerListOpen].Add(explorer);
        IKnown* part = nullptr;
        if (Asks(explorer, IID_IStorageFolderExplorer, &part))
            m_explorerLists[kExplorerListStorageFolder].Add(explorer);
        if (Asks(explorer, IID_IStorageFileExplorer, &part))
            m_explorerLists[kExplorerListStorageFile].Add(explorer);
        if (Asks(explorer, IID_IOnSiteExplorer, &part))
            m_explorerLists[kExplorerListOnSite].Add(explorer);
        if (Asks(explorer, IID_IContextMenuExplorer, &part))
            m_explorerLists[kExplorerListContextMenu].Add(explorer);
    }
    // The storage-file list keeps the services' order: its menu lists the
    // formats as the services give them.
    for (int list : {kExplorerListNew, kExplorerListOpen, kExplorerListStorageFolder, kExplorerListOnSite,
                     kExplorerListContextMenu})
        m_explorerLists[list].SortExplorersByOrder();
    return 1;
}

int CProviderObjectMgr::RefreshViewers()
{
    for (CProviderPtrArray& list : m_viewerLists)
        list.RemoveAll();
    m_viewers.clear();
    m_manager->CollectViewers(m_viewers, true);
    for (IViewer* viewer : m_viewers) {
        if (viewer == nullptr)
            continue;
        // Each list holds the part of its kind, so a caller casts an entry
        // straight to that interface.
        IOffSiteViewer* offSite = nullptr;
        if (Asks(viewer, IID_IOffSiteViewer, &offSite))
            m_viewerLists[kViewerListOffSite].Add(offSite);
        IViewHandler* handler = nullptr;
        if (Asks(viewer, IID_IViewHandler, &handler))
            m_viewerLists[kViewerListViewHandler].Add(handler);
        IOnSiteViewer* onSite = nullptr;
        if (Asks(viewer, IID_IOnSiteViewer, &onSite))
            m_viewerLists[kViewerListOnSite].Add(onSite);
    }
    return 1;
}

void CProviderObjectMgr::Clear()
{
    m_processors.clear();
    m_editors.clear();
    m_explorers.RemoveAll();
    m_viewers.clear();
    for (CProviderPtrArray& list : m_explorerLists)
        list.RemoveAll();
    for (CProviderPtrArray& list : m_viewerLists)
        list.RemoveAll();
}

const CProviderPtrArray* CProviderObjectMgr::GetExplorerList(int index) const
{
    return index >= 0 && index < kExplorerListCount ? &m_explorerLists[index] : nullptr;
}

const CProviderPtrArray* CProviderObjectMgr::GetViewerList(int index) const
{
    return index >= 0 && index < kViewerListCount ? &m_viewerLists[index] : nullptr;
}

IExplorer* CProviderObjectMgr::FindExplorer(const wchar_t* serviceKey, const wchar_t* explorerKey) const
{
    for (int i = 0; i < m_explorers.GetCount(); ++i) {
        IExplorer* explorer = m_explorers.GetExplorerAt(i);
        if (!IsEqualKey(explorer->GetKey(), explorerKey))
            continue;
        IExplorerProvider* provider = explorer->GetProvider();
        IService* service = provider != nullptr ? provider->GetService() : nullptr;
        if (service != nullptr && IsEqualKey(service->GetKey(), serviceKey))
            return explorer;
    }
    return nullptr;
}

int CProviderObjectMgr::FindEditorByCommand(int command) const
{
    return FindByCommand(m_editors, command - kEditorCommandFirst);
}

int CProviderObjectMgr::FindProcessorByCommand(int command) const
{
    return FindByCommand(m_processors, command - kProcessorCommandFirst);
}

int CProviderObjectMgr::IsEditorEnabled(int index) const
{
    return IsObjectEnabled(m_editors, index);
}

int CProviderObjectMgr::IsProcessorEnabled(int index) const
{
    return IsObjectEnabled(m_processors, index);
}

int CProviderObjectMgr::IsExplorerEnabled(int list, int index) const
{
    const CProviderPtrArray* explorers = GetExplorerList(list);
    if (explorers == nullptr || index < 0 || index >= explorers->GetCount())
        return 0;
    return CServiceMgr::IsProviderEnabled(explorers->GetExplorerAt(index)->GetProvider());
}

int CProviderObjectMgr::IsViewerEnabled(IViewer* viewer) const
{
    return viewer != nullptr ? CServiceMgr::IsProviderEnabled(viewer->GetProvider()) : 0;
}

IExplorer* CProviderObjectMgr::GetFirstEnabledOnSiteExplorer() const
{
    const CProviderPtrArray& list = m_explorerLists[kExplorerListOnSite];
    for (int i = 0; i < list.GetCount(); ++i) {
        IExplorer* explorer = list.GetExplorerAt(i);
        if (CServiceMgr::IsProviderEnabled(explorer->GetProvider()) != 0)
            return explorer;
    }
    return nullptr;
}
