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
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/streams/MemoryStream.h"
#include "base/text/String.h"
#include "image/codecs/ImageJPG.h"
#include "image/data/ImageDataFile.h"

#include <benchmark/benchmark.h>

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

} // namespace
