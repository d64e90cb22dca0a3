#include "base/core/Platform.h"

#include "sources/common/BuiltInServiceBase.h"

#include "appcore/settings/AppContext.h"

CBuiltInServiceBase::CBuiltInServiceBase(const wchar_t* key, UINT nameId, UINT descriptionId)
    : m_key(key), m_nameId(nameId), m_descriptionId(descriptionId)
{}

CBuiltInServiceBase::~CBuiltInServiceBase() = default;

int CBuiltInServiceBase::QueryInterface(const GUID& iid, void** object)
{
    void* part = FindPart(iid);
    if (part == nullptr)
        return 0;
    if (object != nullptr)
        *object = part;
    return 1;
}

void* CBuiltInServiceBase::FindPart(const GUID& iid)
{
    if (SameGuid(iid, IID_IKnown) || SameGuid(iid, IID_IService))
        return static_cast<IService*>(this);
    return nullptr;
}

int CBuiltInServiceBase::Initialize(IServiceManager* manager)
{
    m_manager = manager;
    m_enabled = GetAppContext()->IsServiceEnabled(m_key);
    return 1;
}

const wchar_t* CBuiltInServiceBase::GetName()
{
    LoadText(m_nameId, m_name);
    return m_name;
}

const wchar_t* CBuiltInServiceBase::GetDescription()
{
    LoadText(m_descriptionId, m_description);
    return m_description;
}

int CBuiltInServiceBase::SetEnabled(int enabled)
{
    m_enabled = enabled;
    GetAppContext()->SetServiceEnabled(m_key, enabled);
    return 1;
}

int CBuiltInServiceBase::EnumProviders(IEnumProviders** providers)
{
    if (providers == nullptr || !m_providers)
        return 0;
    m_providers->Reset();
    *providers = m_providers.Get();
    return 1;
}

int CBuiltInServiceBase::FindProvider(const GUID* kind, IProvider** provider)
{
    if (kind == nullptr || !m_providers)
        return 0;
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
