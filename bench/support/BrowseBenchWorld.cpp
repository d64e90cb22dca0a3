#include "base/core/Platform.h"

#include "BrowseBenchWorld.h"

#include "browser/controller/ImageController.h"
#include "browser/loader/ImageTask.h"
#include "browser/open/OpenRequest.h"

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

namespace {

// What a list view hears of the controller: merged items, thumbnails in
// (once per position), failures, the end of the search, and how many
// thumbnails the controller held at most (its budget unloads the farthest).
class CViewCounter : public CImageControllerObserver
{
public:
    std::vector<char> done;
    int distinct = 0;
    int failed = 0;
    int searchesFinished = 0;
    int held = 0;
    int mostHeld = 0;
    std::chrono::steady_clock::time_point firstThumbnail{};

    int OnSearchFinished() override { return ++searchesFinished, 0; }
    int OnThumbnailLoaded(int position) override
    {
        if (distinct == 0)
            firstThumbnail = std::chrono::steady_clock::now();
        Mark(position);
        mostHeld = std::max(mostHeld, ++held);
        return 0;
    }
    int OnThumbnailUnloaded(int) override { return --held, 0; }
    int OnTaskCompleted(int position, int kind, int result) override
    {
        if ((static_cast<uint32_t>(kind) & kImageTaskThumbnail) != 0 && result < 0 && result != -3) {
            ++failed;
            Mark(position);
        }
        return 0;
    }

private:
    void Mark(int position)
    {
        if (position < 0)
            return;
        if (static_cast<size_t>(position) >= done.size())
            done.resize(static_cast<size_t>(position) + 1, 0);
        if (!done[static_cast<size_t>(position)]) {
            done[static_cast<size_t>(position)] = 1;
            ++distinct;
        }
    }
};

// A view page: 8 columns of 6 rows of 160-pixel cells on a 1280 x 1024
// screen, roughly.
constexpr int kViewPage = 48;

} // namespace

std::map<std::pair<int, int>, double>& CeilingRates()
{
    static std::map<std::pair<int, int>, double> rates;
    return rates;
}

void PumpOnce()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
}

CBrowseWorld& World()
{
    static CBrowseWorld world;
    return world;
}

CControllerBrowseResult ControllerBrowse(const std::wstring& folder, bool stopAtFirst)
{
    CControllerBrowseOptions options;
    options.stopAtFirst = stopAtFirst;
    return ControllerBrowse(folder, options);
}

void ReportStages(benchmark::State& state, const CStageClock::CReading& reading, int thumbnails)
{
    const double per = thumbnails > 0 ? 1.0 / static_cast<double>(thumbnails) : 0.0;
    for (int i = 0; i < static_cast<int>(EStage::kCount); ++i) {
        const std::string name = CStageClock::StageName(static_cast<EStage>(i));
        state.counters["ms " + name] = reading.stages[i].milliseconds * per;
        state.counters["n " + name] = static_cast<double>(reading.stages[i].count);
    }
    const double capacity = reading.workerThreads * reading.wallMilliseconds;
    state.counters["busy share"] = capacity > 0 ? reading.workerBusyMilliseconds / capacity : 0.0;
    state.counters["workers"] = reading.workerThreads;
}

void ReportPeakMemory(benchmark::State& state)
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters)))
        return;
    constexpr double kMegabyte = 1024.0 * 1024.0;
    state.counters["peak ws MB"] = static_cast<double>(counters.PeakWorkingSetSize) / kMegabyte;
    state.counters["peak commit MB"] = static_cast<double>(counters.PeakPagefileUsage) / kMegabyte;
}

CControllerBrowseResult ControllerBrowse(const std::wstring& folder, const CControllerBrowseOptions& options)
{
    const bool stopAtFirst = options.stopAtFirst;
    CBrowseWorld& world = World();
    CControllerBrowseResult result;
    CViewCounter view;
    CImageController controller;
    controller.SetMessageService(&world.messages);
    controller.SetServiceManager(world.manager.get());
    controller.SetThumbnailSize(kThumbnailEdge);
    if (controller.Initialize() != 0)
        return result;
    controller.Subscribe(&view);

    CStageClock::SwitchOn();
    const auto start = std::chrono::steady_clock::now();
    if (controller.Open(COpenRequest(folder.c_str()), nullptr) != 0) {
        CStageClock::SwitchOff();
        controller.Uninitialize();
        return result;
    }
    int anchor = -1;
    int laidOut = 0;
    // The jump: not yet (0), at the last page (1), back to paging (2).
    int jump = 0;
    std::chrono::steady_clock::time_point jumpedAt{};
    const auto pageDoneAt = [&view](int first, int count) {
        for (int i = first; i < std::min(first + kViewPage, count); ++i) {
            if (static_cast<size_t>(i) >= view.done.size() || !view.done[static_cast<size_t>(i)])
                return false;
        }
        return true;
    };
    for (;;) {
        PumpOnce();
        const int count = controller.GetCount();
        if (count > 0 && anchor < 0) {
            anchor = 0;
            controller.SetThumbnailAnchor(anchor, 0, std::min(kViewPage, count) - 1, false);
            laidOut = count;
        } else if (count > laidOut) {
            // The view lays the new items out and asks for those the window
            // around its anchor wants.
            for (int i = laidOut; i < count; ++i)
                controller.LoadThumbnailIfNeeded(i);
            laidOut = count;
        }
        if (stopAtFirst && view.distinct > 0)
            break;
        // As the view paints its page it asks again for what is missing: a
        // job cancelled while the item lay beyond the page ends after the
        // anchor reached it, and the move's prefetch skipped it as loading.
        if (anchor >= 0) {
            for (int i = anchor; i < std::min(anchor + kViewPage, count); ++i) {
                if (static_cast<size_t>(i) >= view.done.size() || !view.done[static_cast<size_t>(i)])
                    controller.LoadThumbnailIfNeeded(i);
            }
        }
        if (options.jumpToEnd && jump == 0 && anchor >= 0 && view.searchesFinished > 0 &&
            !controller.IsSearching() && count > kViewPage && pageDoneAt(0, count)) {
            jump = 1;
            jumpedAt = std::chrono::steady_clock::now();
            anchor = std::max(0, count - kViewPage);
            controller.SetThumbnailAnchor(anchor, anchor, count - 1, false);
            continue;
        }
        if (jump == 1) {
            if (!pageDoneAt(anchor, count))
                continue;
            const auto now = std::chrono::steady_clock::now();
            result.jumpAtSeconds = std::chrono::duration<double>(jumpedAt - start).count();
            result.jumpToLastPageSeconds = std::chrono::duration<double>(now - jumpedAt).count();
            jump = 2;
            int back = 0;
            while (back + kViewPage < count && pageDoneAt(back, count))
                back += kViewPage;
            anchor = back;
            controller.SetThumbnailAnchor(anchor, anchor, std::min(anchor + kViewPage, count) - 1, false);
        }
        if (anchor >= 0 && anchor + kViewPage < count) {
            bool pageDone = true;
            for (int i = anchor; i < anchor + kViewPage && pageDone; ++i)
                pageDone = static_cast<size_t>(i) < view.done.size() && view.done[static_cast<size_t>(i)];
            if (pageDone) {
                anchor += kViewPage;
                controller.SetThumbnailAnchor(anchor, anchor, std::min(anchor + kViewPage, count) - 1, false);
            }
        }
        if (view.searchesFinished > 0 && !controller.IsSearching() && view.distinct >= count &&
            !controller.IsLoading())
            break;
    }
    const auto end = std::chrono::steady_clock::now();
    result.stages = CStageClock::Read();
    CStageClock::SwitchOff();
    result.seconds = std::chrono::duration<double>(end - start).count();
    result.firstThumbnailSeconds =
        view.distinct > 0 ? std::chrono::duration<double>(view.firstThumbnail - start).count() : 0.0;
    result.items = controller.GetCount();
    result.thumbnails = view.distinct;
    result.failed = view.failed;
    result.mostThumbnailsHeld = view.mostHeld;

    controller.Close();
    // Stale search events of this browse are taken now, while its searcher
    // still listens (it drops them by their run id).
    world.messages.PumpPendingEvents();
    controller.Unsubscribe(&view);
    controller.Uninitialize();
    return result;
}

} // namespace bench
