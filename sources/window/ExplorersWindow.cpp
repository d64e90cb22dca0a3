#include "base/core/Platform.h"

#include "sources/window/ExplorersWindow.h"

#include "base/core/KnownPtr.h"
#include "base/files/Path.h"
#include "base/text/Compare.h"
#include "services/model/ExplorerParams.h"
#include "services/model/ImageSourceArray.h"
#include "services/model/ItemInterfaces.h"
#include "services/model/ServiceManager.h"
#include "sources/common/OutputFormatSetting.h"
#include "sources/window/WindowResourceIds.h"
#include "sources/window/WindowText.h"

#include <new>

namespace {

bool IsWindowLocation(const wchar_t* uri)
{
    return uri != nullptr && SkipPrefixNoCase(uri, L"window") != nullptr;
}

IServiceManager* ServiceManagerOf(IExplorer* explorer)
{
    IExplorerProvider* provider = explorer != nullptr ? explorer->GetProvider() : nullptr;
    IService* service = provider != nullptr ? provider->GetService() : nullptr;
    return service != nullptr ? service->GetServiceManager() : nullptr;
}

} // namespace

template <class TKind, const GUID& KindIid>
int CWindowExplorer<TKind, KindIid>::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) && !SameGuid(iid, IID_IOffSiteExplorer) &&
        !SameGuid(iid, KindIid))
        return 0;
    if (object != nullptr)
        *object = static_cast<TKind*>(this);
    return 1;
}

template <class TKind, const GUID& KindIid> const wchar_t* CWindowExplorer<TKind, KindIid>::GetName()
{
    m_name = LoadWindowText(m_nameId);
    return m_name;
}

template <class TKind, const GUID& KindIid> const wchar_t* CWindowExplorer<TKind, KindIid>::GetDescription()
{
    m_description = LoadWindowText(m_descriptionId);
    return m_description;
}

template <class TKind, const GUID& KindIid> HICON CWindowExplorer<TKind, KindIid>::GetIcon(int, int size)
{
    return static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_iconId), IMAGE_ICON, size, size, LR_SHARED));
}

template <class TKind, const GUID& KindIid> int CWindowExplorer<TKind, KindIid>::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = KindIid;
    return 1;
}

template class CWindowExplorer<IOpenExplorer, IID_IOpenExplorer>;
template class CWindowExplorer<IContextMenuExplorer, IID_IContextMenuExplorer>;

COpenExplorerWindow::COpenExplorerWindow(IExplorerProvider* provider)
    : CWindowExplorer(provider, L"WindowOpenExplorer", IDS_CAPTURE_WINDOW_TITLE,
                      IDS_WINDOW_OPEN_EXPLORER_DESCRIPTION, IDI_CAPTURE_OPEN_EXPLORER, 200)
{}

int COpenExplorerWindow::CreateService(IOpenExplorerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) COpenExplorerServiceWindow(this);
    return *session != nullptr ? 1 : 0;
}

CMyCapturesExplorerWindow::CMyCapturesExplorerWindow(IExplorerProvider* provider,
                                                     const COutputFormatSetting* settings)
    : CWindowExplorer(provider, L"MyCapturesExplorer", IDS_WINDOW_FOLDER_EXPLORER_NAME,
                      IDS_WINDOW_FOLDER_EXPLORER_DESCRIPTION, IDI_CAPTURE_FOLDER_EXPLORER, 0),
      m_settings(settings)
{}

int CMyCapturesExplorerWindow::IsApplicable(const wchar_t* uri, int, CImageSourceSelection*)
{
    return IsWindowLocation(uri) ? 1 : 0;
}

int CMyCapturesExplorerWindow::CreateService(IContextMenuExplorerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) CMyCapturesExplorerServiceWindow(this, m_settings);
    return *session != nullptr ? 1 : 0;
}

int COpenExplorerServiceWindow::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IOpenExplorerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOpenExplorerService*>(this);
    return 1;
}

int COpenExplorerServiceWindow::Run(COpenExplorerParam* param)
{
    if (param == nullptr || param->address == nullptr)
        return 0;
    param->address->SetString(L"window:///");
    return 1;
}

int CMyCapturesExplorerServiceWindow::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IContextMenuExplorerService))
        return 0;
    if (object != nullptr)
        *object = static_cast<IContextMenuExplorerService*>(this);
    return 1;
}

bool CMyCapturesExplorerServiceWindow::GetSelectedFolder(CImageSourceSelection* selection, CString& folder)
{
    folder = L"";
    IImageSource* item = selection != nullptr && selection->GetCount() > 0 ? selection->GetAt(0) : nullptr;
    if (item == nullptr)
        return false;
    CString path;
    if (ILocation* location = item->GetLocation(); location != nullptr) {
        ICachedFileLocation* cached = nullptr;
        if (!location->QueryInterface(IID_ICachedFileLocation, reinterpret_cast<void**>(&cached)) ||
            cached == nullptr)
            return false;
        path = cached->GetPath();
    } else {
        path = item->GetUri();
    }
    if (path.IsEmpty() || !FileExists(path))
        return false;
    GetPathFolder(path, folder);
    return !folder.IsEmpty();
}

int CMyCapturesExplorerServiceWindow::Run(HWND, const wchar_t* uri, int, CImageSourceSelection* selection)
{
    if (!IsWindowLocation(uri))
        return 0;
    CString folder;
    if (!GetSelectedFolder(selection, folder)) {
        if (m_settings == nullptr || !m_settings->GetOutputFolder(folder))
            return 0;
    }
    IServiceManager* manager = ServiceManagerOf(m_explorer);
    if (folder.IsEmpty() || manager == nullptr)
        return 0;
    return manager->OpenLocation(folder) >= 0 ? 1 : 0;
}
