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
{
    m_providers.Attach(new (std::nothrow) CProviderList(static_cast<IService*>(this)));
    if (m_providers) {
        m_providers->Add(new (std::nothrow) CSourceProviderResource(this));
        m_providers->Add(new (std::nothrow) CDataProviderResource(this));
    }
}

CServiceResource::~CServiceResource() = default;

int CServiceResource::QueryInterface(const GUID& iid, void** object)
{
    void* part = nullptr;
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
        part = static_cast<IService*>(this);
    else if (SameGuid(iid, IID_IFilterStringService))
        part = static_cast<IFilterStringService*>(this);
    else if (SameGuid(iid, IID_IFileTypeService))
        part = static_cast<IFileTypeService*>(this);
    else if (SameGuid(iid, IID_ISettingService))
        part = static_cast<ISettingService*>(this);
    else
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

int CServiceResource::Initialize(IServiceManager* manager)
{
    m_manager = manager;
    CAppContext* settings = GetAppContext();
    m_enabled = settings->IsServiceEnabled(kServiceKey);
    settings->ReadServiceInt(kServiceKey, L"ResourceAsFolder", &m_resourceAsFolder);
    return 1;
}

const wchar_t* CServiceResource::GetName()
{
    LoadResourceText(kResourceTextServiceName, m_name);
    return m_name;
}

const wchar_t* CServiceResource::GetDescription()
{
    LoadResourceText(kResourceTextServiceDescription, m_description);
    return m_description;
}

int CServiceResource::SetEnabled(int enabled)
{
    m_enabled = enabled;
    GetAppContext()->SetServiceEnabled(kServiceKey, enabled);
    return 1;
}

int CServiceResource::EnumProviders(IEnumProviders** providers)
{
    if (providers == nullptr || !m_providers)
        return 0;
    m_providers->Reset();
    *providers = m_providers.Get();
    return 1;
}

int CServiceResource::FindProvider(const GUID* kind, IProvider** provider)
{
    if (kind == nullptr || !m_providers)
        return 0;
    // From where the enumerator stands, as every service does.
    IProvider* candidate = nullptr;
    while (m_providers->Next(&candidate) != 0) {
        GUID candidateKind = {};
        if (candidate != nullptr && candidate->GetKind(&candidateKind) != 0 &&
            SameGuid(candidateKind, *kind)) {
            if (provider != nullptr)
                *provider = candidate;
            return 1;
        }
    }
    return 0;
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
