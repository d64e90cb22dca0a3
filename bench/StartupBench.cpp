// Start-up of the program, from the application object's InitInstance to the
// message loop's first idle pass: settings store, language modules, service
// manager with its built-in services and the plug-ins of the program's folder,
// controller and main window. Each iteration is a whole start and exit in a
// folder holding 0 or 5 plug-in libraries; only the start is timed.
#include "base/core/Platform.h"

#include "program/application/Application.h"
#include "program/application/StartupSeams.h"
#include "appcore/settings/AppContext.h"
#include "services/manager/ServiceMgr.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

// The program's seams with a service manager of its own per start (the
// program's one manager lives for the process).
class CBenchSeams final : public CStartupSeams
{
public:
    int CreateServices(int runMode, const CString& programPath, IPersistentKeyService* settings) override
    {
        CServiceMgrOptions options;
        options.runMode = runMode;
        options.programPath = programPath;
        options.settings = settings;
        m_manager = std::make_unique<CServiceMgr>(options);
        return m_manager->Start() == 0 ? 1 : 0;
    }
    void BroadcastLanguage(LANGID language) override { m_manager->BroadcastLanguage(language); }
    void UnloadServices() override
    {
        if (m_manager)
            m_manager->UnloadServices();
        m_manager.reset();
    }
    void GetServiceKeys(CStringArray& builtIn, CStringArray& plugins) override
    {
        for (int i = 0; m_manager && i < m_manager->GetServiceRegCount(); ++i)
            (m_manager->GetServiceReg(i)->GetPath().IsEmpty() ? builtIn : plugins)
                .Add(m_manager->GetServiceReg(i)->GetService()->GetKey());
    }
    int CheckFileAssociations(const StartupFlags&) override { return 1; }

private:
    std::unique_ptr<CServiceMgr> m_manager;
};

// Ends the loop at its first idle pass and notes when that was.
class CBenchApplication final : public CApplication
{
public:
    using CApplication::CApplication;
    bool OnIdle(int count) override
    {
        if (count == 0) {
            idleAt = std::chrono::steady_clock::now();
            EndLoop();
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
        }
        return false;
    }
    std::chrono::steady_clock::time_point idleAt;
};

std::wstring MakeFolder(int plugins)
{
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp) + L"pixavon-startup-bench-" + std::to_wstring(plugins) + L"\\";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring program = folder + L"Pixavon.exe";
    ::CopyFileW(PIXAVON_PROGRAM, program.c_str(), FALSE);
    for (int i = 1; i <= plugins; ++i)
        ::CopyFileW(PIXAVON_BENCH_PLUGIN, (folder + L"Bench" + std::to_wstring(i) + L".dll").c_str(), FALSE);
    // A store as an earlier start here left it: no first run, no repairs.
    CAppContext settings((folder + L"Pixavon.xml").c_str());
    settings.CreateStore(kSettingModeLocal);
    settings.WriteString(nullptr, L"AppPath", program.c_str());
    settings.WriteString(nullptr, L"AppVersionStr", L"0.1.0.0");
    settings.Save();
    return folder;
}

void StartToFirstIdle(benchmark::State& state)
{
    const std::wstring folder = MakeFolder(static_cast<int>(state.range(0)));
    const std::wstring program = folder + L"Pixavon.exe";
    for (auto _ : state) {
        CBenchSeams seams;
        CAppContext settings((folder + L"Pixavon.xml").c_str());
        CBenchApplication app(&seams, &settings);
        app.SetProgramIdentity(program.c_str(), L"0.1.0.0");
        app.SetCommandLine(L"Pixavon.exe /g");
        const auto start = std::chrono::steady_clock::now();
        if (!app.InitInstance(::GetModuleHandleW(nullptr))) {
            state.SkipWithError("start-up failed");
            break;
        }
        app.Run();
        state.SetIterationTime(std::chrono::duration<double>(app.idleAt - start).count());
    }
}
BENCHMARK(StartToFirstIdle)->Arg(0)->Arg(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
