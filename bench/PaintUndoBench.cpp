// The paint editor's undo spool on one full-layer region (4096 x 4096
// pixels of 32 bits, 64 MiB): writing the record a command left in the
// history's memory stream to the undo file (PushUndo), and reading it back
// into a fresh memory stream as an undo does (ReadUndo), beside a plain
// file write and read of the same bytes in one system call each, in the
// same run. All four report megabytes a second of the region. The read-back
// fills a new memory stream of 4096-byte blocks, as an undo does, so its time
// includes that fresh memory, which the plain read's reused buffer does not.
//
// The spool's files are temporary and deleted on close, as are the plain
// benchmark's, so both sides meet the same file system caching. Each spool
// write starts on a new, empty spool and each plain write on an emptied
// file, made outside the timing.
#include "base/core/Platform.h"

#include "base/files/File.h"
#include "base/shell/ShellFiles.h"
#include "base/streams/LinkedMemoryStream.h"
#include "base/streams/Stream.h"
#include "plugins/Paint/undo/UndoDataManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kRegionBytes = 4096u * 4096u * 4u;

const std::vector<uint8_t>& RegionPixels()
{
    static const std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> bytes(kRegionBytes);
        uint32_t state = 12345;
        for (uint8_t& byte : bytes) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(state >> 24);
        }
        return bytes;
    }();
    return pixels;
}

// The stream a region command's WriteData leaves for the history.
std::unique_ptr<CStream> RegionRecord()
{
    auto stream = std::make_unique<CLinkedMemoryStream>(4096, 4096);
    WriteAll(stream.get(), RegionPixels().data(), kRegionBytes);
    return stream;
}

void SetRate(benchmark::State& state)
{
    state.counters["MB/s"] = benchmark::Counter(kRegionBytes / 1e6 * static_cast<double>(state.iterations()),
                                                benchmark::Counter::kIsRate);
}

void BM_PaintUndoSpoolWrite(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto spool = std::make_unique<paint::CUndoDataManager>();
        auto record = RegionRecord();
        state.ResumeTiming();
        spool->PushUndo(std::move(record));
        state.PauseTiming();
        if (spool->GetUndoFileSize() != kRegionBytes) {
            state.SkipWithError("the record did not reach the file");
            break;
        }
        spool.reset();
        state.ResumeTiming();
    }
    SetRate(state);
}

void BM_PaintUndoSpoolRead(benchmark::State& state)
{
    paint::CUndoDataManager spool;
    spool.PushUndo(RegionRecord());
    if (spool.GetUndoFileSize() != kRegionBytes) {
        state.SkipWithError("the record did not reach the file");
        return;
    }
    for (auto _ : state) {
        CLinkedMemoryStream stream(4096, 4096);
        if (!spool.ReadUndo(&stream)) {
            state.SkipWithError("ReadUndo failed");
            break;
        }
        benchmark::DoNotOptimize(stream.GetSize());
    }
    SetRate(state);
}

// A temporary file like the spool's, opened the same way.
bool OpenPlainFile(CFile& file)
{
    CString path;
    return CreateTempFileName(L"", path) && file.Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS,
                                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE);
}

void BM_PaintPlainFileWrite(benchmark::State& state)
{
    CFile file;
    if (!OpenPlainFile(file)) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        file.Seek(0, 0, nullptr);
        file.SetEndOfFile();
        state.ResumeTiming();
        DWORD written = 0;
        if (!file.Write(RegionPixels().data(), kRegionBytes, &written) || written != kRegionBytes) {
            state.SkipWithError("write failed");
            break;
        }
    }
    SetRate(state);
}

void BM_PaintPlainFileRead(benchmark::State& state)
{
    CFile file;
    DWORD written = 0;
    if (!OpenPlainFile(file) || !file.Write(RegionPixels().data(), kRegionBytes, &written) ||
        written != kRegionBytes) {
        state.SkipWithError("no temporary file");
        return;
    }
    std::vector<uint8_t> bytes(kRegionBytes);
    for (auto _ : state) {
        DWORD read = 0;
        if (!file.Seek(0, 0, nullptr) || !file.Read(bytes.data(), kRegionBytes, &read) ||
            read != kRegionBytes) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(bytes.data());
    }
    SetRate(state);
}

} // namespace

BENCHMARK(BM_PaintUndoSpoolWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPlainFileWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintUndoSpoolRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintPlainFileRead)->Unit(benchmark::kMillisecond);
