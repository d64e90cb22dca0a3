#include "base/core/Platform.h"

#include "plugins/Archive/pane/OnSiteExplorerArchive.h"

#include "plugins/Archive/ArchiveResources.h"
#include "plugins/Archive/model/ArchiveLocation.h"
#include "plugins/Archive/pane/OnSiteExplorerServiceArchive.h"
#include "plugins/Kit/Application.h"

#include <new>

namespace archive {

namespace {

const wchar_t* LoadExplorerText(UINT id, CString& text)
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr || !application->LoadString(id, text))
        text = L"";
    return text;
}

} // namespace

COnSiteExplorerArchive::~COnSiteExplorerArchive() = default;

void COnSiteExplorerArchive::Release()
{
    delete this;
}

int COnSiteExplorerArchive::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IExplorer) && !SameGuid(iid, IID_IOnSiteExplorer))
        return 0;
    if (object != nullptr)
        *object = static_cast<IOnSiteExplorer*>(this);
    return 1;
}

const wchar_t* COnSiteExplorerArchive::GetName()
{
    return LoadExplorerText(IDS_ARCHIVE_EXPLORER_NAME, m_name);
}

const wchar_t* COnSiteExplorerArchive::GetDescription()
{
    return LoadExplorerText(IDS_ARCHIVE_EXPLORER_DESCRIPTION, m_description);
}

HICON COnSiteExplorerArchive::GetIcon(int, int size)
{
    const kit::CApplication* application = kit::GetApplication();
    if (application == nullptr)
        return nullptr;
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(LoadImageW(application->GetResourceInstance(),
                                         MAKEINTRESOURCEW(IDI_ARCHIVE_ROOT), IMAGE_ICON, size, size,
                                         LR_SHARED));
}

int COnSiteExplorerArchive::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IOnSiteExplorer;
    return 1;
}

int COnSiteExplorerArchive::Accepts(const wchar_t* uri)
{
    if (uri == nullptr)
        return 0;
    return ParseArchiveLocation(uri, nullptr, nullptr, false) == 1 ? 1 : 0;
}

int COnSiteExplorerArchive::CreateService(IOnSiteExplorerService** session)
{
    if (session == nullptr)
        return 0;
    *session = new (std::nothrow) COnSiteExplorerServiceArchive(this);
    return *session != nullptr ? 1 : 0;
}

} // namespace archive
