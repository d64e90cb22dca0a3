// Laying a 12-megapixel (4000 x 3000) 32-bit picture with alpha over a
// picture of the same size, through CImage::BlendImage and through pixman's
// OVER with its SSE2 paths, on the same pixels.
//
// The two do not compute the same thing, and the comparison is made fair as
// follows. BlendImage takes straight alpha and does the division that straight
// alpha needs; pixman takes premultiplied colour, so its source is the same
// picture premultiplied once, outside the timing (which is what a program
// built around pixman would keep). Both targets are opaque, the 32-bit one
// with alpha 255, and the source alphas are noise over the whole range, so
// neither side finds runs of clear or opaque pixels to skip. The 24-bit target
// is pixman's r8g8b8, which has the DIB's byte order.
//
// BM_BlendImage runs the row loops the processor gets (AVX2 where it has it),
// BM_BlendImageSse2 the SSE2 ones every x86-64 processor runs.
// BM_BlendPrevious is BlendImage as it was before its row loops, kept below.
// Each run reports megapixels per second and "x_pixman": its time divided by
// pixman's for the same target (1.0 is as fast, 1.5 half as fast again).
// BM_BlendPaired alternates the two and gives the steadiest ratio.
#include "base/core/Platform.h"

#include "image/raster/BlendRows.h"
#include "image/raster/Image.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kMegapixels = kWidth * static_cast<double>(kHeight) / 1e6;

uint32_t Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 24;
}

// The straight-alpha source: gradients with noise, alpha noise from 0 to 255.
const CImage& Source()
{
    static CImage* image = [] {
        CImage* created = new CImage(kWidth, kHeight, 32);
        uint32_t state = 99;
        for (int row = 0; row < kHeight; ++row) {
            BYTE* pixel = created->GetRow(row);
            for (int x = 0; x < kWidth; ++x, pixel += 4) {
                pixel[0] = static_cast<BYTE>((x * 255 / kWidth + Next(state) / 16) & 255);
                pixel[1] = static_cast<BYTE>((row * 255 / kHeight + Next(state) / 16) & 255);
                pixel[2] = static_cast<BYTE>(((x + row) * 127 / kWidth + Next(state) / 16) & 255);
                pixel[3] = static_cast<BYTE>(Next(state));
            }
        }
        return created;
    }();
    return *image;
}

// An opaque target of the given depth.
void FillTarget(CImage& target, uint32_t bits)
{
    target.Create(kWidth, kHeight, bits);
    const int bytes = static_cast<int>(bits / 8);
    uint32_t state = 7;
    for (int row = 0; row < kHeight; ++row) {
        BYTE* pixel = target.GetRow(row);
        for (int x = 0; x < kWidth; ++x, pixel += bytes) {
            pixel[0] = static_cast<BYTE>(Next(state));
            pixel[1] = static_cast<BYTE>(x * 255 / kWidth);
            pixel[2] = static_cast<BYTE>(row * 255 / kHeight);
            if (bytes == 4)
                pixel[3] = 255;
        }
    }
}

// The source premultiplied, in pixman's own image.
class PixmanSource
{
public:
    PixmanSource() : m_pixels(std::make_unique<uint32_t[]>(static_cast<size_t>(kWidth) * kHeight))
    {
        const CImage& source = Source();
        for (int row = 0; row < kHeight; ++row) {
            const BYTE* in = source.GetRow(row);
            uint32_t* out = m_pixels.get() + static_cast<size_t>(row) * kWidth;
            for (int x = 0; x < kWidth; ++x, in += 4) {
                const uint32_t a = in[3];
                auto premultiply = [a](uint32_t c) { return (c * a + 127) / 255; };
                out[x] =
                    premultiply(in[0]) | (premultiply(in[1]) << 8) | (premultiply(in[2]) << 16) | (a << 24);
            }
        }
        m_image = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, m_pixels.get(), kWidth * 4);
    }
    ~PixmanSource() { pixman_image_unref(m_image); }
    PixmanSource(const PixmanSource&) = delete;
    PixmanSource& operator=(const PixmanSource&) = delete;
    pixman_image_t* Get() const { return m_image; }

private:
    std::unique_ptr<uint32_t[]> m_pixels;
    pixman_image_t* m_image = nullptr;
};

// pixman's view of one of our targets' pixels; owns only the pixman image.
class PixmanTarget
{
public:
    explicit PixmanTarget(CImage& target)
        : m_image(pixman_image_create_bits(target.GetBitCount() == 32 ? PIXMAN_a8r8g8b8 : PIXMAN_r8g8b8,
                                           kWidth, kHeight, reinterpret_cast<uint32_t*>(target.GetBits()),
                                           static_cast<int>(target.GetStride())))
    {}
    ~PixmanTarget() { pixman_image_unref(m_image); }
    PixmanTarget(const PixmanTarget&) = delete;
    PixmanTarget& operator=(const PixmanTarget&) = delete;
    pixman_image_t* Get() const { return m_image; }

private:
    pixman_image_t* m_image;
};

// Seconds per pixman OVER into a target of the given depth (best of five),
// measured again for every run that reports a ratio: on a machine that other
// work loads, the ratio then compares times taken moments apart.
double PixmanSeconds(uint32_t bits)
{
    static PixmanSource source;
    CImage target;
    FillTarget(target, bits);
    PixmanTarget into(target);
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        pixman_image_composite32(PIXMAN_OP_OVER, source.Get(), nullptr, into.Get(), 0, 0, 0, 0, 0, 0, kWidth,
                                 kHeight);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

void SetCounters(benchmark::State& state, double seconds, uint32_t bits)
{
    state.counters["MP/s"] = benchmark::Counter(kMegapixels * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
    const double perIteration = seconds / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    state.counters["x_pixman"] = perIteration / PixmanSeconds(bits);
}

// range(0): the target's bit count.
void RunBlendImage(benchmark::State& state)
{
    const uint32_t bits = static_cast<uint32_t>(state.range(0));
    const CImage& source = Source();
    CImage target;
    FillTarget(target, bits);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (!target.BlendImage(source, 0, 0, 255)) {
            state.SkipWithError("BlendImage failed");
            break;
        }
        benchmark::DoNotOptimize(target.GetBits());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    SetCounters(state, elapsed.count(), bits);
}

// With the row loops the processor gets.
void BM_BlendImage(benchmark::State& state)
{
    RunBlendImage(state);
}

// With the SSE2 loops that every x86-64 processor runs.
void BM_BlendImageSse2(benchmark::State& state)
{
    const BlendRowPath chosen = GetBlendRowPath();
    ForceBlendRowPath(BlendRowPath::Sse2);
    RunBlendImage(state);
    ForceBlendRowPath(chosen);
}

// BlendImage as it was before the row loops: colour accessors per pixel,
// three integer divisions per pixel into 32 bits, a byte loop into 24 bits.
uint32_t Div255(uint32_t x)
{
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

void PreviousBlend(CImage& target, const CImage& source)
{
    const uint32_t op = 255;
    const int height = target.GetHeight();
    for (int row = 0; row < height; ++row) {
        if (target.GetBitCount() == 32) {
            for (int x = 0; x < target.GetWidth(); ++x) {
                const uint32_t s = source.GetPixelColor(x, row, true);
                const uint32_t d = target.GetPixelColor(x, row, true);
                const uint32_t w = Div255((s >> 24) * op);
                const uint32_t ad = d >> 24;
                const uint32_t b = w + ad - Div255(ad * w);
                if (b == 0) {
                    target.SetPixelColorChecked(x, row, 0, true);
                    continue;
                }
                uint32_t out = b << 24;
                for (int shift = 0; shift <= 16; shift += 8) {
                    const uint32_t c =
                        (((((d >> shift) & 255) * ad * (255 - w)) + 127) / 255 + w * ((s >> shift) & 255)) /
                        b;
                    out |= std::min<uint32_t>(c, 255) << shift;
                }
                target.SetPixelColorChecked(x, row, out, true);
            }
        } else {
            const BYTE* in = source.GetRow(row);
            BYTE* out = target.GetRow(row);
            for (int x = 0; x < target.GetWidth(); ++x, in += 4, out += 3) {
                const uint32_t c = Div255(in[3] * op);
                if (c == 0)
                    continue;
                if (c == 255) {
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                    continue;
                }
                for (int k = 0; k < 3; ++k)
                    out[k] = static_cast<BYTE>((in[k] * c + out[k] * (255 - c)) >> 8);
            }
        }
    }
}

void BM_BlendPrevious(benchmark::State& state)
{
    const uint32_t bits = static_cast<uint32_t>(state.range(0));
    const CImage& source = Source();
    CImage target;
    FillTarget(target, bits);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        PreviousBlend(target, source);
        benchmark::DoNotOptimize(target.GetBits());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    SetCounters(state, elapsed.count(), bits);
}

void BM_PixmanOver(benchmark::State& state)
{
    const uint32_t bits = static_cast<uint32_t>(state.range(0));
    static PixmanSource source;
    CImage target;
    FillTarget(target, bits);
    PixmanTarget into(target);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, source.Get(), nullptr, into.Get(), 0, 0, 0, 0, 0, 0, kWidth,
                                 kHeight);
        benchmark::DoNotOptimize(target.GetBits());
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    SetCounters(state, elapsed.count(), bits);
}

double Median(std::vector<double>& values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// BlendImage and pixman's OVER in turn, each timed alone, on targets of the
// given depth (range(0)); the path is the processor's unless range(1) is 1
// (SSE2). Taken moments apart, the two meet the same load from other work,
// so the ratio of their medians ("x_pixman") holds steadier on a busy
// machine than that of separate runs.
void BM_BlendPaired(benchmark::State& state)
{
    const uint32_t bits = static_cast<uint32_t>(state.range(0));
    const BlendRowPath chosen = GetBlendRowPath();
    if (state.range(1) == 1)
        ForceBlendRowPath(BlendRowPath::Sse2);
    const CImage& source = Source();
    static PixmanSource pixmanSource;
    CImage target;
    FillTarget(target, bits);
    CImage pixmanTarget;
    FillTarget(pixmanTarget, bits);
    PixmanTarget into(pixmanTarget);
    std::vector<double> ours;
    std::vector<double> theirs;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        target.BlendImage(source, 0, 0, 255);
        const auto middle = std::chrono::steady_clock::now();
        pixman_image_composite32(PIXMAN_OP_OVER, pixmanSource.Get(), nullptr, into.Get(), 0, 0, 0, 0, 0, 0,
                                 kWidth, kHeight);
        const auto end = std::chrono::steady_clock::now();
        ours.push_back(std::chrono::duration<double>(middle - start).count());
        theirs.push_back(std::chrono::duration<double>(end - middle).count());
        benchmark::DoNotOptimize(target.GetBits());
        benchmark::DoNotOptimize(pixmanTarget.GetBits());
    }
    ForceBlendRowPath(chosen);
    const double oursMedian = Median(ours);
    const double theirsMedian = Median(theirs);
    state.counters["ms_ours"] = oursMedian * 1e3;
    state.counters["ms_pixman"] = theirsMedian * 1e3;
    state.counters["x_pixman"] = theirsMedian > 0 ? oursMedian / theirsMedian : 0;
}

} // namespace

BENCHMARK(BM_BlendPaired)
    ->ArgNames({"bits", "sse2"})
    ->Args({32, 0})
    ->Args({32, 1})
    ->Args({24, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_BlendImage)->ArgName("bits")->Arg(32)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlendImageSse2)->ArgName("bits")->Arg(32)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BlendPrevious)->ArgName("bits")->Arg(32)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PixmanOver)->ArgName("bits")->Arg(32)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
