// The monitor's latency: from a photo written into a folder the controller
// has open to the view hearing of its item, beside a bare change
// notification on the same folder for the same write.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageItem.h"
#include "browser/open/OpenRequest.h"
#include "services/manager/ServiceMgr.h"

#include "support/BrowseBenchWorld.h"
#include "support/CameraPhotos.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cwchar>
#include <string>

namespace {

using bench::Bytes;
using bench::CameraFile;
using bench::CBrowseWorld;
using bench::EncodePicture;
using bench::kThumbnailEdge;
using bench::PumpOnce;
using bench::World;
using bench::WriteBytes;

// A folder change notification, closed by its own call.
struct ChangeNotificationTraits
{
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle handle) noexcept
    {
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    static void Close(Handle handle) noexcept { ::FindCloseChangeNotification(handle); }
};
using CChangeNotification = CHandleOwner<ChangeNotificationTraits>;

// Wine's directory notifications come late and unevenly: a wait this long
// means the event was lost, not slow.
constexpr DWORD kMonitorWaitMs = 10000;

// A small folder of its own, so the files the benchmark makes never land in
// the kept photo folders; removed with everything in it.
class CMonitorFolder
{
public:
    CMonitorFolder()
    {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        m_path = std::wstring(temp) + L"pixavon-monitor-bench-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(m_path.c_str(), nullptr);
        const Bytes picture = EncodePicture(0);
        photo = CameraFile(picture, 0);
        for (int i = 0; i < 8; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"IMG_%05d.JPG", i + 1);
            if (!WriteBytes(File(name), CameraFile(picture, i + 1)))
                std::abort();
        }
    }
    ~CMonitorFolder()
    {
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(FindFirstFileW(File(L"*").c_str(), &found));
        if (find) {
            do {
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    DeleteFileW(File(found.cFileName).c_str());
            } while (FindNextFileW(find.Get(), &found));
        }
        find.Close();
        RemoveDirectoryW(m_path.c_str());
    }

    // Without its trailing backslash, as the address bar gives a folder.
    const std::wstring& Path() const { return m_path; }
    std::wstring File(const wchar_t* name) const { return m_path + L"\\" + name; }

    Bytes photo;

private:
    std::wstring m_path;
};

// Notes when the controller reports the item of the one file name awaited;
// events of other files (earlier ones, late duplicates) pass unnoticed.
class CAddWatcher : public CImageControllerObserver
{
public:
    explicit CAddWatcher(CImageController& controller) : m_controller(controller) {}

    int searchesFinished = 0;
    bool seen = false;
    std::chrono::steady_clock::time_point seenAt{};

    void Expect(const std::wstring& name)
    {
        m_expected = name;
        seen = false;
    }

    int OnSearchFinished() override { return ++searchesFinished, 0; }
    int OnItemAdded(int position) override { return Check(position), 0; }
    int OnItemInserted(int position) override { return Check(position), 0; }

private:
    void Check(int position)
    {
        CImageItem* item = m_controller.GetItem(position);
        IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
        const wchar_t* name = source != nullptr ? source->GetName() : nullptr;
        if (!seen && name != nullptr && _wcsicmp(name, m_expected.c_str()) == 0) {
            seen = true;
            seenAt = std::chrono::steady_clock::now();
        }
    }

    CImageController& m_controller;
    std::wstring m_expected;
};

template <typename Done> bool PumpUntil(Done done, DWORD timeoutMs)
{
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= until)
            return false;
        PumpOnce();
    }
    return true;
}

// From a new photo written into a browsed folder to the controller reporting
// its item to a view, through the Basic service's monitor and the window
// thread's messages. Beside it, the same write with a bare change
// notification on the folder: what the system itself takes to tell of the
// file, the part of the latency no monitor can remove.
void BM_MonitorEventLatency(benchmark::State& state)
{
    CBrowseWorld& world = World();
    CMonitorFolder folder;
    CImageController controller;
    controller.SetMessageService(&world.messages);
    controller.SetServiceManager(world.manager.get());
    CServiceMgr* lookup = world.manager.get();
    controller.SetMonitorProviderFinder(
        [lookup](const wchar_t* uri) { return lookup->FindMonitorProvider(uri); });
    controller.SetThumbnailSize(kThumbnailEdge);
    if (controller.Initialize() != 0) {
        state.SkipWithError("the controller did not initialise");
        return;
    }
    CAddWatcher watcher(controller);
    controller.Subscribe(&watcher);
    const bool watching =
        controller.Open(COpenRequest(folder.Path().c_str()), nullptr) == 0 &&
        PumpUntil([&] { return watcher.searchesFinished > 0 && !controller.IsSearching(); }, 60000) &&
        PumpUntil([&] { return controller.GetMonitor().IsMonitoring(); }, kMonitorWaitMs);
    double monitorSeconds = 0;
    double bareSeconds = 0;
    int measured = 0;
    for (auto _ : state) {
        if (!watching) {
            state.SkipWithError("the folder was not opened with its monitor running");
            break;
        }
        wchar_t name[32];
        // The reference: a fresh notification, so nothing earlier signals it.
        swprintf(name, 32, L"REF_%05d.JPG", measured + 1);
        CChangeNotification change(
            FindFirstChangeNotificationW(folder.Path().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
        if (!change) {
            state.SkipWithError("no change notification on the folder");
            break;
        }
        watcher.Expect(name);
        auto start = std::chrono::steady_clock::now();
        if (!WriteBytes(folder.File(name), folder.photo)) {
            state.SkipWithError("the photo was not written");
            break;
        }
        if (WaitForSingleObject(change.Get(), kMonitorWaitMs) != WAIT_OBJECT_0) {
            state.SkipWithError("the change notification timed out");
            break;
        }
        const double bare = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        change.Close();
        // The controller hears of that file too: taken now, untimed, so the
        // timed wait below starts from a quiet queue.
        if (!PumpUntil([&] { return watcher.seen; }, kMonitorWaitMs)) {
            state.SkipWithError("the controller never reported the reference file");
            break;
        }

        swprintf(name, 32, L"NEW_%05d.JPG", measured + 1);
        watcher.Expect(name);
        start = std::chrono::steady_clock::now();
        if (!WriteBytes(folder.File(name), folder.photo)) {
            state.SkipWithError("the photo was not written");
            break;
        }
        if (!PumpUntil([&] { return watcher.seen; }, kMonitorWaitMs)) {
            state.SkipWithError("the controller did not report the new file in time");
            break;
        }
        const double monitor = std::chrono::duration<double>(watcher.seenAt - start).count();
        state.SetIterationTime(monitor);
        monitorSeconds += monitor;
        bareSeconds += bare;
        ++measured;
    }
    if (measured > 0) {
        state.counters["monitor ms"] = 1000.0 * monitorSeconds / measured;
        state.counters["bare ms"] = 1000.0 * bareSeconds / measured;
        if (bareSeconds > 0)
            state.counters["monitor/bare"] = monitorSeconds / bareSeconds;
    }
    controller.Close();
    world.messages.PumpPendingEvents();
    controller.Unsubscribe(&watcher);
    controller.Uninitialize();
}
BENCHMARK(BM_MonitorEventLatency)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
