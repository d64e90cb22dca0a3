// The red-eye editor on a 12-megapixel camera photo (a 4000 x 3000 JPEG made
// once into the benchmark fixtures' folder and kept, decoded once per run):
// - Remove Red Eye on a 250 x 250 and a 1000 x 1000 eye rectangle in the
//   middle of the photo beside a plain loop over the same ellipse's pixels
//   on raw rows (the region's own scan lines, the same blend), goal under
//   50 ms for the small one;
// - Undo All (the document's Revert) beside one copy of the photo;
// - the editor opened on the photo to its first paint (the request's
//   container decoded, the window with its bars, the document and the view
//   painted) beside decoding the same container alone, goal 1.2 times. The
//   container is the one the program hands the editor: the photo as one
//   raw frame in memory.
// Each reference runs first, so the measured benchmark reports its ratio.
#include "base/core/Platform.h"

#include "base/graphics/GdiOwners.h"
#include "base/streams/MemoryStream.h"
#include "base/core/KnownPtr.h"
#include "image/codecs/ImageJPG.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/raster/Image.h"
#include "plugins/Pupilite/editor/MainFrame.h"
#include "plugins/Pupilite/redeye/PupiliteDocument.h"
#include "plugins/Pupilite/redeye/RedEyeCorrection.h"

#include "support/CameraPhotos.h"
#include "support/RecordingControllers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr int kPupiliteBenchWidth = 4000;
constexpr int kPupiliteBenchHeight = 3000;

// The photo's file, made on first use and kept between runs.
const std::wstring& PupiliteBenchPhotoPath()
{
    static bench::CPhotoFolder folder(1, kPupiliteBenchWidth, kPupiliteBenchHeight);
    return folder.Paths()[0];
}

// The photo's file bytes, read once.
const bench::Bytes& PupiliteBenchPhotoFile()
{
    static bench::Bytes bytes;
    static const bool read = bench::ReadBytes(PupiliteBenchPhotoPath(), bytes);
    (void)read;
    return bytes;
}

// The photo decoded once, as the editor gets it.
const CImage& PupiliteBenchPhoto()
{
    static CImageJPG image;
    static const bool decoded = [] {
        const bench::Bytes& file = PupiliteBenchPhotoFile();
        if (file.empty())
            return false;
        CMemoryStream stream;
        stream.Write(file.data(), static_cast<uint32_t>(file.size()));
        stream.Seek(0, 0, nullptr);
        return image.Decode(&stream, 0) == 0 && image.GetWidth() == kPupiliteBenchWidth;
    }();
    (void)decoded;
    return image;
}

// The eye rectangle of side size in the middle of the photo, in top-down
// picture coordinates as the editor's handler gives it.
RECT PupiliteBenchEye(int size)
{
    const int left = (kPupiliteBenchWidth - size) / 2;
    const int top = (kPupiliteBenchHeight - size) / 2;
    return RECT{left, top, left + size, top + size};
}

// The reference: the same ellipse and blend on raw 24-bit rows. The region
// is the one the correction makes (the same growth and row flip), walked by
// its own scan lines instead of a hit test per pixel.
bool PupiliteBenchPlainLoop(CImage& image, const RECT& eyeRect)
{
    RECT rect;
    if (image.GetBitCount() != 24 || !pupilite::GetCorrectionRect(eyeRect, image.GetWidth(), &rect))
        return false;
    const int height = image.GetHeight();
    const int x0 = std::clamp<int>(rect.left, 0, image.GetWidth());
    const int x1 = std::clamp<int>(rect.right, 0, image.GetWidth());
    const int y0 = height - std::clamp<int>(rect.bottom, 0, height);
    const int y1 = height - std::clamp<int>(rect.top, 0, height);
    CGdiObject<HRGN> region(::CreateEllipticRgn(x0, y0, x1, y1));
    if (!region)
        return false;
    const DWORD size = ::GetRegionData(region.Get(), 0, nullptr);
    std::vector<uint8_t> data(size);
    RGNDATA* scans = reinterpret_cast<RGNDATA*>(data.data());
    if (size == 0 || ::GetRegionData(region.Get(), size, scans) != size)
        return false;
    const float cx = static_cast<float>(x0 + x1) * 0.5f;
    const float cy = static_cast<float>(y0 + y1) * 0.5f;
    const float area = static_cast<float>(static_cast<int64_t>(y1 - y0) * (x1 - x0));
    const RECT* spans = reinterpret_cast<const RECT*>(scans->Buffer);
    for (DWORD i = 0; i < scans->rdh.nCount; ++i) {
        const RECT& span = spans[i];
        for (int y = span.top; y < span.bottom; ++y) {
            BYTE* p = image.GetRow(y) + 3 * span.left;
            const float dy = static_cast<float>(y) - cy;
            for (int x = span.left; x < span.right; ++x, p += 3) {
                const float dx = static_cast<float>(x) - cx;
                const float weight = std::max(0.0f, 1.0f - 5.0f * (dx * dx + dy * dy) / area);
                const float target = static_cast<float>(std::min(p[0], p[1]));
                const int blended =
                    static_cast<int>(static_cast<float>(p[2]) * (1.0f - weight) + target * weight);
                p[2] = static_cast<BYTE>(std::clamp(blended, 0, 255));
            }
        }
    }
    return true;
}

// The rows an eye rectangle touches, put back from the photo between
// iterations, so every correction starts from the same pixels.
void PupiliteBenchRestoreRows(CImage& image, const RECT& eyeRect)
{
    const int height = image.GetHeight();
    const int first = std::max(0, height - static_cast<int>(eyeRect.bottom) - 1);
    const int last = std::min(height - 1, height - static_cast<int>(eyeRect.top));
    for (int row = first; row <= last; ++row)
        std::memcpy(image.GetRow(row), PupiliteBenchPhoto().GetRow(row), image.GetStride());
}

// Mean seconds of each reference, by the rectangle's side (0 for the copy).
std::map<int, double>& PupiliteBenchReferences()
{
    static std::map<int, double> seconds;
    return seconds;
}

using PupiliteBenchClock = std::chrono::steady_clock;

template <class TRun> void PupiliteBenchCorrection(benchmark::State& state, bool reference, TRun run)
{
    if (!PupiliteBenchPhoto().IsValid()) {
        state.SkipWithError("the photo does not decode");
        return;
    }
    const int side = static_cast<int>(state.range(0));
    const RECT eye = PupiliteBenchEye(side);
    CImage image(PupiliteBenchPhoto(), true, false);
    // Both ways give the same pixels, or the comparison means nothing.
    CImage check(PupiliteBenchPhoto(), true, false);
    if (!pupilite::RemoveRedEye(&image, eye) || !PupiliteBenchPlainLoop(check, eye) ||
        std::memcmp(image.GetBits(), check.GetBits(), image.GetImageSize()) != 0) {
        state.SkipWithError("the plain loop and the correction differ");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        PupiliteBenchRestoreRows(image, eye);
        const auto start = PupiliteBenchClock::now();
        if (!run(image, eye)) {
            state.SkipWithError("the correction failed");
            return;
        }
        const double seconds = std::chrono::duration<double>(PupiliteBenchClock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (reference)
        PupiliteBenchReferences()[side] = mean;
    else if (PupiliteBenchReferences()[side] > 0)
        state.counters["x plain"] = mean / PupiliteBenchReferences()[side];
    if (side == 250 && !reference)
        state.counters["x 50 ms goal"] = mean / 0.050;
    state.counters["pixels"] = static_cast<double>(side) * side;
}

void BM_RedEyePlainLoop(benchmark::State& state)
{
    PupiliteBenchCorrection(
        state, true, [](CImage& image, const RECT& eye) { return PupiliteBenchPlainLoop(image, eye); });
}
BENCHMARK(BM_RedEyePlainLoop)->Arg(250)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RedEyeRemove(benchmark::State& state)
{
    PupiliteBenchCorrection(
        state, false, [](CImage& image, const RECT& eye) { return pupilite::RemoveRedEye(&image, eye); });
}
BENCHMARK(BM_RedEyeRemove)->Arg(250)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The reference for Undo All: the photo copied once into an image of its
// size, pixels and extra block, as Revert copies it.
void BM_RedEyePhotoCopy(benchmark::State& state)
{
    if (!PupiliteBenchPhoto().IsValid()) {
        state.SkipWithError("the photo does not decode");
        return;
    }
    CImage copy(PupiliteBenchPhoto(), true, true);
    const auto start = PupiliteBenchClock::now();
    for (auto _ : state) {
        if (!copy.Copy(PupiliteBenchPhoto(), true, true)) {
            state.SkipWithError("no copy");
            return;
        }
        benchmark::DoNotOptimize(copy.GetBits());
    }
    PupiliteBenchReferences()[0] = std::chrono::duration<double>(PupiliteBenchClock::now() - start).count() /
                                   static_cast<double>(state.iterations());
}
BENCHMARK(BM_RedEyePhotoCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

// Undo All after a correction: the working image back to the photo as
// opened.
void BM_RedEyeUndoAll(benchmark::State& state)
{
    CImage photo(PupiliteBenchPhoto(), true, true);
    pupilite::CPupiliteDocument document;
    if (!photo.IsValid() || document.OpenWithImage(L"photo.jpg", photo) == 0 ||
        !pupilite::RemoveRedEye(document.GetWorkingImage(), PupiliteBenchEye(250))) {
        state.SkipWithError("the document does not open");
        return;
    }
    const auto start = PupiliteBenchClock::now();
    for (auto _ : state) {
        if (document.Revert() == 0) {
            state.SkipWithError("Revert failed");
            return;
        }
        benchmark::DoNotOptimize(document.GetWorkingImage()->GetBits());
    }
    const double mean = std::chrono::duration<double>(PupiliteBenchClock::now() - start).count() /
                        static_cast<double>(state.iterations());
    if (PupiliteBenchReferences()[0] > 0)
        state.counters["x copy"] = mean / PupiliteBenchReferences()[0];
}
BENCHMARK(BM_RedEyeUndoAll)->Unit(benchmark::kMillisecond)->UseRealTime();

// The request's input as the program makes it for the editor: the current
// picture encoded into a memory container.
CKnownPtr<CImageDataMemory> PupiliteBenchContainer()
{
    CKnownPtr<CImageDataMemory> data(new (std::nothrow) CImageDataMemory());
    CImage photo(PupiliteBenchPhoto(), true, true);
    if (!data || !photo.IsValid())
        return nullptr;
    CImageDataHelper writer(static_cast<Stream*>(data.Get()));
    if (!writer.EncodeImage(&photo))
        return nullptr;
    return data;
}

double g_pupiliteBenchDecodeSeconds = 0;

void BM_RedEyeDecodeContainer(benchmark::State& state)
{
    CKnownPtr<CImageDataMemory> data = PupiliteBenchContainer();
    if (!data) {
        state.SkipWithError("no container");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = PupiliteBenchClock::now();
        CImage picture;
        data->Seek(0, 0, nullptr);
        CImageDataHelper reader(static_cast<Stream*>(data.Get()));
        if (reader.DecodeImage(&picture, 0) < 0 || picture.GetWidth() != kPupiliteBenchWidth) {
            state.SkipWithError("the container does not decode");
            return;
        }
        const double seconds = std::chrono::duration<double>(PupiliteBenchClock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_pupiliteBenchDecodeSeconds = total / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RedEyeDecodeContainer)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void PupiliteBenchDrain()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// What the editing service does from the request to the window on the
// screen: decode, window, document, first paint of the frame and its view.
// Closing the window is not timed.
void BM_RedEyeEditorOpen(benchmark::State& state)
{
    CKnownPtr<CImageDataMemory> data = PupiliteBenchContainer();
    if (!data) {
        state.SkipWithError("no container");
        return;
    }
    test::CRecordingWindowController controller;
    controller.place = RECT{0, 0, 1280, 800};
    double total = 0;
    // Where the time goes: decoding, the window with its bars, the document
    // and view taking the picture, the first paint.
    double parts[4] = {};
    for (auto _ : state) {
        pupilite::CMainFrame frame;
        frame.SetController(controller.Editor());
        const auto start = PupiliteBenchClock::now();
        auto mark = start;
        auto lap = [&mark](double& part) {
            const auto now = PupiliteBenchClock::now();
            part += std::chrono::duration<double>(now - mark).count();
            mark = now;
        };
        {
            CImage picture;
            data->Seek(0, 0, nullptr);
            CImageDataHelper reader(static_cast<Stream*>(data.Get()));
            const bool decoded = reader.DecodeImage(&picture, 0) >= 0;
            lap(parts[0]);
            const bool created = decoded && frame.Create(nullptr, L"photo.jpg") != 0;
            lap(parts[1]);
            if (!created || frame.OpenImage(L"photo.jpg", picture) == 0) {
                state.SkipWithError("the editor did not open");
                return;
            }
            lap(parts[2]);
        }
        ::RedrawWindow(frame.GetHandle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::GdiFlush();
        lap(parts[3]);
        const double seconds = std::chrono::duration<double>(PupiliteBenchClock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        frame.DestroyWindow();
        PupiliteBenchDrain();
    }
    const double iterations = static_cast<double>(state.iterations());
    const double mean = total / iterations;
    if (g_pupiliteBenchDecodeSeconds > 0) {
        state.counters["x decode"] = mean / g_pupiliteBenchDecodeSeconds;
        state.counters["x 1.2 goal"] = mean / g_pupiliteBenchDecodeSeconds / 1.2;
    }
    state.counters["ms decode"] = parts[0] / iterations * 1000;
    state.counters["ms window"] = parts[1] / iterations * 1000;
    state.counters["ms open"] = parts[2] / iterations * 1000;
    state.counters["ms paint"] = parts[3] / iterations * 1000;
}
BENCHMARK(BM_RedEyeEditorOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
