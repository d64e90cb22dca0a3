// One frame of a view showing a 4K photo (3840 x 2160) fitted into a
// 1280 x 720 window: CImage::Draw into a memory device context with a 32-bit
// DIB section selected, as a window's back buffer would be. The DrawCache is
// kept across frames, as a view keeps it; one run without it shows what the
// cache saves. Time per iteration is the time per frame.
//
// Also a 24-megapixel photo (6000 x 4000) fitted to 1620 x 1080, as the image
// view first shows it on a 1920 x 1080 screen: the area-averaging kernel in
// one call on one thread beside the same kernel in bands on several threads,
// as the draw runs it.
#include "base/core/Platform.h"

#include "image/raster/Image.h"

#include "image/raster/DrawCache.h"
#include "image/raster/ResampleKernels.h"
#include "image/data/SharedBuffer.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kImageWidth = 3840;
constexpr int kImageHeight = 2160;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// Gradients with deterministic noise; at 32 bits an alpha ramp from clear to
// opaque, so every compositing case (0, partial, 255) occurs.
const CImage& Photo(uint32_t bits)
{
    static CImage* images[2] = {};
    CImage*& image = images[bits == 32 ? 1 : 0];
    if (!image) {
        image = new CImage(kImageWidth, kImageHeight, bits);
        const int bytes = static_cast<int>(bits / 8);
        uint32_t state = 2024;
        for (int row = 0; row < kImageHeight; ++row) {
            BYTE* pixel = image->GetRow(row);
            for (int x = 0; x < kImageWidth; ++x, pixel += bytes) {
                state = state * 1664525u + 1013904223u;
                const uint32_t noise = state >> 28;
                pixel[0] = static_cast<BYTE>((x * 255 / kImageWidth + noise) & 255);
                pixel[1] = static_cast<BYTE>((row * 255 / kImageHeight + noise) & 255);
                pixel[2] = static_cast<BYTE>(((x + row) * 127 / kImageWidth + noise) & 255);
                if (bytes == 4)
                    pixel[3] = static_cast<BYTE>(x * 300 / kImageWidth > 255 ? 255 : x * 300 / kImageWidth);
            }
        }
    }
    return *image;
}

// The window's back buffer.
class BackBuffer
{
public:
    BackBuffer()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = kWindowWidth;
        info.bmiHeader.biHeight = -kWindowHeight;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~BackBuffer()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    BackBuffer(const BackBuffer&) = delete;
    BackBuffer& operator=(const BackBuffer&) = delete;
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// Arguments: bit count, draw flags, draw mode, whether a cache is kept.
void BM_DrawFrame(benchmark::State& state)
{
    const uint32_t bits = static_cast<uint32_t>(state.range(0));
    const uint32_t flags = static_cast<uint32_t>(state.range(1));
    const int mode = static_cast<int>(state.range(2));
    const bool cached = state.range(3) != 0;
    const CImage& image = Photo(bits);
    if (!image.IsValid()) {
        state.SkipWithError("no image");
        return;
    }
    BackBuffer window;
    DrawCache cache;
    const uint32_t background = 0x202020;
    for (auto _ : state) {
        if (!image.Draw(window.Dc(), 0, 0, kWindowWidth, kWindowHeight, nullptr, &background, flags, mode,
                        cached ? &cache : nullptr)) {
            state.SkipWithError("Draw failed");
            break;
        }
        GdiFlush();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// 24-bit: area averaging (a third in both directions); 32-bit: box
// compositing over the background colour and over the checkerboard.
BENCHMARK(BM_DrawFrame)
    ->ArgNames({"bits", "flags", "mode", "cache"})
    ->Args({24, 0, CImage::kDrawAuto, 1})
    ->Args({24, 0, CImage::kDrawAuto, 0})
    ->Args({24, 0, CImage::kDrawNearest, 1})
    ->Args({24, 0, CImage::kDrawHalftone, 1})
    ->Args({32, 0, CImage::kDrawAuto, 1})
    ->Args({32, 0, CImage::kDrawAuto, 0})
    ->Args({32, CImage::kDrawChecker, CImage::kDrawAuto, 1})
    ->Args({32, 0, CImage::kDrawNearest, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A 1280 x 720 part of the photo at its own size, as when zoomed to 100 %.
void BM_DrawFrameOneToOne(benchmark::State& state)
{
    const uint32_t bits = static_cast<uint32_t>(state.range(0));
    const CImage& image = Photo(bits);
    BackBuffer window;
    DrawCache cache;
    const uint32_t background = 0x202020;
    const RECT part = {1000, 600, 1000 + kWindowWidth, 600 + kWindowHeight};
    for (auto _ : state) {
        if (!image.Draw(window.Dc(), 0, 0, kWindowWidth, kWindowHeight, &part, &background, 0,
                        CImage::kDrawAuto, &cache)) {
            state.SkipWithError("Draw failed");
            break;
        }
        GdiFlush();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawFrameOneToOne)
    ->ArgName("bits")
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

// --- a full-size photo fitted to the screen ---

constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;
constexpr int kFittedWidth = 1620;
constexpr int kFittedHeight = 1080;

const CImage& FullSizePhoto()
{
    static CImage* image = nullptr;
    if (!image) {
        image = new CImage(kPhotoWidth, kPhotoHeight, 24);
        uint32_t state = 17;
        for (int row = 0; row < kPhotoHeight; ++row) {
            BYTE* pixel = image->GetRow(row);
            for (int x = 0; x < kPhotoWidth * 3; ++x) {
                state = state * 1664525u + 1013904223u;
                pixel[x] = static_cast<BYTE>(((x / 3 + row) >> 4) + (state >> 29));
            }
        }
    }
    return *image;
}

// Argument: 0 the kernel in one call, 1 in bands.
void BM_FitFullSizePhoto(benchmark::State& state)
{
    const bool banded = state.range(0) != 0;
    const CImage& image = FullSizePhoto();
    if (!image.IsValid()) {
        state.SkipWithError("no image");
        return;
    }
    const ResampleSource source{&image, 0, 0, kPhotoWidth, kPhotoHeight};
    const ptrdiff_t stride = (kFittedWidth * 3 + 3) / 4 * 4;
    std::vector<uint8_t> rows(static_cast<size_t>(stride) * kFittedHeight);
    ResampleTarget target;
    target.width = kFittedWidth;
    target.height = kFittedHeight;
    target.windowWidth = kFittedWidth;
    target.windowHeight = kFittedHeight;
    target.bits = rows.data();
    target.stride = stride;
    CSharedBufferHolder scratch;
    for (auto _ : state) {
        const bool scaled = banded ? ScaleInBands(ScaleAreaAverage, source, target, &scratch, false)
                                   : ScaleAreaAverage(source, target, &scratch, false);
        if (!scaled) {
            state.SkipWithError("the scale failed");
            break;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["bands"] = banded ? ResampleBandCount(source, target) : 1;
}
BENCHMARK(BM_FitFullSizePhoto)
    ->ArgName("banded")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
