// The information window's histogram job as a loader thread runs it: the
// counts of one kind for a decoded 24-megapixel photo (6000 x 4000, 24 bits)
// read through the picture's histogram attribute into the job's payload,
// beside the bare counting loop of the image library on the same pixels.
#include "base/core/Platform.h"

#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "image/interface/ImageImpl.h"
#include "image/raster/Image.h"
#include "mainwindow/floating/InformationWindow.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;

// A 24-bit picture with a different value in each channel of each pixel, so
// every bin is reached.
std::unique_ptr<CImage> MakeHistogramPhoto()
{
    auto image = std::make_unique<CImage>();
    if (!image->Create(kWidth, kHeight, 24))
        return nullptr;
    for (int y = 0; y < kHeight; ++y) {
        BYTE* row = image->GetBits() + static_cast<size_t>(y) * image->GetStride();
        for (int x = 0; x < kWidth; ++x) {
            row[3 * x] = static_cast<BYTE>(x);
            row[3 * x + 1] = static_cast<BYTE>(y);
            row[3 * x + 2] = static_cast<BYTE>(x ^ y);
        }
    }
    return image;
}

// The job's execute step on an item whose decoded picture is the photo;
// the argument is the kind (0 brightness, 1 blue, 2 green, 3 red).
void BM_HistogramTask(benchmark::State& state)
{
    std::unique_ptr<CImage> photo = MakeHistogramPhoto();
    if (photo == nullptr) {
        state.SkipWithError("no picture");
        return;
    }
    auto* decoded = new CImageImpl;
    decoded->SetImage(photo.release());
    CImageData data;
    data.SetImage(decoded);
    // The item container owns items: the item's Release does nothing.
    auto item = std::make_unique<CImageItem>();
    item->SetImageData(&data);
    item->SetImageState(kLoadStateLoaded);
    CInformationWindow window;
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CInformationWindow::CHistogramTaskData payload(item.get(), kind);
        if (window.Execute(item.get(), &payload) != 0) {
            state.SkipWithError("the job failed");
            break;
        }
        benchmark::DoNotOptimize(payload.GetCounts()[128]);
    }
    item->SetImageData(nullptr);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kWidth) * kHeight);
}
BENCHMARK(BM_HistogramTask)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The image library's counting loop alone on the same pixels, the floor of
// the job.
void BM_HistogramCountsOnly(benchmark::State& state)
{
    std::unique_ptr<CImage> photo = MakeHistogramPhoto();
    if (photo == nullptr) {
        state.SkipWithError("no picture");
        return;
    }
    uint32_t counts[256];
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!photo->Histogram(kind, counts)) {
            state.SkipWithError("no counts");
            break;
        }
        benchmark::DoNotOptimize(counts[128]);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kWidth) * kHeight);
}
BENCHMARK(BM_HistogramCountsOnly)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
