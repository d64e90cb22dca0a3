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
#include "services/basic/HugeImageFiles.h"
#include "services/imaging/ImageRoutines.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <psapi.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using test::AnimatedWebP;
using test::FlatColourJpeg;
using test::FlatGreyProgressiveJpeg;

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
