#pragma once

#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/text/String.h"
#include "services/basic/BasicText.h"
#include "services/model/ServiceInterfaces.h"

// The first slots every provider of the Basic service shares: identity,
// release, the texts loaded from the string table on every call, the kind,
// the owning service, and the enabled flag kept in the service's section
// under the provider's own value name ("EncodeProvider", ...), read at
// construction with default 1 and written at once by SetEnabled.
//
// Made and released by the service's provider enumerator on the main
// thread; the flag is one integer that workers read without a lock.
template <class TInterface, const GUID& Kind> class CProviderBasic : public TInterface
{
public:
    CProviderBasic(const CProviderBasic&) = delete;
    CProviderBasic& operator=(const CProviderBasic&) = delete;

    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) && !SameGuid(iid, Kind))
            return 0;
        if (object != nullptr)
            *object = static_cast<TInterface*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override
    {
        LoadBasicText(m_nameId, m_name);
        return m_name;
    }
    const wchar_t* GetDescription() override
    {
        LoadBasicText(m_descriptionId, m_description);
        return m_description;
    }
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override
    {
        m_enabled = enabled;
        GetAppContext()->WriteServiceInt(kServiceKey, m_valueName, enabled);
        return 1;
    }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = Kind;
        return 1;
    }
    IService* GetService() override { return m_service; }

    const wchar_t* GetValueName() const { return m_valueName; }

protected:
    CProviderBasic(IService* service, const wchar_t* valueName, UINT nameId, UINT descriptionId)
        : m_service(service), m_valueName(valueName), m_nameId(nameId), m_descriptionId(descriptionId)
    {
        m_enabled = GetAppContext()->ReadServiceFlag(kServiceKey, valueName);
    }
    virtual ~CProviderBasic() = default;

private:
    static constexpr const wchar_t* kServiceKey = L"Basic";

    IService* m_service;
    const wchar_t* m_valueName;
    UINT m_nameId;
    UINT m_descriptionId;
    int m_enabled = 1;
    CString m_name;
    CString m_description;
};
