#include "base/core/Platform.h"

#include "operations/associations/FileTypeRegisterHelper.h"
#include "appcore/settings/AppContext.h"
#include "support/FakeAssociationServices.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

// As many made-up types as the Basic service offers real ones, so the
// benchmark never touches a real association of the prefix.
constexpr int kTypeCount = 24;

std::wstring Extension(int index)
{
    wchar_t name[32];
    swprintf(name, 32, L".pxbench%d", index);
    return name;
}

void DeleteTree(HKEY root, const std::wstring& path)
{
    ::RegDeleteTreeW(root, path.c_str());
    ::RegDeleteKeyW(root, path.c_str());
}

// Settings under a registry root of its own, the made-up types registered
// once, and everything removed at the end.
class CAssociationBench
{
public:
    CAssociationBench()
    {
        wchar_t root[96];
        swprintf(root, 96, L"Software\\PixavonTests\\bench-%lu", ::GetCurrentProcessId());
        m_root = root;
        Remove();
        m_settings = std::make_unique<CAppContext>(nullptr, m_root.c_str());
        m_settings->CreateStore(kSettingModeRegistry);
        std::vector<test::TypeSpec> types;
        for (int i = 0; i < kTypeCount; ++i)
            types.push_back({Extension(i), L"Bench Image", i % 3 == 0 ? 0x3 : 0, i});
        m_services.Add(L"Basic", types);
        m_environment.settings = m_settings.get();
        m_environment.services = &m_services;
        m_environment.shell = &m_shell;
        m_environment.appPath = L"C:\\Program Files\\Pixavon\\Pixavon.exe";
        m_environment.version = 0x0001000000000000ull;
        m_environment.osVersion = 6;
        CFileTypeRegisterHelper first(m_environment);
        first.RegisterChanged();
        m_settings->WriteString(nullptr, L"AppPath", m_environment.appPath);
        m_settings->WriteString(nullptr, L"AppVersionStr", L"1.0.0.0");
    }
    ~CAssociationBench()
    {
        m_settings.reset();
        Remove();
    }

    const CAssociationEnvironment& Environment() const { return m_environment; }
    CAppContext& Settings() { return *m_settings; }

private:
    void Remove()
    {
        for (int i = 0; i < kTypeCount; ++i) {
            const std::wstring extension = Extension(i);
            DeleteTree(HKEY_CURRENT_USER, L"Software\\Classes\\" + extension);
            DeleteTree(HKEY_CURRENT_USER, L"Software\\Classes\\" + extension.substr(1) + L"file");
            DeleteTree(HKEY_CURRENT_USER, L"Software\\Classes\\SystemFileAssociations\\" + extension);
        }
        DeleteTree(HKEY_CURRENT_USER, m_root);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\PixavonTests");
    }

    std::wstring m_root;
    std::unique_ptr<CAppContext> m_settings;
    test::CFakeServices m_services;
    test::CRecordingShell m_shell;
    CAssociationEnvironment m_environment;
};

// The pass every start runs: saved choices, services and backups agree.
void BM_StartupPassNothingChanged(benchmark::State& state)
{
    CAssociationBench bench;
    for (auto _ : state) {
        CFileTypeRegisterHelper helper(bench.Environment());
        benchmark::DoNotOptimize(helper.RegisterChanged());
    }
}
BENCHMARK(BM_StartupPassNothingChanged)->Unit(benchmark::kMillisecond);

// The same pass after a failed one: every type is registered again.
void BM_StartupPassRegisteringEveryType(benchmark::State& state)
{
    CAssociationBench bench;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Settings().WriteInt(nullptr, L"AssociatesFailure", 1);
        state.ResumeTiming();
        CFileTypeRegisterHelper helper(bench.Environment());
        benchmark::DoNotOptimize(helper.RegisterChanged());
    }
}
BENCHMARK(BM_StartupPassRegisteringEveryType)->Unit(benchmark::kMillisecond);

} // namespace
