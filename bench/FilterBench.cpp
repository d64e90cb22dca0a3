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
#include "support/TexturedPhoto.h"

#include <benchmark/benchmark.h>

#include <functional>

// Megapixels a second of the distortion, geometry and whole-image filters on
// a 12-megapixel photo-like picture (smooth gradients with fine texture,
// 24-bit), made once. Each iteration filters a fresh copy; the copy is not
// timed. The whole-image effects read no cancel flag, so their time per
// picture is also the longest a preview waits after a slider move.
namespace {

const CImage& Photo()
{
    static CImage photo;
    static const bool made = bench::FillTexturedPhoto(photo, 4000, 3000, {24, true, 0});
    (void)made;
    return photo;
}

void RunFilter(benchmark::State& state, const std::function<bool(CImage&)>& run)
{
    bench::RunOnPhotoCopies(state, Photo(), "the filter failed", run);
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
