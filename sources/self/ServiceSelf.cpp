#include "base/core/Platform.h"

#include "sources/self/ServiceSelf.h"

#include "base/files/Path.h"
#include "sources/common/ProviderList.h"
#include "sources/self/ProvidersSelf.h"
#include "sources/self/SelfIds.h"
#include "sources/self/SelfText.h"

#include <new>

CServiceSelf::CServiceSelf() : CBuiltInServiceBase(kKey, IDS_SELF_SERVICE_NAME, IDS_SELF_SERVICE_DESCRIPTION)
{
    if (!GetAppFilePath(m_packagePath))
        m_packagePath.Assign(nullptr);
}

CServiceSelf::CServiceSelf(const wchar_t* packagePath)
    : CBuiltInServiceBase(kKey, IDS_SELF_SERVICE_NAME, IDS_SELF_SERVICE_DESCRIPTION),
      m_packagePath(packagePath)
{}

CServiceSelf::~CServiceSelf() = default;

int CServiceSelf::Initialize(IServiceManager* manager)
{
    CBuiltInServiceBase::Initialize(manager);
    if (GetProviders() != nullptr)
        return 1;
    CProviderList* providers = new (std::nothrow) CProviderList(this);
    SetProviders(providers);
    if (providers == nullptr)
        return 1;
    providers->Add(new (std::nothrow) CSourceProviderSelf(this));
    providers->Add(new (std::nothrow) CDataProviderSelf(this));
    return 1;
}

void CServiceSelf::LoadText(UINT id, CString& text)
{
    LoadSelfText(id, text);
}
