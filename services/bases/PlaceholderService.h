#pragma once

#include "base/core/Platform.h"

#include "base/text/String.h"
#include "services/model/ServiceInterfaces.h"

// A built-in service that is registered under its fixed key but has no
// providers yet, so the registration order, the keys that plug-ins must not
// take and the settings sections stay as they will be. It keeps its enabled
// flag as "ServiceEnabled" in its section like every service.
class CPlaceholderService : public IService
{
public:
    explicit CPlaceholderService(const wchar_t* key) : m_key(key) {}

    int QueryInterface(const GUID& iid, void** object) override;
    void Release() override { delete this; }

    int Initialize(IServiceManager* manager) override;
    const wchar_t* GetKey() override { return m_key; }
    const wchar_t* GetName() override { return m_key; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return m_enabled; }
    int SetEnabled(int enabled) override;
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override;
    int FindProvider(const GUID* kind, IProvider** provider) override;
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

protected:
    ~CPlaceholderService() override = default;

private:
    CString m_key;
    IServiceManager* m_manager = nullptr;
    int m_enabled = 1;
};
