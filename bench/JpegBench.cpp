// Decoding a 12-megapixel photograph-like JPEG through CImageJPG::Read beside
// the same decode calling libjpeg-turbo directly, at full size and at the
// three DCT scales a target box can select. The direct decode is the floor:
// the codec adds its stream bridge, the image allocation and the per-row
// cancel check, and should stay within a few percent of it. The Overhead
// benchmark runs both in turn and reports the ratio, which holds up on a
// busy machine where the separate timings drift.
//
// The Reuse benchmark separates the decoding from the memory: both sides
// decode into a block kept from the previous decode, and both into a fresh
// one. A fresh block costs a page fault on the first touch of every page,
// and the heap gives large freed blocks back to the system, so that cost
// comes back with every decode; a viewer that keeps its image avoids it.
#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "base/core/Result.h"
#include "image/codecs/ImageJPG.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;

// Smooth gradients with a ripple and a little noise, so that every scale
// has detail for the entropy decoder; built once, encoded at quality 92.
const std::vector<uint8_t>& Photo()
{
    static const std::vector<uint8_t> bytes = [] {
        CImageJPG image;
        if (!image.Create(kWidth, kHeight, 24))
            std::abort();
        uint32_t state = 12345;
        for (int y = 0; y < kHeight; ++y) {
            BYTE* row = image.GetRow(kHeight - 1 - y);
            for (int x = 0; x < kWidth; ++x) {
                state = state * 1664525u + 1013904223u;
                const int noise = static_cast<int>((state >> 27) & 15) - 8;
                const int ripple = ((x / 7 + y / 5) & 15) - 8;
                const int values[3] = {
                    40 + x * 160 / kWidth + ripple + noise,            // blue
                    30 + y * 180 / kHeight + noise,                    // green
                    200 - (x + y) * 150 / (kWidth + kHeight) - ripple, // red
                };
                for (int c = 0; c < 3; ++c) {
                    const int v = values[c];
                    row[3 * x + c] = static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
                }
            }
        }
        CMemoryStream stream(nullptr, 0);
        if (image.Encode(&stream, 92) != kResultOk)
            std::abort();
        const uint8_t* data = static_cast<const uint8_t*>(stream.GetBuffer());
        return std::vector<uint8_t>(data, data + stream.GetSize());
    }();
    return bytes;
}

// One decode through the codec, with a target box that selects 1/denom of
// the size on both axes (no box at full size). False when it failed.
bool DecodeCodec(const std::vector<uint8_t>& bytes, int denom)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    CImageJPG image;
    const int targetWidth = denom == 1 ? 0 : kWidth / denom;
    const int targetHeight = denom == 1 ? 0 : kHeight / denom;
    if (image.Read(&stream, 0, targetWidth, targetHeight) != kResultOk || image.GetWidth() != kWidth / denom)
        return false;
    benchmark::DoNotOptimize(image.GetBits());
    return true;
}

// What a caller of the library would write: memory source, scale, and rows
// into a freshly allocated buffer of its own.
void DecodeRaw(const std::vector<uint8_t>& bytes, int denom)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(denom);
    jpeg_start_decompress(&info);
    const size_t stride = static_cast<size_t>(info.output_width) * info.output_components;
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(stride * info.output_height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels);
    std::free(pixels);
}

// A full-size decode into an image that may hold the previous one.
bool DecodeCodecInto(const std::vector<uint8_t>& bytes, CImageJPG& image)
{
    CMemoryStream stream(const_cast<uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
    if (image.Read(&stream, 0, 0, 0) != kResultOk || image.GetWidth() != kWidth)
        return false;
    benchmark::DoNotOptimize(image.GetBits());
    return true;
}

// The library into the caller's buffer, kept between decodes, with the rows
// bottom-up and padded as the codec lays them out.
void DecodeRawInto(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& pixels)
{
    jpeg_decompress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&info);
    const size_t stride = (static_cast<size_t>(info.output_width) * 3 + 3) & ~size_t(3);
    pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * (info.output_height - 1 - info.output_scanline);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels.data());
}

void SetPixels(benchmark::State& state, int denom)
{
    state.SetItemsProcessed(state.iterations() * (kWidth / denom) * (kHeight / denom));
}

void BM_JpegDecodeCodec(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Photo();
    const int denom = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!DecodeCodec(bytes, denom)) {
            state.SkipWithError("decode failed");
            break;
        }
    }
    SetPixels(state, denom);
}

void BM_JpegDecodeRaw(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Photo();
    const int denom = static_cast<int>(state.range(0));
    for (auto _ : state)
        DecodeRaw(bytes, denom);
    SetPixels(state, denom);
}

double Milliseconds(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Both decodes in every iteration, in alternating order, so that a busy
// machine slows both alike; the counters hold the fastest of each and their
// ratio (codec time over direct time).
void BM_JpegDecodeOverhead(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Photo();
    const int denom = static_cast<int>(state.range(0));
    double fastestRaw = 1e30;
    double fastestCodec = 1e30;
    bool codecFirst = false;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            if ((turn == 0) == codecFirst) {
                if (!DecodeCodec(bytes, denom)) {
                    state.SkipWithError("decode failed");
                    return;
                }
                fastestCodec = std::min(fastestCodec, Milliseconds(start, std::chrono::steady_clock::now()));
            } else {
                DecodeRaw(bytes, denom);
                fastestRaw = std::min(fastestRaw, Milliseconds(start, std::chrono::steady_clock::now()));
            }
        }
        codecFirst = !codecFirst;
    }
    state.counters["raw_ms"] = fastestRaw;
    state.counters["codec_ms"] = fastestCodec;
    state.counters["ratio"] = fastestCodec / fastestRaw;
}

// Four full-size decodes per iteration in rotating order: codec and library
// each into a kept block and into a fresh one. Counters: the fastest of
// each, the codec over the library with kept blocks (its own work) and with
// fresh ones, and a fresh codec decode over a kept one (the first-touch
// cost).
void BM_JpegDecodeReuse(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = Photo();
    CImageJPG kept;
    std::vector<uint8_t> keptPixels;
    if (!DecodeCodecInto(bytes, kept)) {
        state.SkipWithError("decode failed");
        return;
    }
    DecodeRawInto(bytes, keptPixels);
    double fastest[4] = {1e30, 1e30, 1e30, 1e30};
    int first = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 4; ++turn) {
            const int which = (first + turn) % 4;
            const auto start = std::chrono::steady_clock::now();
            bool ok = true;
            switch (which) {
            case 0:
                ok = DecodeCodecInto(bytes, kept);
                break;
            case 1:
                DecodeRawInto(bytes, keptPixels);
                break;
            case 2:
                ok = DecodeCodec(bytes, 1);
                break;
            default:
                DecodeRaw(bytes, 1);
                break;
            }
            if (!ok) {
                state.SkipWithError("decode failed");
                return;
            }
            fastest[which] = std::min(fastest[which], Milliseconds(start, std::chrono::steady_clock::now()));
        }
        first = (first + 1) % 4;
    }
    state.counters["codec_kept_ms"] = fastest[0];
    state.counters["raw_kept_ms"] = fastest[1];
    state.counters["codec_fresh_ms"] = fastest[2];
    state.counters["raw_fresh_ms"] = fastest[3];
    state.counters["kept_ratio"] = fastest[0] / fastest[1];
    state.counters["fresh_ratio"] = fastest[2] / fastest[3];
    state.counters["fresh_over_kept"] = fastest[2] / fastest[0];
}

// On a shared machine the fastest repetition is the steadiest figure to
// compare; run with --benchmark_repetitions to get it.
double Fastest(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// Pairs at each scale, so the two lines to compare sit together.
const bool registered = [] {
    for (int denom : {1, 2, 4, 8}) {
        benchmark::RegisterBenchmark("BM_JpegDecodeRaw", BM_JpegDecodeRaw)
            ->Arg(denom)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark("BM_JpegDecodeCodec", BM_JpegDecodeCodec)
            ->Arg(denom)
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", Fastest);
        benchmark::RegisterBenchmark("BM_JpegDecodeOverhead", BM_JpegDecodeOverhead)
            ->Arg(denom)
            ->Unit(benchmark::kMillisecond)
            ->MinTime(2.0);
    }
    benchmark::RegisterBenchmark("BM_JpegDecodeReuse", BM_JpegDecodeReuse)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(4.0);
    return true;
}();

} // namespace
