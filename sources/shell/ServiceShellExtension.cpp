#include "base/core/Platform.h"

#include "sources/shell/ServiceShellExtension.h"

#include "base/core/ComPtr.h"
#include "services/basic/LocationAddress.h"
#include "sources/common/ProviderList.h"
#include "sources/shell/DataServiceShellExtension.h"
#include "sources/shell/ShellExtensionIds.h"
#include "sources/shell/ShellExtensionNamespace.h"
#include "sources/shell/ShellExtensionText.h"
#include "sources/shell/SourceServiceShellExtension.h"

#include <new>

namespace {

constexpr wchar_t kServiceKey[] = L"ShellExtension";

IServiceManager* ManagerOf(IService* service)
{
    return service != nullptr ? service->GetServiceManager() : nullptr;
}

} // namespace

CServiceShellExtension::CServiceShellExtension()
    : CBuiltInServiceBase(kServiceKey, kShellTextServiceName, kShellTextServiceDescription)
{
    CProviderList* providers = new (std::nothrow) CProviderList(static_cast<IService*>(this));
    SetProviders(providers);
    if (providers != nullptr) {
        providers->Add(new (std::nothrow) CSourceProviderShellExtension(this));
        providers->Add(new (std::nothrow) CDataProviderShellExtension(this));
    }
}

CServiceShellExtension::~CServiceShellExtension() = default;

void CServiceShellExtension::LoadText(UINT id, CString& text)
{
    LoadShellText(id, text);
}

CSourceProviderShellExtension::CSourceProviderShellExtension(IService* service)
    : CSourceProviderBase(service, L"SourceProvider", kShellTexts, kShellTextCount, kShellTextSourceName,
                          kShellTextSourceDescription)
{}

HICON CSourceProviderShellExtension::GetIcon(int, int size)
{
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SHELL_EXTENSION),
                                         IMAGE_ICON, size, size, LR_SHARED));
}

int CSourceProviderShellExtension::CanSearch(const wchar_t* uri)
{
    return IsShellUri(uri) ? 1 : 0;
}

int CSourceProviderShellExtension::IsContainer(const wchar_t* uri, int* kind)
{
    if (CanSearch(uri) == 0)
        return 0;
    if (kind != nullptr)
        *kind = 0;
    return 1;
}

int CSourceProviderShellExtension::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    CSourceServiceShellExtension* search =
        new (std::nothrow) CSourceServiceShellExtension(this, ManagerOf(GetOwnerService()));
    if (search == nullptr)
        return 0;
    *worker = search;
    return 1;
}

int CSourceProviderShellExtension::ResolveUri(const wchar_t* uri, IString* resolved)
{
    CString parsingName;
    if (!GetShellUriPath(uri, parsingName))
        return 0;
    CComPtr<IShellFolder> desktop(GetShellExtensionDesktop());
    CString canonical;
    if (!NormalizeShellParsingName(desktop.Get(), parsingName, canonical))
        return 0;
    CString address;
    MakeShellUri(canonical, address);
    if (resolved != nullptr)
        resolved->SetString(address);
    return 1;
}

CDataProviderShellExtension::CDataProviderShellExtension(IService* service)
    : CSourceProviderBase(service, L"DataProvider", kShellTexts, kShellTextCount, kShellTextDataName,
                          kShellTextDataDescription)
{}

int CDataProviderShellExtension::CanRead(const wchar_t* uri)
{
    return IsShellUri(uri) ? 1 : 0;
}

int CDataProviderShellExtension::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    CDataServiceShellExtension* read =
        new (std::nothrow) CDataServiceShellExtension(this, ManagerOf(GetOwnerService()));
    if (read == nullptr)
        return 0;
    *worker = read;
    return 1;
}
