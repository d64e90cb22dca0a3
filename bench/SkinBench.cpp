// Skin images: ReadDIB of a 6000 x 4000 24-bit BMP beside the image
// library's BMP decode of the same file and beside the bare cost of filling a
// fresh block of its size; 100 alpha draws of a 256 x 256 skin with and
// without the cached section; a 1920 x 1080 nine-grid frame, plain and alpha,
// beside one StretchDIBits of the skin to that size.
//
// On a virtual machine the first write to each fresh page can cost more than
// the copy into it: the fresh-block line is the floor any reader into new
// memory pays, and ReadDIB's own work is what it takes above that.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "controls/skins/DIBStream.h"
#include "controls/skins/SkinImage.h"
#include "controls/skins/SkinImageCache.h"
#include "image/codecs/ImageBMP.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<BYTE> Bmp(int width, int height)
{
    CDIBPtr block = AllocDIB(width, height, 24, 0xFF0000, 0xFF00, 0xFF, 0, 0);
    CMemoryStream stream;
    WriteDIB(block.get(), &stream, false);
    const auto* data = static_cast<const BYTE*>(stream.GetBuffer());
    return std::vector<BYTE>(data, data + stream.GetSize());
}

template <typename Image> Image Skin()
{
    CDIBPtr block = AllocDIB(256, 256, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 0);
    auto* pixels = reinterpret_cast<uint32_t*>(GetBits(block.get()));
    for (int i = 0; i < 256 * 256; ++i)
        pixels[i] = static_cast<uint32_t>(i % 256) << 24 | 0x336699;
    CMemoryStream stream;
    WriteDIB(block.get(), &stream, false);
    stream.Seek(0, 0, nullptr);
    Image image;
    image.LoadFromStream(&stream, false, false);
    return image;
}

struct Target
{
    Target(int width, int height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        old = SelectObject(dc, bitmap);
    }
    ~Target()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

void BM_ReadDIB(benchmark::State& state)
{
    const std::vector<BYTE> file = Bmp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        CMemoryStream stream(const_cast<BYTE*>(file.data()), static_cast<uint32_t>(file.size()));
        benchmark::DoNotOptimize(ReadDIB(&stream, false));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
// 6000 x 4000, and 400 x 300: a block the heap recycles between runs, so
// the figure is the reader's own work without the fresh-page cost.
BENCHMARK(BM_ReadDIB)->Args({6000, 4000})->Args({400, 300})->Unit(benchmark::kMillisecond);

void BM_ImageBMPDecode(benchmark::State& state)
{
    const std::vector<BYTE> file = Bmp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        CMemoryStream stream(const_cast<BYTE*>(file.data()), static_cast<uint32_t>(file.size()));
        CImageBMP image;
        benchmark::DoNotOptimize(image.Decode(&stream, 0));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ImageBMPDecode)->Args({6000, 4000})->Args({400, 300})->Unit(benchmark::kMillisecond);

// A new block of the same size with every page written once.
void BM_FreshBlockFloor(benchmark::State& state)
{
    const std::vector<BYTE> file = Bmp(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        CDIBPtr block = AllocDIB(6000, 4000, 24, 0xFF0000, 0xFF00, 0xFF, 0, 0);
        BYTE* bits = GetBits(block.get());
        const int64_t size = static_cast<int64_t>(file.size()) - 54;
        for (int64_t i = 0; i < size; i += 4096)
            bits[i] = 1;
        benchmark::DoNotOptimize(block);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_FreshBlockFloor)->Args({6000, 4000})->Unit(benchmark::kMillisecond);

template <typename Image> void BM_DrawAlpha100(benchmark::State& state)
{
    Image image = Skin<Image>();
    Target target(256, 256);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            image.DrawAlpha(target.dc, 0, 0, 256, 256, 255);
    }
}
BENCHMARK_TEMPLATE(BM_DrawAlpha100, CSkinImage)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_DrawAlpha100, CSkinImageCache)->Unit(benchmark::kMillisecond);

void BM_NineGridFrame(benchmark::State& state)
{
    CSkinImage image = Skin<CSkinImage>();
    Target target(1920, 1080);
    for (auto _ : state)
        image.DrawNineGrid(target.dc, RECT{0, 0, 1920, 1080}, RECT{16, 16, 16, 16}, 2, true, false, SRCCOPY);
}
BENCHMARK(BM_NineGridFrame)->Unit(benchmark::kMillisecond);

// Argument: the mode, 2 stretched or 5 tiled (77 parts at this size).
template <typename Image> void BM_NineGridAlphaFrame(benchmark::State& state)
{
    Image image = Skin<Image>();
    Target target(1920, 1080);
    const UINT mode = static_cast<UINT>(state.range(0));
    for (auto _ : state)
        image.DrawNineGridAlpha(target.dc, RECT{0, 0, 1920, 1080}, RECT{16, 16, 16, 16}, mode, true, false,
                                255);
}
BENCHMARK_TEMPLATE(BM_NineGridAlphaFrame, CSkinImage)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_NineGridAlphaFrame, CSkinImageCache)->Arg(2)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_OneStretchDIBits(benchmark::State& state)
{
    CSkinImage image = Skin<CSkinImage>();
    Target target(1920, 1080);
    for (auto _ : state)
        image.DrawRaw(target.dc, 0, 0, 1920, 1080, 0, 0, 256, 256, SRCCOPY);
}
BENCHMARK(BM_OneStretchDIBits)->Unit(benchmark::kMillisecond);

} // namespace
