#include "base/core/Platform.h"

#include "sources/icon/ProvidersIcon.h"

#include "base/files/Path.h"
#include "base/threads/ScopedLock.h"
#include "sources/icon/IconIds.h"
#include "sources/icon/IconUri.h"
#include "sources/icon/WorkersIcon.h"

#include <algorithm>
#include <new>

// ---- Source ----

CSourceProviderIcon::CSourceProviderIcon(CServiceIcon* service)
    : CProviderIcon(service, L"SourceProvider", IDS_ICON_SOURCE_NAME, IDS_ICON_SOURCE_DESCRIPTION)
{}

int CSourceProviderIcon::CanSearch(const wchar_t* uri)
{
    return ParseIconUri(uri, nullptr, nullptr, true) ? 1 : 0;
}

int CSourceProviderIcon::IsContainer(const wchar_t* uri, int* kind)
{
    if (CanSearch(uri) == 0)
        return 0;
    if (kind != nullptr)
        *kind = 1;
    return 1;
}

int CSourceProviderIcon::GetParentUri(const wchar_t* uri, IString* parent)
{
    CString path;
    CString image;
    if (parent == nullptr || !ParseIconUri(uri, &path, &image, false))
        return 0;
    if (!image.IsEmpty())
        return parent->SetString(path) >= 0 ? 1 : 0;
    CString folder;
    if (!GetParentFolder(path, folder))
        return 0;
    return parent->SetString(folder) >= 0 ? 1 : 0;
}

int CSourceProviderIcon::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CSourceServiceIcon(this, GetIconService());
    return *worker != nullptr ? 1 : 0;
}

// ---- Data ----

CDataProviderIcon::CDataProviderIcon(CServiceIcon* service)
    : CProviderIcon(service, L"DataProvider", IDS_ICON_DATA_NAME, IDS_ICON_DATA_DESCRIPTION)
{}

int CDataProviderIcon::CanRead(const wchar_t* uri)
{
    if (uri == nullptr || _wcsnicmp(uri, L"icon", 4) != 0)
        return 0;
    return ParseIconUri(uri, nullptr, nullptr, true) ? 1 : 0;
}

int CDataProviderIcon::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CDataServiceIcon(this, GetIconService());
    return *worker != nullptr ? 1 : 0;
}

// ---- Explorers ----

CExplorerProviderIcon::CExplorerProviderIcon(CServiceIcon* service)
    : CProviderIcon(service, L"ExplorerProvider", IDS_ICON_EXPLORER_NAME, IDS_ICON_EXPLORER_DESCRIPTION)
{}

CExplorerProviderIcon::~CExplorerProviderIcon() = default;

int CExplorerProviderIcon::EnumExplorers(IEnumExplorers** explorers)
{
    if (explorers == nullptr)
        return 0;
    if (!m_explorers)
        m_explorers.Attach(new (std::nothrow) CEnumExplorersIcon(this));
    *explorers = m_explorers.Get();
    return m_explorers ? 1 : 0;
}

CEnumExplorersIcon::CEnumExplorersIcon(IExplorerProvider* provider) : CEnumBasic(provider)
{
    Append(new (std::nothrow) CIconNewExplorerIcon(provider));
}

int CIconNewExplorerIcon::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) && !SameGuid(iid, IID_IOffSiteExplorer) &&
        !SameGuid(iid, IID_IContextMenuExplorer))
        return 0;
    if (object != nullptr)
        *object = static_cast<IContextMenuExplorer*>(this);
    return 1;
}

const wchar_t* CIconNewExplorerIcon::GetName()
{
    LoadIconText(IDS_ICON_NEW_NAME, m_name);
    return m_name;
}

const wchar_t* CIconNewExplorerIcon::GetDescription()
{
    LoadIconText(IDS_ICON_NEW_DESCRIPTION, m_description);
    return m_description;
}

HICON CIconNewExplorerIcon::GetIcon(int, int size)
{
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_ICON_NEW),
                                           IMAGE_ICON, size, size, LR_SHARED));
}

int CIconNewExplorerIcon::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IContextMenuExplorer;
    return 1;
}

int CIconNewExplorerIcon::IsApplicable(const wchar_t* uri, int, CImageSourceSelection*)
{
    CString image;
    return ParseIconUri(uri, nullptr, &image, false) && image.IsEmpty() ? 1 : 0;
}

int CIconNewExplorerIcon::CreateService(IContextMenuExplorerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) CIconNewExplorerServiceIcon(this);
    return *session != nullptr ? 1 : 0;
}

// ---- Monitor ----

CMonitorProviderIcon::CMonitorProviderIcon(CServiceIcon* service)
    : CProviderIcon(service, L"MonitorProvider", IDS_ICON_MONITOR_NAME, IDS_ICON_MONITOR_DESCRIPTION)
{}

int CMonitorProviderIcon::CanMonitor(const wchar_t* uri)
{
    CString image;
    return ParseIconUri(uri, nullptr, &image, false) && image.IsEmpty() ? 1 : 0;
}

int CMonitorProviderIcon::CreateService(IMonitorService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CMonitorServiceIcon(this, GetIconService());
    return *worker != nullptr ? 1 : 0;
}

bool CMonitorProviderIcon::Add(CMonitorServiceIcon* worker)
{
    CScopedLock lock(m_lock);
    try {
        m_workers.push_back(worker);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CMonitorProviderIcon::Remove(CMonitorServiceIcon* worker)
{
    CScopedLock lock(m_lock);
    const auto found = std::find(m_workers.begin(), m_workers.end(), worker);
    if (found == m_workers.end())
        return false;
    m_workers.erase(found);
    return true;
}

void CMonitorProviderIcon::NotifyAdded(const wchar_t* fileUri, const wchar_t* path, int count, int first)
{
    CScopedLock lock(m_lock);
    for (CMonitorServiceIcon* worker : m_workers)
        worker->DeliverAdded(fileUri, path, count, first);
}

void CMonitorProviderIcon::NotifyRemoved(const wchar_t* imageUri, const wchar_t* path, int countBefore,
                                         int index)
{
    CScopedLock lock(m_lock);
    for (CMonitorServiceIcon* worker : m_workers)
        worker->DeliverRemoved(imageUri, path, countBefore, index);
}

// ---- Storage ----

CStorageProviderIcon::CStorageProviderIcon(CServiceIcon* service)
    : CProviderIcon(service, L"StorageProvider", IDS_ICON_STORAGE_NAME, IDS_ICON_STORAGE_DESCRIPTION)
{}

int CStorageProviderIcon::CanStore(const wchar_t* uri, const wchar_t*, const GUID* operation)
{
    CString image;
    if (operation == nullptr || !ParseIconUri(uri, nullptr, &image, false))
        return 0;
    if (SameGuid(*operation, IID_IUpdateStorageService))
        return 1;
    if (image.IsEmpty())
        return SameGuid(*operation, IID_ICreateStorageService) ? 1 : 0;
    return SameGuid(*operation, IID_IDeleteStorageService) ? 1 : 0;
}

int CStorageProviderIcon::SupportsOperation(const GUID* operation)
{
    if (operation == nullptr)
        return 0;
    return SameGuid(*operation, IID_ICreateStorageService) ||
                   SameGuid(*operation, IID_IDeleteStorageService) ||
                   SameGuid(*operation, IID_IUpdateStorageService)
               ? 1
               : 0;
}

int CStorageProviderIcon::CreateService(const GUID* operation, void** worker)
{
    if (operation == nullptr || worker == nullptr || SupportsOperation(operation) == 0)
        return 0;
    // The worker answers for itself once it is handed out; until then it is
    // the owner's.
    CKnownPtr<ICreateStorageService> storage(new (std::nothrow) CStorageServiceIcon(this, GetIconService()));
    if (!storage || storage->QueryInterface(*operation, worker) == 0)
        return 0;
    storage.Detach();
    return 1;
}
