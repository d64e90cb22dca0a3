// Composing two 4096 x 4096 straight-alpha layers as the paint editor does
// (the target becomes a copy of the bottom layer, then the top layer goes
// over it by the editor's over rule, CSurface::CompositeRect), beside
// CImage::BlendImage and pixman's OVER on the same pixels, and one plain
// copy of a layer, in the same run.
//
// Every run starts from a copy of the bottom layer into a target allocated
// once, so all four report that copy in their time; BM_PaintPlainCopy is the
// copy alone (a memcpy of the pixel block), the memory's own speed. pixman works on
// premultiplied colour: its two layers are the same pictures premultiplied
// once, outside the timing. The top layer's alpha is noise over the whole
// range and the bottom layer's is varied too, so no side finds runs of
// clear or opaque pixels to skip. Each run reports megapixels per second of
// the composed picture.
#include "base/core/Platform.h"

#include "plugins/Paint/surface/PixelRules.h"
#include "plugins/Paint/surface/Surface.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int kSide = 4096;
constexpr double kMegapixels = kSide * static_cast<double>(kSide) / 1e6;

uint32_t NextNoise(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 24;
}

void MakeLayer(paint::CSurface& layer, uint32_t seed)
{
    layer.Create(kSide, kSide);
    uint32_t state = seed;
    for (int row = 0; row < kSide; ++row) {
        BYTE* pixel = layer.GetRow(row);
        for (int x = 0; x < kSide; ++x, pixel += 4) {
            pixel[0] = static_cast<BYTE>((x * 255 / kSide + NextNoise(state) / 16) & 255);
            pixel[1] = static_cast<BYTE>((row * 255 / kSide + NextNoise(state) / 16) & 255);
            pixel[2] = static_cast<BYTE>(NextNoise(state));
            pixel[3] = static_cast<BYTE>(NextNoise(state));
        }
    }
}

const paint::CSurface& Bottom()
{
    static paint::CSurface layer;
    static const bool made = (MakeLayer(layer, 7), true);
    (void)made;
    return layer;
}

const paint::CSurface& Top()
{
    static paint::CSurface layer;
    static const bool made = (MakeLayer(layer, 99), true);
    (void)made;
    return layer;
}

struct PixmanUnref
{
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanUnref>;

void SetRate(benchmark::State& state)
{
    state.counters["MP/s"] = benchmark::Counter(kMegapixels * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

// The layers are made on first use; each benchmark asks for them before
// its timing starts.
void MakeLayers()
{
    Bottom();
    Top();
}

size_t LayerBytes()
{
    return static_cast<size_t>(kSide) * kSide * 4;
}

void BM_PaintCompose(benchmark::State& state)
{
    paint::CSurface target;
    target.Create(kSide, kSide);
    MakeLayers();
    for (auto _ : state) {
        if (!target.CompositeRect(target.GetBounds(), Bottom(), Bottom().GetBounds(),
                                  paint::kCompositeCopy) ||
            !target.CompositeRect(target.GetBounds(), Top(), Top().GetBounds(),
                                  paint::kCompositeSourceOver)) {
            state.SkipWithError("compose failed");
            break;
        }
        benchmark::DoNotOptimize(target.GetBits());
    }
    SetRate(state);
}

void BM_PaintBlendImage(benchmark::State& state)
{
    CImage target(kSide, kSide, 32);
    MakeLayers();
    for (auto _ : state) {
        std::memcpy(target.GetBits(), Bottom().GetBits(), LayerBytes());
        if (!target.BlendImage(Top(), 0, 0, 255)) {
            state.SkipWithError("BlendImage failed");
            break;
        }
        benchmark::DoNotOptimize(target.GetBits());
    }
    SetRate(state);
}

// A layer premultiplied into pixman's a8r8g8b8 (the DIB's byte order), top
// row first as pixman counts rows.
std::unique_ptr<uint32_t[]> Premultiplied(const paint::CSurface& layer)
{
    auto pixels = std::make_unique<uint32_t[]>(static_cast<size_t>(kSide) * kSide);
    for (int line = 0; line < kSide; ++line) {
        const BYTE* in = layer.GetRow(layer.RowOfLine(line));
        uint32_t* out = pixels.get() + static_cast<size_t>(line) * kSide;
        for (int x = 0; x < kSide; ++x, in += 4) {
            const int a = in[3];
            out[x] = static_cast<uint32_t>(paint::Mul255(in[0], a)) |
                     static_cast<uint32_t>(paint::Mul255(in[1], a)) << 8 |
                     static_cast<uint32_t>(paint::Mul255(in[2], a)) << 16 | static_cast<uint32_t>(a) << 24;
        }
    }
    return pixels;
}

void BM_PaintPixmanOver(benchmark::State& state)
{
    const auto bottom = Premultiplied(Bottom());
    const auto top = Premultiplied(Top());
    auto target = std::make_unique<uint32_t[]>(static_cast<size_t>(kSide) * kSide);
    const PixmanImage source(pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, top.get(), kSide * 4));
    const PixmanImage into(pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, target.get(), kSide * 4));
    MakeLayers();
    for (auto _ : state) {
        std::memcpy(target.get(), bottom.get(), LayerBytes());
        pixman_image_composite32(PIXMAN_OP_OVER, source.get(), nullptr, into.get(), 0, 0, 0, 0, 0, 0, kSide,
                                 kSide);
        benchmark::DoNotOptimize(target.get());
    }
    SetRate(state);
}

void BM_PaintPlainCopy(benchmark::State& state)
{
    paint::CSurface target;
    target.Create(kSide, kSide);
    MakeLayers();
    for (auto _ : state) {
        std::memcpy(target.GetBits(), Bottom().GetBits(), LayerBytes());
        benchmark::DoNotOptimize(target.GetBits());
    }
    SetRate(state);
}

} // namespace

BENCHMARK(BM_PaintCompose)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBlendImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPixmanOver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPlainCopy)->Unit(benchmark::kMillisecond);
