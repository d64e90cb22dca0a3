// A plug-in library for the start-up benchmark: one service with no
// providers whose key is the library's file title, so copies under other
// names register as distinct plug-ins.
#include "base/core/Platform.h"

#include "services/bases/ServiceFactory.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceManager.h"

#include <new>

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

class CBenchService final : public IService
{
public:
    CBenchService()
    {
        wchar_t path[MAX_PATH];
        const DWORD length = ::GetModuleFileNameW(reinterpret_cast<HMODULE>(&__ImageBase), path, MAX_PATH);
        const wchar_t* title = path;
        for (DWORD i = 0; i < length && i < MAX_PATH; ++i)
            if (path[i] == L'\\' || path[i] == L'/')
                title = path + i + 1;
        int n = 0;
        for (; title[n] != 0 && title[n] != L'.' && n < 63; ++n)
            m_key[n] = title[n];
        m_key[n] = 0;
    }
    int QueryInterface(const GUID& iid, void** object) override
    {
        if (!SameGuid(iid, IID_IKnown) && !SameGuid(iid, IID_IService))
            return 0;
        if (object != nullptr)
            *object = static_cast<IService*>(this);
        return 1;
    }
    void Release() override { delete this; }
    int Initialize(IServiceManager* manager) override
    {
        m_manager = manager;
        return 1;
    }
    const wchar_t* GetKey() override { return m_key; }
    const wchar_t* GetName() override { return m_key; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID) override {}
    void OnSettingChanged() override {}

private:
    ~CBenchService() override = default;
    IServiceManager* m_manager = nullptr;
    wchar_t m_key[64] = {};
};

} // namespace

extern "C" __declspec(dllexport) int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    return GetServiceFactory<CBenchService>(iid, factory);
}
