#include "base/core/Platform.h"

#include "image/raster/Image.h"
#include "support/TexturedPhoto.h"
#include "services/processors/ProcessorResize.h"
#include "services/processors/options/ResizeOption.h"

#include <benchmark/benchmark.h>

// Megapixels a second of "Image Size" on a 12-megapixel 24-bit photo-like
// picture made once: to half its width, to 800 pixels wide, and to an
// 800 x 800 square (the centred cut, then the scale), each beside the image
// library's own Resize to the same size, which is the floor the processor
// stands on. Each iteration scales a fresh copy; the copy is not timed.
namespace geometry_processor_bench {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

const CImage& Photo()
{
    static CImage photo;
    static const bool made = bench::FillTexturedPhoto(photo, kWidth, kHeight, {});
    (void)made;
    return photo;
}

template <class TRun> void Run(benchmark::State& state, TRun run)
{
    bench::RunOnPhotoCopies(state, Photo(), "the resize failed", run);
}

CResizeOption Option(int mode, int width, int height)
{
    CResizeOption option;
    option.SetMode(mode);
    option.SetWidth(width);
    option.SetHeight(height);
    return option;
}

void BM_ImageSizeToHalf(benchmark::State& state)
{
    const CResizeOption option = Option(CResizeOption::kWidth, kWidth / 2, 0);
    Run(state, [&](CImage& image) { return CProcessorResize::ApplyOption(&image, option) != 0; });
}
BENCHMARK(BM_ImageSizeToHalf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageLibraryResizeToHalf(benchmark::State& state)
{
    Run(state, [](CImage& image) { return image.Resize(kWidth / 2, 0, 5, true, true); });
}
BENCHMARK(BM_ImageLibraryResizeToHalf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageSizeTo800Wide(benchmark::State& state)
{
    const CResizeOption option = Option(CResizeOption::kWidth, 800, 0);
    Run(state, [&](CImage& image) { return CProcessorResize::ApplyOption(&image, option) != 0; });
}
BENCHMARK(BM_ImageSizeTo800Wide)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageLibraryResizeTo800Wide(benchmark::State& state)
{
    Run(state, [](CImage& image) { return image.Resize(800, 0, 5, true, true); });
}
BENCHMARK(BM_ImageLibraryResizeTo800Wide)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageSizeTo800Square(benchmark::State& state)
{
    const CResizeOption option = Option(CResizeOption::kWidthAndHeight, 800, 800);
    Run(state, [&](CImage& image) { return CProcessorResize::ApplyOption(&image, option) != 0; });
}
BENCHMARK(BM_ImageSizeTo800Square)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImageLibraryCropAndResizeTo800Square(benchmark::State& state)
{
    Run(state, [](CImage& image) {
        return image.Crop(500, 0, 3500, 3000) && image.Resize(800, 800, 5, false, true);
    });
}
BENCHMARK(BM_ImageLibraryCropAndResizeTo800Square)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace geometry_processor_bench
