// The carousel's two costs: the background resample of a decoded
// 4000 x 3000 photo into a 64-pixel cell, as a loader thread runs it, and a
// repaint of 64 cells from resampled pictures beside one BitBlt of the whole
// strip, the least a repaint of it can cost.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/graphics/GdiOwners.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/DrawCache.h"
#include "image/raster/Image.h"
#include "mainwindow/carousel/CarouselPicker.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// A 24-bit picture with a gradient in every channel, so the averaging has
// real work on each pixel.
std::unique_ptr<CImage> MakePhoto(int width, int height)
{
    auto image = std::make_unique<CImage>();
    if (!image->Create(width, height, 24))
        return nullptr;
    for (int y = 0; y < height; ++y) {
        BYTE* row = image->GetBits() + static_cast<size_t>(y) * image->GetStride();
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<BYTE>(x);
            row[3 * x + 1] = static_cast<BYTE>(y);
            row[3 * x + 2] = static_cast<BYTE>(x + y);
        }
    }
    return image;
}

// 64 x 48 cells of a 50-pixel strip, the cell inside the frame.
constexpr SIZE kTarget{64, 48};
constexpr int kCellWidth = 66;
constexpr int kCellHeight = 50;
constexpr int kCells = 64;

void BM_CarouselBackgroundResample(benchmark::State& state)
{
    CKnownPtr<CImageImpl> photo(new CImageImpl);
    std::unique_ptr<CImage> image = MakePhoto(4000, 3000);
    if (image == nullptr) {
        state.SkipWithError("no picture");
        return;
    }
    photo->SetImage(image.release());
    for (auto _ : state) {
        std::unique_ptr<CImage> cell = CCarouselPicker::Resample(photo.Get(), kTarget);
        benchmark::DoNotOptimize(cell.get());
        if (cell == nullptr) {
            state.SkipWithError("resample failed");
            return;
        }
    }
}
BENCHMARK(BM_CarouselBackgroundResample)->Unit(benchmark::kMillisecond);

// The strip's 64 cells drawn from the cache's pictures (the cache holds 21,
// so the pictures repeat), as the picker paints each cached cell.
void BM_CarouselRepaintFromCache(benchmark::State& state)
{
    CKnownPtr<CImageImpl> source(new CImageImpl);
    std::unique_ptr<CImage> image = MakePhoto(400, 300);
    if (image == nullptr) {
        state.SkipWithError("no picture");
        return;
    }
    source->SetImage(image.release());
    std::vector<std::unique_ptr<CImage>> cached;
    for (int i = 0; i < 21; ++i)
        cached.push_back(CCarouselPicker::Resample(source.Get(), kTarget));
    CClientDC screen(nullptr);
    CMemoryDC dc(::CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(screen, kCells * kCellWidth, kCellHeight));
    CSelectedObject selected(dc.Get(), bitmap.Get());
    DrawCache drawCache;
    const uint32_t background = CCarouselPicker::kBackground;
    for (auto _ : state) {
        for (int i = 0; i < kCells; ++i) {
            const RECT cell{i * kCellWidth + 1, 1, i * kCellWidth + 1 + kTarget.cx, 1 + kTarget.cy};
            cached[static_cast<size_t>(i % 21)]->DrawInRect(dc.Get(), cell, nullptr, &background, 0,
                                                            CImage::kDrawAuto, &drawCache);
        }
        ::GdiFlush();
    }
}
BENCHMARK(BM_CarouselRepaintFromCache)->Unit(benchmark::kMillisecond);

// One BitBlt of the whole strip between two memory bitmaps.
void BM_CarouselStripBitBlt(benchmark::State& state)
{
    CClientDC screen(nullptr);
    CMemoryDC source(::CreateCompatibleDC(screen));
    CMemoryDC target(::CreateCompatibleDC(screen));
    CGdiObject<HBITMAP> sourceBitmap(::CreateCompatibleBitmap(screen, kCells * kCellWidth, kCellHeight));
    CGdiObject<HBITMAP> targetBitmap(::CreateCompatibleBitmap(screen, kCells * kCellWidth, kCellHeight));
    CSelectedObject sourceSelected(source.Get(), sourceBitmap.Get());
    CSelectedObject targetSelected(target.Get(), targetBitmap.Get());
    for (auto _ : state) {
        ::BitBlt(target.Get(), 0, 0, kCells * kCellWidth, kCellHeight, source.Get(), 0, 0, SRCCOPY);
        ::GdiFlush();
    }
}
BENCHMARK(BM_CarouselStripBitBlt)->Unit(benchmark::kMillisecond);

} // namespace
