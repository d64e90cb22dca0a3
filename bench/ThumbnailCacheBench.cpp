// The thumbnail disk cache at the size a browse uses (160x120) in a cache
// folder already holding 1,000 and 10,000 files: writing a new file, reading
// a present one, the existence probe and read together as the item routines
// do, and reading a name that is not there. Under Wine a name missing from a
// large folder costs a scan of the whole folder (its lookup ignores case), so
// the folder's size is part of what is measured.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "image/codecs/ImageJPG.h"
#include "image/interface/ImageImpl.h"
#include "image/interface/ImageInterfaces.h"
#include "services/imaging/ThumbnailCache.h"
#include "services/manager/ServiceMgr.h"
#include "support/FakeSettings.h"

#include "support/BenchSupport.h"
#include "support/BenchManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 120;
// Files written for real, with their keys, that the reads cycle through.
constexpr int kKeyed = 256;
const SIZE kSize{kThumbnailWidth, kThumbnailHeight};

std::wstring KeyedUri(int index)
{
    return L"C:/Photos/keyed/IMG_" + std::to_wstring(index) + L".jpg";
}

// A cache folder of its own holding count files, and a manager whose cache it
// is.
struct CCacheWorld
{
    explicit CCacheWorld(int count)
    {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        folder = std::wstring(temp) + L"pixavon-cachebench-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                 std::to_wstring(count) + L"\\";
        CreateDirectoryW(folder.c_str(), nullptr);
        manager = bench::StartBenchManager(&settings, folder);

        auto* photo = new CImageJPG;
        bench::FillPhoto(*photo, kThumbnailWidth, kThumbnailHeight);
        CImageImpl* impl = new CImageImpl;
        impl->SetImage(photo);
        thumbnail.Attach(impl);

        for (int i = 0; i < kKeyed; ++i) {
            if (WriteThumbnailCacheFile(manager.get(), KeyedUri(i).c_str(), 1, &kSize, thumbnail.Get()) != 0)
                std::abort();
        }
        // The rest are copies of one file under names no key gives, made
        // directly: only their number matters to a lookup.
        CString sample;
        MakeThumbnailCachePath(manager.get(), KeyedUri(0).c_str(), 1, &kSize, sample);
        for (int i = kKeyed; i < count; ++i) {
            const std::wstring name = folder + L"thumbnail" + std::to_wstring(4000000000u - i) + L".tmp";
            CopyFileW(sample, name.c_str(), FALSE);
        }
    }
    ~CCacheWorld()
    {
        manager->UnloadServices();
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((folder + L"thumbnail*.tmp").c_str(), &found);
        if (find != INVALID_HANDLE_VALUE) {
            do
                DeleteFileW((folder + found.cFileName).c_str());
            while (FindNextFileW(find, &found));
            FindClose(find);
        }
        RemoveDirectoryW(folder.c_str());
    }

    std::wstring folder;
    test::CFakeSettings settings;
    std::unique_ptr<CServiceMgr> manager;
    CKnownPtr<IImage> thumbnail;
};

CCacheWorld& World(int count)
{
    static std::map<int, std::unique_ptr<CCacheWorld>> worlds;
    std::unique_ptr<CCacheWorld>& world = worlds[count];
    if (!world)
        world.reset(new CCacheWorld(count));
    return *world;
}

void BM_ThumbnailCacheWriteNew(benchmark::State& state)
{
    CCacheWorld& world = World(static_cast<int>(state.range(0)));
    static int serial = 0;
    std::vector<std::wstring> written;
    for (auto _ : state) {
        const std::wstring uri = L"C:/Photos/new/IMG_" + std::to_wstring(++serial) + L".jpg";
        if (WriteThumbnailCacheFile(world.manager.get(), uri.c_str(), 1, &kSize, world.thumbnail.Get()) != 0)
            state.SkipWithError("write failed");
        written.push_back(uri);
    }
    // The folder keeps its size for the next run.
    for (const std::wstring& uri : written) {
        CString path;
        if (MakeThumbnailCachePath(world.manager.get(), uri.c_str(), 1, &kSize, path))
            DeleteFileW(path);
    }
}
BENCHMARK(BM_ThumbnailCacheWriteNew)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ThumbnailCacheRead(benchmark::State& state)
{
    CCacheWorld& world = World(static_cast<int>(state.range(0)));
    int next = 0;
    for (auto _ : state) {
        IImage* image = nullptr;
        const std::wstring uri = KeyedUri(next++ % kKeyed);
        if (ReadThumbnailCacheFile(world.manager.get(), nullptr, nullptr, uri.c_str(), 1, &kSize, &image) !=
            0)
            state.SkipWithError("read failed");
        CKnownPtr<IImage> owned(image);
    }
}
BENCHMARK(BM_ThumbnailCacheRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The item routines probe for the file before they read it.
void BM_ThumbnailCacheExistsThenRead(benchmark::State& state)
{
    CCacheWorld& world = World(static_cast<int>(state.range(0)));
    int next = 0;
    for (auto _ : state) {
        IImage* image = nullptr;
        const std::wstring uri = KeyedUri(next++ % kKeyed);
        if (!ThumbnailCacheFileExists(world.manager.get(), uri.c_str(), 1, &kSize) ||
            ReadThumbnailCacheFile(world.manager.get(), nullptr, nullptr, uri.c_str(), 1, &kSize, &image) !=
                0)
            state.SkipWithError("read failed");
        CKnownPtr<IImage> owned(image);
    }
}
BENCHMARK(BM_ThumbnailCacheExistsThenRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A first browse: no file under the name.
void BM_ThumbnailCacheReadMissing(benchmark::State& state)
{
    CCacheWorld& world = World(static_cast<int>(state.range(0)));
    int next = 0;
    for (auto _ : state) {
        IImage* image = nullptr;
        const std::wstring uri = L"C:/Photos/absent/IMG_" + std::to_wstring(next++) + L".jpg";
        if (ReadThumbnailCacheFile(world.manager.get(), nullptr, nullptr, uri.c_str(), 1, &kSize, &image) >=
            0)
            state.SkipWithError("read found a file");
        CKnownPtr<IImage> owned(image);
    }
}
BENCHMARK(BM_ThumbnailCacheReadMissing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The floor under a write: the same number of bytes written to a new name in
// the same folder by bare system calls, and the codec's encode alone.
void BM_ThumbnailCacheBareNewFile(benchmark::State& state)
{
    CCacheWorld& world = World(static_cast<int>(state.range(0)));
    static int serial = 0;
    const std::vector<uint8_t> bytes(6000, 0x5A);
    std::vector<std::wstring> written;
    for (auto _ : state) {
        const std::wstring path = world.folder + L"bare" + std::to_wstring(++serial) + L".tmp";
        DWORD done = 0;
        {
            CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!file ||
                !WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr))
                state.SkipWithError("bare write failed");
        }
        written.push_back(path);
    }
    for (const std::wstring& path : written)
        DeleteFileW(path.c_str());
}
BENCHMARK(BM_ThumbnailCacheBareNewFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ThumbnailCacheBareJpegEncode(benchmark::State& state)
{
    CImageJPG photo;
    bench::FillPhoto(photo, kThumbnailWidth, kThumbnailHeight);
    for (auto _ : state) {
        CMemoryStream stream(nullptr, 64 * 1024);
        if (photo.Encode(&stream, 90) != 0)
            state.SkipWithError("encode failed");
        benchmark::DoNotOptimize(stream.GetBuffer());
    }
}
BENCHMARK(BM_ThumbnailCacheBareJpegEncode)->Unit(benchmark::kMicrosecond);

} // namespace
