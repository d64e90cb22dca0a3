#include "base/core/Platform.h"

#include "plugins/Archive/pane/OnSiteExplorerServiceArchive.h"

#include "base/text/StringImpl.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/pane/OnSiteExplorerArchive.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Archive/space/ArchiveServiceContext.h"
#include "services/model/ServiceManager.h"
#include "services/model/WorkerInterfaces.h"

namespace archive {

COnSiteExplorerServiceArchive::COnSiteExplorerServiceArchive(COnSiteExplorerArchive* explorer)
    : m_explorer(explorer)
{
    m_treeWindow.SetObserver(this);
    m_treeWindow.SetObjectManager(explorer != nullptr ? explorer->GetObjectManager() : nullptr);
}

COnSiteExplorerServiceArchive::~COnSiteExplorerServiceArchive()
{
    if (m_treeWindow.GetHandle() != nullptr)
        m_treeWindow.DestroyWindow();
}

int COnSiteExplorerServiceArchive::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOnSiteExplorerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOnSiteExplorerService*>(this);
    return 1;
}

void COnSiteExplorerServiceArchive::Release()
{
    delete this;
}

IExplorer* COnSiteExplorerServiceArchive::GetExplorer()
{
    return m_explorer;
}

int COnSiteExplorerServiceArchive::Create(IExplorerSite* site, int controlId, const RECT* rect)
{
    if (site == nullptr || m_treeWindow.GetHandle() != nullptr)
        return 0;
    m_site = site;
    const RECT area = rect != nullptr ? *rect : RECT{};
    return m_treeWindow.Create(site->GetWindow(), area, static_cast<UINT>(controlId)) ? 1 : 0;
}

int COnSiteExplorerServiceArchive::Destroy()
{
    return m_treeWindow.Destroy();
}

int COnSiteExplorerServiceArchive::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || message->hwnd == m_treeWindow.GetHandle())
        return 0;
    return GetTree().PreTranslateMessage(message) ? 1 : 0;
}

int COnSiteExplorerServiceArchive::SetFocus()
{
    HWND control = GetTree().GetHandle();
    if (control == nullptr)
        return 0;
    ::SetFocus(control);
    return 1;
}

int COnSiteExplorerServiceArchive::GetSelectedUri(IString* uri)
{
    if (uri == nullptr)
        return 0;
    CString location;
    if (!GetTree().GetSelectedUri(location))
        return 0;
    uri->SetString(location);
    return 1;
}

int COnSiteExplorerServiceArchive::SelectUri(const wchar_t* uri)
{
    if (uri == nullptr || ParseArchiveLocation(uri, nullptr, nullptr, false) != 1)
        return 0;
    const CString location(uri);
    ++m_selecting;
    GetTree().RevealUri(location, true);
    --m_selecting;
    return 0;
}

int COnSiteExplorerServiceArchive::SetOption(int option, int value)
{
    if (option == kOnSiteOptionClientEdge)
        return GetTree().SetOption(value);
    return 1;
}

bool COnSiteExplorerServiceArchive::IsSiteReady()
{
    if (m_site == nullptr)
        return false;
    return m_selecting != 0 || m_site->IsSiteReady() != 0;
}

bool COnSiteExplorerServiceArchive::OnOpenLocation(const wchar_t* uri)
{
    if (m_site == nullptr)
        return false;
    // The host asked for this location itself and shows it already.
    if (m_selecting != 0)
        return true;
    return m_site->OpenLocation(uri) != 0;
}

void COnSiteExplorerServiceArchive::OnActivateView()
{
    if (m_site != nullptr)
        m_site->ActivateView();
}

bool COnSiteExplorerServiceArchive::OnTranslateAccelerator(MSG* message)
{
    return m_site != nullptr && m_site->TranslateAccelerator(message) != 0;
}

bool COnSiteExplorerServiceArchive::OnDropData(const wchar_t* path, IDataObject* data, DWORD effect)
{
    return m_site != nullptr && m_site->DropData(path, data, effect) != 0;
}

bool COnSiteExplorerServiceArchive::OnPaste(const wchar_t* path)
{
    return m_site != nullptr && m_site->PasteTo(path) != 0;
}

bool COnSiteExplorerServiceArchive::CanCreateAt(const wchar_t* uri, int* level)
{
    CArchiveObjectMgr* objects = m_explorer != nullptr ? m_explorer->GetObjectManager() : nullptr;
    CArchiveServiceContext* service = objects != nullptr ? objects->GetService() : nullptr;
    IServiceManager* manager = service != nullptr ? service->GetServiceManager() : nullptr;
    if (manager == nullptr || uri == nullptr)
        return false;
    IStorageProvider* provider = manager->FindStorageProvider(uri, nullptr, &IID_ICreateStorageService);
    if (provider == nullptr)
        return false;
    if (level != nullptr)
        *level = provider->GetStorageLevel();
    return true;
}

} // namespace archive
