// Pixavon.exe started as its own process on the 1,000-photo folder, from
// CreateProcess to the moment its main window says (through its browse
// probe message) that every item has its thumbnail. The program runs from a
// folder of its own with settings beside it: no slider, no associations, its
// updater pointed at a loopback port nobody serves, and its thumbnail cache
// in a folder emptied before each start (cold). Beside it, in the same run:
// the controller alone on the same files, and the ceiling when that ran
// first in the same process.
#include "base/core/Platform.h"

#include "appcore/settings/AppContext.h"
#include "base/core/HandleOwner.h"

#include "support/BrowseBenchWorld.h"
#include "support/CameraPhotos.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using bench::CControllerBrowseResult;
using bench::CeilingRates;
using bench::ControllerBrowse;
using bench::CPhotoFolder;
using bench::kLoaderThumbnailThreads;
using bench::MakeFolders;
using bench::Photos;
using bench::ReportStages;
using bench::World;

// The program's installation for the benchmark; removed at exit.
class CProgramInstall
{
public:
    CProgramInstall()
    {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        m_folder =
            std::wstring(temp) + L"pixavon-start-bench-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        m_cache = m_folder + L"cache\\";
        MakeFolders(m_cache.substr(0, m_cache.size() - 1));
        m_program = m_folder + L"Pixavon.exe";
        m_stageTable = m_folder + L"stages.txt";
        m_ready = CopyFileW(PIXAVON_PROGRAM, m_program.c_str(), FALSE) != FALSE;
        CAppContext settings((m_folder + L"Pixavon.xml").c_str());
        m_ready = m_ready && settings.CreateStore(kSettingModeLocal) == 1;
        settings.WriteString(nullptr, L"AppPath", L"C:\\Elsewhere\\Pixavon.exe");
        settings.WriteInt(nullptr, L"EnableWallpaperSlider", 0);
        settings.WriteInt(nullptr, L"StartupFileAssociations", 0);
        settings.WriteInt(nullptr, L"CheckUpdate", 0);
        // Port 9 (discard) on the loopback: refused at once, nothing leaves
        // the machine.
        settings.WriteString(nullptr, L"UpdateAddress", L"http://127.0.0.1:9/index");
        std::wstring cache = m_cache.substr(0, m_cache.size() - 1);
        settings.WriteString(nullptr, L"CachePath", cache.c_str());
        m_ready = m_ready && settings.Save() == 1;
    }
    ~CProgramInstall()
    {
        ClearCache();
        RemoveDirectoryW(m_cache.c_str());
        DeleteFileW(m_program.c_str());
        DeleteFileW(m_stageTable.c_str());
        DeleteFileW((m_folder + L"Pixavon.xml").c_str());
        RemoveDirectoryW(m_folder.c_str());
    }

    bool IsReady() const { return m_ready; }
    const std::wstring& Program() const { return m_program; }
    // Where the program writes its stage table when its browse ends.
    const std::wstring& StageTable() const { return m_stageTable; }
    void ClearCache()
    {
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(FindFirstFileW((m_cache + L"*").c_str(), &found));
        if (!find)
            return;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileW((m_cache + found.cFileName).c_str());
        } while (FindNextFileW(find.Get(), &found));
    }

private:
    std::wstring m_folder;
    std::wstring m_cache;
    std::wstring m_program;
    std::wstring m_stageTable;
    bool m_ready = false;
};

struct CWindowOfProcess
{
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<CWindowOfProcess*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The frame's answer to one probe question; -1 when none came in time.
int AskProgram(HWND frame, WPARAM query)
{
    static const UINT message = RegisterWindowMessageW(L"Pixavon.BrowseProbe");
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(frame, message, query, 0, SMTO_ABORTIFHUNG, 10000, &answer))
        return -1;
    return static_cast<int>(answer);
}

struct CProgramStartResult
{
    double seconds = 0;
    // From the start to the main window first seen on screen.
    double windowSeconds = 0;
    int items = -1;
    int thumbnails = -1;
    bool ended = false;
    // The table the program wrote as it answered that every item had its
    // thumbnail; stagesRead false when there was none.
    CStageClock::CReading stages;
    bool stagesRead = false;
};

// One start of the program on folder, to the last thumbnail (bounded), then
// closed. The probe's queries: 0 items, 1 items with their thumbnail.
CProgramStartResult StartProgram(const CProgramInstall& install, const std::wstring& folder, int expected,
                                 benchmark::State& state)
{
    CProgramStartResult result;
    std::wstring argument = folder;
    if (!argument.empty() && argument.back() == L'\\')
        argument.pop_back();
    std::wstring line = L"\"" + install.Program() + L"\" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    DeleteFileW(install.StageTable().c_str());
    // The child inherits the variable, which switches its stage clock on.
    SetEnvironmentVariableW(CStageClock::kEnvironmentName, install.StageTable().c_str());
    const auto start = std::chrono::steady_clock::now();
    const BOOL created = CreateProcessW(install.Program().c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &info);
    SetEnvironmentVariableW(CStageClock::kEnvironmentName, nullptr);
    if (!created)
        return result;
    CKernelHandle process(info.hProcess);
    CKernelHandle thread(info.hThread);
    const auto bound = start + std::chrono::seconds(300);
    HWND frame = nullptr;
    while (std::chrono::steady_clock::now() < bound) {
        if (frame == nullptr) {
            CWindowOfProcess search{info.dwProcessId, nullptr};
            EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&search));
            frame = search.found;
            if (frame != nullptr)
                result.windowSeconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (frame != nullptr) {
            result.items = AskProgram(frame, 0);
            result.thumbnails = AskProgram(frame, 1);
            if (result.items == expected && result.thumbnails == expected)
                break;
        }
        if (WaitForSingleObject(process.Get(), 10) == WAIT_OBJECT_0)
            break;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    if (frame != nullptr)
        PostMessageW(frame, WM_CLOSE, 0, 0);
    result.ended = WaitForSingleObject(process.Get(), 60000) == WAIT_OBJECT_0;
    if (!result.ended) {
        TerminateProcess(process.Get(), 99);
        WaitForSingleObject(process.Get(), 10000);
    }
    result.stagesRead = CStageClock::ReadTable(install.StageTable().c_str(), result.stages);
    state.ResumeTiming();
    return result;
}

void BM_ProgramStartToLastThumbnail(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const CPhotoFolder& photos = Photos(count);
    CProgramInstall install;
    if (!install.IsReady()) {
        state.SkipWithError("the program could not be installed");
        return;
    }
    double seconds = 0;
    double fromWindow = 0;
    CProgramStartResult last;
    for (auto _ : state) {
        state.PauseTiming();
        install.ClearCache();
        state.ResumeTiming();
        last = StartProgram(install, photos.Folder(), count, state);
        seconds += last.seconds;
        fromWindow += last.seconds - last.windowSeconds;
        if (last.items != count || last.thumbnails != count) {
            state.SkipWithError("the program did not show every thumbnail in time");
            break;
        }
    }
    const double perStart = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["s/start"] = perStart;
    const double perWindow =
        state.iterations() > 0 ? fromWindow / static_cast<double>(state.iterations()) : 0.0;
    state.counters["s from window"] = perWindow;
    state.counters["items"] = last.items;
    state.counters["thumbs"] = last.thumbnails;
    // The program's own stages, per thumbnail, from Pixavon.exe's start.
    if (last.stagesRead)
        ReportStages(state, last.stages, last.thumbnails);
    else
        state.counters["no stage table"] = 1;
    // The controller alone on the same files, cold, outside the timing.
    World().ClearCache();
    const CControllerBrowseResult alone = ControllerBrowse(photos.Folder());
    if (alone.seconds > 0 && alone.thumbnails == count) {
        state.counters["controller s"] = alone.seconds;
        state.counters["vs controller"] = perStart / alone.seconds;
    }
    const double rate = perStart > 0 ? static_cast<double>(count) / perStart : 0.0;
    state.counters["thumbs/s"] = rate;
    for (int threads : {kLoaderThumbnailThreads, 8}) {
        auto found = CeilingRates().find({count, threads});
        if (found != CeilingRates().end() && found->second > 0) {
            state.counters["vs ceiling " + std::to_string(threads) + "t"] = rate / found->second;
            // The goals are times: the ceiling's time for the same folder
            // over the program's, from its start and from its window.
            const double ceilingSeconds = static_cast<double>(count) / found->second;
            state.counters["x ceiling time " + std::to_string(threads) + "t"] = perStart / ceilingSeconds;
            state.counters["x ceiling time from window " + std::to_string(threads) + "t"] =
                perWindow / ceilingSeconds;
        }
    }
}
BENCHMARK(BM_ProgramStartToLastThumbnail)
    ->ArgNames({"photos"})
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
