// The slide-show transition blends on full-HD surfaces (each must stay below
// 33 ms, one frame at 30 per second), the nearest-neighbour stretch beside
// GDI's StretchBlt, and a quarter turn of a 12-megapixel surface beside the
// image library's RotateLeft.
#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "window/drawing/MemDC.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

void Fill(CMemDC& surface, int seed)
{
    for (int y = 0; y < surface.GetHeight(); ++y) {
        BYTE* row = surface.GetRowPtr(y);
        for (int i = 0; i < surface.GetWidth() * 3; ++i)
            row[i] = static_cast<BYTE>(i * 7 + y * 3 + seed);
    }
}

struct CSurfaces
{
    CMemDC a, b, out;
    CSurfaces()
    {
        a.Create(kWidth, kHeight);
        b.Create(kWidth, kHeight);
        out.Create(kWidth, kHeight);
        Fill(a, 1);
        Fill(b, 2);
    }
};

void BM_BlendUniform(benchmark::State& state)
{
    CSurfaces s;
    const RECT area{0, 0, kWidth, kHeight};
    int weight = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.out.BlendUniform(s.a, s.b, area, POINT{0, 0}, POINT{0, 0}, weight));
        weight = weight % 254 + 1;
    }
}
BENCHMARK(BM_BlendUniform)->Unit(benchmark::kMillisecond);

void BM_BlendGradientLinear(benchmark::State& state)
{
    CSurfaces s;
    CPixelTables tables;
    const RECT area{0, 0, kWidth, kHeight};
    for (auto _ : state)
        benchmark::DoNotOptimize(s.out.BlendGradient(s.a, s.b, area, POINT{-200, 0}, POINT{0, 0}, POINT{0, 0},
                                                     POINT{1, 0}, SIZE{400, 0}, false, &tables));
}
BENCHMARK(BM_BlendGradientLinear)->Unit(benchmark::kMillisecond);

void BM_BlendGradientElliptical(benchmark::State& state)
{
    CSurfaces s;
    CPixelTables tables;
    const RECT area{0, 0, kWidth, kHeight};
    for (auto _ : state)
        benchmark::DoNotOptimize(s.out.BlendGradient(s.a, s.b, area, POINT{0, 0}, POINT{0, 0}, POINT{0, 0},
                                                     POINT{1, 1}, SIZE{kWidth, kHeight}, false, &tables));
}
BENCHMARK(BM_BlendGradientElliptical)->Unit(benchmark::kMillisecond);

// A 1280 x 720 picture stretched to full HD.
void BM_StretchNearest(benchmark::State& state)
{
    CSurfaces s;
    CPixelTables tables;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            s.out.StretchNearest(s.a, RECT{0, 0, kWidth, kHeight}, RECT{0, 0, 1280, 720}, &tables));
}
BENCHMARK(BM_StretchNearest)->Unit(benchmark::kMillisecond);

void BM_GdiStretchBlt(benchmark::State& state)
{
    CSurfaces s;
    SetStretchBltMode(s.out, COLORONCOLOR);
    for (auto _ : state) {
        benchmark::DoNotOptimize(StretchBlt(s.out, 0, 0, kWidth, kHeight, s.a, 0, 0, 1280, 720, SRCCOPY));
        GdiFlush();
    }
}
BENCHMARK(BM_GdiStretchBlt)->Unit(benchmark::kMillisecond);

void BM_Rotate90(benchmark::State& state)
{
    CMemDC surface;
    surface.Create(4000, 3000);
    Fill(surface, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(surface.Rotate(90));
}
BENCHMARK(BM_Rotate90)->Unit(benchmark::kMillisecond);

void BM_ImageRotateLeft(benchmark::State& state)
{
    CImage image(4000, 3000, 24);
    for (uint32_t row = 0; row < 3000; ++row)
        std::memset(image.GetRow(static_cast<int>(row)), static_cast<int>(row), image.GetStride());
    CImage target;
    for (auto _ : state)
        benchmark::DoNotOptimize(image.RotateLeft(&target));
}
BENCHMARK(BM_ImageRotateLeft)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// Without a destination the image allocates its result each time, as Rotate
// builds a new DIB section each time.
void BM_ImageRotateLeftInPlace(benchmark::State& state)
{
    CImage image(4000, 3000, 24);
    for (uint32_t row = 0; row < 3000; ++row)
        std::memset(image.GetRow(static_cast<int>(row)), static_cast<int>(row), image.GetStride());
    for (auto _ : state)
        benchmark::DoNotOptimize(image.RotateLeft());
}
BENCHMARK(BM_ImageRotateLeftInPlace)->Unit(benchmark::kMillisecond);

} // namespace
