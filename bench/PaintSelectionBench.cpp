// Feathering a 4096 x 4096 selection with radius 10 as the paint editor does
// (CSelection::Feather: the Gaussian blur of the mask's strength, then the
// new bounds) beside pixman's separable Gaussian convolution of an a8 image
// of the same strengths, in the same run.
//
// The editor's blur of radius 10 has sigma 5.25 and reaches 10 pixels each
// way (21 weights a line). pixman's Gaussian kernel of scale s has sigma
// 0.707 s and reaches 2.5 s each way, so two pixman runs are reported: one
// of the same sigma (scale 7.42, 38 weights a line, the same blur) and one
// of the same reach (scale 4.2, 21 weights a line, the same amount of work
// per line for a two-pass blur). pixman evaluates its separable filter as a
// full width x height window for every pixel, not as two passes, and takes
// minutes for the whole mask (194 s of the same sigma on the machine that
// wrote this), so it blurs a band of 4096 x 256 lines across the soft part
// of the same mask and its rate is counted on that band's pixels; the
// counters give each run's weights a line.
//
// Every run starts from a copy of the unblurred strengths, so all report
// that copy in their time; BM_PaintSelectionCopy is the copy of the mask
// alone. Each run reports megapixels per second of the mask.
#include "base/core/Platform.h"

#include "plugins/Paint/selection/Selection.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kSide = 4096;
constexpr int kFeatherRadius = 10;
constexpr double kMegapixels = kSide * static_cast<double>(kSide) / 1e6;
constexpr int kPixmanBand = 256;
// pixman's Gaussian: sigma = sqrt(2) / 2 times the scale, 5 scales wide.
constexpr double kPixmanSigma = 0.70710678118654752;
constexpr double kEditorSigma = kFeatherRadius * 0.5 + 0.25;

// A selection of rectangles and a soft band, so both flat and edge areas
// are blurred: opaque black with the strength in alpha, as a mask holds it.
void MakeStrengths(paint::CSelectionSurface& mask)
{
    mask.Create(kSide, kSide);
    mask.Clear();
    for (int i = 0; i < 16; ++i) {
        const int left = (i * 977) % (kSide - 600);
        const int top = (i * 1543) % (kSide - 600);
        mask.FillRect(RECT{left, top, left + 200 + (i * 37) % 400, top + 150 + (i * 53) % 450});
    }
    for (int line = kSide / 2; line < kSide / 2 + 256; ++line) {
        BYTE* pixel = mask.GetRow(mask.RowOfLine(line));
        for (int x = 0; x < kSide; ++x, pixel += 4)
            pixel[3] = static_cast<BYTE>(x * 255 / (kSide - 1));
    }
}

const paint::CSelectionSurface& Strengths()
{
    static paint::CSelectionSurface mask;
    static const bool made = (MakeStrengths(mask), true);
    (void)made;
    return mask;
}

size_t MaskBytes()
{
    return static_cast<size_t>(kSide) * kSide * 4;
}

void SetRate(benchmark::State& state, double megapixels = kMegapixels)
{
    state.counters["MP/s"] =
        benchmark::Counter(megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PaintSelectionFeather(benchmark::State& state)
{
    paint::CSelection selection;
    paint::CSelectionSurface& mask = selection.GetMask();
    mask.Create(kSide, kSide);
    const paint::CSelectionSurface& strengths = Strengths();
    for (auto _ : state) {
        std::memcpy(mask.GetBits(), strengths.GetBits(), MaskBytes());
        if (!selection.Feather(kFeatherRadius)) {
            state.SkipWithError("feather failed");
            break;
        }
        benchmark::DoNotOptimize(mask.GetBits());
    }
    state.counters["weights"] = 2 * kFeatherRadius + 1;
    SetRate(state);
}

struct PixmanUnref
{
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanUnref>;

struct FreeValues
{
    void operator()(pixman_fixed_t* values) const { std::free(values); }
};

// The strengths as pixman's a8, top line first as pixman counts rows.
std::unique_ptr<uint8_t[]> AlphaPlane()
{
    const paint::CSelectionSurface& strengths = Strengths();
    auto plane = std::make_unique<uint8_t[]>(static_cast<size_t>(kSide) * kSide);
    for (int line = 0; line < kSide; ++line) {
        const BYTE* in = strengths.GetRow(strengths.RowOfLine(line));
        uint8_t* out = plane.get() + static_cast<size_t>(line) * kSide;
        for (int x = 0; x < kSide; ++x)
            out[x] = in[4 * x + 3];
    }
    return plane;
}

void PixmanGaussian(benchmark::State& state, double scale)
{
    const auto original = AlphaPlane();
    auto source = std::make_unique<uint8_t[]>(static_cast<size_t>(kSide) * kSide);
    auto target = std::make_unique<uint8_t[]>(static_cast<size_t>(kSide) * kSide);
    const PixmanImage from(
        pixman_image_create_bits(PIXMAN_a8, kSide, kSide, reinterpret_cast<uint32_t*>(source.get()), kSide));
    const PixmanImage into(
        pixman_image_create_bits(PIXMAN_a8, kSide, kSide, reinterpret_cast<uint32_t*>(target.get()), kSide));
    int count = 0;
    const std::unique_ptr<pixman_fixed_t, FreeValues> values(pixman_filter_create_separable_convolution(
        &count, pixman_double_to_fixed(scale), pixman_double_to_fixed(scale), PIXMAN_KERNEL_IMPULSE,
        PIXMAN_KERNEL_IMPULSE, PIXMAN_KERNEL_GAUSSIAN, PIXMAN_KERNEL_GAUSSIAN, 0, 0));
    if (!from || !into || !values ||
        !pixman_image_set_filter(from.get(), PIXMAN_FILTER_SEPARABLE_CONVOLUTION, values.get(), count)) {
        state.SkipWithError("pixman filter could not be set up");
        return;
    }
    pixman_image_set_repeat(from.get(), PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        std::memcpy(source.get(), original.get(), static_cast<size_t>(kSide) * kSide);
        // The band around the middle, where the soft strip and the
        // rectangles' edges meet.
        pixman_image_composite32(PIXMAN_OP_SRC, from.get(), nullptr, into.get(), 0,
                                 kSide / 2 - kPixmanBand / 2, 0, 0, 0, kSide / 2 - kPixmanBand / 2, kSide,
                                 kPixmanBand);
        benchmark::DoNotOptimize(target.get());
    }
    // The first value is the horizontal filter's width in 16.16.
    state.counters["weights"] = values.get()[0] >> 16;
    SetRate(state, kSide * static_cast<double>(kPixmanBand) / 1e6);
}

void BM_PaintSelectionPixmanSameSigma(benchmark::State& state)
{
    PixmanGaussian(state, kEditorSigma / kPixmanSigma);
}

void BM_PaintSelectionPixmanSameReach(benchmark::State& state)
{
    PixmanGaussian(state, (2 * kFeatherRadius + 1) / 5.0);
}

void BM_PaintSelectionCopy(benchmark::State& state)
{
    paint::CSelectionSurface mask;
    mask.Create(kSide, kSide);
    const paint::CSelectionSurface& strengths = Strengths();
    for (auto _ : state) {
        std::memcpy(mask.GetBits(), strengths.GetBits(), MaskBytes());
        benchmark::DoNotOptimize(mask.GetBits());
    }
    SetRate(state);
}

} // namespace

// The first run pays for faulting the fresh pictures in: enough runs to
// see past it.
BENCHMARK(BM_PaintSelectionFeather)->Unit(benchmark::kMillisecond)->MinTime(3.0);
// pixman's window of every pixel takes seconds even on the band: one run.
BENCHMARK(BM_PaintSelectionPixmanSameSigma)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaintSelectionPixmanSameReach)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PaintSelectionCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
