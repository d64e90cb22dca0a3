#pragma once

#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "services/model/ServiceInterfaces.h"

#include <vector>

namespace kit {

// The providers of a plug-in's service, in the order the host lists them,
// and the one enumerator the service lends over them. The list owns both;
// the enumerator goes first, so it never outlives what it lends.
class CProviderList
{
public:
    CProviderList() = default;
    ~CProviderList();

    CProviderList(const CProviderList&) = delete;
    CProviderList& operator=(const CProviderList&) = delete;

    // Takes the provider over; false (and the provider released) when memory
    // runs out. A null provider is refused.
    bool Add(IProvider* provider);
    // Releases every provider.
    void RemoveAll();

    int GetCount() const { return static_cast<int>(m_providers.size()); }
    IProvider* GetAt(int index) const;

    // IService::EnumProviders: rewinds the enumerator and lends it; 0 for a
    // null out-pointer or an empty list.
    int Enum(IEnumProviders** providers);
    // IService::FindProvider: the first provider of that kind, searched from
    // the first element, whatever the enumerator's position.
    int Find(const GUID* kind, IProvider** provider) const;

private:
    class CEnumerator;

    std::vector<CKnownPtr<IProvider>> m_providers;
    CKnownPtr<IEnumProviders> m_enumerator;
};

} // namespace kit
