#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "services/processors/filters/ContrastFilter.h"
#include "services/processors/filters/GammaFilter.h"
#include "services/processors/filters/GaussianBlurFilter.h"
#include "services/processors/filters/MedianFilter.h"
#include "services/processors/filters/ThresholdFilter.h"
#include "services/processors/filters/UnsharpMaskFilter.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

// Megapixels a second of the point filters, the blur, the unsharp mask and
// the median on a 12-megapixel 32-bit photo-like picture (gradients with
// fine texture and varied alpha), made once. Each iteration filters a fresh
// copy; making the copy is not timed.
namespace pixel_filter_bench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

void MakePhoto(CImage& image)
{
    image.Create(kWidth, kHeight, 32);
    for (int row = 0; row < kHeight; ++row) {
        BYTE* p = image.GetRow(row);
        for (int x = 0; x < kWidth; ++x, p += 4) {
            const double fx = x / static_cast<double>(kWidth);
            const double fy = row / static_cast<double>(kHeight);
            const int texture = static_cast<int>((x * 7 + row * 13) % 17) - 8;
            p[0] = static_cast<BYTE>(
                std::fmin(255.0, std::fmax(0.0, 200 * fy + 30 * std::sin(x / 90.0) + texture)));
            p[1] = static_cast<BYTE>(
                std::fmin(255.0, std::fmax(0.0, 160 * fx + 40 * std::cos(row / 70.0) + texture)));
            p[2] = static_cast<BYTE>(
                std::fmin(255.0, std::fmax(0.0, 120 + 100 * std::sin((x + row) / 300.0) + texture)));
            p[3] = static_cast<BYTE>(255 - (x + row) % 64);
        }
    }
}

const CImage& Photo()
{
    static CImage photo;
    static const bool made = (MakePhoto(photo), true);
    (void)made;
    return photo;
}

void RunFilter(benchmark::State& state, const std::function<bool(CImage&)>& run)
{
    const CImage& photo = Photo();
    for (auto _ : state) {
        state.PauseTiming();
        CImage image(photo, true, false);
        state.ResumeTiming();
        if (!run(image))
            state.SkipWithError("the filter failed");
        benchmark::DoNotOptimize(image.GetBits());
    }
    state.counters["MP/s"] = benchmark::Counter(kWidth * static_cast<double>(kHeight) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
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
