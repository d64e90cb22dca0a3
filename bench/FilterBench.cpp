#include "base/core/Platform.h"

#include "services/processors/filters/CausticsFilter.h"
#include "services/processors/filters/CrystallizeFilter.h"
#include "services/processors/filters/EmbossFilter.h"
#include "services/processors/filters/OilFilter.h"
#include "services/processors/filters/PerspectiveFilter.h"
#include "services/processors/filters/PinchFilter.h"
#include "services/processors/filters/RotateFilter.h"
#include "services/processors/filters/SkewFilter.h"
#include "services/processors/filters/TwirlFilter.h"

#include "base/system/Random.h"
#include "image/raster/Image.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

// Megapixels a second of the distortion, geometry and whole-image filters on
// a 12-megapixel photo-like picture (smooth gradients with fine texture,
// 24-bit), made once. Each iteration filters a fresh copy; the copy is not
// timed. The whole-image effects read no cancel flag, so their time per
// picture is also the longest a preview waits after a slider move.
namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

bool MakePhoto(CImage& image)
{
    if (!image.Create(kWidth, kHeight, 24))
        return false;
    for (int row = 0; row < kHeight; ++row) {
        BYTE* p = image.GetRow(row);
        for (int x = 0; x < kWidth; ++x, p += 3) {
            const double fx = x / static_cast<double>(kWidth), fy = row / static_cast<double>(kHeight);
            const int texture = static_cast<int>((x * 7 + row * 13) % 17) - 8;
            p[0] = static_cast<BYTE>(
                std::fmin(255.0, std::fmax(0.0, 200 * fy + 30 * std::sin(x / 90.0) + texture)));
            p[1] = static_cast<BYTE>(
                std::fmin(255.0, std::fmax(0.0, 160 * fx + 40 * std::cos(row / 70.0) + texture)));
            p[2] = static_cast<BYTE>(
                std::fmin(255.0, std::fmax(0.0, 120 + 100 * std::sin((x + row) / 300.0) + texture)));
        }
    }
    return true;
}

const CImage& Photo()
{
    static CImage photo;
    static const bool made = MakePhoto(photo);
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

void BM_FilterTwirl(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) {
        CTwirlFilter filter;
        filter.radius = 1200.0f;
        filter.angle = 2.0f;
        return filter.Apply(&image);
    });
}
BENCHMARK(BM_FilterTwirl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterPinch(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) {
        CPinchFilter filter;
        filter.radius = 1200.0f;
        return filter.Apply(&image);
    });
}
BENCHMARK(BM_FilterPinch)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterRotate30(benchmark::State& state)
{
    RunFilter(state,
              [](CImage& image) { return CRotateFilter().Run(&image, 30.0f, 2, 1, nullptr, true, false); });
}
BENCHMARK(BM_FilterRotate30)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterSkew(benchmark::State& state)
{
    RunFilter(state,
              [](CImage& image) { return CSkewFilter().Run(&image, 0.3f, 0.0f, 2, 1, nullptr, false); });
}
BENCHMARK(BM_FilterSkew)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterPerspective(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) {
        CPerspectiveFilter filter;
        filter.transform.SetSquareToQuad(0.1f, 0.05f, 0.9f, 0.0f, 1.0f, 1.0f, 0.0f, 0.95f);
        return filter.Apply(&image);
    });
}
BENCHMARK(BM_FilterPerspective)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterEmboss(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) { return CEmbossFilter().Apply(&image); });
}
BENCHMARK(BM_FilterEmboss)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FilterOil3(benchmark::State& state)
{
    RunFilter(state, [](CImage& image) {
        COilFilter filter;
        filter.range = 3;
        return filter.Apply(&image);
    });
}
BENCHMARK(BM_FilterOil3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FilterCaustics(benchmark::State& state)
{
    CRandom random(1);
    CCausticsFilter filter(random);
    RunFilter(state, [&filter](CImage& image) { return filter.Apply(&image); });
}
BENCHMARK(BM_FilterCaustics)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_FilterCrystallize16(benchmark::State& state)
{
    CRandom random(1);
    CCrystallizeFilter filter(random);
    filter.scale = 16.0f;
    RunFilter(state, [&filter](CImage& image) { return filter.Apply(&image); });
}
BENCHMARK(BM_FilterCrystallize16)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
