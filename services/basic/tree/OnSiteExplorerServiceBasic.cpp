#include "base/core/Platform.h"

#include "services/basic/tree/OnSiteExplorerServiceBasic.h"

#include "appcore/settings/AppContext.h"
#include "base/net/Uri.h"
#include "base/text/StringImpl.h"
#include "services/basic/LocationAddress.h"
#include "services/basic/ServiceBasic.h"
#include "services/basic/tree/OnSiteExplorerBasic.h"

#include <cwctype>

namespace {

bool IsExistingFile(const wchar_t* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The folder of a file path: drive and directory, a drive root keeping its
// backslash.
CString GetFileFolder(const CString& path)
{
    const wchar_t* text = path;
    size_t end = path.GetLength();
    while (end > 0 && text[end - 1] != L'\\' && text[end - 1] != L'/')
        --end;
    if (end == 0)
        return CString();
    // "C:\" stays a root; "C:\Pictures\" loses its separator.
    if (end > 3 || (end == 3 && text[1] != L':'))
        --end;
    return path.Mid(0, end);
}

bool IsShellScheme(const CString& scheme)
{
    return scheme.GetLength() == 5 && std::towlower(scheme[0]) == L's' && std::towlower(scheme[1]) == L'h' &&
           std::towlower(scheme[2]) == L'e' && std::towlower(scheme[3]) == L'l' &&
           std::towlower(scheme[4]) == L'l';
}

} // namespace

COnSiteExplorerServiceBasic::~COnSiteExplorerServiceBasic()
{
    if (m_treeWindow.GetHandle() != nullptr)
        m_treeWindow.DestroyWindow();
}

int COnSiteExplorerServiceBasic::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOnSiteExplorerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOnSiteExplorerService*>(this);
    return 1;
}

IExplorer* COnSiteExplorerServiceBasic::GetExplorer()
{
    return m_explorer;
}

CServiceBasic* COnSiteExplorerServiceBasic::GetServiceBasic() const
{
    IExplorerProvider* provider = m_explorer != nullptr ? m_explorer->GetProvider() : nullptr;
    IService* service = provider != nullptr ? provider->GetService() : nullptr;
    // Only the Basic service's own provider lists this explorer.
    if (service == nullptr || service->GetKey() == nullptr || wcscmp(service->GetKey(), L"Basic") != 0)
        return nullptr;
    return static_cast<CServiceBasic*>(service);
}

int COnSiteExplorerServiceBasic::Create(IExplorerSite* site, int controlId, const RECT* rect)
{
    if (site == nullptr || m_treeWindow.GetHandle() != nullptr)
        return 0;
    m_site = site;
    CFolderTreeCtrl& tree = m_treeWindow.GetTree();
    int singleExpand = 1;
    GetAppContext()->ReadInt(nullptr, kSingleExpandSetting, &singleExpand);
    tree.SetSingleExpand(singleExpand);
    tree.SetService(GetServiceBasic());
    m_treeWindow.SetObserver(this);
    const RECT area = rect != nullptr ? *rect : RECT{};
    return m_treeWindow.Create(site->GetWindow(), static_cast<UINT>(controlId), area) ? 1 : 0;
}

int COnSiteExplorerServiceBasic::Destroy()
{
    if (m_treeWindow.GetHandle() != nullptr)
        m_treeWindow.DestroyWindow();
    return 1;
}

int COnSiteExplorerServiceBasic::PreTranslateMessage(MSG* message)
{
    return m_treeWindow.PreTranslateKey(message) ? 1 : 0;
}

int COnSiteExplorerServiceBasic::OpenSelection()
{
    CFolderTreeCtrl& tree = m_treeWindow.GetTree();
    if (tree.GetHandle() == nullptr)
        return 0;
    HTREEITEM item = tree.GetSelectedItem();
    return item != nullptr && tree.ReloadItem(item) ? 1 : 0;
}

int COnSiteExplorerServiceBasic::SetFocus()
{
    HWND control = m_treeWindow.GetTree().GetHandle();
    if (control == nullptr)
        return 0;
    ::SetFocus(control);
    return 1;
}

int COnSiteExplorerServiceBasic::GetSelectedUri(IString* uri)
{
    CString path;
    if (!m_treeWindow.GetSelectedPath(path))
        return 0;
    CString address;
    MakeFolderSourceUri(path, address);
    if (uri != nullptr)
        uri->SetString(address);
    return 1;
}

bool COnSiteExplorerServiceBasic::GetSelectPath(const wchar_t* uri, CString& path, bool& select)
{
    if (uri == nullptr)
        return false;
    CString found;
    if (!GetLocationPath(uri, found)) {
        CUri parts;
        if (!parts.Parse(uri) || !IsShellScheme(parts.GetScheme()))
            return false;
        // "shell:///::{CLSID}/" names a namespace folder by its parsing
        // name.
        found = parts.GetPath();
        if (!found.IsEmpty() && found[found.GetLength() - 1] == L'/')
            found = found.Mid(0, found.GetLength() - 1);
        if (!found.IsEmpty() && found[0] == L'/')
            found = found.Mid(1);
    }
    if (found.IsEmpty())
        return false;
    if (IsExistingFile(found)) {
        path = GetFileFolder(found);
        select = false;
        return !path.IsEmpty();
    }
    path = found;
    select = true;
    return true;
}

int COnSiteExplorerServiceBasic::SelectUri(const wchar_t* uri)
{
    CString path;
    bool select = false;
    if (!GetSelectPath(uri, path, select) || m_treeWindow.GetTree().GetHandle() == nullptr)
        return 0;
    return m_treeWindow.GetTree().SelectPath(path, select) ? 1 : 0;
}

int COnSiteExplorerServiceBasic::Refresh()
{
    CFolderTreeCtrl& tree = m_treeWindow.GetTree();
    if (tree.GetHandle() != nullptr && tree.GetRootTreeItem() != nullptr)
        tree.RefreshIcons();
    return 1;
}

int COnSiteExplorerServiceBasic::SetColors(COLORREF color)
{
    m_treeWindow.SetColors(color);
    return 1;
}

int COnSiteExplorerServiceBasic::SetOption(int option, int value)
{
    CFolderTreeCtrl& tree = m_treeWindow.GetTree();
    if (option == kOnSiteOptionClientEdge)
        tree.SetClientEdge(value);
    else if (option == kOnSiteOptionSingleExpand)
        tree.SetSingleExpand(value);
    return 1;
}

bool COnSiteExplorerServiceBasic::IsSiteReady()
{
    return m_site != nullptr && m_site->IsSiteReady() != 0;
}

void COnSiteExplorerServiceBasic::OnOpenLocation(const wchar_t* path)
{
    if (m_site == nullptr || path == nullptr)
        return;
    CString address;
    MakeFolderSourceUri(path, address);
    m_site->OpenLocation(address);
}

void COnSiteExplorerServiceBasic::OnActivateView()
{
    if (m_site != nullptr)
        m_site->ActivateView();
}

bool COnSiteExplorerServiceBasic::OnTranslateAccelerator(MSG* message)
{
    return m_site != nullptr && m_site->TranslateAccelerator(message) != 0;
}

bool COnSiteExplorerServiceBasic::OnDropData(const wchar_t* path, IDataObject* data, DWORD effect)
{
    return m_site != nullptr && m_site->DropData(path, data, effect) != 0;
}
