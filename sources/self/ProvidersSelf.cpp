#include "base/core/Platform.h"

#include "sources/self/ProvidersSelf.h"

#include "sources/self/SelfIds.h"
#include "sources/self/WorkersSelf.h"

#include <cwchar>
#include <new>

// ---- Source ----

CSourceProviderSelf::CSourceProviderSelf(CServiceSelf* service)
    : CProviderSelf(service, L"SourceProvider", IDS_SELF_SOURCE_NAME, IDS_SELF_SOURCE_DESCRIPTION)
{}

HICON CSourceProviderSelf::GetIcon(int, int size)
{
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_SELF_PROGRAM),
                                           IMAGE_ICON, size, size, LR_SHARED));
}

int CSourceProviderSelf::CanSearch(const wchar_t* uri)
{
    const CString& package = GetPackagePath();
    return uri != nullptr && uri[0] != 0 && !package.IsEmpty() && _wcsicmp(uri, package.GetText()) == 0 ? 1
                                                                                                        : 0;
}

int CSourceProviderSelf::CreateService(ISourceService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CSourceServiceSelf(this, GetSelfService(), GetPackagePath());
    return *worker != nullptr ? 1 : 0;
}

// ---- Data ----

CDataProviderSelf::CDataProviderSelf(CServiceSelf* service)
    : CProviderSelf(service, L"DataProvider", IDS_SELF_DATA_NAME, IDS_SELF_DATA_DESCRIPTION)
{}

int CDataProviderSelf::CanRead(const wchar_t* uri)
{
    CString entry;
    return SplitSelfUri(uri, GetPackagePath(), entry) ? 1 : 0;
}

int CDataProviderSelf::CreateService(IDataService** worker)
{
    if (worker == nullptr)
        return 0;
    *worker = new (std::nothrow) CDataServiceSelf(this, GetSelfService(), GetPackagePath());
    return *worker != nullptr ? 1 : 0;
}
