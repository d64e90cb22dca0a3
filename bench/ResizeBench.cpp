// Resizing a 12-megapixel, 24-bit image (4000 x 3000) to a 256-pixel
// thumbnail (256 x 192) and to half size with every resample mode. Each run
// reports source megapixels per second and "x_reference": how many times
// faster it is than the plain floating-point bilinear resize written below,
// which does what a straightforward implementation would do per pixel.
//
// BM_Resize goes through CImage::Resize, so every iteration also allocates
// its 9 MB (half size) result and touches fresh pages; BM_ResizeKernel runs
// the scaling kernels alone into rows allocated once, which is what a draw
// with a cache pays. The reference writes into an image allocated once too.
//
// BM_HalfSize sets bicubic and box resizing to half size beside their
// previous forms: bicubic as all 4 x 4 taps per result pixel (the function is
// kept below as it was) into a new result per call, box through Resize into a
// new result per call; the current forms resize into a destination kept from
// the previous call, with a scratch holder kept too.
#include "base/core/Platform.h"

#include "support/PreviousBicubic.h"
#include "image/raster/Image.h"
#include "image/raster/ResampleKernels.h"
#include "image/data/SharedBuffer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kMegapixels = kWidth * static_cast<double>(kHeight) / 1e6;

struct Target
{
    int width;
    int height;
};
// 0 the thumbnail, 1 half size, 2 60 % (a scale that is not a whole number,
// which area averaging splits pixels for).
const Target kTargets[] = {{256, 192}, {kWidth / 2, kHeight / 2}, {kWidth * 3 / 5, kHeight * 3 / 5}};

// Smooth gradients with a little deterministic noise, so that no resampler
// sees long runs of equal pixels.
const CImage& Source()
{
    static CImage* image = [] {
        CImage* created = new CImage(kWidth, kHeight, 24);
        uint32_t state = 12345;
        for (int row = 0; row < kHeight; ++row) {
            BYTE* pixel = created->GetRow(row);
            for (int x = 0; x < kWidth; ++x, pixel += 3) {
                state = state * 1664525u + 1013904223u;
                const uint32_t noise = state >> 28;
                pixel[0] = static_cast<BYTE>((x * 255 / kWidth + noise) & 255);
                pixel[1] = static_cast<BYTE>((row * 255 / kHeight + noise) & 255);
                pixel[2] = static_cast<BYTE>(((x + row) * 127 / kWidth + noise) & 255);
            }
        }
        return created;
    }();
    return *image;
}

// The yardstick: bilinear in floating point, one pixel at a time, with the
// neighbours clamped to the image.
void ReferenceBilinear(const CImage& source, CImage& result, int width, int height)
{
    result.Create(width, height, 24, true);
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const double scaleX = static_cast<double>(sourceWidth) / width;
    const double scaleY = static_cast<double>(sourceHeight) / height;
    for (int i = 0; i < height; ++i) {
        const double y = i * scaleY;
        const int y0 = static_cast<int>(y);
        const int y1 = std::min(y0 + 1, sourceHeight - 1);
        const double fy = y - y0;
        BYTE* out = result.GetRow(i);
        for (int j = 0; j < width; ++j, out += 3) {
            const double x = j * scaleX;
            const int x0 = static_cast<int>(x);
            const int x1 = std::min(x0 + 1, sourceWidth - 1);
            const double fx = x - x0;
            const BYTE* p00 = source.GetPixelAddress(x0, y0);
            const BYTE* p10 = source.GetPixelAddress(x1, y0);
            const BYTE* p01 = source.GetPixelAddress(x0, y1);
            const BYTE* p11 = source.GetPixelAddress(x1, y1);
            for (int channel = 0; channel < 3; ++channel) {
                const double top = p01[channel] + (p11[channel] - p01[channel]) * fx;
                const double bottom = p00[channel] + (p10[channel] - p00[channel]) * fx;
                out[channel] = static_cast<BYTE>(bottom + (top - bottom) * fy);
            }
        }
    }
}

// Seconds per reference resize to the target, measured once (best of five).
double ReferenceSeconds(int targetIndex)
{
    static double seconds[3] = {0, 0, 0};
    if (seconds[targetIndex] == 0) {
        const Target& target = kTargets[targetIndex];
        CImage result;
        double best = 1e30;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            ReferenceBilinear(Source(), result, target.width, target.height);
            benchmark::DoNotOptimize(result.GetBits());
            const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            best = std::min(best, elapsed.count());
        }
        seconds[targetIndex] = best;
    }
    return seconds[targetIndex];
}

void SetCounters(benchmark::State& state, double seconds, int targetIndex)
{
    state.counters["MP/s"] = benchmark::Counter(kMegapixels * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
    const double perIteration = seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["x_reference"] = ReferenceSeconds(targetIndex) / perIteration;
}

// range(0): resample mode; range(1): the target.
void BM_Resize(benchmark::State& state)
{
    const CImage& source = Source();
    const int mode = static_cast<int>(state.range(0));
    const int targetIndex = static_cast<int>(state.range(1));
    const Target& target = kTargets[targetIndex];
    // Resize never changes the source when given a destination.
    CImage& image = const_cast<CImage&>(source);
    CImage result;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!image.Resize(target.width, target.height, mode, true, false, &result)) {
            state.SkipWithError("resize failed");
            break;
        }
        benchmark::DoNotOptimize(result.GetBits());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    SetCounters(state, elapsed.count(), targetIndex);
}

void BM_ReferenceBilinear(benchmark::State& state)
{
    const int targetIndex = static_cast<int>(state.range(0));
    const Target& target = kTargets[targetIndex];
    CImage result;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ReferenceBilinear(Source(), result, target.width, target.height);
        benchmark::DoNotOptimize(result.GetBits());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    SetCounters(state, elapsed.count(), targetIndex);
}

// range(0): 0 box, 1 area, 2 bilinear; range(1): the target.
void BM_ResizeKernel(benchmark::State& state)
{
    const int kernel = static_cast<int>(state.range(0));
    const int targetIndex = static_cast<int>(state.range(1));
    const Target& target = kTargets[targetIndex];
    ResampleSource source;
    source.image = &Source();
    source.width = kWidth;
    source.height = kHeight;
    CImage rows(target.width, target.height, 24);
    ResampleTarget into;
    into.width = into.windowWidth = target.width;
    into.height = into.windowHeight = target.height;
    into.bits = rows.GetBits();
    into.stride = static_cast<ptrdiff_t>(rows.GetStride());
    CSharedBufferHolder scratch;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const bool done = kernel == 0   ? ScaleBoxAverage(source, into, &scratch, true)
                          : kernel == 1 ? ScaleAreaAverage(source, into, &scratch, true)
                                        : ScaleBilinear(source, into, &scratch, true);
        if (!done) {
            state.SkipWithError("kernel failed");
            break;
        }
        benchmark::DoNotOptimize(rows.GetBits());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    SetCounters(state, elapsed.count(), targetIndex);
}

// range(0): 0 bicubic, 1 box; range(1): 0 the previous form, 1 the current.
void BM_HalfSize(benchmark::State& state)
{
    const bool box = state.range(0) == 1;
    const bool current = state.range(1) == 1;
    CImage& image = const_cast<CImage&>(Source());
    const int width = kWidth / 2;
    const int height = kHeight / 2;
    const int mode = box ? 4 : 2;
    CImage kept;
    CSharedBufferHolder scratch;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        bool done = true;
        if (current) {
            done = image.Resize(width, height, mode, true, false, &kept, &scratch);
            benchmark::DoNotOptimize(kept.GetBits());
        } else if (box) {
            CImage result;
            done = image.Resize(width, height, mode, true, false, &result);
            benchmark::DoNotOptimize(result.GetBits());
        } else {
            CImage result;
            test::PreviousBicubic(image, result, width, height);
            benchmark::DoNotOptimize(result.GetBits());
        }
        if (!done) {
            state.SkipWithError("resize failed");
            break;
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    SetCounters(state, elapsed.count(), 1);
}

void ResizeArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"mode", "target"});
    for (int target : {0, 1}) {
        for (int mode : {0, 1, 2, 4, 5})
            benchmark->Args({mode, target});
    }
}

} // namespace

BENCHMARK(BM_Resize)->Apply(ResizeArguments)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ResizeKernel)
    ->ArgNames({"kernel", "target"})
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HalfSize)
    ->ArgNames({"box", "current"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReferenceBilinear)
    ->ArgName("target")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
