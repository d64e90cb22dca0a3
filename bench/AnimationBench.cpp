#include "base/core/Platform.h"

#include "base/streams/MemoryStream.h"
#include "image/raster/ImageArray.h"
#include "image/codecs/ImageGIF.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

// ---- GIF ----------------------------------------------------------------------
//
// Decoding a 200-frame animated GIF the way the animation player does (every
// frame composed and kept in a list), and the way a plain decode of its last
// frame does (every frame composed, one kept). Reported as frames per second.
//
// The animation is made here, deterministically, through CImageGIF's own
// writer: a full-screen gradient, then mostly small sprite frames with
// transparent pixels at moving positions (as optimizing writers leave them),
// a full-screen frame every 25 frames, and disposals 1, 2 and 3 mixed.

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kGifFrames = 200;

void PutLe16(Bytes& out, int value)
{
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

Bytes EncodeFrame(CImageGIF& frame)
{
    CMemoryStream stream(nullptr, 0);
    if (frame.Encode(&stream) != 0)
        return {};
    const auto* data = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(data, data + stream.GetSize());
}

// Every frame shares the standard 8-bit palette, so each single-frame file
// starts with the same header and table; the animation keeps the first
// file's, then each frame's control extension, descriptor (moved to its
// place) and data.
Bytes MakeAnimation(int width, int height)
{
    constexpr size_t kHeaderAndTable = 13 + 256 * 3;
    constexpr size_t kControl = 8;
    constexpr size_t kDescriptor = 10;
    const int spriteWidth = width / 4;
    const int spriteHeight = height / 4;

    Bytes gif;
    uint32_t seed = 7;
    for (int i = 0; i < kGifFrames; ++i) {
        const bool full = i % 25 == 0;
        const int w = full ? width : spriteWidth;
        const int h = full ? height : spriteHeight;
        const int left = full ? 0 : (i * 13) % (width - w + 1);
        const int top = full ? 0 : (i * 7) % (height - h + 1);

        CImageGIF frame;
        if (!frame.Create(w, h, 8))
            return {};
        frame.SetStandardPalette();
        for (int y = 0; y < h; ++y) {
            BYTE* row = frame.GetRow(h - 1 - y);
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                int value;
                if (full)
                    value = ((x + i) / 8 + (y / 6) * 6) % 216 + ((seed >> 30) & 1);
                else
                    value = ((x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * h / 5)
                                ? (i * 3 + x / 4) % 200
                                : 255;
                row[x] = static_cast<BYTE>(value);
            }
        }
        frame.SetTransparentIndex(full ? -1 : 255);
        frame.SetDelay(4 + i % 3);
        frame.SetDisposal(i % 10 == 9 ? 3 : i % 5 == 4 ? 2 : 1);
        const Bytes single = EncodeFrame(frame);
        if (single.size() < kHeaderAndTable + kControl + kDescriptor + 2)
            return {};

        if (i == 0) {
            gif.assign(single.begin(), single.begin() + 6);
            PutLe16(gif, width);
            PutLe16(gif, height);
            gif.insert(gif.end(), single.begin() + 10, single.begin() + kHeaderAndTable);
            const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S',  'C',  'A', 'P',
                                    'E',  '2',  '.',  '0', 0x03, 0x01, 0x00, 0x00, 0x00};
            gif.insert(gif.end(), loop, loop + sizeof(loop));
        }
        const size_t body = kHeaderAndTable;
        gif.insert(gif.end(), single.begin() + body, single.begin() + body + kControl);
        Bytes descriptor(single.begin() + body + kControl, single.begin() + body + kControl + kDescriptor);
        descriptor[1] = static_cast<uint8_t>(left);
        descriptor[2] = static_cast<uint8_t>(left >> 8);
        descriptor[3] = static_cast<uint8_t>(top);
        descriptor[4] = static_cast<uint8_t>(top >> 8);
        gif.insert(gif.end(), descriptor.begin(), descriptor.end());
        // Code size, data blocks and terminator; not the trailer.
        gif.insert(gif.end(), single.begin() + body + kControl + kDescriptor, single.end() - 1);
    }
    gif.push_back(0x3B);
    return gif;
}

void BM_GifAnimationDecode(benchmark::State& state)
{
    Bytes gif = MakeAnimation(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (gif.empty()) {
        state.SkipWithError("could not make the animation");
        return;
    }
    for (auto _ : state) {
        CMemoryStream stream(gif.data(), static_cast<uint32_t>(gif.size()));
        CImageGIF image;
        CImageArray frames;
        if (image.DecodeFrames(&stream, 0, &frames) != 0 || frames.GetSize() != kGifFrames) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(frames.GetAt(kGifFrames - 1)->GetBits());
    }
    state.counters["frames/s"] =
        benchmark::Counter(kGifFrames, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file KB"] = static_cast<double>(gif.size()) / 1024;
}

void BM_GifAnimationDecodeLastFrame(benchmark::State& state)
{
    Bytes gif = MakeAnimation(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (gif.empty()) {
        state.SkipWithError("could not make the animation");
        return;
    }
    for (auto _ : state) {
        CMemoryStream stream(gif.data(), static_cast<uint32_t>(gif.size()));
        CImageGIF image;
        image.SetFrameIndex(kGifFrames - 1);
        if (image.Decode(&stream, 0) != 0) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(image.GetBits());
    }
    state.counters["frames/s"] =
        benchmark::Counter(kGifFrames, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_GifAnimationDecode)->Args({320, 240})->Args({800, 600})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifAnimationDecodeLastFrame)->Args({320, 240})->Args({800, 600})->Unit(benchmark::kMillisecond);

// ---- WebP ---------------------------------------------------------------------
//
// Playing a 200-frame animated WebP the way the animation player does
// (CImageWebPAnimator over its own copy of the bytes, every composed canvas
// copied bottom-up into one CImageWebP), beside libwebp's WebPAnimDecoder
// called directly on the same bytes (canvases left where libwebp puts them).
// Reported as frames per second; BM_WebpAnimationRatio times both in the same
// iterations and reports the codec's time over the library's.
//
// The animation is made here, deterministically, with WebPAnimEncoder: a
// drifting gradient background (a full frame every 25 frames) with a ball
// moving over it, lossy at quality 75, so most frames are sub-rectangles
// that the decoder blends onto the previous canvas.

#include "image/codecs/ImageWebP.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <chrono>

namespace {

constexpr int kWebpFrames = 200;
constexpr int kWebpFrameMs = 40;

std::vector<uint8_t> MakeWebpAnimation(int width, int height)
{
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        return {};
    options.kmin = 24;
    options.kmax = 25;
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(width, height, &options);
    if (!encoder)
        return {};
    WebPConfig config;
    WebPPicture picture;
    bool ok = WebPConfigPreset(&config, WEBP_PRESET_DEFAULT, 75.0f) && WebPPictureInit(&picture);
    if (ok) {
        config.method = 2;
        picture.width = width;
        picture.height = height;
        picture.use_argb = 1;
        ok = WebPPictureAlloc(&picture) != 0;
    }
    const int radius = height / 6;
    for (int i = 0; ok && i < kWebpFrames; ++i) {
        // The background shifts only every 25 frames; in between only the
        // ball's neighbourhood changes.
        const int shift = (i / 25) * 9;
        const int cx = radius + (i * 7) % (width - 2 * radius);
        const int cy = radius + (i * 5) % (height - 2 * radius);
        for (int y = 0; y < height; ++y) {
            uint32_t* row = picture.argb + static_cast<size_t>(y) * picture.argb_stride;
            for (int x = 0; x < width; ++x) {
                const int dx = x - cx;
                const int dy = y - cy;
                uint32_t r = static_cast<uint32_t>((x * 255 / width + shift) & 255);
                uint32_t g = static_cast<uint32_t>((y * 255 / height) & 255);
                uint32_t b = static_cast<uint32_t>(((x + y) * 128 / (width + height) + 64 + shift) & 255);
                if (dx * dx + dy * dy < radius * radius) {
                    r = 240;
                    g = static_cast<uint32_t>(40 + (i * 3) % 160);
                    b = 40;
                }
                row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            }
        }
        ok = WebPAnimEncoderAdd(encoder, &picture, i * kWebpFrameMs, &config) != 0;
    }
    WebPData data;
    WebPDataInit(&data);
    ok = ok && WebPAnimEncoderAdd(encoder, nullptr, kWebpFrames * kWebpFrameMs, nullptr) &&
         WebPAnimEncoderAssemble(encoder, &data);
    std::vector<uint8_t> bytes;
    if (ok)
        bytes.assign(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    WebPPictureFree(&picture);
    WebPAnimEncoderDelete(encoder);
    return bytes;
}

const std::vector<uint8_t>& WebpAnimation(int width, int height)
{
    static const std::vector<uint8_t> small = MakeWebpAnimation(320, 240);
    static const std::vector<uint8_t> large = MakeWebpAnimation(800, 600);
    static const std::vector<uint8_t> none;
    if (width == 320 && height == 240)
        return small;
    if (width == 800 && height == 600)
        return large;
    return none;
}

// One pass through every frame as the player takes them. False on failure.
bool PlayThroughCodec(const std::vector<uint8_t>& file)
{
    CMemoryStream stream(const_cast<uint8_t*>(file.data()), static_cast<uint32_t>(file.size()));
    CImageWebPAnimator animator;
    if (!animator.Open(&stream) || animator.GetInfo().frameCount != kWebpFrames)
        return false;
    CImageWebP frame;
    int timestamp = 0;
    for (int i = 0; i < kWebpFrames; ++i) {
        if (animator.GetNextFrame(&frame, &timestamp) != 0)
            return false;
        benchmark::DoNotOptimize(frame.GetBits());
    }
    return timestamp == kWebpFrames * kWebpFrameMs;
}

bool PlayThroughLibwebp(const std::vector<uint8_t>& file)
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return false;
    options.color_mode = MODE_BGRA;
    const WebPData data = {file.data(), file.size()};
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return false;
    bool ok = true;
    int timestamp = 0;
    for (int i = 0; ok && i < kWebpFrames; ++i) {
        uint8_t* canvas = nullptr;
        ok = WebPAnimDecoderGetNext(decoder, &canvas, &timestamp) != 0;
        benchmark::DoNotOptimize(canvas);
    }
    WebPAnimDecoderDelete(decoder);
    return ok && timestamp == kWebpFrames * kWebpFrameMs;
}

void WebpAnimationRun(benchmark::State& state, bool (*play)(const std::vector<uint8_t>&))
{
    const std::vector<uint8_t>& file =
        WebpAnimation(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (file.empty()) {
        state.SkipWithError("could not make the animation");
        return;
    }
    for (auto _ : state) {
        if (!play(file)) {
            state.SkipWithError("decode failed");
            return;
        }
    }
    state.counters["frames/s"] =
        benchmark::Counter(kWebpFrames, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["file KB"] = static_cast<double>(file.size()) / 1024;
}

void BM_WebpAnimationDecode(benchmark::State& state)
{
    WebpAnimationRun(state, PlayThroughCodec);
}

void BM_WebpAnimationLibwebp(benchmark::State& state)
{
    WebpAnimationRun(state, PlayThroughLibwebp);
}

// Both in every iteration, alternating which goes first; the iteration time
// is the sum, the counters split it.
void BM_WebpAnimationRatio(benchmark::State& state)
{
    const std::vector<uint8_t>& file =
        WebpAnimation(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (file.empty()) {
        state.SkipWithError("could not make the animation");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double codecSeconds = 0;
    double librarySeconds = 0;
    bool codecFirst = true;
    for (auto _ : state) {
        double elapsed[2] = {0, 0};
        for (int n = 0; n < 2; ++n) {
            const bool codec = (n == 0) == codecFirst;
            const Clock::time_point start = Clock::now();
            const bool ok = codec ? PlayThroughCodec(file) : PlayThroughLibwebp(file);
            elapsed[codec ? 0 : 1] = std::chrono::duration<double>(Clock::now() - start).count();
            if (!ok) {
                state.SkipWithError("decode failed");
                return;
            }
        }
        codecFirst = !codecFirst;
        codecSeconds += elapsed[0];
        librarySeconds += elapsed[1];
        state.SetIterationTime(elapsed[0] + elapsed[1]);
    }
    const double frames = static_cast<double>(kWebpFrames) * static_cast<double>(state.iterations());
    state.counters["CImageWebP frames/s"] = codecSeconds > 0 ? frames / codecSeconds : 0;
    state.counters["libwebp frames/s"] = librarySeconds > 0 ? frames / librarySeconds : 0;
    state.counters["time ratio"] = librarySeconds > 0 ? codecSeconds / librarySeconds : 0;
}

} // namespace

BENCHMARK(BM_WebpAnimationDecode)->Args({320, 240})->Args({800, 600})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebpAnimationLibwebp)->Args({320, 240})->Args({800, 600})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WebpAnimationRatio)
    ->Args({320, 240})
    ->Args({800, 600})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
