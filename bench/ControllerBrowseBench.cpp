// The browses of BrowseBench.cpp again through the image controller:
// CImageController::Open starts the searcher, the loader and the monitor, and
// a view's scrolling is played by moving the thumbnail anchor a page at a
// time through the list, each page as soon as its thumbnails are in (the
// visible page is what the anchor's move keeps from cancelling); the
// controller chooses, queues, caches and purges as it does for the list
// view. Beside them: the time from Open to the first thumbnail, and one
// purge of 1,023 cached full images.
#include "base/core/Platform.h"

#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"

#include "support/BrowseBenchWorld.h"
#include "support/CameraPhotos.h"
#include "support/FakeImageItems.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cwchar>
#include <string>

namespace {

using bench::CBrowseWorld;
using bench::CControllerBrowseOptions;
using bench::CControllerBrowseResult;
using bench::CeilingRates;
using bench::ControllerBrowse;
using bench::CPhotoFolder;
using bench::kLoaderThumbnailThreads;
using bench::Photos;
using bench::ReportPeakMemory;
using bench::ReportStages;
using bench::World;

void BM_ControllerBrowseThumbnails(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const CPhotoFolder& photos = Photos(count);
    CBrowseWorld& world = World();
    world.ClearCache();
    if (warm)
        ControllerBrowse(photos.Folder());
    double seconds = 0;
    int64_t thumbnails = 0;
    CControllerBrowseResult last;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            world.ClearCache();
            state.ResumeTiming();
        }
        last = ControllerBrowse(photos.Folder());
        if (last.items != count || last.thumbnails != count || last.failed != 0)
            state.SkipWithError("the browse did not end with every thumbnail");
        seconds += last.seconds;
        thumbnails += last.thumbnails;
    }
    // The last browse's stages, per thumbnail.
    ReportStages(state, last.stages, last.thumbnails);
    const double rate = seconds > 0 ? static_cast<double>(thumbnails) / seconds : 0.0;
    state.counters["thumbs/s"] = rate;
    for (int threads : {kLoaderThumbnailThreads, 8}) {
        auto found = CeilingRates().find({count, threads});
        if (found != CeilingRates().end() && found->second > 0)
            state.counters["vs ceiling " + std::to_string(threads) + "t"] = rate / found->second;
    }
}
BENCHMARK(BM_ControllerBrowseThumbnails)
    ->ArgNames({"photos", "warm"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// The 10,000-photo folder, cold, as a reader browses it: the first page
// comes in, the view is dragged to the end and waits for the last page, then
// the reader goes back to where the thumbnails stop and pages on to the
// folder's last thumbnail. Counters: Open to the first thumbnail, when the
// jump came, the jump to a complete last page, Open to the last thumbnail,
// the most thumbnails held at once, the stages per thumbnail and the
// process's peak memory (which includes whatever ran before in the same
// program: run it alone for a clean peak).
void BM_ControllerBrowseJumpToEnd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const CPhotoFolder& photos = Photos(count);
    CControllerBrowseOptions options;
    options.jumpToEnd = true;
    CControllerBrowseResult last;
    for (auto _ : state) {
        state.PauseTiming();
        World().ClearCache();
        state.ResumeTiming();
        last = ControllerBrowse(photos.Folder(), options);
        if (last.items != count || last.thumbnails != count || last.failed != 0) {
            state.SkipWithError("the browse did not end with every thumbnail");
            break;
        }
        if (last.jumpToLastPageSeconds <= 0) {
            state.SkipWithError("the view never jumped to the last page");
            break;
        }
    }
    state.counters["first s"] = last.firstThumbnailSeconds;
    state.counters["jump at s"] = last.jumpAtSeconds;
    state.counters["last page s"] = last.jumpToLastPageSeconds;
    state.counters["all s"] = last.seconds;
    state.counters["most held"] = last.mostThumbnailsHeld;
    state.counters["thumbs/s"] = last.seconds > 0 ? last.thumbnails / last.seconds : 0.0;
    ReportStages(state, last.stages, last.thumbnails);
    ReportPeakMemory(state);
}
BENCHMARK(BM_ControllerBrowseJumpToEnd)
    ->ArgNames({"photos"})
    ->Arg(10000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// From Open to the first thumbnail in the cache, cold.
void BM_ControllerFirstThumbnail(benchmark::State& state)
{
    const CPhotoFolder& photos = Photos(static_cast<int>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World().ClearCache();
        state.ResumeTiming();
        const CControllerBrowseResult result = ControllerBrowse(photos.Folder(), true);
        if (result.thumbnails == 0)
            state.SkipWithError("no thumbnail came");
        seconds += result.firstThumbnailSeconds;
    }
    state.counters["first ms"] = state.iterations() > 0 ? 1000.0 * seconds / state.iterations() : 0.0;
}
BENCHMARK(BM_ControllerFirstThumbnail)
    ->Arg(1000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One purge of 1,023 cached full images (the most the cache keeps before a
// purge is forced) with the current position at the top: all but the
// window's nine are dropped, last cache entry first.
void BM_PurgeCachedFullImages(benchmark::State& state)
{
    constexpr int kCached = CImageController::kMaxCachedImages;
    CBrowseWorld& world = World();
    CImageController controller;
    controller.SetMessageService(&world.messages);
    // Small pictures on a large memory: the refill itself passes no level,
    // so only the timed purge drops anything.
    controller.SetMemoryTotalsFunction([](uint64_t* totalVirtual) -> uint64_t {
        if (totalVirtual != nullptr)
            *totalVirtual = 128ull << 40;
        return 8ull << 30;
    });
    if (controller.Initialize() != 0) {
        state.SkipWithError("the controller did not initialise");
        return;
    }
    wchar_t uri[64];
    for (int i = 0; i < kCached; ++i) {
        swprintf(uri, 64, L"C:\\Fake\\IMG_%05d.JPG", i);
        test::SourceSpec spec;
        spec.uri = uri;
        controller.AddItem(test::MakeItem(spec));
    }
    controller.SetPosition(0);
    int64_t dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Cached as the loader leaves a completed full image.
        for (int i = 0; i < kCached; ++i) {
            CImageItem* item = controller.GetItem(i);
            if (item->GetImageState() == kLoadStateLoaded)
                continue;
            auto* data = new CImageData;
            data->SetImage(new test::CFakeImage(64, 48));
            data->SetIndex(i);
            item->SetImageData(data);
            item->SetImageState(kLoadStateLoaded);
            controller.GetImageCache().Add(data);
        }
        const int before = controller.GetImageCache().GetCount();
        state.ResumeTiming();
        controller.PurgeFullImages();
        dropped += before - controller.GetImageCache().GetCount();
    }
    state.counters["dropped/s"] =
        benchmark::Counter(static_cast<double>(dropped), benchmark::Counter::kIsRate);
    controller.Uninitialize();
}
BENCHMARK(BM_PurgeCachedFullImages)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
