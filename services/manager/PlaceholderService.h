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

// The scanner service ("Acquire", the key, scheme and section that stored
// data use). It refuses to start where the system's scanner interface cannot
// be reached; the program starts without it.
class CServiceWia final : public CPlaceholderService
{
public:
    // probe: whether the scanner interface can be reached; null asks the
    // system.
    explicit CServiceWia(bool (*probe)()) : CPlaceholderService(L"Acquire"), m_probe(probe) {}

    int Initialize(IServiceManager* manager) override;

    // Whether the system has a scanner device manager (its class is
    // registered); creating it is left to the first scan.
    static bool HasScannerInterface();

protected:
    ~CServiceWia() override = default;

private:
    bool (*m_probe)();
};
