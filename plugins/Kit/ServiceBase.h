#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "plugins/Kit/ProviderList.h"
#include "services/model/ServiceInterfaces.h"

namespace kit {

// The service each plug-in library hands the host. It answers the library's
// key, and its name and description from the library's string table in the
// chosen language; keeps the settings facade the host lends at Initialize
// for the whole library; and lends its providers. The enable flag lives in
// the library's settings section as "ServiceEnabled".
class CServiceBase : public IService
{
public:
    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    int Initialize(IServiceManager* manager) override;
    const wchar_t* GetKey() override;
    const wchar_t* GetName() override;
    const wchar_t* GetDescription() override;
    int IsEnabled() override;
    int SetEnabled(int enabled) override;
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override { return m_providers.Enum(providers); }
    int FindProvider(const GUID* kind, IProvider** provider) override
    {
        return m_providers.Find(kind, provider);
    }
    void SetLanguage(LANGID language) override;
    void OnSettingChanged() override {}

protected:
    CServiceBase() = default;
    ~CServiceBase() override = default;

    // Where a plug-in adds the providers it offers, after the facade is
    // kept; false refuses the service.
    virtual bool OnInitialize() { return true; }

    CProviderList& Providers() { return m_providers; }

private:
    // The string in the chosen language, or the key when the library has
    // none, so the host never shows an empty name.
    const wchar_t* LoadText(UINT id, CString& text);

    IServiceManager* m_manager = nullptr;
    CProviderList m_providers;
    CString m_name;
    CString m_description;
};

} // namespace kit
