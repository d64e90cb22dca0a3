#include "base/core/Platform.h"

#include "sources/resource/ServiceResource.h"

#include "appcore/settings/AppContext.h"
#include "sources/resource/DialogResourceServiceSetting.h"
#include "sources/common/ProviderList.h"
#include "sources/resource/DataProviderResource.h"
#include "sources/resource/EnumFileTypesResource.h"
#include "sources/resource/ResourceText.h"
#include "sources/resource/SourceProviderResource.h"

#include <new>

namespace {

constexpr wchar_t kServiceKey[] = L"Resource";

} // namespace

CServiceResource::CServiceResource()
    : CBuiltInServiceBase(kServiceKey, kResourceTextServiceName, kResourceTextServiceDescription)
{
    CProviderList* providers = new (std::nothrow) CProviderList(static_cast<IService*>(this));
    SetProviders(providers);
    if (providers != nullptr) {
        providers->Add(new (std::nothrow) CSourceProviderResource(this));
        providers->Add(new (std::nothrow) CDataProviderResource(this));
    }
}

CServiceResource::~CServiceResource() = default;

void* CServiceResource::FindPart(const GUID& iid)
{
    if (SameGuid(iid, IID_IFilterStringService))
        return static_cast<IFilterStringService*>(this);
    if (SameGuid(iid, IID_IFileTypeService))
        return static_cast<IFileTypeService*>(this);
    if (SameGuid(iid, IID_ISettingService))
        return static_cast<ISettingService*>(this);
    return CBuiltInServiceBase::FindPart(iid);
}

void CServiceResource::LoadText(UINT id, CString& text)
{
    LoadResourceText(id, text);
}

int CServiceResource::Initialize(IServiceManager* manager)
{
    CBuiltInServiceBase::Initialize(manager);
    GetAppContext()->ReadServiceInt(kServiceKey, L"ResourceAsFolder", &m_resourceAsFolder);
    return 1;
}

const wchar_t* CServiceResource::GetOpenFilter()
{
    LoadResourceText(kResourceTextOpenFilter, m_openFilter);
    return m_openFilter;
}

int CServiceResource::EnumFileTypes(IEnumFileTypes** fileTypes)
{
    if (fileTypes == nullptr)
        return 0;
    CEnumFileTypesResource* types = new (std::nothrow) CEnumFileTypesResource(this);
    if (types == nullptr)
        return 0;
    *fileTypes = types;
    return 1;
}

int CServiceResource::ShowSettings(HWND owner)
{
    CDialogResourceServiceSetting dialog(owner);
    dialog.m_resourceAsFolder = m_resourceAsFolder;
    if (dialog.DoModal() != IDOK)
        return 0;
    SetResourceAsFolder(dialog.m_resourceAsFolder);
    return 1;
}

void CServiceResource::SetResourceAsFolder(int asFolder)
{
    m_resourceAsFolder = asFolder;
    GetAppContext()->WriteServiceInt(kServiceKey, L"ResourceAsFolder", asFolder);
}
