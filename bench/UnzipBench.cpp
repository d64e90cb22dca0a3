// Extracting 3,000 small entries with CUnzip::ExtractAllTo beside a plain loop
// that writes the same bytes to the same names (create, write, close), and
// the same extraction over files already there, which goes through temporary
// names. Each iteration starts from a fresh folder, made and removed with the
// clock stopped.
#include "base/core/Platform.h"

#include "base/archive/Unzip.h"
#include "base/files/File.h"

#include <minizip/zip.h>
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

} // namespace

BENCHMARK(BM_PlainWriteLoop)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipExtractAllNew)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipExtractAllReplacing)->Iterations(3)->Unit(benchmark::kMillisecond);
