// Opening a folder of camera-style JPEG photos to the last thumbnail, for
// 1,000 and 10,000 photos, beside the ceiling: the codec's reduced decode
// plus the resample to a 160-pixel edge called directly in a plain
// thread-pool loop over the same files, with the loader's thumbnail thread
// count and with 8 threads. Thumbnails a second are the counter to compare;
// the browse side also reports its ratio to the ceiling of the same folder
// and thread count when that ran first in the same process.
//
// The browse side is the program's: the image searcher lists the folder
// through the real Basic service on its thread and merges on this one, every
// merged item's thumbnail goes to the image loader at once, and the time
// runs to the last completion, with the thumbnail cache folder emptied first
// (cold) or filled by a browse before (warm). Beside it, the time
// CancelAll(wait) takes with the whole 10,000-photo folder queued.
//
// The same photos (support/CameraPhotos.h) serve the browses through the
// controller (ControllerBrowseBench.cpp), the monitor's latency
// (MonitorLatencyBench.cpp) and the program's start (ProgramStartBench.cpp);
// merging found items is in SearchMergeBench.cpp. The program registers this
// file's benchmarks first, so the ceiling has run when the others compare.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "browser/loader/ImageLoader.h"
#include "browser/loader/ImageLoaderObserver.h"
#include "browser/loader/ImageTask.h"
#include "browser/open/OpenRequest.h"
#include "browser/search/ImageSearcher.h"
#include "image/codecs/ImageJPG.h"
#include "image/data/ImageDataFile.h"

#include "support/BrowseBenchWorld.h"
#include "support/CameraPhotos.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using bench::CBrowseHost;
using bench::CBrowseWorld;
using bench::CeilingRates;
using bench::CPhotoFolder;
using bench::CSearchCounter;
using bench::kLoaderThumbnailThreads;
using bench::kThumbnailEdge;
using bench::Photos;
using bench::PumpOnce;
using bench::ReportStages;
using bench::World;

// The thumbnail path's own resample mode: box averaging for big reductions.
constexpr int kThumbnailResampleMode = 4;

// ---- the ceiling ----

// The least a thumbnail costs: the file opened, decoded reduced to cover
// the edge and resampled to fit it.
bool CeilingThumbnail(const std::wstring& path)
{
    CKnownPtr<CImageDataFile> file(new CImageDataFile);
    if (!file->Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return false;
    CImageJPG image;
    if (image.Read(file.Get(), 0, kThumbnailEdge, kThumbnailEdge) != 0)
        return false;
    CImage thumbnail;
    return image.Resize(kThumbnailEdge, kThumbnailEdge, kThumbnailResampleMode, true, false, &thumbnail) &&
           thumbnail.GetWidth() == kThumbnailEdge;
}

// A plain pool: threads take the next file index until none is left.
int RunCeiling(const std::vector<std::wstring>& paths, int threadCount)
{
    std::atomic<size_t> next{0};
    std::atomic<int> made{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&] {
            for (size_t i = next++; i < paths.size(); i = next++) {
                if (CeilingThumbnail(paths[i]))
                    ++made;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return made.load();
}

void BM_CeilingThumbnails(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const CPhotoFolder& photos = Photos(count);
    int64_t thumbnails = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int made = RunCeiling(photos.Paths(), threads);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (made != count)
            state.SkipWithError("a ceiling thumbnail failed");
        thumbnails += made;
    }
    const double rate = seconds > 0 ? static_cast<double>(thumbnails) / seconds : 0.0;
    CeilingRates()[{count, threads}] = rate;
    state.counters["thumbs/s"] = rate;
    state.counters["MB"] = static_cast<double>(photos.TotalBytes()) / 1e6;
}
BENCHMARK(BM_CeilingThumbnails)
    ->ArgNames({"photos", "threads"})
    ->Args({1000, kLoaderThumbnailThreads})
    ->Args({1000, 8})
    ->Args({10000, kLoaderThumbnailThreads})
    ->Args({10000, 8})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// ---- the browse side: searcher and loader over the real Basic service ----

// One browse of folder: the search runs, every merged item's thumbnail is
// submitted as it arrives, and the browse ends at the last completion.
// cancelAfter >= 0: once that many thumbnails completed, everything is
// cancelled with wait and cancelSeconds receives how long that took.
struct CBrowseResult
{
    int items = 0;
    int completed = 0;
    int failed = 0;
    double seconds = 0;
    double cancelSeconds = 0;
    // The stage clock over the browse (no list view here: no paint).
    CStageClock::CReading stages;
};

CBrowseResult Browse(const std::wstring& folder, int cancelAfter = -1)
{
    CBrowseWorld& world = World();
    CBrowseHost host(world.manager.get());
    CSearchCounter searchCounter;
    bench::CThumbnailCounter loadCounter;
    CImageSearcher searcher;
    CImageLoader loader;
    CBrowseResult result;
    if (searcher.Initialize(&host, &world.messages) != 0 || loader.Initialize(&host) != 0)
        return result;
    searcher.SetObserver(&searchCounter);
    loader.Subscribe(&loadCounter);

    CStageClock::SwitchOn();
    const auto start = std::chrono::steady_clock::now();
    loader.Start();
    host.session.Open(COpenRequest(folder.c_str()), nullptr);
    if (searcher.Start() != 0) {
        CStageClock::SwitchOff();
        return result;
    }
    int submitted = 0;
    for (;;) {
        PumpOnce();
        while (submitted < host.items.GetCount())
            loader.LoadThumbnail(submitted++, false);
        if (cancelAfter >= 0 && loadCounter.completed >= cancelAfter) {
            const auto cancelStart = std::chrono::steady_clock::now();
            loader.CancelAll(true);
            result.cancelSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - cancelStart).count();
            break;
        }
        if (searchCounter.finished > 0 && !searcher.IsRunning() && loadCounter.completed >= submitted &&
            submitted == host.items.GetCount())
            break;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.stages = CStageClock::Read();
    CStageClock::SwitchOff();
    result.items = host.items.GetCount();
    result.completed = loadCounter.completed;
    result.failed = loadCounter.failed;

    searcher.Stop(true);
    // A SearchStarted or SearchEnded still queued is this searcher's: taken
    // now it is dropped as stale. Left queued it would reach the next
    // browse's searcher, whose first run has the same id, finish that run
    // while its thread still searches, and let the thread outlive it.
    world.messages.PumpPendingEvents();
    loader.Stop();
    loader.Uninitialize();
    searcher.SetObserver(nullptr);
    searcher.Uninitialize();
    host.session.Close();
    return result;
}

void BM_BrowseThumbnails(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const CPhotoFolder& photos = Photos(count);
    CBrowseWorld& world = World();
    world.ClearCache();
    if (warm)
        Browse(photos.Folder());
    CBrowseResult last;
    double seconds = 0;
    int64_t thumbnails = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            world.ClearCache();
            state.ResumeTiming();
        }
        last = Browse(photos.Folder());
        if (last.items != count || last.completed != count || last.failed != 0)
            state.SkipWithError("the browse did not end with every thumbnail");
        seconds += last.seconds;
        thumbnails += last.completed;
    }
    const double rate = seconds > 0 ? static_cast<double>(thumbnails) / seconds : 0.0;
    state.counters["thumbs/s"] = rate;
    for (int threads : {kLoaderThumbnailThreads, 8}) {
        auto found = CeilingRates().find({count, threads});
        if (found != CeilingRates().end() && found->second > 0)
            state.counters["vs ceiling " + std::to_string(threads) + "t"] = rate / found->second;
    }
    // The last browse's stages, per thumbnail.
    ReportStages(state, last.stages, last.completed);
}
BENCHMARK(BM_BrowseThumbnails)
    ->ArgNames({"photos", "warm"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// From CancelAll(wait) to every job ended, with the thumbnail pool busy and
// the whole folder queued behind it.
void BM_CancelAllLatency(benchmark::State& state)
{
    const CPhotoFolder& photos = Photos(10000);
    double cancelSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World().ClearCache();
        state.ResumeTiming();
        const CBrowseResult result = Browse(photos.Folder(), 100);
        cancelSeconds += result.cancelSeconds;
    }
    state.counters["cancel ms"] = state.iterations() > 0 ? 1000.0 * cancelSeconds / state.iterations() : 0.0;
}
BENCHMARK(BM_CancelAllLatency)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
