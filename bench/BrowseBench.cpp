// Opening a folder of camera-style JPEG photos to the last thumbnail, for
// 1,000 and 10,000 photos, beside the ceiling: the codec's reduced decode
// plus the resample to a 160-pixel edge called directly in a plain
// thread-pool loop over the same files, with the loader's thumbnail thread
// count and with 8 threads. Thumbnails a second are the counter to compare;
// the browse side also reports its ratio to the ceiling of the same folder
// and thread count when that ran first in the same process.
//
// The photos are made once and kept outside the source tree (in
// PIXAVON_BENCH_FIXTURES, else ~/.cache/pixavon-bench under Wine, else the
// local application-data folder): 2048 x 1536 baseline JPEGs with an EXIF
// block as cameras write it (make, model, orientation, times), eight
// pictures in turn, each file made distinct by its own EXIF times and
// description. Every run reads all files once before timing, so the page
// cache is warm.
//
// The browse side is the program's: the image searcher lists the folder
// through the real Basic service on its thread and merges on this one, every
// merged item's thumbnail goes to the image loader at once, and the time
// runs to the last completion, with the thumbnail cache folder emptied first
// (cold) or filled by a browse before (warm). Beside it: merging 50,000 found
// items from a source that reports them as fast as it can, and the time
// CancelAll(wait) takes with the whole 10,000-photo folder queued.
//
// The same browses again through the image controller: CImageController::Open
// starts the searcher, the loader and the monitor, and a view's scrolling is
// played by moving the thumbnail anchor a page at a time through the list,
// each page as soon as its thumbnails are in (the visible page is what the
// anchor's move keeps from cancelling); the controller chooses, queues,
// caches and purges as it does for the list view. Beside them: the time from
// Open to the first thumbnail, and one purge of 1,023 cached full images.
//
// The monitor's latency: from a photo written into a folder the
// controller has open to the view hearing of its item, beside a bare change
// notification on the same folder for the same write.
//
// Last, the program itself: Pixavon.exe started on the 1,000-photo folder to
// its last thumbnail, beside the controller alone and the ceiling.
#include "base/core/Platform.h"

#include "app/settings/AppContext.h"
#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "image/codecs/ImageJPG.h"
#include "browser/containers/ImageDataContainer.h"
#include "browser/containers/ImageItemContainer.h"
#include "browser/containers/ThumbnailImageDataContainer.h"
#include "browser/controller/ImageController.h"
#include "browser/items/ImageData.h"
#include "browser/items/ImageItem.h"
#include "browser/loader/ImageLoader.h"
#include "browser/loader/ImageLoaderHost.h"
#include "browser/loader/ImageLoaderObserver.h"
#include "browser/loader/ImageTask.h"
#include "browser/open/OpenRequest.h"
#include "browser/open/OpenSession.h"
#include "browser/search/ImageSearcher.h"
#include "image/data/ImageDataFile.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/MessageService.h"

#include "services/support/FakeServiceManager.h"
#include "services/support/FakeSettings.h"
#include "support/FakeImageItems.h"

#include <benchmark/benchmark.h>

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kPhotoWidth = 2048;
constexpr int kPhotoHeight = 1536;
constexpr int kPictureCount = 8;
constexpr int kThumbnailEdge = 160;
// The loader's thumbnail pool (the controller's GetThumbnailThreadCount).
constexpr int kLoaderThumbnailThreads = 4;
// The thumbnail path's own resample mode: box averaging for big reductions.
constexpr int kThumbnailResampleMode = 4;

// ---- fixtures ----

std::wstring FixtureRoot()
{
    wchar_t buffer[MAX_PATH + 1];
    DWORD length = GetEnvironmentVariableW(L"PIXAVON_BENCH_FIXTURES", buffer, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH)
        return buffer;
    // Wine names the Unix home folder in WINEHOMEDIR, as an NT path.
    length = GetEnvironmentVariableW(L"WINEHOMEDIR", buffer, MAX_PATH + 1);
    if (length > 4 && length <= MAX_PATH) {
        const wchar_t* home = wcsncmp(buffer, L"\\??\\", 4) == 0 ? buffer + 4 : buffer;
        return std::wstring(home) + L"\\.cache\\pixavon-bench";
    }
    length = GetEnvironmentVariableW(L"LOCALAPPDATA", buffer, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH)
        return std::wstring(buffer) + L"\\pixavon-bench";
    GetTempPathW(MAX_PATH + 1, buffer);
    return std::wstring(buffer) + L"pixavon-bench";
}

void MakeFolders(const std::wstring& path)
{
    for (size_t i = 3; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == L'\\')
            CreateDirectoryW(path.substr(0, i).c_str(), nullptr);
    }
}

bool WriteBytes(const std::wstring& path, const Bytes& bytes)
{
    CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file)
        return false;
    DWORD written = 0;
    return WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

bool ReadBytes(const std::wstring& path, Bytes& bytes)
{
    CKernelHandle file(
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file)
        return false;
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.Get(), &size) || size.QuadPart > (1 << 30))
        return false;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    return ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
           read == bytes.size();
}

// A picture with detail at every scale; seed shifts the ripple and tints.
Bytes EncodePicture(int seed)
{
    CImageJPG image;
    if (!image.Create(kPhotoWidth, kPhotoHeight, 24))
        std::abort();
    for (int y = 0; y < kPhotoHeight; ++y) {
        BYTE* row = image.GetRow(kPhotoHeight - 1 - y);
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int ripple = (((x + seed * 3) / 7 + (y + seed) / 5) & 15) - 8;
            row[3 * x] = static_cast<BYTE>(40 + seed * 9 + x * 150 / kPhotoWidth + ripple);
            row[3 * x + 1] = static_cast<BYTE>(30 + y * 180 / kPhotoHeight - seed * 3);
            row[3 * x + 2] = static_cast<BYTE>(200 - (x + y) * 150 / (kPhotoWidth + kPhotoHeight) - ripple);
        }
    }
    CMemoryStream stream;
    if (image.Encode(&stream, 90) != 0)
        std::abort();
    const auto* p = static_cast<const uint8_t*>(stream.GetBuffer());
    return Bytes(p, p + stream.GetSize());
}

void Put16(Bytes& out, size_t at, uint16_t value)
{
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// The APP1 block of a camera: IFD0 with make, model, orientation, time and
// description, and an EXIF IFD with the time taken. Little-endian TIFF.
Bytes CameraExif(int index)
{
    char time[20];
    std::snprintf(time, sizeof(time), "2024:%02d:%02d %02d:%02d:%02d", 1 + index % 12, 1 + index % 28,
                  index / 3600 % 24, index / 60 % 60, index % 60);
    char description[24];
    std::snprintf(description, sizeof(description), "Photo %06d", index);
    struct Entry
    {
        uint16_t tag;
        uint16_t type;
        std::string text; // ASCII values, with their terminating zero
        uint32_t value;   // SHORT and LONG values
    };
    const std::vector<Entry> ifd0 = {
        {0x010E, 2, description, 0}, {0x010F, 2, "PIXAVON", 0}, {0x0110, 2, "BENCH CAMERA 1", 0},
        {0x0112, 3, "", 1},          {0x0132, 2, time, 0},      {0x8769, 4, "", 0},
    };
    const std::vector<Entry> exif = {{0x9003, 2, time, 0}};

    const size_t ifd0At = 8;
    const size_t exifAt = ifd0At + 2 + ifd0.size() * 12 + 4;
    size_t dataAt = exifAt + 2 + exif.size() * 12 + 4;
    Bytes tiff(dataAt, 0);
    tiff[0] = 'I';
    tiff[1] = 'I';
    Put16(tiff, 2, 42);
    Put32(tiff, 4, static_cast<uint32_t>(ifd0At));
    auto writeIfd = [&](const std::vector<Entry>& entries, size_t at) {
        Put16(tiff, at, static_cast<uint16_t>(entries.size()));
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            const size_t slot = at + 2 + i * 12;
            Put16(tiff, slot, e.tag);
            Put16(tiff, slot + 2, e.type);
            if (e.type == 2) {
                const size_t count = e.text.size() + 1;
                Put32(tiff, slot + 4, static_cast<uint32_t>(count));
                if (count <= 4) {
                    for (size_t c = 0; c < e.text.size(); ++c)
                        tiff[slot + 8 + c] = static_cast<uint8_t>(e.text[c]);
                } else {
                    Put32(tiff, slot + 8, static_cast<uint32_t>(dataAt));
                    tiff.resize(dataAt + count + (count & 1), 0);
                    for (size_t c = 0; c < e.text.size(); ++c)
                        tiff[dataAt + c] = static_cast<uint8_t>(e.text[c]);
                    dataAt = tiff.size();
                }
            } else {
                Put32(tiff, slot + 4, 1);
                const uint32_t value = e.tag == 0x8769 ? static_cast<uint32_t>(exifAt) : e.value;
                if (e.type == 3)
                    Put16(tiff, slot + 8, static_cast<uint16_t>(value));
                else
                    Put32(tiff, slot + 8, value);
            }
        }
        Put32(tiff, at + 2 + entries.size() * 12, 0);
    };
    writeIfd(ifd0, ifd0At);
    writeIfd(exif, exifAt);

    Bytes app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    const size_t length = app1.size() - 2;
    app1[2] = static_cast<uint8_t>(length >> 8);
    app1[3] = static_cast<uint8_t>(length);
    return app1;
}

// A camera writes SOI, its EXIF block and the frame, without a JFIF block.
Bytes CameraFile(const Bytes& picture, int index)
{
    size_t rest = 2;
    if (picture.size() > 6 && picture[2] == 0xFF && picture[3] == 0xE0)
        rest = 4 + ((static_cast<size_t>(picture[4]) << 8) | picture[5]);
    Bytes file = {0xFF, 0xD8};
    const Bytes exif = CameraExif(index);
    file.insert(file.end(), exif.begin(), exif.end());
    file.insert(file.end(), picture.begin() + static_cast<ptrdiff_t>(rest), picture.end());
    return file;
}

// One folder of count photos, made on first use and kept; a marker file
// written last says the folder is complete.
class CPhotoFolder
{
public:
    explicit CPhotoFolder(int count) : m_count(count)
    {
        m_folder = FixtureRoot() + L"\\photos-2048x1536-" + std::to_wstring(count) + L"\\";
        const std::wstring marker = m_folder + L"complete.txt";
        if (GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES)
            Make(marker);
        for (int i = 0; i < count; ++i)
            m_paths.push_back(PathOf(i));
        // Warm the page cache: every byte read once.
        Bytes bytes;
        for (const std::wstring& path : m_paths) {
            if (!ReadBytes(path, bytes))
                std::abort();
            m_totalBytes += bytes.size();
        }
    }

    const std::wstring& Folder() const { return m_folder; }
    const std::vector<std::wstring>& Paths() const { return m_paths; }
    uint64_t TotalBytes() const { return m_totalBytes; }

private:
    std::wstring PathOf(int index) const
    {
        wchar_t name[32];
        swprintf(name, 32, L"IMG_%05d.JPG", index + 1);
        return m_folder + name;
    }

    void Make(const std::wstring& marker)
    {
        MakeFolders(m_folder.substr(0, m_folder.size() - 1));
        std::vector<Bytes> pictures;
        for (int seed = 0; seed < kPictureCount; ++seed)
            pictures.push_back(EncodePicture(seed));
        for (int i = 0; i < m_count; ++i) {
            if (!WriteBytes(PathOf(i), CameraFile(pictures[i % kPictureCount], i)))
                std::abort();
        }
        WriteBytes(marker, Bytes{'o', 'k'});
    }

    int m_count;
    std::wstring m_folder;
    std::vector<std::wstring> m_paths;
    uint64_t m_totalBytes = 0;
};

CPhotoFolder& Photos(int count)
{
    static std::map<int, std::unique_ptr<CPhotoFolder>> folders;
    auto& folder = folders[count];
    if (!folder)
        folder = std::make_unique<CPhotoFolder>(count);
    return *folder;
}

// Thumbnails a second of the ceiling, by folder size and thread count, for
// the browse side's ratio.
std::map<std::pair<int, int>, double>& CeilingRates()
{
    static std::map<std::pair<int, int>, double> rates;
    return rates;
}

// ---- the ceiling ----

// The least a thumbnail costs: the file opened, decoded reduced to cover
// the edge and resampled to fit it.
bool CeilingThumbnail(const std::wstring& path)
{
    CKnownPtr<CImageDataFile> file(new CImageDataFile);
    if (!file->Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return false;
    CImageJPG image;
    if (image.Read(file.Get(), 0, kThumbnailEdge, kThumbnailEdge) != 0)
        return false;
    CImage thumbnail;
    return image.Resize(kThumbnailEdge, kThumbnailEdge, kThumbnailResampleMode, true, false, &thumbnail) &&
           thumbnail.GetWidth() == kThumbnailEdge;
}

// A plain pool: threads take the next file index until none is left.
int RunCeiling(const std::vector<std::wstring>& paths, int threadCount)
{
    std::atomic<size_t> next{0};
    std::atomic<int> made{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&] {
            for (size_t i = next++; i < paths.size(); i = next++) {
                if (CeilingThumbnail(paths[i]))
                    ++made;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    return made.load();
}

void BM_CeilingThumbnails(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    const CPhotoFolder& photos = Photos(count);
    int64_t thumbnails = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int made = RunCeiling(photos.Paths(), threads);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (made != count)
            state.SkipWithError("a ceiling thumbnail failed");
        thumbnails += made;
    }
    const double rate = seconds > 0 ? static_cast<double>(thumbnails) / seconds : 0.0;
    CeilingRates()[{count, threads}] = rate;
    state.counters["thumbs/s"] = rate;
    state.counters["MB"] = static_cast<double>(photos.TotalBytes()) / 1e6;
}
BENCHMARK(BM_CeilingThumbnails)
    ->ArgNames({"photos", "threads"})
    ->Args({1000, kLoaderThumbnailThreads})
    ->Args({1000, 8})
    ->Args({10000, kLoaderThumbnailThreads})
    ->Args({10000, 8})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// ---- the browse side: searcher and loader over the real Basic service ----

// The controller's part as the searcher and the loader see it: one session,
// one item list, the two caches; every item in both windows.
class CBrowseHost : public CImageSearcherHost, public CImageLoaderHost
{
public:
    explicit CBrowseHost(IServiceManager* manager) : session(manager) {}
    ~CBrowseHost()
    {
        thumbnailCache.Clear();
        imageCache.Clear();
        items.Clear();
    }

    const COpenSession* GetOpenSession() override { return &session; }
    CImageItemContainer* GetItemContainer() override { return &items; }
    bool IsSearchMergeHeld() override { return false; }
    HWND GetOwnerWindow() override { return nullptr; }

    int GetItemCount() override { return items.GetCount(); }
    CImageItem* GetItem(int index) override { return items.GetItem(index); }
    CImageDataContainer& GetImageCache() override { return imageCache; }
    CThumbnailImageDataContainer& GetThumbnailCache() override { return thumbnailCache; }
    int GetThumbnailSize() override { return kThumbnailEdge; }
    bool IsOptimizedMode() override { return false; }
    SIZE GetScreenSize() override { return SIZE{1920, 1080}; }
    bool IsInFullImageWindow(int) override { return true; }
    bool IsInThumbnailWindow(int) override { return true; }
    bool ApplyUpdate(IImageUpdate*) override { return true; }
    int GetThumbnailThreadCount() override { return kLoaderThumbnailThreads; }
    IServiceManager* GetServiceManager() override { return session.GetServiceManager(); }

    COpenSession session;
    CImageItemContainer items;
    CImageDataContainer imageCache;
    CThumbnailImageDataContainer thumbnailCache;
};

class CSearchCounter : public CImageSearcherObserver
{
public:
    int finished = 0;
    int OnSearchStarted(int) override { return 0; }
    int OnResultsMerging(int) override { return 0; }
    int OnSearchFinished() override { return ++finished, 0; }
};

class CLoadCounter : public CImageLoaderObserver
{
public:
    int completed = 0;
    int failed = 0;
    int OnLoaderStarted() override { return 0; }
    int OnTaskStarted(int, int) override { return 0; }
    int OnTaskCompleted(int, int kind, int result) override
    {
        if ((static_cast<uint32_t>(kind) & kImageTaskThumbnail) != 0) {
            ++completed;
            if (result < 0)
                ++failed;
        }
        return 0;
    }
    int OnLoaderStopped() override { return 0; }
};

// Dispatches what is queued, then waits for more (or a short bound, so the
// caller's condition is looked at again).
void PumpOnce()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
}

// The program's service manager with the real Basic service, its thumbnail
// cache files in a folder of the benchmark's own.
struct CBrowseWorld
{
    CBrowseWorld()
    {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        cacheFolder =
            std::wstring(temp) + L"pixavon-browse-bench-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(cacheFolder.c_str(), nullptr);
        settings.strings[L"CachePath"] = cacheFolder;
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.settings = &settings;
        options.scannerProbe = [] { return false; };
        manager.reset(new CServiceMgr(options));
        manager->Start();
        if (!messages.Create())
            std::abort();
    }
    ~CBrowseWorld()
    {
        manager->UnloadServices();
        ClearCache();
        RemoveDirectoryW(cacheFolder.c_str());
    }

    void ClearCache()
    {
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(FindFirstFileW((cacheFolder + L"*").c_str(), &found));
        if (!find)
            return;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileW((cacheFolder + found.cFileName).c_str());
        } while (FindNextFileW(find.Get(), &found));
    }

    std::wstring cacheFolder;
    test::CFakeSettings settings;
    std::unique_ptr<CServiceMgr> manager;
    CMessageService messages;
};

CBrowseWorld& World()
{
    static CBrowseWorld world;
    return world;
}

// One browse of folder: the search runs, every merged item's thumbnail is
// submitted as it arrives, and the browse ends at the last completion.
// cancelAfter >= 0: once that many thumbnails completed, everything is
// cancelled with wait and cancelSeconds receives how long that took.
struct CBrowseResult
{
    int items = 0;
    int completed = 0;
    int failed = 0;
    double seconds = 0;
    double cancelSeconds = 0;
};

CBrowseResult Browse(const std::wstring& folder, int cancelAfter = -1)
{
    CBrowseWorld& world = World();
    CBrowseHost host(world.manager.get());
    CSearchCounter searchCounter;
    CLoadCounter loadCounter;
    CImageSearcher searcher;
    CImageLoader loader;
    CBrowseResult result;
    if (searcher.Initialize(&host, &world.messages) != 0 || loader.Initialize(&host) != 0)
        return result;
    searcher.SetObserver(&searchCounter);
    loader.Subscribe(&loadCounter);

    const auto start = std::chrono::steady_clock::now();
    loader.Start();
    host.session.Open(COpenRequest(folder.c_str()), nullptr);
    if (searcher.Start() != 0)
        return result;
    int submitted = 0;
    for (;;) {
        PumpOnce();
        while (submitted < host.items.GetCount())
            loader.LoadThumbnail(submitted++, false);
        if (cancelAfter >= 0 && loadCounter.completed >= cancelAfter) {
            const auto cancelStart = std::chrono::steady_clock::now();
            loader.CancelAll(true);
            result.cancelSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - cancelStart).count();
            break;
        }
        if (searchCounter.finished > 0 && !searcher.IsRunning() && loadCounter.completed >= submitted &&
            submitted == host.items.GetCount())
            break;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.items = host.items.GetCount();
    result.completed = loadCounter.completed;
    result.failed = loadCounter.failed;

    searcher.Stop(true);
    // A SearchStarted or SearchEnded still queued is this searcher's: taken
    // now it is dropped as stale. Left queued it would reach the next
    // browse's searcher, whose first run has the same id, finish that run
    // while its thread still searches, and let the thread outlive it.
    world.messages.PumpPendingEvents();
    loader.Stop();
    loader.Uninitialize();
    searcher.SetObserver(nullptr);
    searcher.Uninitialize();
    host.session.Close();
    return result;
}

void BM_BrowseThumbnails(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const CPhotoFolder& photos = Photos(count);
    CBrowseWorld& world = World();
    world.ClearCache();
    if (warm)
        Browse(photos.Folder());
    CBrowseResult last;
    double seconds = 0;
    int64_t thumbnails = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            world.ClearCache();
            state.ResumeTiming();
        }
        last = Browse(photos.Folder());
        if (last.items != count || last.completed != count || last.failed != 0)
            state.SkipWithError("the browse did not end with every thumbnail");
        seconds += last.seconds;
        thumbnails += last.completed;
    }
    const double rate = seconds > 0 ? static_cast<double>(thumbnails) / seconds : 0.0;
    state.counters["thumbs/s"] = rate;
    for (int threads : {kLoaderThumbnailThreads, 8}) {
        auto found = CeilingRates().find({count, threads});
        if (found != CeilingRates().end() && found->second > 0)
            state.counters["vs ceiling " + std::to_string(threads) + "t"] = rate / found->second;
    }
}
BENCHMARK(BM_BrowseThumbnails)
    ->ArgNames({"photos", "warm"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// From CancelAll(wait) to every job ended, with the thumbnail pool busy and
// the whole folder queued behind it.
void BM_CancelAllLatency(benchmark::State& state)
{
    const CPhotoFolder& photos = Photos(10000);
    double cancelSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World().ClearCache();
        state.ResumeTiming();
        const CBrowseResult result = Browse(photos.Folder(), 100);
        cancelSeconds += result.cancelSeconds;
    }
    state.counters["cancel ms"] = state.iterations() > 0 ? 1000.0 * cancelSeconds / state.iterations() : 0.0;
}
BENCHMARK(BM_CancelAllLatency)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- the same browses through the image controller ----

// What a list view hears of the controller: merged items, thumbnails in
// (once per position), failures, and the end of the search.
class CViewCounter : public CImageControllerObserver
{
public:
    std::vector<char> done;
    int distinct = 0;
    int failed = 0;
    int searchesFinished = 0;
    std::chrono::steady_clock::time_point firstThumbnail{};

    int OnSearchFinished() override { return ++searchesFinished, 0; }
    int OnThumbnailLoaded(int position) override
    {
        if (distinct == 0)
            firstThumbnail = std::chrono::steady_clock::now();
        Mark(position);
        return 0;
    }
    int OnTaskCompleted(int position, int kind, int result) override
    {
        if ((static_cast<uint32_t>(kind) & kImageTaskThumbnail) != 0 && result < 0 && result != -3) {
            ++failed;
            Mark(position);
        }
        return 0;
    }

private:
    void Mark(int position)
    {
        if (position < 0)
            return;
        if (static_cast<size_t>(position) >= done.size())
            done.resize(static_cast<size_t>(position) + 1, 0);
        if (!done[static_cast<size_t>(position)]) {
            done[static_cast<size_t>(position)] = 1;
            ++distinct;
        }
    }
};

// A view page: 8 columns of 6 rows of 160-pixel cells on a 1280 x 1024
// screen, roughly.
constexpr int kViewPage = 48;

struct CControllerBrowseResult
{
    int items = 0;
    int thumbnails = 0;
    int failed = 0;
    double seconds = 0;
    double firstThumbnailSeconds = 0;
};

// One browse of folder through the controller. The anchor starts at the top
// and moves down a page whenever the shown page has all its thumbnails, as a
// view scrolled by a reader who waits for each page; newly merged items make
// the view ask for those the window wants. stopAtFirst:
// the browse ends with the first thumbnail.
CControllerBrowseResult ControllerBrowse(const std::wstring& folder, bool stopAtFirst = false)
{
    CBrowseWorld& world = World();
    CControllerBrowseResult result;
    CViewCounter view;
    CImageController controller;
    controller.SetMessageService(&world.messages);
    controller.SetServiceManager(world.manager.get());
    controller.SetThumbnailSize(kThumbnailEdge);
    if (controller.Initialize() != 0)
        return result;
    controller.Subscribe(&view);

    const auto start = std::chrono::steady_clock::now();
    if (controller.Open(COpenRequest(folder.c_str()), nullptr) != 0) {
        controller.Uninitialize();
        return result;
    }
    int anchor = -1;
    int laidOut = 0;
    for (;;) {
        PumpOnce();
        const int count = controller.GetCount();
        if (count > 0 && anchor < 0) {
            anchor = 0;
            controller.SetThumbnailAnchor(anchor, 0, std::min(kViewPage, count) - 1, false);
            laidOut = count;
        } else if (count > laidOut) {
            // The view lays the new items out and asks for those the window
            // around its anchor wants.
            for (int i = laidOut; i < count; ++i)
                controller.LoadThumbnailIfNeeded(i);
            laidOut = count;
        }
        if (stopAtFirst && view.distinct > 0)
            break;
        // As the view paints its page it asks again for what is missing: a
        // job cancelled while the item lay beyond the page ends after the
        // anchor reached it, and the move's prefetch skipped it as loading.
        if (anchor >= 0) {
            for (int i = anchor; i < std::min(anchor + kViewPage, count); ++i) {
                if (static_cast<size_t>(i) >= view.done.size() || !view.done[static_cast<size_t>(i)])
                    controller.LoadThumbnailIfNeeded(i);
            }
        }
        if (anchor >= 0 && anchor + kViewPage < count) {
            bool pageDone = true;
            for (int i = anchor; i < anchor + kViewPage && pageDone; ++i)
                pageDone = static_cast<size_t>(i) < view.done.size() && view.done[static_cast<size_t>(i)];
            if (pageDone) {
                anchor += kViewPage;
                controller.SetThumbnailAnchor(anchor, anchor, std::min(anchor + kViewPage, count) - 1, false);
            }
        }
        if (view.searchesFinished > 0 && !controller.IsSearching() && view.distinct >= count &&
            !controller.IsLoading())
            break;
    }
    const auto end = std::chrono::steady_clock::now();
    result.seconds = std::chrono::duration<double>(end - start).count();
    result.firstThumbnailSeconds =
        view.distinct > 0 ? std::chrono::duration<double>(view.firstThumbnail - start).count() : 0.0;
    result.items = controller.GetCount();
    result.thumbnails = view.distinct;
    result.failed = view.failed;

    controller.Close();
    // Stale search events of this browse are taken now, while its searcher
    // still listens (it drops them by their run id).
    world.messages.PumpPendingEvents();
    controller.Unsubscribe(&view);
    controller.Uninitialize();
    return result;
}

void BM_ControllerBrowseThumbnails(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    const CPhotoFolder& photos = Photos(count);
    CBrowseWorld& world = World();
    world.ClearCache();
    if (warm)
        ControllerBrowse(photos.Folder());
    double seconds = 0;
    int64_t thumbnails = 0;
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            world.ClearCache();
            state.ResumeTiming();
        }
        const CControllerBrowseResult last = ControllerBrowse(photos.Folder());
        if (last.items != count || last.thumbnails != count || last.failed != 0)
            state.SkipWithError("the browse did not end with every thumbnail");
        seconds += last.seconds;
        thumbnails += last.thumbnails;
    }
    const double rate = seconds > 0 ? static_cast<double>(thumbnails) / seconds : 0.0;
    state.counters["thumbs/s"] = rate;
    for (int threads : {kLoaderThumbnailThreads, 8}) {
        auto found = CeilingRates().find({count, threads});
        if (found != CeilingRates().end() && found->second > 0)
            state.counters["vs ceiling " + std::to_string(threads) + "t"] = rate / found->second;
    }
}
BENCHMARK(BM_ControllerBrowseThumbnails)
    ->ArgNames({"photos", "warm"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

// From Open to the first thumbnail in the cache, cold.
void BM_ControllerFirstThumbnail(benchmark::State& state)
{
    const CPhotoFolder& photos = Photos(static_cast<int>(state.range(0)));
    double seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        World().ClearCache();
        state.ResumeTiming();
        const CControllerBrowseResult result = ControllerBrowse(photos.Folder(), true);
        if (result.thumbnails == 0)
            state.SkipWithError("no thumbnail came");
        seconds += result.firstThumbnailSeconds;
    }
    state.counters["first ms"] = state.iterations() > 0 ? 1000.0 * seconds / state.iterations() : 0.0;
}
BENCHMARK(BM_ControllerFirstThumbnail)
    ->Arg(1000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One purge of 1,023 cached full images (the most the cache keeps before a
// purge is forced) with the current position at the top: all but the
// window's nine are dropped, last cache entry first.
void BM_PurgeCachedFullImages(benchmark::State& state)
{
    constexpr int kCached = CImageController::kMaxCachedImages;
    CBrowseWorld& world = World();
    CImageController controller;
    controller.SetMessageService(&world.messages);
    // Small pictures on a large memory: the refill itself passes no level,
    // so only the timed purge drops anything.
    controller.SetMemoryTotalsFunction([](uint64_t* totalVirtual) -> uint64_t {
        if (totalVirtual != nullptr)
            *totalVirtual = 128ull << 40;
        return 8ull << 30;
    });
    if (controller.Initialize() != 0) {
        state.SkipWithError("the controller did not initialise");
        return;
    }
    wchar_t uri[64];
    for (int i = 0; i < kCached; ++i) {
        swprintf(uri, 64, L"C:\\Fake\\IMG_%05d.JPG", i);
        test::SourceSpec spec;
        spec.uri = uri;
        controller.AddItem(test::MakeItem(spec));
    }
    controller.SetPosition(0);
    int64_t dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Cached as the loader leaves a completed full image.
        for (int i = 0; i < kCached; ++i) {
            CImageItem* item = controller.GetItem(i);
            if (item->GetImageState() == kLoadStateLoaded)
                continue;
            auto* data = new CImageData;
            data->SetImage(new test::CFakeImage(64, 48));
            data->SetIndex(i);
            item->SetImageData(data);
            item->SetImageState(kLoadStateLoaded);
            controller.GetImageCache().Add(data);
        }
        const int before = controller.GetImageCache().GetCount();
        state.ResumeTiming();
        controller.PurgeFullImages();
        dropped += before - controller.GetImageCache().GetCount();
    }
    state.counters["dropped/s"] =
        benchmark::Counter(static_cast<double>(dropped), benchmark::Counter::kIsRate);
    controller.Uninitialize();
}
BENCHMARK(BM_PurgeCachedFullImages)->Iterations(20)->UseRealTime()->Unit(benchmark::kMillisecond);

// ---- monitor event latency ----

// A folder change notification, closed by its own call.
struct ChangeNotificationTraits
{
    using Handle = HANDLE;
    static Handle Empty() noexcept { return INVALID_HANDLE_VALUE; }
    static bool IsValid(Handle handle) noexcept
    {
        return handle != nullptr && handle != INVALID_HANDLE_VALUE;
    }
    static void Close(Handle handle) noexcept { ::FindCloseChangeNotification(handle); }
};
using CChangeNotification = CHandleOwner<ChangeNotificationTraits>;

// Wine's directory notifications come late and unevenly: a wait this long
// means the event was lost, not slow.
constexpr DWORD kMonitorWaitMs = 10000;

// A small folder of its own, so the files the benchmark makes never land in
// the kept photo folders; removed with everything in it.
class CMonitorFolder
{
public:
    CMonitorFolder()
    {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        m_path = std::wstring(temp) + L"pixavon-monitor-bench-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(m_path.c_str(), nullptr);
        const Bytes picture = EncodePicture(0);
        photo = CameraFile(picture, 0);
        for (int i = 0; i < 8; ++i) {
            wchar_t name[32];
            swprintf(name, 32, L"IMG_%05d.JPG", i + 1);
            if (!WriteBytes(File(name), CameraFile(picture, i + 1)))
                std::abort();
        }
    }
    ~CMonitorFolder()
    {
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(FindFirstFileW(File(L"*").c_str(), &found));
        if (find) {
            do {
                if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                    DeleteFileW(File(found.cFileName).c_str());
            } while (FindNextFileW(find.Get(), &found));
        }
        find.Close();
        RemoveDirectoryW(m_path.c_str());
    }

    // Without its trailing backslash, as the address bar gives a folder.
    const std::wstring& Path() const { return m_path; }
    std::wstring File(const wchar_t* name) const { return m_path + L"\\" + name; }

    Bytes photo;

private:
    std::wstring m_path;
};

// Notes when the controller reports the item of the one file name awaited;
// events of other files (earlier ones, late duplicates) pass unnoticed.
class CAddWatcher : public CImageControllerObserver
{
public:
    explicit CAddWatcher(CImageController& controller) : m_controller(controller) {}

    int searchesFinished = 0;
    bool seen = false;
    std::chrono::steady_clock::time_point seenAt{};

    void Expect(const std::wstring& name)
    {
        m_expected = name;
        seen = false;
    }

    int OnSearchFinished() override { return ++searchesFinished, 0; }
    int OnItemAdded(int position) override { return Check(position), 0; }
    int OnItemInserted(int position) override { return Check(position), 0; }

private:
    void Check(int position)
    {
        CImageItem* item = m_controller.GetItem(position);
        IImageSource* source = item != nullptr ? item->GetSource() : nullptr;
        const wchar_t* name = source != nullptr ? source->GetName() : nullptr;
        if (!seen && name != nullptr && _wcsicmp(name, m_expected.c_str()) == 0) {
            seen = true;
            seenAt = std::chrono::steady_clock::now();
        }
    }

    CImageController& m_controller;
    std::wstring m_expected;
};

template <typename Done> bool PumpUntil(Done done, DWORD timeoutMs)
{
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    while (!done()) {
        if (GetTickCount64() >= until)
            return false;
        PumpOnce();
    }
    return true;
}

// From a new photo written into a browsed folder to the controller reporting
// its item to a view, through the Basic service's monitor and the window
// thread's messages. Beside it, the same write with a bare change
// notification on the folder: what the system itself takes to tell of the
// file, the part of the latency no monitor can remove.
void BM_MonitorEventLatency(benchmark::State& state)
{
    CBrowseWorld& world = World();
    CMonitorFolder folder;
    CImageController controller;
    controller.SetMessageService(&world.messages);
    controller.SetServiceManager(world.manager.get());
    CServiceMgr* lookup = world.manager.get();
    controller.SetMonitorProviderFinder(
        [lookup](const wchar_t* uri) { return lookup->FindMonitorProvider(uri); });
    controller.SetThumbnailSize(kThumbnailEdge);
    if (controller.Initialize() != 0) {
        state.SkipWithError("the controller did not initialise");
        return;
    }
    CAddWatcher watcher(controller);
    controller.Subscribe(&watcher);
    const bool watching =
        controller.Open(COpenRequest(folder.Path().c_str()), nullptr) == 0 &&
        PumpUntil([&] { return watcher.searchesFinished > 0 && !controller.IsSearching(); }, 60000) &&
        PumpUntil([&] { return controller.GetMonitor().IsMonitoring(); }, kMonitorWaitMs);
    double monitorSeconds = 0;
    double bareSeconds = 0;
    int measured = 0;
    for (auto _ : state) {
        if (!watching) {
            state.SkipWithError("the folder was not opened with its monitor running");
            break;
        }
        wchar_t name[32];
        // The reference: a fresh notification, so nothing earlier signals it.
        swprintf(name, 32, L"REF_%05d.JPG", measured + 1);
        CChangeNotification change(
            FindFirstChangeNotificationW(folder.Path().c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
        if (!change) {
            state.SkipWithError("no change notification on the folder");
            break;
        }
        watcher.Expect(name);
        auto start = std::chrono::steady_clock::now();
        if (!WriteBytes(folder.File(name), folder.photo)) {
            state.SkipWithError("the photo was not written");
            break;
        }
        if (WaitForSingleObject(change.Get(), kMonitorWaitMs) != WAIT_OBJECT_0) {
            state.SkipWithError("the change notification timed out");
            break;
        }
        const double bare = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        change.Close();
        // The controller hears of that file too: taken now, untimed, so the
        // timed wait below starts from a quiet queue.
        if (!PumpUntil([&] { return watcher.seen; }, kMonitorWaitMs)) {
            state.SkipWithError("the controller never reported the reference file");
            break;
        }

        swprintf(name, 32, L"NEW_%05d.JPG", measured + 1);
        watcher.Expect(name);
        start = std::chrono::steady_clock::now();
        if (!WriteBytes(folder.File(name), folder.photo)) {
            state.SkipWithError("the photo was not written");
            break;
        }
        if (!PumpUntil([&] { return watcher.seen; }, kMonitorWaitMs)) {
            state.SkipWithError("the controller did not report the new file in time");
            break;
        }
        const double monitor = std::chrono::duration<double>(watcher.seenAt - start).count();
        state.SetIterationTime(monitor);
        monitorSeconds += monitor;
        bareSeconds += bare;
        ++measured;
    }
    if (measured > 0) {
        state.counters["monitor ms"] = 1000.0 * monitorSeconds / measured;
        state.counters["bare ms"] = 1000.0 * bareSeconds / measured;
        if (bareSeconds > 0)
            state.counters["monitor/bare"] = monitorSeconds / bareSeconds;
    }
    controller.Close();
    world.messages.PumpPendingEvents();
    controller.Unsubscribe(&watcher);
    controller.Uninitialize();
}
BENCHMARK(BM_MonitorEventLatency)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- merging: 50,000 found items through the search container ----

// A source worker that reports count plain items as fast as it can.
class CFloodWorker : public ISourceService
{
public:
    explicit CFloodWorker(int count) : m_count(count) {}
    virtual ~CFloodWorker() = default;
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    ISourceProvider* GetProvider() override { return nullptr; }
    void SetController(ISourceServiceController* controller) override { m_controller = controller; }
    int Search(const wchar_t*) override
    {
        wchar_t uri[64];
        for (int i = 0; i < m_count; ++i) {
            if (m_controller->IsCancelled() == 1)
                return -3;
            swprintf(uri, 64, L"C:\\Fake\\IMG_%05d.JPG", i);
            test::SourceSpec spec;
            spec.uri = uri;
            spec.extension = L"JPG";
            spec.fileSize = 4000000;
            IImageSource* source = test::MakeSource(spec);
            if (m_controller->AddItem(source) < 0)
                source->Release();
        }
        return 0;
    }

private:
    int m_count;
    ISourceServiceController* m_controller = nullptr;
};

class CFloodProvider : public ISourceProvider
{
public:
    int count = 50000;
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"Flood"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID*) override { return 0; }
    IService* GetService() override { return nullptr; }
    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t*) override { return 1; }
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 0; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService** worker) override
    {
        if (worker == nullptr)
            return -1;
        *worker = new CFloodWorker(count);
        return 1;
    }
    int ResolveUri(const wchar_t*, IString*) override { return 0; }
};

class CFloodManager : public test::CFakeServiceManager
{
public:
    CFloodProvider provider;
    ISourceProvider* FindSourceProvider(const wchar_t*) override { return &provider; }
};

void BM_MergeFakeItems(benchmark::State& state)
{
    CBrowseWorld& world = World();
    CFloodManager manager;
    manager.provider.count = static_cast<int>(state.range(0));
    int64_t merged = 0;
    for (auto _ : state) {
        CBrowseHost host(&manager);
        CSearchCounter counter;
        CImageSearcher searcher;
        if (searcher.Initialize(&host, &world.messages) != 0) {
            state.SkipWithError("the searcher did not initialise");
            break;
        }
        searcher.SetObserver(&counter);
        host.session.Open(COpenRequest(L"flood:"), nullptr);
        if (searcher.Start() != 0) {
            state.SkipWithError("the search did not start");
            break;
        }
        while (counter.finished == 0 || searcher.IsRunning())
            PumpOnce();
        merged += host.items.GetCount();
        if (host.items.GetCount() != manager.provider.count)
            state.SkipWithError("items went missing");
        searcher.SetObserver(nullptr);
        searcher.Uninitialize();
        state.PauseTiming();
        host.items.Clear();
        state.ResumeTiming();
    }
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(merged), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MergeFakeItems)->Arg(50000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// ---- the program's start to its last thumbnail ----

// Pixavon.exe started as its own process on the 1,000-photo folder, from
// CreateProcess to the moment its main window says (through its browse
// probe message) that every item has its thumbnail. The program runs from a
// folder of its own with settings beside it: no slider, no associations, its
// updater pointed at a loopback port nobody serves, and its thumbnail cache
// in a folder emptied before each start (cold). Beside it, in the same run:
// the controller alone on the same files, and the ceiling when that ran
// first in the same process.

// The program's installation for the benchmark; removed at exit.
class CProgramInstall
{
public:
    CProgramInstall()
    {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        m_folder =
            std::wstring(temp) + L"pixavon-start-bench-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        m_cache = m_folder + L"cache\\";
        MakeFolders(m_cache.substr(0, m_cache.size() - 1));
        m_program = m_folder + L"Pixavon.exe";
        m_ready = CopyFileW(PIXAVON_PROGRAM, m_program.c_str(), FALSE) != FALSE;
        CAppContext settings((m_folder + L"Pixavon.xml").c_str());
        m_ready = m_ready && settings.CreateStore(kSettingModeLocal) == 1;
        settings.WriteString(nullptr, L"AppPath", L"C:\\Elsewhere\\Pixavon.exe");
        settings.WriteInt(nullptr, L"EnableWallpaperSlider", 0);
        settings.WriteInt(nullptr, L"StartupFileAssociations", 0);
        settings.WriteInt(nullptr, L"CheckUpdate", 0);
        // Port 9 (discard) on the loopback: refused at once, nothing leaves
        // the machine.
        settings.WriteString(nullptr, L"UpdateAddress", L"http://127.0.0.1:9/index");
        std::wstring cache = m_cache.substr(0, m_cache.size() - 1);
        settings.WriteString(nullptr, L"CachePath", cache.c_str());
        m_ready = m_ready && settings.Save() == 1;
    }
    ~CProgramInstall()
    {
        ClearCache();
        RemoveDirectoryW(m_cache.c_str());
        DeleteFileW(m_program.c_str());
        DeleteFileW((m_folder + L"Pixavon.xml").c_str());
        RemoveDirectoryW(m_folder.c_str());
    }

    bool IsReady() const { return m_ready; }
    const std::wstring& Program() const { return m_program; }
    void ClearCache()
    {
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(FindFirstFileW((m_cache + L"*").c_str(), &found));
        if (!find)
            return;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                DeleteFileW((m_cache + found.cFileName).c_str());
        } while (FindNextFileW(find.Get(), &found));
    }

private:
    std::wstring m_folder;
    std::wstring m_cache;
    std::wstring m_program;
    bool m_ready = false;
};

struct CWindowOfProcess
{
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<CWindowOfProcess*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == nullptr) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// The frame's answer to one probe question; -1 when none came in time.
int AskProgram(HWND frame, WPARAM query)
{
    static const UINT message = RegisterWindowMessageW(L"Pixavon.BrowseProbe");
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(frame, message, query, 0, SMTO_ABORTIFHUNG, 10000, &answer))
        return -1;
    return static_cast<int>(answer);
}

struct CProgramStartResult
{
    double seconds = 0;
    int items = -1;
    int thumbnails = -1;
    bool ended = false;
};

// One start of the program on folder, to the last thumbnail (bounded), then
// closed. The probe's queries: 0 items, 1 items with their thumbnail.
CProgramStartResult StartProgram(const CProgramInstall& install, const std::wstring& folder, int expected,
                                 benchmark::State& state)
{
    CProgramStartResult result;
    std::wstring argument = folder;
    if (!argument.empty() && argument.back() == L'\\')
        argument.pop_back();
    std::wstring line = L"\"" + install.Program() + L"\" \"" + argument + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const auto start = std::chrono::steady_clock::now();
    if (!CreateProcessW(install.Program().c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return result;
    CKernelHandle process(info.hProcess);
    CKernelHandle thread(info.hThread);
    const auto bound = start + std::chrono::seconds(300);
    HWND frame = nullptr;
    while (std::chrono::steady_clock::now() < bound) {
        if (frame == nullptr) {
            CWindowOfProcess search{info.dwProcessId, nullptr};
            EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&search));
            frame = search.found;
        }
        if (frame != nullptr) {
            result.items = AskProgram(frame, 0);
            result.thumbnails = AskProgram(frame, 1);
            if (result.items == expected && result.thumbnails == expected)
                break;
        }
        if (WaitForSingleObject(process.Get(), 10) == WAIT_OBJECT_0)
            break;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    if (frame != nullptr)
        PostMessageW(frame, WM_CLOSE, 0, 0);
    result.ended = WaitForSingleObject(process.Get(), 60000) == WAIT_OBJECT_0;
    if (!result.ended) {
        TerminateProcess(process.Get(), 99);
        WaitForSingleObject(process.Get(), 10000);
    }
    state.ResumeTiming();
    return result;
}

void BM_ProgramStartToLastThumbnail(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const CPhotoFolder& photos = Photos(count);
    CProgramInstall install;
    if (!install.IsReady()) {
        state.SkipWithError("the program could not be installed");
        return;
    }
    double seconds = 0;
    CProgramStartResult last;
    for (auto _ : state) {
        state.PauseTiming();
        install.ClearCache();
        state.ResumeTiming();
        last = StartProgram(install, photos.Folder(), count, state);
        seconds += last.seconds;
        if (last.items != count || last.thumbnails != count) {
            state.SkipWithError("the program did not show every thumbnail in time");
            break;
        }
    }
    const double perStart = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["s/start"] = perStart;
    state.counters["items"] = last.items;
    state.counters["thumbs"] = last.thumbnails;
    // The controller alone on the same files, cold, outside the timing.
    World().ClearCache();
    const CControllerBrowseResult alone = ControllerBrowse(photos.Folder());
    if (alone.seconds > 0 && alone.thumbnails == count) {
        state.counters["controller s"] = alone.seconds;
        state.counters["vs controller"] = perStart / alone.seconds;
    }
    const double rate = perStart > 0 ? static_cast<double>(count) / perStart : 0.0;
    state.counters["thumbs/s"] = rate;
    for (int threads : {kLoaderThumbnailThreads, 8}) {
        auto found = CeilingRates().find({count, threads});
        if (found != CeilingRates().end() && found->second > 0)
            state.counters["vs ceiling " + std::to_string(threads) + "t"] = rate / found->second;
    }
}
BENCHMARK(BM_ProgramStartToLastThumbnail)
    ->ArgNames({"photos"})
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace
