// Thumbnails of small files that declare huge pictures, through the same
// reading routine the huge-thumbnail tests use (LoadThumbnailFile over the
// Basic providers): a baseline JPEG claiming 20,000 x 20,000, a progressive
// grey JPEG claiming 22,000 x 22,000 (read from its DC scan) and an animated
// WebP on a canvas of 2,752,579 x 45, beside a normal 2048 x 1536 photo as
// the reference. Each reports its time per thumbnail and how far it raised
// the process's peak working set (peak_growth_MB; the peak never falls, so
// a benchmark that stays below an earlier one's peak shows 0: run one at a
// time with --benchmark_filter for each one's own figure). The goal is under
// 300 ms and 100 MB for each.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/codecs/ImageWebP.h"
#include "image/interface/ImageInterfaces.h"
#include "services/basic/BasicServiceAccess.h"
#include "services/basic/BasicTestImages.h"
#include "services/basic/EncryptedTestSupport.h"
#include "services/imaging/ImageRoutines.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <psapi.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

size_t FindMarker(const Bytes& jpeg, uint8_t marker)
{
    for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker)
            return i;
    }
    std::abort();
}

void PutBe16(Bytes& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<uint8_t>(value);
}

// As the huge-thumbnail tests make them: a flat 64 x 64 file whose frame
// header claims width x height; progressive, its first scan is a DC scan.
Bytes ClaimingJpeg(const CImageJPG& picture, uint32_t width, uint32_t height, bool progressive)
{
    Bytes jpeg = test::EncodeJpeg(picture, 75);
    const size_t frame = FindMarker(jpeg, 0xC0);
    PutBe16(jpeg, frame + 5, height);
    PutBe16(jpeg, frame + 7, width);
    if (progressive) {
        jpeg[frame + 1] = 0xC2;
        const size_t scan = FindMarker(jpeg, 0xDA);
        const size_t spectral = scan + 5 + 2 * static_cast<size_t>(jpeg[scan + 4]);
        jpeg[spectral] = 0;
        jpeg[spectral + 1] = 0;
        jpeg[spectral + 2] = 0;
    }
    return jpeg;
}

Bytes FlatColourJpeg(uint32_t width, uint32_t height)
{
    CImageJPG picture;
    picture.Create(64, 64, 24);
    picture.FillRect(0, 0, 64, 64, 0x808080);
    return ClaimingJpeg(picture, width, height, false);
}

Bytes FlatGreyProgressiveJpeg(uint32_t width, uint32_t height)
{
    CImageJPG picture;
    picture.Create(64, 64, 8);
    picture.SetGrayPalette();
    picture.FillRect(0, 0, 64, 64, 0);
    return ClaimingJpeg(picture, width, height, true);
}

void AppendLe(Bytes& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void AppendChunk(Bytes& bytes, const char* tag, const Bytes& payload)
{
    bytes.insert(bytes.end(), tag, tag + 4);
    AppendLe(bytes, static_cast<uint32_t>(payload.size()), 4);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    if (payload.size() % 2 != 0)
        bytes.push_back(0);
}

// One 16 x 16 frame at the top left of a canvas of width x height.
Bytes AnimatedWebP(uint32_t canvasWidth, uint32_t canvasHeight)
{
    CImageWebP frame;
    test::FillQuadrants(frame, 16, 16);
    CMemoryStream still;
    if (frame.Encode(&still, 75.0f) != 0)
        std::abort();
    const Bytes stillBytes = test::StreamBytes(still);
    const Bytes bitstream(stillBytes.begin() + 12, stillBytes.end());
    Bytes header;
    AppendLe(header, 0x02, 4);
    AppendLe(header, canvasWidth - 1, 3);
    AppendLe(header, canvasHeight - 1, 3);
    Bytes animation;
    AppendLe(animation, 0, 4);
    AppendLe(animation, 0, 2);
    Bytes frameChunk;
    AppendLe(frameChunk, 0, 3);
    AppendLe(frameChunk, 0, 3);
    AppendLe(frameChunk, 16 - 1, 3);
    AppendLe(frameChunk, 16 - 1, 3);
    AppendLe(frameChunk, 100, 3);
    frameChunk.push_back(0);
    frameChunk.insert(frameChunk.end(), bitstream.begin(), bitstream.end());
    Bytes body = {'W', 'E', 'B', 'P'};
    AppendChunk(body, "VP8X", header);
    AppendChunk(body, "ANIM", animation);
    AppendChunk(body, "ANMF", frameChunk);
    Bytes file = {'R', 'I', 'F', 'F'};
    AppendLe(file, static_cast<uint32_t>(body.size()), 4);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes NormalPhoto()
{
    CImageJPG image;
    bench::FillPhoto(image, 2048, 1536);
    return test::EncodeJpeg(image, 90);
}

PROCESS_MEMORY_COUNTERS MemoryCounters()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return PROCESS_MEMORY_COUNTERS{};
    return counters;
}

// Each iteration asks for the thumbnail of another modification time, so
// the thumbnail cache never answers in place of the decode.
void RunThumbnail(benchmark::State& state, const Bytes& file, const wchar_t* name, const wchar_t* type)
{
    bench::CBenchFolder files;
    bench::CBenchFolder cache;
    CBasicServiceAccess access;
    test::CCachingManager manager(&access);
    manager.settings.strings[L"CachePath"] = cache.Path().GetText();
    if (!files.Write(name, file))
        std::abort();
    const CString path = files / name;
    const SIZE box{256, 256};
    uint64_t modified = 1;
    const PROCESS_MEMORY_COUNTERS before = MemoryCounters();
    for (auto _ : state) {
        IImage* raw = nullptr;
        const int result = LoadThumbnailFile(&manager, nullptr, nullptr, path, nullptr, modified++, type,
                                             &box, nullptr, &raw);
        CKnownPtr<IImage> image(raw);
        if (result != kResultOk) {
            state.SkipWithError("no thumbnail");
            break;
        }
        benchmark::DoNotOptimize(image.Get());
    }
    const PROCESS_MEMORY_COUNTERS after = MemoryCounters();
    constexpr double kMiB = 1024.0 * 1024.0;
    state.counters["peak_growth_MB"] = double(after.PeakWorkingSetSize - before.PeakWorkingSetSize) / kMiB;
    // The peak over the working set this run started from: what one
    // thumbnail needs at most, also when an earlier run (the library's
    // calibration run included) already raised the peak.
    state.counters["peak_over_start_MB"] = double(after.PeakWorkingSetSize - before.WorkingSetSize) / kMiB;
    state.counters["file_KB"] = double(file.size()) / 1024.0;
}

void BM_HugeThumbnail_NormalPhoto2048x1536(benchmark::State& state)
{
    static const Bytes file = NormalPhoto();
    RunThumbnail(state, file, L"photo.jpg", L"jpg");
}

void BM_HugeThumbnail_BaselineJpeg20000Square(benchmark::State& state)
{
    static const Bytes file = FlatColourJpeg(20000, 20000);
    RunThumbnail(state, file, L"claims.jpg", L"jpg");
}

void BM_HugeThumbnail_ProgressiveGreyJpeg22000Square(benchmark::State& state)
{
    static const Bytes file = FlatGreyProgressiveJpeg(22000, 22000);
    RunThumbnail(state, file, L"claims.jpg", L"jpg");
}

void BM_HugeThumbnail_AnimatedWebPCanvas2752579x45(benchmark::State& state)
{
    static const Bytes file = AnimatedWebP(2752579, 45);
    RunThumbnail(state, file, L"wide.webp", L"webp");
}

} // namespace

BENCHMARK(BM_HugeThumbnail_NormalPhoto2048x1536)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeThumbnail_BaselineJpeg20000Square)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeThumbnail_ProgressiveGreyJpeg22000Square)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeThumbnail_AnimatedWebPCanvas2752579x45)->Unit(benchmark::kMillisecond);
