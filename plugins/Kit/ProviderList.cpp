#include "base/core/Platform.h"

#include "plugins/Kit/ProviderList.h"

#include "services/model/ServiceGuid.h"

#include <new>
#include <utility>

namespace kit {

// Walks the list it was made for; the list outlives it.
class CProviderList::CEnumerator final : public IEnumProviders
{
public:
    explicit CEnumerator(const CProviderList& list) : m_list(list) {}

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IEnumProviders))
            return 0;
        if (object != nullptr)
            *object = static_cast<IEnumProviders*>(this);
        return 1;
    }
    void Release() override { delete this; }
    int Next(IProvider** provider) override
    {
        if (m_position >= m_list.GetCount())
            return 0;
        if (provider != nullptr)
            *provider = m_list.GetAt(m_position);
        ++m_position;
        return 1;
    }
    void Reset() override { m_position = 0; }

private:
    ~CEnumerator() override = default;

    const CProviderList& m_list;
    int m_position = 0;
};

CProviderList::~CProviderList()
{
    RemoveAll();
}

bool CProviderList::Add(IProvider* provider)
{
    CKnownPtr<IProvider> owned(provider);
    if (!owned)
        return false;
    try {
        m_providers.push_back(std::move(owned));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CProviderList::RemoveAll()
{
    m_enumerator.Reset();
    m_providers.clear();
}

IProvider* CProviderList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_providers[static_cast<size_t>(index)].Get();
}

int CProviderList::Enum(IEnumProviders** providers)
{
    if (providers == nullptr || m_providers.empty())
        return 0;
    if (!m_enumerator) {
        m_enumerator.Attach(new (std::nothrow) CEnumerator(*this));
        if (!m_enumerator)
            return 0;
    }
    m_enumerator->Reset();
    *providers = m_enumerator.Get();
    return 1;
}

int CProviderList::Find(const GUID* kind, IProvider** provider) const
{
    if (kind == nullptr || provider == nullptr)
        return 0;
    for (const CKnownPtr<IProvider>& candidate : m_providers) {
        GUID candidateKind = {};
        if (candidate->GetKind(&candidateKind) && SameGuid(candidateKind, *kind)) {
            *provider = candidate.Get();
            return 1;
        }
    }
    return 0;
}

} // namespace kit
