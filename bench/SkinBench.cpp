// Skin images: ReadDIB of a 6000 x 4000 24-bit BMP; 100 alpha draws of a
// 256 x 256 skin with and without the cached section; a 1920 x 1080
// nine-grid frame beside one StretchDIBits of the skin to that size.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "controls/skins/DIBStream.h"
#include "controls/skins/SkinImage.h"
#include "controls/skins/SkinImageCache.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<BYTE> LargeBmp()
{
    CDIBPtr block = AllocDIB(6000, 4000, 24, 0xFF0000, 0xFF00, 0xFF, 0, 0);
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
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32};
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
    const std::vector<BYTE> file = LargeBmp();
    for (auto _ : state) {
        CMemoryStream stream(const_cast<BYTE*>(file.data()), static_cast<uint32_t>(file.size()));
        benchmark::DoNotOptimize(ReadDIB(&stream, false));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadDIB)->Unit(benchmark::kMillisecond);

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

void BM_OneStretchDIBits(benchmark::State& state)
{
    CSkinImage image = Skin<CSkinImage>();
    Target target(1920, 1080);
    for (auto _ : state)
        image.DrawRaw(target.dc, 0, 0, 1920, 1080, 0, 0, 256, 256, SRCCOPY);
}
BENCHMARK(BM_OneStretchDIBits)->Unit(benchmark::kMillisecond);

} // namespace
