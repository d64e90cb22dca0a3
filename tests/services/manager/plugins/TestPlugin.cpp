// A plug-in library as the service manager loads one, built once per row of
// the loading tests. TEST_PLUGIN_BEHAVIOUR picks where binding stops:
//   0 a working plug-in with one decode provider for "tst",
//   1 no DllGetInterfaceFactory export,
//   2 the export answers a negative code,
//   3 the factory cannot create the service,
//   4 the service refuses Initialize.
// TEST_PLUGIN_KEY is the service's key. The library reports what happens to
// its objects to the test program through the function whose address the
// environment variable PIXAVON_TEST_PLUGIN_SINK holds, so the test sees
// every release done by this library's own code.
#include "base/core/Platform.h"

#include "services/model/ServiceManager.h"

#include <cwchar>
#include <cwctype>
#include <new>

#ifndef TEST_PLUGIN_BEHAVIOUR
#define TEST_PLUGIN_BEHAVIOUR 0
#endif
#ifndef TEST_PLUGIN_KEY
#define TEST_PLUGIN_KEY L"Probe"
#endif

#ifdef TEST_PLUGIN_DEPENDENCY
// From the library beside this one.
extern "C" __declspec(dllimport) int TestPluginDependencyValue();
#endif

namespace {

using Sink = void (*)(const wchar_t* key, const wchar_t* event);

void Report(const wchar_t* event)
{
    wchar_t text[32] = {};
    if (GetEnvironmentVariableW(L"PIXAVON_TEST_PLUGIN_SINK", text, 32) == 0)
        return;
    const auto address = static_cast<uintptr_t>(std::wcstoull(text, nullptr, 16));
    if (address != 0)
        reinterpret_cast<Sink>(address)(TEST_PLUGIN_KEY, event);
}

class CPluginService;

class CDecodeProvider final : public IDecodeProvider
{
public:
    explicit CDecodeProvider(IService* service) : m_service(service) {}
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IProvider) &&
            !SameGuid(iid, IID_IDecodeProvider))
            return 0;
        if (object != nullptr)
            *object = static_cast<IDecodeProvider*>(this);
        return 1;
    }
    void Release() override { delete this; }
    const wchar_t* GetName() override { return TEST_PLUGIN_KEY; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID* kind) override
    {
        if (kind == nullptr)
            return 0;
        *kind = IID_IDecodeProvider;
        return 1;
    }
    IService* GetService() override { return m_service; }
    int IsSupported(const wchar_t* extension) override
    {
        return extension != nullptr && _wcsicmp(extension, L"tst") == 0 ? 1 : 0;
    }
    int HasCapability(int, const wchar_t*) override { return 0; }
    int CreateService(IDecodeService**) override { return -18; }
    int CreateThumbnailService(IDecodeService**) override { return -18; }

protected:
    ~CDecodeProvider() override = default;

private:
    IService* m_service;
};

class CProviders final : public IEnumProviders
{
public:
    explicit CProviders(IProvider* provider) : m_provider(provider) {}
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    int Next(IProvider** provider) override
    {
        if (m_done)
            return 0;
        m_done = true;
        if (provider != nullptr)
            *provider = m_provider;
        return 1;
    }
    void Reset() override { m_done = false; }

protected:
    ~CProviders() override = default;

private:
    IProvider* m_provider;
    bool m_done = false;
};

class CPluginService final : public IService
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IService))
            return 0;
        if (object != nullptr)
            *object = static_cast<IService*>(this);
        return 1;
    }
    void Release() override
    {
        Report(L"service released");
        delete this;
    }
    int Initialize(IServiceManager* manager) override
    {
        m_manager = manager;
        Report(L"initialize");
        if (TEST_PLUGIN_BEHAVIOUR == 4)
            return 0;
        m_provider = new (std::nothrow) CDecodeProvider(this);
        m_providers = m_provider != nullptr ? new (std::nothrow) CProviders(m_provider) : nullptr;
        return m_providers != nullptr ? 1 : 0;
    }
    const wchar_t* GetKey() override { return TEST_PLUGIN_KEY; }
    const wchar_t* GetName() override { return TEST_PLUGIN_KEY; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders** providers) override
    {
        if (providers == nullptr || m_providers == nullptr)
            return 0;
        m_providers->Reset();
        *providers = m_providers;
        return 1;
    }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override { Report(L"language"); }
    void OnSettingChanged() override {}

protected:
    ~CPluginService() override
    {
        if (m_providers != nullptr)
            m_providers->Release();
        if (m_provider != nullptr)
            m_provider->Release();
    }

private:
    IServiceManager* m_manager = nullptr;
    CDecodeProvider* m_provider = nullptr;
    CProviders* m_providers = nullptr;
};

class CFactory final : public IInterfaceFactory
{
public:
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IInterfaceFactory))
            return 0;
        if (object != nullptr)
            *object = static_cast<IInterfaceFactory*>(this);
        return 1;
    }
    void Release() override
    {
        Report(L"factory released");
        delete this;
    }
    int CreateInterface(const GUID* iid, void** object) override
    {
        if (object == nullptr)
            return -17;
        if (iid == nullptr || (!SameGuid(*iid, IID_IService) && !SameGuid(*iid, IID_IKnown)))
            return -7;
        if (TEST_PLUGIN_BEHAVIOUR == 3)
            return -20;
        CPluginService* service = new (std::nothrow) CPluginService();
        if (service == nullptr)
            return -20;
        *object = static_cast<IService*>(service);
        return 0;
    }

protected:
    ~CFactory() override = default;
};

} // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    // Reports that the library's code ran at all.
    if (reason == DLL_PROCESS_ATTACH)
        Report(L"attached");
    return TRUE;
}

#if TEST_PLUGIN_BEHAVIOUR != 1
extern "C" __declspec(dllexport) int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
#ifdef TEST_PLUGIN_DEPENDENCY
    if (TestPluginDependencyValue() != 42)
        return -2;
#endif
    if (factory == nullptr)
        return -17;
    if (TEST_PLUGIN_BEHAVIOUR == 2)
        return -2;
    if (iid == nullptr || (!SameGuid(*iid, IID_IService) && !SameGuid(*iid, IID_IKnown)))
        return -7;
    *factory = new (std::nothrow) CFactory();
    return *factory != nullptr ? 0 : -20;
}
#endif
