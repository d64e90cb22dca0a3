// The archive library's hot paths beside the floor each one stands on:
// - listing an archive of 10,000 entries through the ZIP extractor (every
//   entry offered to a handler, as the source worker lists an archive)
//   beside minizip's own walk over the same directory (goal: under 1 s);
// - a 32 MiB stored entry copied into memory through CZipExtractor::Extract
//   beside minizip's plain read loop over the same entry, in MB/s;
// - a ZIP of 1,000 camera photos (3000 x 2000 JPEGs with an EXIF block and
//   an EXIF thumbnail, as cameras write them), stored and deflated, opened to
//   the last thumbnail through the program's searcher and loader with the
//   Archive library loaded by the service manager, beside the same photos in
//   a plain folder browsed by the same manager in the same run: thumbnails a
//   second for each and the archive's ratio to the folder (goal: 0.8 or more).
// - the preview picture of a 200-entry archive through the archive's
//   composer beside the Basic service's composer on the same photos in a
//   folder (goal: under 300 ms);
// - a scan of a folder tree for archives cancelled from another thread: the
//   time from the cancel to the scan's return (goal: under 100 ms), beside
//   the whole scan.
// The listing and extraction archives are written once into the temporary
// folder and removed when the program ends; the photos and their archives
// are made once into the benchmark fixtures' folder and kept.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/core/Result.h"
#include "browser/loader/ImageLoader.h"
#include "browser/loader/ImageLoaderObserver.h"
#include "browser/loader/ImageTask.h"
#include "browser/open/OpenRequest.h"
#include "browser/search/ImageSearcher.h"
#include "image/data/ImageData.h"
#include "base/streams/Stream.h"
#include "plugins/Archive/model/ArchiveHandlers.h"
#include "plugins/Archive/model/ZipDirectoryCache.h"
#include "plugins/Archive/model/ZipExtractor.h"
#include "plugins/Archive/preview/ArchiveFolderImageComposer.h"
#include "plugins/Archive/space/ArchiveExplorerSpace.h"
#include "plugins/Archive/space/ArchiveObjectMgr.h"
#include "plugins/Archive/space/ArchiveTask.h"
#include "services/basic/FileSystemFolderImageComposer.h"
#include "services/manager/ServiceMgr.h"
#include "window/core/MessageService.h"

#include "support/BrowseBenchWorld.h"
#include "support/CameraPhotos.h"
#include "support/FakeSettings.h"
#include "support/MinizipReadLoop.h"

#include <minizip/zip.h>
#include <minizip/unzip.h>
#include <minizip/iowin32.h> // after zip.h: it relies on zlib's OF macro

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::wstring ArchiveBenchRoot()
{
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"pixavon-archive-bench-" + std::to_wstring(::GetCurrentProcessId()) +
           L"\\";
}

// An archive of count stored entries of size bytes each, in folders of 100
// as a scanned comic collection has them, written once.
struct CArchiveBenchZip
{
    std::wstring path;
    uint64_t entryBytes = 0;
    int count = 0;
    bool ready = false;

    CArchiveBenchZip(const wchar_t* name, int entries, size_t size)
        : path(ArchiveBenchRoot() + name), entryBytes(size), count(entries)
    {
        ::CreateDirectoryW(ArchiveBenchRoot().c_str(), nullptr);
        zlib_filefunc64_def io;
        fill_win32_filefunc64W(&io);
        zipFile zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
        if (zip == nullptr)
            return;
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
        bool ok = true;
        for (int i = 0; i < entries && ok; ++i) {
            zip_fileinfo info{};
            info.tmz_date.tm_year = 2022;
            info.tmz_date.tm_mday = 1;
            const std::string entry =
                "volume-" + std::to_string(i / 100) + "/page-" + std::to_string(i) + ".jpg";
            ok = zipOpenNewFileInZip64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) ==
                     ZIP_OK &&
                 zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(size)) == ZIP_OK &&
                 zipCloseFileInZip(zip) == ZIP_OK;
        }
        ready = zipClose(zip, nullptr) == ZIP_OK && ok;
    }
    ~CArchiveBenchZip()
    {
        ::DeleteFileW(path.c_str());
        ::RemoveDirectoryW(ArchiveBenchRoot().c_str());
    }
    CArchiveBenchZip(const CArchiveBenchZip&) = delete;
    CArchiveBenchZip& operator=(const CArchiveBenchZip&) = delete;
};

constexpr int kListedEntries = 10000;
constexpr size_t kLargeEntry = size_t(32) << 20;

CArchiveBenchZip& TenThousandEntries()
{
    static CArchiveBenchZip archive(L"listing.zip", kListedEntries, 64);
    return archive;
}

CArchiveBenchZip& OneLargeEntry()
{
    static CArchiveBenchZip archive(L"large.zip", 1, kLargeEntry);
    return archive;
}

// Counts the entries offered and asks for nothing.
class CCountingEnumHandler : public archive::CArchiveEnumHandler
{
public:
    int files = 0;
    int folders = 0;

    bool GetKnownPassword(const wchar_t*, CString&) override { return false; }
    bool AskPassword(const wchar_t*, CString&) override { return false; }
    bool IsCancelled() override { return false; }
    int OnEntry(const CString&, bool folder, uint64_t, const FILETIME*, const FILETIME*) override
    {
        ++(folder ? folders : files);
        return archive::kArchiveEntryContinue;
    }
};

// Takes every byte and keeps only the count, with a position the extractor
// may seek back to.
class CArchiveBenchSink : public CStream
{
public:
    uint64_t written = 0;

    uint32_t GetSize() override { return static_cast<uint32_t>(written); }
    uint32_t GetPosition() override { return static_cast<uint32_t>(written); }
    bool IsEOF() override { return true; }
    bool Seek(int64_t offset, int origin, uint64_t* newPosition) override
    {
        uint32_t target = 0;
        if (!GetSeekTarget(offset, origin, GetPosition(), GetSize(), &target))
            return false;
        written = target;
        if (newPosition != nullptr)
            *newPosition = written;
        return true;
    }
    uint32_t Read(void*, uint32_t) override { return 0; }
    uint32_t Write(const void*, uint32_t count) override
    {
        written += count;
        return count;
    }
    bool ReadByte(uint8_t*) override { return false; }
    bool WriteByte(uint8_t) override { return ++written, true; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return true; }
    bool Close() override { return true; }
};

// Open, list the whole archive recursively from its root, close: what the
// source worker does for an archive browsed with sub-folders included.
void BM_ArchiveListTenThousandEntries(benchmark::State& state)
{
    CArchiveBenchZip& zip = TenThousandEntries();
    if (!zip.ready) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) {
        // Each listing from the file itself, not from the last one kept.
        state.PauseTiming();
        archive::CZipDirectoryCache::GetShared().Clear();
        state.ResumeTiming();
        archive::CZipExtractor extractor;
        CCountingEnumHandler handler;
        if (extractor.SetArchivePath(CString(zip.path.c_str()), 0) != 0 ||
            extractor.Enumerate(CString(L""), true, &handler) != 0 || handler.files != kListedEntries) {
            state.SkipWithError("Enumerate");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kListedEntries);
}

// The floor: minizip's own open and walk over the directory, reading each
// record's name and sizes.
void BM_ArchiveListMinizipWalk(benchmark::State& state)
{
    CArchiveBenchZip& zip = TenThousandEntries();
    if (!zip.ready) {
        state.SkipWithError("archive");
        return;
    }
    zlib_filefunc64_def io;
    fill_win32_filefunc64W(&io);
    char name[1024];
    for (auto _ : state) {
        unzFile file = unzOpen2_64(zip.path.c_str(), &io);
        if (file == nullptr) {
            state.SkipWithError("open");
            break;
        }
        int count = 0;
        for (int at = unzGoToFirstFile(file); at == UNZ_OK; at = unzGoToNextFile(file)) {
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(file, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
                break;
            ++count;
        }
        unzClose(file);
        if (count != kListedEntries) {
            state.SkipWithError("walk");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kListedEntries);
}

// One stored entry copied whole by the extractor, checksum and size checks
// included, as the data worker reads an entry into memory.
void BM_ArchiveExtractStoredEntry(benchmark::State& state)
{
    CArchiveBenchZip& zip = OneLargeEntry();
    archive::CZipExtractor extractor;
    if (!zip.ready || extractor.SetArchivePath(CString(zip.path.c_str()), 0) != 0) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) {
        CArchiveBenchSink sink;
        if (extractor.Extract(CString(L"volume-0/page-0.jpg"), &sink, nullptr) != 0 ||
            sink.written != kLargeEntry) {
            state.SkipWithError("Extract");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLargeEntry));
}

// The floor: minizip's own open-entry and read loop, no checks of ours.
void BM_ArchiveMinizipPlainReadLoop(benchmark::State& state)
{
    CArchiveBenchZip& zip = OneLargeEntry();
    bench::RunMinizipReadLoop(state, zip.ready, zip.path, kLargeEntry, 65536);
}

// ------------------------------------------------ photos inside an archive

constexpr int kArchivePhotoCount = 1000;
constexpr int kArchivePhotoWidth = 3000;
constexpr int kArchivePhotoHeight = 2000;
constexpr int kExifThumbnailWidth = 160;
constexpr int kExifThumbnailHeight = 107;

void PutExif16(bench::Bytes& out, size_t at, uint16_t value)
{
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

void PutExif32(bench::Bytes& out, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A camera's APP1 block with its own small JPEG: IFD0 (make, model,
// orientation, time, the EXIF IFD), the EXIF IFD (time taken) and IFD1
// naming the thumbnail that follows the texts. Little-endian TIFF.
bench::Bytes CameraExifWithThumbnail(int index, const bench::Bytes& thumbnail)
{
    char time[20];
    std::snprintf(time, sizeof(time), "2024:%02d:%02d %02d:%02d:%02d", 1 + index % 12, 1 + index % 28,
                  index / 3600 % 24, index / 60 % 60, index % 60);
    constexpr size_t kIfd0At = 8;
    constexpr size_t kExifAt = kIfd0At + 2 + 5 * 12 + 4;
    constexpr size_t kIfd1At = kExifAt + 2 + 1 * 12 + 4;
    bench::Bytes tiff(kIfd1At + 2 + 3 * 12 + 4, 0);
    tiff[0] = 'I';
    tiff[1] = 'I';
    PutExif16(tiff, 2, 42);
    PutExif32(tiff, 4, kIfd0At);
    auto addText = [&tiff](const std::string& text) {
        const auto at = static_cast<uint32_t>(tiff.size());
        tiff.insert(tiff.end(), text.begin(), text.end());
        tiff.push_back(0);
        if ((tiff.size() & 1) != 0)
            tiff.push_back(0);
        return at;
    };
    auto entry = [&tiff](size_t ifd, int slot, uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        const size_t at = ifd + 2 + static_cast<size_t>(slot) * 12;
        PutExif16(tiff, at, tag);
        PutExif16(tiff, at + 2, type);
        PutExif32(tiff, at + 4, count);
        if (type == 3)
            PutExif16(tiff, at + 8, static_cast<uint16_t>(value));
        else
            PutExif32(tiff, at + 8, value);
    };
    const std::string make = "PIXAVON";
    const std::string model = "BENCH CAMERA 2";
    const uint32_t makeAt = addText(make);
    const uint32_t modelAt = addText(model);
    const uint32_t timeAt = addText(time);
    const auto thumbnailAt = static_cast<uint32_t>(tiff.size());
    tiff.insert(tiff.end(), thumbnail.begin(), thumbnail.end());

    PutExif16(tiff, kIfd0At, 5);
    entry(kIfd0At, 0, 0x010F, 2, static_cast<uint32_t>(make.size() + 1), makeAt);
    entry(kIfd0At, 1, 0x0110, 2, static_cast<uint32_t>(model.size() + 1), modelAt);
    entry(kIfd0At, 2, 0x0112, 3, 1, 1);
    entry(kIfd0At, 3, 0x0132, 2, 20, timeAt);
    entry(kIfd0At, 4, 0x8769, 4, 1, kExifAt);
    PutExif32(tiff, kIfd0At + 2 + 5 * 12, kIfd1At);
    PutExif16(tiff, kExifAt, 1);
    entry(kExifAt, 0, 0x9003, 2, 20, timeAt);
    PutExif16(tiff, kIfd1At, 3);
    entry(kIfd1At, 0, 0x0103, 3, 1, 6);
    entry(kIfd1At, 1, 0x0201, 4, 1, thumbnailAt);
    entry(kIfd1At, 2, 0x0202, 4, 1, static_cast<uint32_t>(thumbnail.size()));

    bench::Bytes app1 = {0xFF, 0xE1, 0, 0, 'E', 'x', 'i', 'f', 0, 0};
    app1.reserve(app1.size() + tiff.size());
    app1.insert(app1.end(), tiff.begin(), tiff.end());
    const size_t length = app1.size() - 2;
    app1[2] = static_cast<uint8_t>(length >> 8);
    app1[3] = static_cast<uint8_t>(length);
    return app1;
}

// SOI, the camera's APP1 and the encoded frame without its JFIF block.
bench::Bytes CameraFileWithThumbnail(const bench::Bytes& picture, const bench::Bytes& thumbnail, int index)
{
    size_t rest = 2;
    if (picture.size() > 6 && picture[2] == 0xFF && picture[3] == 0xE0)
        rest = 4 + ((static_cast<size_t>(picture[4]) << 8) | picture[5]);
    bench::Bytes file = {0xFF, 0xD8};
    const bench::Bytes exif = CameraExifWithThumbnail(index, thumbnail);
    file.insert(file.end(), exif.begin(), exif.end());
    file.insert(file.end(), picture.begin() + static_cast<ptrdiff_t>(rest), picture.end());
    return file;
}

std::wstring PhotoName(int index)
{
    wchar_t name[32];
    swprintf(name, 32, L"IMG_%05d.JPG", index + 1);
    return name;
}

// The 1,000 photos in a folder and in two archives beside it, one stored and
// one deflated, all made once and kept in the fixtures' folder. Each is
// written under a temporary name and renamed when complete, so an
// interrupted run never leaves a set that looks whole.
struct CArchivePhotoSet
{
    std::wstring folder;
    std::wstring storedZip;
    std::wstring deflatedZip;
    uint64_t totalBytes = 0;
    bool ready = false;

    CArchivePhotoSet()
    {
        const std::wstring base =
            bench::FixtureRoot() + L"\\archive-photos-" + std::to_wstring(kArchivePhotoWidth) + L"x" +
            std::to_wstring(kArchivePhotoHeight) + L"-" + std::to_wstring(kArchivePhotoCount);
        folder = base + L"\\";
        storedZip = base + L"-stored.zip";
        deflatedZip = base + L"-deflated.zip";
        const std::wstring marker = folder + L"complete.txt";
        if (::GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES && !MakeFolder(marker))
            return;
        if (!MakeZip(storedZip, false) || !MakeZip(deflatedZip, true))
            return;
        // Every byte read once, so each side starts with the page cache warm.
        bench::Bytes bytes;
        for (const std::wstring& path : {storedZip, deflatedZip})
            if (!bench::ReadBytes(path, bytes))
                return;
        for (int i = 0; i < kArchivePhotoCount; ++i) {
            if (!bench::ReadBytes(folder + PhotoName(i), bytes))
                return;
            totalBytes += bytes.size();
        }
        ready = true;
    }

private:
    bool MakeFolder(const std::wstring& marker) const
    {
        bench::MakeFolders(folder.substr(0, folder.size() - 1));
        std::vector<bench::Bytes> pictures;
        std::vector<bench::Bytes> thumbnails;
        for (int seed = 0; seed < bench::kPictureCount; ++seed) {
            pictures.push_back(bench::EncodePicture(seed, kArchivePhotoWidth, kArchivePhotoHeight));
            thumbnails.push_back(bench::EncodePicture(seed, kExifThumbnailWidth, kExifThumbnailHeight));
        }
        for (int i = 0; i < kArchivePhotoCount; ++i) {
            const size_t which = static_cast<size_t>(i % bench::kPictureCount);
            if (!bench::WriteBytes(folder + PhotoName(i),
                                   CameraFileWithThumbnail(pictures[which], thumbnails[which], i)))
                return false;
        }
        return bench::WriteBytes(marker, bench::Bytes{'o', 'k'});
    }

    bool MakeZip(const std::wstring& path, bool deflated) const
    {
        if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            return true;
        const std::wstring part = path + L".part";
        zlib_filefunc64_def io;
        fill_win32_filefunc64W(&io);
        zipFile zip = zipOpen2_64(part.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
        if (zip == nullptr)
            return false;
        bool ok = true;
        bench::Bytes bytes;
        for (int i = 0; i < kArchivePhotoCount && ok; ++i) {
            const std::wstring name = PhotoName(i);
            ok = bench::ReadBytes(folder + name, bytes);
            zip_fileinfo info{};
            info.tmz_date.tm_year = 2024;
            info.tmz_date.tm_mday = 1;
            // A fast level: JPEG data hardly shrinks, and the point is the
            // inflate on the reading side.
            ok = ok &&
                 zipOpenNewFileInZip64(zip, std::string(name.begin(), name.end()).c_str(), &info, nullptr, 0,
                                       nullptr, 0, nullptr, deflated ? Z_DEFLATED : 0, deflated ? 1 : 0,
                                       0) == ZIP_OK &&
                 zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
                 zipCloseFileInZip(zip) == ZIP_OK;
        }
        ok = zipClose(zip, nullptr) == ZIP_OK && ok;
        return ok && ::MoveFileExW(part.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
};

CArchivePhotoSet& ArchivePhotos()
{
    static CArchivePhotoSet set;
    return set;
}

// The program's service manager as a normal start makes it, with the
// Archive library the build wrote copied beside a stand-in program path in a
// folder of the benchmark's own; thumbnails cached in that folder too.
struct CArchiveBrowseWorld
{
    CArchiveBrowseWorld()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        wchar_t temp[MAX_PATH + 1];
        ::GetTempPathW(MAX_PATH + 1, temp);
        root = std::wstring(temp) + L"pixavon-archive-browse-" + std::to_wstring(::GetCurrentProcessId()) +
               L"\\";
        cacheFolder = root + L"cache\\";
        ::CreateDirectoryW(root.c_str(), nullptr);
        ::CreateDirectoryW(cacheFolder.c_str(), nullptr);
        library = root + L"Archive.dll";
        libraryCopied = ::CopyFileW(PIXAVON_BENCH_PLUGIN_ARCHIVE, library.c_str(), FALSE) != FALSE;
        settings.strings[L"CachePath"] = cacheFolder;
        CServiceMgrOptions options;
        options.runMode = kServiceRunModeNormal;
        options.programPath = CString((root + L"Pixavon.exe").c_str());
        options.settings = &settings;
        options.scannerProbe = [] { return false; };
        manager = std::make_unique<CServiceMgr>(options);
        manager->Start();
        if (!messages.Create())
            std::abort();
    }
    ~CArchiveBrowseWorld()
    {
        manager->UnloadServices();
        manager.reset();
        ClearCache();
        ::RemoveDirectoryW(cacheFolder.c_str());
        ::DeleteFileW(library.c_str());
        ::RemoveDirectoryW(root.c_str());
    }

    void ClearCache()
    {
        WIN32_FIND_DATAW found;
        CFindHandle find;
        find.Attach(::FindFirstFileW((cacheFolder + L"*").c_str(), &found));
        if (!find)
            return;
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
                ::DeleteFileW((cacheFolder + found.cFileName).c_str());
        } while (::FindNextFileW(find.Get(), &found));
    }

    std::wstring root;
    std::wstring cacheFolder;
    std::wstring library;
    bool libraryCopied = false;
    test::CFakeSettings settings;
    std::unique_ptr<CServiceMgr> manager;
    CMessageService messages;
};

CArchiveBrowseWorld& ArchiveWorld()
{
    static CArchiveBrowseWorld world;
    return world;
}

struct CArchiveBrowseResult
{
    int items = 0;
    int completed = 0;
    int failed = 0;
    double seconds = 0;
};

// One browse of location as BrowseBench browses a folder: the searcher lists
// it on its thread and merges here, every merged item's thumbnail goes to the
// loader at once, and the time runs to the last completion.
CArchiveBrowseResult BrowseLocation(const std::wstring& location)
{
    CArchiveBrowseWorld& world = ArchiveWorld();
    bench::CBrowseHost host(world.manager.get());
    bench::CSearchCounter searchCounter;
    bench::CThumbnailCounter loadCounter;
    CImageSearcher searcher;
    CImageLoader loader;
    CArchiveBrowseResult result;
    if (searcher.Initialize(&host, &world.messages) != 0 || loader.Initialize(&host) != 0)
        return result;
    searcher.SetObserver(&searchCounter);
    loader.Subscribe(&loadCounter);

    const auto start = std::chrono::steady_clock::now();
    loader.Start();
    host.session.Open(COpenRequest(location.c_str()), nullptr);
    if (searcher.Start() != 0)
        return result;
    int submitted = 0;
    for (;;) {
        bench::PumpOnce();
        while (submitted < host.items.GetCount())
            loader.LoadThumbnail(submitted++, false);
        if (searchCounter.finished > 0 && !searcher.IsRunning() && loadCounter.completed >= submitted &&
            submitted == host.items.GetCount())
            break;
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.items = host.items.GetCount();
    result.completed = loadCounter.completed;
    result.failed = loadCounter.failed;

    searcher.Stop(true);
    // Anything still queued for this searcher is dropped now, not handed to
    // the next browse's searcher (see BrowseBench.cpp).
    world.messages.PumpPendingEvents();
    loader.Stop();
    loader.Uninitialize();
    searcher.SetObserver(nullptr);
    searcher.Uninitialize();
    host.session.Close();
    return result;
}

// Thumbnails a second of the plain folder in this run, for the archives'
// ratio.
double& FolderRate()
{
    static double rate = 0;
    return rate;
}

enum ArchiveBrowseSide
{
    kBrowseFolder = 0,
    kBrowseStoredZip = 1,
    kBrowseDeflatedZip = 2,
};

// Cold: the thumbnail cache is emptied (clock stopped) before every browse.
void BM_ArchiveBrowseThumbnails(benchmark::State& state)
{
    const auto side = static_cast<ArchiveBrowseSide>(state.range(0));
    CArchivePhotoSet& photos = ArchivePhotos();
    CArchiveBrowseWorld& world = ArchiveWorld();
    if (!photos.ready || !world.libraryCopied) {
        state.SkipWithError(!photos.ready ? "the photos could not be made" : "no Archive library");
        return;
    }
    std::wstring location = photos.folder;
    if (side != kBrowseFolder)
        location = side == kBrowseStoredZip ? photos.storedZip : photos.deflatedZip;
    double seconds = 0;
    int64_t thumbnails = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.ClearCache();
        state.ResumeTiming();
        const CArchiveBrowseResult last = BrowseLocation(location);
        if (last.items != kArchivePhotoCount || last.completed != kArchivePhotoCount || last.failed != 0) {
            state.SkipWithError("the browse did not end with every thumbnail");
            state.counters["items"] = last.items;
            state.counters["failed"] = last.failed;
            break;
        }
        seconds += last.seconds;
        thumbnails += last.completed;
    }
    const double rate = seconds > 0 ? static_cast<double>(thumbnails) / seconds : 0.0;
    state.counters["thumbs/s"] = rate;
    state.counters["MB"] = static_cast<double>(photos.totalBytes) / 1e6;
    if (side == kBrowseFolder)
        FolderRate() = rate;
    else if (FolderRate() > 0)
        state.counters["vs folder"] = rate / FolderRate();
}

// ------------------------------------------------------- preview composer

constexpr int kPreviewEntries = 200;

// 200 photos of 1024 x 768 with EXIF thumbnails, in a stored archive and
// unpacked beside it, made once and kept.
struct CPreviewSet
{
    std::wstring folder;
    std::wstring zip;
    bool ready = false;

    CPreviewSet()
    {
        const std::wstring base =
            bench::FixtureRoot() + L"\\archive-preview-" + std::to_wstring(kPreviewEntries);
        folder = base + L"\\";
        zip = base + L".zip";
        const std::wstring marker = folder + L"complete.txt";
        if (::GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES) {
            bench::MakeFolders(base);
            std::vector<bench::Bytes> pictures;
            std::vector<bench::Bytes> thumbnails;
            for (int seed = 0; seed < bench::kPictureCount; ++seed) {
                pictures.push_back(bench::EncodePicture(seed, 1024, 768));
                thumbnails.push_back(bench::EncodePicture(seed, kExifThumbnailWidth, 120));
            }
            for (int i = 0; i < kPreviewEntries; ++i) {
                const size_t which = static_cast<size_t>(i % bench::kPictureCount);
                if (!bench::WriteBytes(folder + PhotoName(i),
                                       CameraFileWithThumbnail(pictures[which], thumbnails[which], i)))
                    return;
            }
            if (!bench::WriteBytes(marker, bench::Bytes{'o', 'k'}))
                return;
        }
        if (::GetFileAttributesW(zip.c_str()) == INVALID_FILE_ATTRIBUTES && !ZipFolder())
            return;
        ready = true;
    }

private:
    bool ZipFolder() const
    {
        const std::wstring part = zip + L".part";
        zlib_filefunc64_def io;
        fill_win32_filefunc64W(&io);
        zipFile file = zipOpen2_64(part.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
        if (file == nullptr)
            return false;
        bool ok = true;
        bench::Bytes bytes;
        for (int i = 0; i < kPreviewEntries && ok; ++i) {
            const std::wstring name = PhotoName(i);
            zip_fileinfo info{};
            info.tmz_date.tm_year = 2024;
            info.tmz_date.tm_mday = 1;
            ok = bench::ReadBytes(folder + name, bytes) &&
                 zipOpenNewFileInZip64(file, std::string(name.begin(), name.end()).c_str(), &info, nullptr, 0,
                                       nullptr, 0, nullptr, 0, 0, 0) == ZIP_OK &&
                 zipWriteInFileInZip(file, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
                 zipCloseFileInZip(file) == ZIP_OK;
        }
        ok = zipClose(file, nullptr) == ZIP_OK && ok;
        return ok && ::MoveFileExW(part.c_str(), zip.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
};

CPreviewSet& PreviewSet()
{
    static CPreviewSet set;
    return set;
}

// Knows no password and never cancels: a preview asks nobody.
class CSilentExtractHandler final : public archive::CArchiveExtractHandler
{
public:
    bool GetKnownPassword(const wchar_t*, CString&) override { return false; }
    bool AskPassword(const wchar_t*, CString&) override { return false; }
    bool IsCancelled() override { return false; }
};

// The preview picture of the 200-entry archive at the level given, its
// sample thumbnails asked of the manager with the Archive library loaded (as
// the data worker composes it), beside the Basic service's composer on the
// same photos unpacked. Each compose is cold for the thumbnail cache.
void BM_ArchivePreview(benchmark::State& state)
{
    const bool archiveSide = state.range(0) != 0;
    const int level = static_cast<int>(state.range(1));
    CPreviewSet& set = PreviewSet();
    CArchiveBrowseWorld& world = ArchiveWorld();
    if (!set.ready) {
        state.SkipWithError("the photos could not be made");
        return;
    }
    int samples = 0;
    for (auto _ : state) {
        state.PauseTiming();
        world.ClearCache();
        state.ResumeTiming();
        IImageData* composed = nullptr;
        CString format;
        int result = 0;
        if (archiveSide) {
            archive::CZipExtractor extractor;
            CSilentExtractHandler handler;
            archive::CArchiveFolderImageComposer composer(CString(set.zip.c_str()), CString(L""),
                                                          world.manager.get(), nullptr, &handler, &extractor,
                                                          level);
            result = composer.Compose(&composed, format);
            samples = composer.GetSampleCount();
        } else {
            std::wstring folder = set.folder;
            folder.pop_back();
            CFileSystemFolderImageComposer composer(folder.c_str(), world.manager.get(), nullptr, level,
                                                    false);
            result = composer.Compose(&composed, format);
            samples = composer.GetSampleCount();
        }
        CKnownPtr<IImageData> owner(composed);
        if (result < 0 || !owner) {
            state.SkipWithError("Compose");
            break;
        }
    }
    state.counters["samples"] = samples;
}

// ------------------------------------------------------------ scan cancel

// 40 folders of 25 folders of 10 files, one in five named as an archive,
// made once and kept: long enough a scan that a cancel lands mid-way.
struct CScanTree
{
    std::wstring root;
    bool ready = false;

    CScanTree()
    {
        root = bench::FixtureRoot() + L"\\archive-scan-tree";
        const std::wstring marker = root + L"\\complete.txt";
        if (::GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) {
            ready = true;
            return;
        }
        for (int a = 0; a < 40; ++a) {
            for (int b = 0; b < 25; ++b) {
                const std::wstring folder =
                    root + L"\\set-" + std::to_wstring(a) + L"\\part-" + std::to_wstring(b);
                bench::MakeFolders(folder);
                for (int f = 0; f < 10; ++f) {
                    const wchar_t* extension = f % 5 == 0 ? L".zip" : L".jpg";
                    if (!bench::WriteBytes(folder + L"\\file-" + std::to_wstring(f) + extension,
                                           bench::Bytes{0}))
                        return;
                }
            }
        }
        ready = bench::WriteBytes(marker, bench::Bytes{'o', 'k'});
    }
};

CScanTree& ScanTree()
{
    static CScanTree tree;
    return tree;
}

// A task that says when the scan is under way: at its check of the entry
// given, it signals the event the benchmark waits on.
class CSignallingScanTask final : public archive::CArchiveTask
{
public:
    CSignallingScanTask(int signalAt, HANDLE underway)
        : CArchiveTask(nullptr, nullptr), m_signalAt(signalAt), m_underway(underway)
    {}
    bool IsCancelled() const noexcept override
    {
        if (m_checks.fetch_add(1, std::memory_order_relaxed) + 1 == m_signalAt)
            ::SetEvent(m_underway);
        return CArchiveTask::IsCancelled();
    }

private:
    int m_signalAt;
    HANDLE m_underway;
    mutable std::atomic<int> m_checks{0};
};

// ScanDirectory on a thread of its own, cancelled from this thread once
// 3,000 entries have been looked at: the time from Cancel to the scan's
// return. Beside it, the whole scan of the tree uncancelled.
void BM_ArchiveScanCancel(benchmark::State& state)
{
    CScanTree& tree = ScanTree();
    if (!tree.ready) {
        state.SkipWithError("the tree could not be made");
        return;
    }
    double worst = 0;
    for (auto _ : state) {
        archive::CArchiveObjectMgr manager;
        archive::CArchiveExplorerSpace space(manager);
        CKernelHandle underway(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        CSignallingScanTask task(3000, underway.Get());
        archive::CFoundArchives found;
        std::atomic<int> result{1};
        std::chrono::steady_clock::time_point returned;
        std::thread scan([&] {
            result = space.ScanDirectory(CString(tree.root.c_str()), found, &task);
            returned = std::chrono::steady_clock::now();
        });
        if (::WaitForSingleObject(underway.Get(), 60000) != WAIT_OBJECT_0) {
            scan.join();
            state.SkipWithError("the scan never got under way");
            break;
        }
        const auto cancelled = std::chrono::steady_clock::now();
        task.Cancel();
        scan.join();
        const double seconds = std::chrono::duration<double>(returned - cancelled).count();
        state.SetIterationTime(seconds);
        worst = std::max(worst, seconds);
        if (result != kResultCancelled) {
            state.SkipWithError("the scan was not cancelled");
            break;
        }
    }
    state.counters["worst ms"] = worst * 1000;
}

void BM_ArchiveScanWhole(benchmark::State& state)
{
    CScanTree& tree = ScanTree();
    if (!tree.ready) {
        state.SkipWithError("the tree could not be made");
        return;
    }
    size_t archives = 0;
    for (auto _ : state) {
        archive::CArchiveObjectMgr manager;
        archive::CArchiveExplorerSpace space(manager);
        archive::CFoundArchives found;
        if (space.ScanDirectory(CString(tree.root.c_str()), found, nullptr) != 0) {
            state.SkipWithError("ScanDirectory");
            break;
        }
        archives = found.size();
    }
    state.counters["archives"] = static_cast<double>(archives);
}

} // namespace

BENCHMARK(BM_ArchiveListTenThousandEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveListMinizipWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveExtractStoredEntry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveMinizipPlainReadLoop)->Unit(benchmark::kMillisecond);
// The folder first, so the archives' ratio has its rate.
BENCHMARK(BM_ArchiveBrowseThumbnails)
    ->ArgName("side")
    ->Arg(kBrowseFolder)
    ->Arg(kBrowseStoredZip)
    ->Arg(kBrowseDeflatedZip)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_ArchivePreview)
    ->ArgNames({"archive", "level"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 3})
    ->Args({1, 3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveScanCancel)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveScanWhole)->Unit(benchmark::kMillisecond);
