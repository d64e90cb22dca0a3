#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "support/TexturedPhoto.h"
#include "services/processors/filters/ContrastFilter.h"
#include "services/processors/filters/GammaFilter.h"
#include "services/processors/filters/GaussianBlurFilter.h"
#include "services/processors/filters/MedianFilter.h"
#include "services/processors/filters/ThresholdFilter.h"
#include "services/processors/filters/UnsharpMaskFilter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

// Megapixels a second of the point filters, the blur, the unsharp mask and
// the median on a 12-megapixel 32-bit photo-like picture (gradients with
// fine texture and varied alpha), made once. Each iteration filters a fresh
// copy; making the copy is not timed.
namespace pixel_filter_bench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const CImage& Photo()
{
    static CImage photo;
    static const bool made = bench::FillTexturedPhoto(photo, kWidth, kHeight, {32, true, 0});
    (void)made;
    return photo;
}

void RunFilter(benchmark::State& state, const std::function<bool(CImage&)>& run)
{
    bench::RunOnPhotoCopies(state, Photo(), "the filter failed", run);
}

void BM_PixelFilterContrast(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) { return CContrastFilter().Run(&image, 20, 40); });
}
BENCHMARK(BM_PixelFilterContrast)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PixelFilterGamma(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) { return CGammaFilter().Run(&image, 2.2f); });
}
BENCHMARK(BM_PixelFilterGamma)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PixelFilterThreshold(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) { return CThresholdFilter().Run(&image, 125); });
}
BENCHMARK(BM_PixelFilterThreshold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PixelFilterBlur(benchmark::State& state)
{
    const float radius = static_cast<float>(state.range(0));
    RunFilter(state, [radius](CImage& image) { return CGaussianBlurFilter().Run(&image, radius); });
}
BENCHMARK(BM_PixelFilterBlur)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PixelFilterUnsharpMask(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) { return CUnsharpMaskFilter().Run(&image, 5.0f, 0.5f, 0); });
}
BENCHMARK(BM_PixelFilterUnsharpMask)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PixelFilterMedian(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    RunFilter(state, [size](CImage& image) { return CMedianFilter().Run(&image, size, nullptr); });
}
BENCHMARK(BM_PixelFilterMedian)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// From raising the cancel flag to the blur's return, with the flag raised
// by another thread once the blur is well under way.
void BM_PixelFilterCancelDelay(benchmark::State& state)
{
    const CImage& photo = Photo();
    for (auto _ : state) {
        state.PauseTiming();
        CImage image(photo, true, false);
        std::atomic<bool> started{false};
        std::atomic<int64_t> raisedAt{0};
        struct Observer : IFilterRowObserver
        {
            std::atomic<bool>* started;
            void OnRow(int row) override
            {
                if (row == kHeight / 2)
                    started->store(true);
            }
        } observer;
        observer.started = &started;
        CGaussianBlurFilter filter;
        filter.rowObserver = &observer;
        std::thread canceller([&] {
            while (!started.load())
                std::this_thread::yield();
            raisedAt.store(std::chrono::steady_clock::now().time_since_epoch().count());
            image.SetCancelled(true);
        });
        state.ResumeTiming();
        const bool finished = filter.Run(&image, 10.0f);
        const int64_t returnedAt = std::chrono::steady_clock::now().time_since_epoch().count();
        state.PauseTiming();
        canceller.join();
        if (finished)
            state.SkipWithError("the blur was not cancelled");
        state.counters["cancel_us"] = std::chrono::duration<double, std::micro>(
                                          std::chrono::steady_clock::duration(returnedAt - raisedAt.load()))
                                          .count();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PixelFilterCancelDelay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace pixel_filter_bench
