#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/codecs/ImagePNG.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <png.h>

// Decoding a 12-megapixel PNG through CImagePNG beside the same decode made
// by calling libpng directly, in one run: the codec's own work (stream
// callbacks, the BGR transform, the zeroed pixel block) should stay within a
// few per cent of the library's.

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// A deterministic stand-in for a photograph: smooth gradients and soft
// shapes with a little sensor noise, so that deflate does about what it does
// on real photos (neither flat areas nor pure noise).
Bytes EncodeTestImage(bool alpha)
{
    CImagePNG image;
    if (!image.Create(kWidth, kHeight, alpha ? 32 : 24))
        return {};
    std::vector<int> column(kWidth);
    std::vector<int> wave(kWidth);
    for (int x = 0; x < kWidth; ++x) {
        column[x] = x * 160 / kWidth;
        wave[x] = static_cast<int>(40 * std::sin(x / 150.0));
    }
    uint32_t seed = 12345;
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = image.GetRow(kHeight - 1 - y);
        const int band = static_cast<int>(50 * std::cos(y / 210.0));
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = static_cast<int>((seed >> 28) & 7) - 3;
            const int base = column[x] + band + wave[x] + y * 40 / kHeight;
            BYTE* p = row + static_cast<size_t>(x) * channels;
            p[0] = static_cast<BYTE>(std::clamp(base + 30 + noise, 0, 255));
            p[1] = static_cast<BYTE>(std::clamp(base + 10 + ((noise * 3) >> 1), 0, 255));
            p[2] = static_cast<BYTE>(std::clamp(base + 60 - noise, 0, 255));
            if (alpha)
                p[3] =
                    static_cast<BYTE>(std::clamp(255 - (x + y) * 255 / (kWidth + kHeight) + noise, 0, 255));
        }
    }
    CMemoryStream stream(nullptr, 0);
    if (image.Encode(&stream) != 0)
        return {};
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

const Bytes& RgbPng()
{
    static const Bytes png = EncodeTestImage(false);
    return png;
}

const Bytes& RgbaPng()
{
    static const Bytes png = EncodeTestImage(true);
    return png;
}

struct RawDecode
{
    const uint8_t* data;
    size_t size;
    size_t position;
    png_structp png;
    png_infop info;
    uint8_t* pixels;
};

void PNGCBAPI ReadFromMemory(png_structp png, png_bytep out, size_t length)
{
    auto* d = static_cast<RawDecode*>(png_get_io_ptr(png));
    if (length > d->size - d->position)
        png_error(png, "eof");
    std::memcpy(out, d->data + d->position, length);
    d->position += length;
}

// Holds the jump target; no local with a destructor.
bool RawDecodeGlue(RawDecode* d)
{
    if (setjmp(png_jmpbuf(d->png)))
        return false;
    png_set_read_fn(d->png, d, ReadFromMemory);
    png_read_info(d->png, d->info);
    png_read_update_info(d->png, d->info);
    const size_t rowBytes = png_get_rowbytes(d->png, d->info);
    const png_uint_32 height = png_get_image_height(d->png, d->info);
    d->pixels = static_cast<uint8_t*>(std::malloc(rowBytes * height));
    if (!d->pixels)
        return false;
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(d->png, d->pixels + y * rowBytes, nullptr);
    png_read_end(d->png, nullptr);
    return true;
}

void DecodeWithLibpng(benchmark::State& state, const Bytes& png)
{
    if (png.empty()) {
        state.SkipWithError("no test image");
        return;
    }
    for (auto _ : state) {
        RawDecode d = {png.data(), png.size(), 0, nullptr, nullptr, nullptr};
        d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        d.info = png_create_info_struct(d.png);
        const bool ok = RawDecodeGlue(&d);
        png_destroy_read_struct(&d.png, &d.info, nullptr);
        benchmark::DoNotOptimize(d.pixels);
        std::free(d.pixels);
        if (!ok) {
            state.SkipWithError("libpng failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.counters["file_bytes"] = static_cast<double>(png.size());
}

void DecodeWithCodec(benchmark::State& state, const Bytes& png)
{
    if (png.empty()) {
        state.SkipWithError("no test image");
        return;
    }
    for (auto _ : state) {
        CMemoryStream stream(const_cast<uint8_t*>(png.data()), static_cast<uint32_t>(png.size()));
        CImagePNG image;
        const int result = image.Decode(&stream, 0);
        benchmark::DoNotOptimize(image.GetBits());
        if (result != 0) {
            state.SkipWithError("CImagePNG failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.counters["file_bytes"] = static_cast<double>(png.size());
}

void PngDecodeRgb_libpng(benchmark::State& state)
{
    DecodeWithLibpng(state, RgbPng());
}

void PngDecodeRgb_CImagePNG(benchmark::State& state)
{
    DecodeWithCodec(state, RgbPng());
}

void PngDecodeRgba_libpng(benchmark::State& state)
{
    DecodeWithLibpng(state, RgbaPng());
}

void PngDecodeRgba_CImagePNG(benchmark::State& state)
{
    DecodeWithCodec(state, RgbaPng());
}

} // namespace

BENCHMARK(PngDecodeRgb_libpng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PngDecodeRgb_CImagePNG)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PngDecodeRgba_libpng)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(PngDecodeRgba_CImagePNG)->Unit(benchmark::kMillisecond)->UseRealTime();
