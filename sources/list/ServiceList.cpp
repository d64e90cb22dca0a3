#include "base/core/Platform.h"

#include "sources/list/ServiceList.h"

#include "services/basic/LocationAddress.h"
#include "services/bases/FileType.h"
#include "sources/list/ListFileParser.h"
#include "sources/list/ListIds.h"
#include "sources/list/ListServices.h"

#include <new>

namespace {

// The one file type of the service, made anew for every request.
class CEnumFileTypesList final : public CEnumBasic<IEnumFileTypes, IFileType, IID_IEnumFileTypes>
{
public:
    explicit CEnumFileTypesList(IService* service) : CEnumBasic(service)
    {
        CString description;
        LoadContainerText(kTextListFileType, description);
        Append(new (std::nothrow) CFileType(L".lst", description, 0, -1));
    }

protected:
    ~CEnumFileTypesList() override = default;
};

} // namespace

CServiceList::CServiceList() : CContainerService(L"List", kTextListService, kTextListServiceDescription)
{
    if (CProviderList* providers = GetProviders()) {
        providers->Add(new (std::nothrow) CSourceProviderList(this));
        providers->Add(new (std::nothrow) CDataProviderList(this));
    }
}

void* CServiceList::FindPart(const GUID& iid)
{
    if (SameGuid(iid, IID_IFilterStringService))
        return static_cast<IFilterStringService*>(this);
    if (SameGuid(iid, IID_IFileTypeService))
        return static_cast<IFileTypeService*>(this);
    return CContainerService::FindPart(iid);
}

const wchar_t* CServiceList::GetOpenFilter()
{
    LoadContainerText(kTextListOpenFilter, m_openFilter);
    return m_openFilter;
}

int CServiceList::EnumFileTypes(IEnumFileTypes** fileTypes)
{
    if (fileTypes == nullptr)
        return 0;
    CEnumFileTypesList* types = new (std::nothrow) CEnumFileTypesList(this);
    if (types == nullptr)
        return 0;
    *fileTypes = types;
    return 1;
}

CSourceProviderList::CSourceProviderList(IService* service)
    : CContainerProvider(service, L"SourceProvider", kTextListSourceProvider,
                         kTextListSourceProviderDescription)
{}

HICON CSourceProviderList::GetIcon(int, int size)
{
    // Shared icons belong to the system's cache: callers never destroy them.
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_LIST_SERVICE),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

int CSourceProviderList::CanSearch(const wchar_t* uri)
{
    return ParseListUri(uri, nullptr) ? 1 : 0;
}

int CSourceProviderList::IsContainer(const wchar_t* uri, int* kind)
{
    if (!ParseListUri(uri, nullptr))
        return 0;
    if (kind != nullptr)
        *kind = 0;
    return 1;
}

int CSourceProviderList::GetParentUri(const wchar_t* uri, IString* parent)
{
    CString path;
    if (!ParseListUri(uri, &path))
        return 0;
    return GetFolderSourceUri(path, parent) ? 1 : 0;
}

int CSourceProviderList::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    CSourceServiceList* search = new (std::nothrow) CSourceServiceList(this);
    if (search == nullptr)
        return 0;
    *worker = search;
    return 1;
}

CDataProviderList::CDataProviderList(IService* service)
    : CContainerProvider(service, L"DataProvider", kTextListDataProvider, kTextListDataProviderDescription)
{}

int CDataProviderList::CanRead(const wchar_t* uri)
{
    return ParseListUri(uri, nullptr) ? 1 : 0;
}

int CDataProviderList::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    CDataServiceList* read = new (std::nothrow) CDataServiceList(this);
    if (read == nullptr)
        return 0;
    *worker = read;
    return 1;
}
