// A plug-in library that the program loads from its folder like any other:
// its one service, "Probe", writes at each language broadcast the language
// ("language=<id>") and then every registered service, one a line in UTF-8 as
// its key, a tab and its name in the language of the moment, to the file
// named by the environment variable PIXAVON_PROBE_FILE. The start-up tests
// read that file to see what the running program registered, in which order,
// and what each service calls itself.
#include "base/core/Platform.h"

#include "services/bases/ServiceFactory.h"
#include "services/model/ServiceGuid.h"
#include "services/model/ServiceManager.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

std::string ToUtf8(const wchar_t* text)
{
    if (text == nullptr || *text == 0)
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(length > 0 ? length - 1 : 0), '\0');
    if (length > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

class CProbeService final : public IService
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
    void Release() override { delete this; }
    int Initialize(IServiceManager* manager) override
    {
        m_manager = manager;
        return 1;
    }
    const wchar_t* GetKey() override { return L"Probe"; }
    const wchar_t* GetName() override { return L"Probe"; }
    const wchar_t* GetDescription() override { return L"Reports what the program registered"; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    IServiceManager* GetServiceManager() override { return m_manager; }
    int EnumProviders(IEnumProviders**) override { return 0; }
    int FindProvider(const GUID*, IProvider**) override { return 0; }
    void SetLanguage(LANGID language) override { Report(language); }
    void OnSettingChanged() override {}

private:
    ~CProbeService() override = default;

    void Report(LANGID language)
    {
        wchar_t path[MAX_PATH * 2];
        const DWORD length = ::GetEnvironmentVariableW(L"PIXAVON_PROBE_FILE", path, MAX_PATH * 2);
        if (length == 0 || length >= MAX_PATH * 2 || m_manager == nullptr)
            return;
        std::string text = "language=" + std::to_string(language) + "\n";
        for (int i = 0; i < m_manager->GetServiceCount(); ++i) {
            IService* service = m_manager->GetService(i);
            if (service == nullptr) {
                text += "(none)\n";
                continue;
            }
            text += ToUtf8(service->GetKey()) + "\t" + ToUtf8(service->GetName()) + "\n";
        }
        FILE* file = _wfopen(path, L"ab");
        if (file == nullptr)
            return;
        fwrite(text.data(), 1, text.size(), file);
        fclose(file);
    }

    IServiceManager* m_manager = nullptr;
};

} // namespace

extern "C" __declspec(dllexport) int DllGetInterfaceFactory(const GUID* iid, IInterfaceFactory** factory)
{
    return GetServiceFactory<CProbeService>(iid, factory);
}
