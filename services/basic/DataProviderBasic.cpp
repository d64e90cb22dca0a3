#include "base/core/Platform.h"

#include "services/basic/DataProviderBasic.h"

#include "appcore/settings/AppContext.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/DataServiceBasic.h"

#include <new>

namespace {

constexpr wchar_t kServiceKey[] = L"Basic";
constexpr wchar_t kEnabledValue[] = L"DataProvider";

} // namespace

CDataProviderBasic::CDataProviderBasic(IService* service, CBasicServiceAccess* access)
    : m_service(service), m_access(access != nullptr ? access : &CBasicServiceAccess::GetDefault())
{
    m_enabled = GetAppContext()->ReadServiceFlag(kServiceKey, kEnabledValue);
}

int CDataProviderBasic::QueryInterface(const GUID& iid, void** object)
{
    if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, IID_IDataProvider))
        return 0;
    if (object != nullptr)
        *object = static_cast<IDataProvider*>(this);
    return 1;
}

const wchar_t* CDataProviderBasic::GetName()
{
    m_name = L"Basic Data Provider";
    return m_name;
}

const wchar_t* CDataProviderBasic::GetDescription()
{
    m_description = L"Provide the ability to read data from local file system";
    return m_description;
}

int CDataProviderBasic::SetEnabled(int enabled)
{
    m_enabled = enabled;
    GetAppContext()->WriteServiceInt(kServiceKey, kEnabledValue, enabled);
    return 1;
}

int CDataProviderBasic::GetKind(GUID* kind)
{
    if (kind == nullptr)
        return 0;
    *kind = IID_IDataProvider;
    return 1;
}

int CDataProviderBasic::CanRead(const wchar_t* uri)
{
    if (uri == nullptr || *uri == 0)
        return 0;
    return GetFileAttributesW(uri) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

int CDataProviderBasic::CanReadFile(const wchar_t* path)
{
    if (path == nullptr || *path == 0)
        return 0;
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? 1 : 0;
}

int CDataProviderBasic::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CDataServiceBasic(this, m_access);
    return *worker != nullptr ? 1 : 0;
}
