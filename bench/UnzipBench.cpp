// Extracting 3,000 small entries with CUnzip::ExtractAllTo beside a plain loop
// that writes the same bytes to the same names (create, write, close), and
// the same extraction over files already there, which goes through temporary
// names. Each iteration starts from a fresh folder, made and removed with the
// clock stopped.
//
// Reading over a stream: listing 10,000 entries of an archive held in
// memory, a 32 MiB stored entry read over a memory stream and by path beside
// minizip's plain read loop, and 1,000 entries each found by name and read,
// or found again by their place in the listing and read.
#include "base/core/Platform.h"

#include "base/archive/Unzip.h"
#include "base/files/File.h"
#include "base/streams/MemoryStream.h"
#include "support/MinizipReadLoop.h"

#include <minizip/zip.h>
#include <minizip/unzip.h>
#include <minizip/iowin32.h> // after zip.h: it relies on zlib's OF macro

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kEntryCount = 3000;
constexpr size_t kEntrySize = 2048;

std::wstring TempRoot()
{
    wchar_t folder[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"pixavon-unzip-bench-" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
}

std::string EntryName(int index)
{
    return "file" + std::to_string(index) + ".bin";
}

// Bytes that differ from entry to entry and still deflate a little, as small
// documents do.
std::vector<uint8_t> EntryBytes(int index)
{
    std::vector<uint8_t> bytes(kEntrySize);
    uint32_t state = 0x9E3779B9u * static_cast<uint32_t>(index + 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<uint8_t>((i % 7 == 0) ? (state >> 24) : ('a' + (i * 13 + index) % 26));
    }
    return bytes;
}

// The archive and the entries' bytes, made once; the archive is deleted when
// the program ends.
struct CBenchArchive
{
    std::wstring root = TempRoot();
    std::wstring path = root + L"entries.zip";
    std::vector<std::vector<uint8_t>> entries;
    bool ready = false;

    CBenchArchive()
    {
        ::CreateDirectoryW(root.c_str(), nullptr);
        zlib_filefunc64_def io;
        fill_win32_filefunc64W(&io);
        zipFile zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
        if (zip == nullptr)
            return;
        bool ok = true;
        for (int i = 0; i < kEntryCount && ok; ++i) {
            entries.push_back(EntryBytes(i));
            zip_fileinfo info{};
            info.tmz_date.tm_year = 2021;
            info.tmz_date.tm_mday = 1;
            ok = zipOpenNewFileInZip64(zip, EntryName(i).c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                       Z_DEFLATED, 6, 0) == ZIP_OK &&
                 zipWriteInFileInZip(zip, entries.back().data(), static_cast<unsigned>(kEntrySize)) ==
                     ZIP_OK &&
                 zipCloseFileInZip(zip) == ZIP_OK;
        }
        ready = zipClose(zip, nullptr) == ZIP_OK && ok;
    }
    ~CBenchArchive()
    {
        ::DeleteFileW(path.c_str());
        ::RemoveDirectoryW(root.c_str());
    }
    CBenchArchive(const CBenchArchive&) = delete;
    CBenchArchive& operator=(const CBenchArchive&) = delete;

    std::wstring OutputFolder() const { return root + L"out\\"; }
    std::wstring Target(int index) const
    {
        const std::string name = EntryName(index);
        return OutputFolder() + std::wstring(name.begin(), name.end());
    }
    // The output folder and what the entries put in it.
    void RemoveOutput() const
    {
        for (int i = 0; i < kEntryCount; ++i)
            ::DeleteFileW(Target(i).c_str());
        ::RemoveDirectoryW(OutputFolder().c_str());
    }
};

const CBenchArchive& Archive()
{
    static const CBenchArchive archive;
    return archive;
}

bool WriteFileWhole(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    CFile file;
    if (!file.Open(path.c_str(), GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL))
        return false;
    DWORD written = 0;
    return file.Write(bytes.data(), static_cast<DWORD>(bytes.size()), &written) && written == bytes.size() &&
           file.Close();
}

void Report(benchmark::State& state)
{
    state.SetItemsProcessed(int64_t(state.iterations()) * kEntryCount);
}

void BM_UnzipExtractAllNew(benchmark::State& state)
{
    const CBenchArchive& archive = Archive();
    CUnzip unzip;
    if (!archive.ready || unzip.Open(archive.path.c_str()) != kResultOk) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        archive.RemoveOutput();
        state.ResumeTiming();
        if (unzip.ExtractAllTo(archive.OutputFolder().c_str(), nullptr) != kResultOk) {
            state.SkipWithError("ExtractAllTo");
            break;
        }
    }
    archive.RemoveOutput();
    Report(state);
}

// Every entry replaces a file of the same name.
void BM_UnzipExtractAllReplacing(benchmark::State& state)
{
    const CBenchArchive& archive = Archive();
    CUnzip unzip;
    if (!archive.ready || unzip.Open(archive.path.c_str()) != kResultOk ||
        unzip.ExtractAllTo(archive.OutputFolder().c_str(), nullptr) != kResultOk) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) {
        if (unzip.ExtractAllTo(archive.OutputFolder().c_str(), nullptr) != kResultOk) {
            state.SkipWithError("ExtractAllTo");
            break;
        }
    }
    archive.RemoveOutput();
    Report(state);
}

// The floor: the same bytes, already in memory, each written to its final
// name and closed.
void BM_PlainWriteLoop(benchmark::State& state)
{
    const CBenchArchive& archive = Archive();
    if (!archive.ready) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        archive.RemoveOutput();
        state.ResumeTiming();
        ::CreateDirectoryW(archive.OutputFolder().c_str(), nullptr);
        for (int i = 0; i < kEntryCount; ++i) {
            if (!WriteFileWhole(archive.Target(i), archive.entries[static_cast<size_t>(i)])) {
                state.SkipWithError("write");
                break;
            }
        }
    }
    archive.RemoveOutput();
    Report(state);
}

// ------------------------------------------------------------ over streams

// Counts what it is given and keeps nothing.
class CCountingSink : public CStream
{
public:
    uint64_t written = 0;

    uint32_t GetSize() override { return 0; }
    uint32_t GetPosition() override { return 0; }
    bool IsEOF() override { return true; }
    bool Seek(int64_t, int, uint64_t*) override { return false; }
    uint32_t Read(void*, uint32_t) override { return 0; }
    uint32_t Write(const void*, uint32_t count) override
    {
        written += count;
        return count;
    }
    bool ReadByte(uint8_t*) override { return false; }
    bool WriteByte(uint8_t) override { return ++written, true; }
    bool Flush() override { return true; }
    bool SetEndOfStream() override { return false; }
    bool Close() override { return true; }
};

std::vector<uint8_t> ReadWholeFile(const std::wstring& path)
{
    std::vector<uint8_t> bytes;
    CFile file;
    if (!file.Open(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL))
        return bytes;
    uint8_t piece[65536];
    DWORD read = 0;
    while (file.Read(piece, sizeof(piece), &read) && read > 0)
        bytes.insert(bytes.end(), piece, piece + read);
    return bytes;
}

// An archive of count stored entries of size bytes each, written once to a
// file and held in a memory stream too.
struct CStreamBenchArchive
{
    std::wstring path;
    CMemoryStream memory;
    uint64_t entryBytes = 0;
    bool ready = false;

    CStreamBenchArchive(const wchar_t* name, int count, size_t size) : path(TempRoot() + name)
    {
        ::CreateDirectoryW(TempRoot().c_str(), nullptr);
        zlib_filefunc64_def io;
        fill_win32_filefunc64W(&io);
        zipFile zip = zipOpen2_64(path.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
        if (zip == nullptr)
            return;
        std::vector<uint8_t> bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<uint8_t>(i * 31 + (i >> 9));
        bool ok = true;
        for (int i = 0; i < count && ok; ++i) {
            zip_fileinfo info{};
            info.tmz_date.tm_year = 2021;
            info.tmz_date.tm_mday = 1;
            const std::string entry = "album/photo-" + std::to_string(i) + ".jpg";
            ok = zipOpenNewFileInZip64(zip, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) ==
                     ZIP_OK &&
                 zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(size)) == ZIP_OK &&
                 zipCloseFileInZip(zip) == ZIP_OK;
        }
        if (zipClose(zip, nullptr) != ZIP_OK || !ok)
            return;
        const std::vector<uint8_t> whole = ReadWholeFile(path);
        ready =
            !whole.empty() && memory.Write(whole.data(), static_cast<uint32_t>(whole.size())) == whole.size();
        entryBytes = size;
    }
    ~CStreamBenchArchive()
    {
        ::DeleteFileW(path.c_str());
        ::RemoveDirectoryW(TempRoot().c_str());
    }
    CStreamBenchArchive(const CStreamBenchArchive&) = delete;
    CStreamBenchArchive& operator=(const CStreamBenchArchive&) = delete;
};

constexpr int kListedEntries = 10000;
constexpr int kNamedEntries = 1000;
constexpr size_t kLargeEntry = size_t(32) << 20;

CStreamBenchArchive& ManyEntries()
{
    static CStreamBenchArchive archive(L"many.zip", kListedEntries, 64);
    return archive;
}

CStreamBenchArchive& NamedEntries()
{
    static CStreamBenchArchive archive(L"named.zip", kNamedEntries, 4096);
    return archive;
}

CStreamBenchArchive& LargeEntry()
{
    static CStreamBenchArchive archive(L"large.zip", 1, kLargeEntry);
    return archive;
}

// Open and list, the archive's whole directory in memory.
void BM_UnzipListEntriesOverMemory(benchmark::State& state)
{
    CStreamBenchArchive& archive = ManyEntries();
    if (!archive.ready) {
        state.SkipWithError("archive");
        return;
    }
    std::vector<CUnzipEntry> entries;
    for (auto _ : state) {
        CUnzip unzip;
        if (unzip.OpenStream(&archive.memory) != kResultOk || unzip.ListEntries(entries) != kResultOk ||
            entries.size() != size_t(kListedEntries)) {
            state.SkipWithError("ListEntries");
            break;
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kListedEntries);
}

void ReadLargeEntry(benchmark::State& state, bool overMemory)
{
    CStreamBenchArchive& archive = LargeEntry();
    CUnzip unzip;
    const int opened = overMemory ? unzip.OpenStream(&archive.memory) : unzip.Open(archive.path.c_str());
    if (!archive.ready || opened != kResultOk) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) {
        CCountingSink sink;
        if (unzip.ExtractCurrent(nullptr, &sink) != kResultOk || sink.written != kLargeEntry) {
            state.SkipWithError("ExtractCurrent");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kLargeEntry));
}

void BM_UnzipStoredEntryOverMemory(benchmark::State& state)
{
    ReadLargeEntry(state, true);
}

void BM_UnzipStoredEntryByPath(benchmark::State& state)
{
    ReadLargeEntry(state, false);
}

// The floor: minizip's own open and read loop over the file, no checks.
void BM_MinizipPlainReadLoop(benchmark::State& state)
{
    CStreamBenchArchive& archive = LargeEntry();
    bench::RunMinizipReadLoop(state, archive.ready, archive.path, kLargeEntry, 4096);
}

// Every entry found by its name and read, as a viewer showing each picture
// of an archive asks for them.
void BM_UnzipEveryEntryByNameOverMemory(benchmark::State& state)
{
    CStreamBenchArchive& archive = NamedEntries();
    CUnzip unzip;
    std::vector<CUnzipEntry> entries;
    if (!archive.ready || unzip.OpenStream(&archive.memory) != kResultOk ||
        unzip.ListEntries(entries) != kResultOk) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) {
        for (const CUnzipEntry& entry : entries) {
            CCountingSink sink;
            if (unzip.ExtractFile(entry.name, nullptr, &sink) != kResultOk) {
                state.SkipWithError("ExtractFile");
                return;
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNamedEntries);
}

// The same entries found again by their place in the listing.
void BM_UnzipEveryEntryByPlaceOverMemory(benchmark::State& state)
{
    CStreamBenchArchive& archive = NamedEntries();
    CUnzip unzip;
    std::vector<CUnzipEntry> entries;
    if (!archive.ready || unzip.OpenStream(&archive.memory) != kResultOk ||
        unzip.ListEntries(entries) != kResultOk) {
        state.SkipWithError("archive");
        return;
    }
    for (auto _ : state) {
        for (const CUnzipEntry& entry : entries) {
            CCountingSink sink;
            if (unzip.GoToEntry(entry) != kResultOk || unzip.ExtractCurrent(nullptr, &sink) != kResultOk) {
                state.SkipWithError("GoToEntry");
                return;
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kNamedEntries);
}

} // namespace

BENCHMARK(BM_PlainWriteLoop)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipExtractAllNew)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipExtractAllReplacing)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipListEntriesOverMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinizipPlainReadLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipStoredEntryByPath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipStoredEntryOverMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipEveryEntryByNameOverMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipEveryEntryByPlaceOverMemory)->Unit(benchmark::kMillisecond);
