// Skin resampling and window regions beside the image library and GDI.
//
// BM_SkinResample: ResampleDIB of a 1024 x 1024 32-bit skin to 512 x 512
// with the Box and Lanczos kernels (alpha-weighted, as Resize runs it),
// beside CImage::Resample of a 32-bit image of the same size, automatic
// (box) and bicubic.
//
// BM_SkinRegion: CreateRegion of a 1920 x 1080 image with a run of four
// opaque pixels in every eight (240 runs a row, about 259,000 in all, made in
// batches of 2000), beside one ExtCreateRegion of the same rectangle list.
#include "base/core/Platform.h"

#include "controls/skins/SkinFilter.h"
#include "controls/skins/SkinImage.h"
#include "image/raster/Image.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

class CBenchImage : public CSkinImage
{
public:
    using CSkinImage::TakeBlock;
};

CDIBPtr MakeSkinBlock(int width, int height)
{
    CDIBPtr block = AllocDIB(width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
    auto* pixels = reinterpret_cast<uint32_t*>(GetBits(block.get()));
    uint32_t state = 12345;
    for (int i = 0; i < width * height; ++i) {
        state = state * 1664525u + 1013904223u;
        pixels[i] = (state >> 8) | 0xC0000000u;
    }
    return block;
}

void BM_SkinResample(benchmark::State& state)
{
    static const CDIBPtr source = MakeSkinBlock(1024, 1024);
    const CSkinImage::Filter filter(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CDIBPtr out = ResampleDIB(source.get(), 512, 512, filter, true);
        benchmark::DoNotOptimize(out.get());
    }
    state.SetLabel(state.range(0) == CSkinImage::Filter::kBox ? "Box" : "Lanczos");
}
BENCHMARK(BM_SkinResample)
    ->Arg(CSkinImage::Filter::kBox)
    ->Arg(CSkinImage::Filter::kLanczos)
    ->Unit(benchmark::kMillisecond);

void BM_ImageResample(benchmark::State& state)
{
    static CImage* source = [] {
        auto* image = new CImage(1024, 1024, 32);
        uint32_t seed = 12345;
        for (int row = 0; row < 1024; ++row) {
            auto* pixel = reinterpret_cast<uint32_t*>(image->GetRow(row));
            for (int x = 0; x < 1024; ++x) {
                seed = seed * 1664525u + 1013904223u;
                pixel[x] = (seed >> 8) | 0xC0000000u;
            }
        }
        return image;
    }();
    const int mode = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CImage out;
        benchmark::DoNotOptimize(source->Resample(512, 512, mode, 0, &out));
    }
    state.SetLabel(mode == 0 ? "automatic" : "bicubic");
}
BENCHMARK(BM_ImageResample)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

constexpr int kRegionWidth = 1920;
constexpr int kRegionHeight = 1080;

CBenchImage& RegionImage()
{
    static CBenchImage* image = [] {
        auto* created = new CBenchImage;
        CDIBPtr block = AllocDIB(kRegionWidth, kRegionHeight, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
        auto* pixels = reinterpret_cast<uint32_t*>(GetBits(block.get()));
        for (int i = 0; i < kRegionWidth * kRegionHeight; ++i)
            pixels[i] = (i % kRegionWidth) % 8 < 4 ? 0xFF000000u : 0xFFFF00FFu;
        created->TakeBlock(std::move(block));
        return created;
    }();
    return *image;
}

void BM_SkinRegion(benchmark::State& state)
{
    const CBenchImage& image = RegionImage();
    for (auto _ : state) {
        CGdiObject<HRGN> region = image.CreateRegion(false, RGB(255, 0, 255), 0);
        benchmark::DoNotOptimize(region.Get());
    }
}
BENCHMARK(BM_SkinRegion)->Unit(benchmark::kMillisecond);

void BM_ExtCreateRegionOnce(benchmark::State& state)
{
    std::vector<BYTE> buffer(sizeof(RGNDATAHEADER));
    std::vector<RECT> rects;
    for (int y = 0; y < kRegionHeight; ++y) {
        for (int x = 0; x < kRegionWidth; x += 8)
            rects.push_back(RECT{x, y, x + 4, y + 1});
    }
    buffer.resize(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh = RGNDATAHEADER{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()), 0,
                              RECT{0, 0, kRegionWidth, kRegionHeight}};
    std::memcpy(data->Buffer, rects.data(), rects.size() * sizeof(RECT));
    for (auto _ : state) {
        CGdiObject<HRGN> region(ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data));
        benchmark::DoNotOptimize(region.Get());
    }
}
BENCHMARK(BM_ExtCreateRegionOnce)->Unit(benchmark::kMillisecond);

} // namespace
