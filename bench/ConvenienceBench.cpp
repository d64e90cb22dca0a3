// The manager's conveniences beside the codec calls they come down to: a
// 12-megapixel JPEG thumbnail through LoadThumbnail with the disk cache
// missed (read, reduced decode, scale, cache write) and hit (the small cache
// file decoded) against CImageJPG's reduced decode of the same file called
// directly; and JPEG encoding at quality 90 through EncodeImage (frame
// container in, the Basic encode worker) against CImageJPG::Encode, both in
// megapixels per second, and beside the codec reading the frame into a fresh
// image before encoding, which is the least a request can cost.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/data/ImageDataFile.h"
#include "image/data/ImageDataHelper.h"
#include "image/data/ImageDataMemory.h"
#include "image/interface/ImageInterfaces.h"
#include "image/metadata/Attribute.h"
#include "services/manager/ServiceMgr.h"
#include "support/FakeSettings.h"

#include "support/BenchSupport.h"
#include "support/BenchManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using bench::FillPhoto;

constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr double kMegapixels = kWidth * kHeight / 1e6;

std::wstring TempPath(const wchar_t* name)
{
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    return std::wstring(temp) + L"pixavon-convenience-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           name;
}

// The manager with the real Basic service, its cache in a folder of its own.
struct CBench
{
    CBench()
    {
        photo.reset(new CImageJPG);
        FillPhoto(*photo, kWidth, kHeight);
        CMemoryStream encoded;
        photo->Encode(&encoded, 92);
        path = TempPath(L"photo.jpg");
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, encoded.GetBuffer(), encoded.GetSize(), &written, nullptr);
        CloseHandle(file);

        cacheFolder = TempPath(L"cache\\");
        CreateDirectoryW(cacheFolder.c_str(), nullptr);
        manager = bench::StartBenchManager(&settings, cacheFolder);

        CImageDataHelper helper(&container);
        if (!helper.EncodeImage(photo.get()))
            std::abort();
    }
    ~CBench()
    {
        manager->UnloadServices();
        ClearCache();
        RemoveDirectoryW(cacheFolder.c_str());
        DeleteFileW(path.c_str());
    }

    void ClearCache()
    {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((cacheFolder + L"thumbnail*.tmp").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return;
        do
            DeleteFileW((cacheFolder + found.cFileName).c_str());
        while (FindNextFileW(find, &found));
        FindClose(find);
    }

    int Thumbnail()
    {
        const SIZE size{96, 96};
        IImage* image = nullptr;
        const int result =
            manager->LoadThumbnail(nullptr, nullptr, path.c_str(), nullptr, L"jpg", &size, nullptr, &image);
        CKnownPtr<IImage> owned(image);
        return result;
    }

    std::unique_ptr<CImageJPG> photo;
    std::wstring path;
    std::wstring cacheFolder;
    test::CFakeSettings settings;
    std::unique_ptr<CServiceMgr> manager;
    CMemoryStream container;
};

CBench& Bench()
{
    static CBench bench;
    return bench;
}

void BM_LoadThumbnail12MpCacheMiss(benchmark::State& state)
{
    CBench& bench = Bench();
    for (auto _ : state) {
        state.PauseTiming();
        bench.ClearCache();
        state.ResumeTiming();
        if (bench.Thumbnail() != 0)
            state.SkipWithError("LoadThumbnail failed");
    }
}
BENCHMARK(BM_LoadThumbnail12MpCacheMiss)->Unit(benchmark::kMillisecond);

void BM_LoadThumbnail12MpCacheHit(benchmark::State& state)
{
    CBench& bench = Bench();
    bench.ClearCache();
    bench.Thumbnail();
    for (auto _ : state) {
        if (bench.Thumbnail() != 0)
            state.SkipWithError("LoadThumbnail failed");
    }
}
BENCHMARK(BM_LoadThumbnail12MpCacheHit)->Unit(benchmark::kMillisecond);

void BM_ConvenienceThumbnail12MpCodecReduced(benchmark::State& state)
{
    CBench& bench = Bench();
    for (auto _ : state) {
        CKnownPtr<CImageDataFile> file(new CImageDataFile);
        file->Open(bench.path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        CImageJPG image;
        benchmark::DoNotOptimize(image.Read(file.Get(), 0, 96, 96));
    }
}
BENCHMARK(BM_ConvenienceThumbnail12MpCodecReduced)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg90ThroughManager(benchmark::State& state)
{
    CBench& bench = Bench();
    CKnownPtr<CImageDataMemory> source(new CImageDataMemory);
    source->Write(bench.container.GetBuffer(), bench.container.GetSize());
    for (auto _ : state) {
        source->Seek(0, 0, nullptr);
        CKnownPtr<CImageDataMemory> output(new CImageDataMemory);
        if (bench.manager->EncodeImage(nullptr, source.Get(), L"jpg", 0xFFFFFFFFu, 90, 0, output.Get()) != 0)
            state.SkipWithError("EncodeImage failed");
    }
    state.counters["MP/s"] =
        benchmark::Counter(kMegapixels * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeJpeg90ThroughManager)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg90Codec(benchmark::State& state)
{
    CBench& bench = Bench();
    for (auto _ : state) {
        CMemoryStream output;
        benchmark::DoNotOptimize(bench.photo->Encode(&output, 90));
    }
    state.counters["MP/s"] =
        benchmark::Counter(kMegapixels * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeJpeg90Codec)->Unit(benchmark::kMillisecond);

// The codec's floor for a request: the frame read from the container into a
// fresh image, then encoded. Under Wine the first touch of a fresh 36 MB
// block alone costs hundreds of milliseconds, which this shares with the
// worker and the bare encode above does not pay.
void BM_EncodeJpeg90CodecFromFrame(benchmark::State& state)
{
    CBench& bench = Bench();
    CKnownPtr<CImageDataMemory> source(new CImageDataMemory);
    source->Write(bench.container.GetBuffer(), bench.container.GetSize());
    for (auto _ : state) {
        source->Seek(0, 0, nullptr);
        CImageDataHelper helper(source.Get());
        CImageJPG image;
        if (helper.DecodeRawFrame(&image, 0) != 0)
            state.SkipWithError("no frame");
        CMemoryStream output;
        benchmark::DoNotOptimize(image.Encode(&output, 90));
    }
    state.counters["MP/s"] =
        benchmark::Counter(kMegapixels * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeJpeg90CodecFromFrame)->Unit(benchmark::kMillisecond);

} // namespace
