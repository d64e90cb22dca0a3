#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/system/Random.h"
#include "browser/modified/UndoManager.h"
#include "image/data/ImageDataMemory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

// The undo history's cost for one large state: AddState of a 50 MB image's
// bytes into the history's temporary file and the read of it back, beside a
// plain WriteFile and ReadFile loop over the same bytes in a temporary file
// of its own, in the same run. The target is 100 MB/s for both directions.

namespace {

constexpr uint32_t kStateBytes = 50u * 1024 * 1024;
constexpr uint32_t kChunkBytes = 1024 * 1024;

const std::vector<uint8_t>& GetStateBytes()
{
    // Random bytes, so nothing on the way can gain by their shape.
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> b(kStateBytes);
        CRandom random(90210);
        for (uint8_t& value : b)
            value = static_cast<uint8_t>(random.NextInt(256));
        return b;
    }();
    return bytes;
}

CKnownPtr<CImageDataMemory> MakeStateData()
{
    CKnownPtr<CImageDataMemory> data(new CImageDataMemory);
    const std::vector<uint8_t>& bytes = GetStateBytes();
    for (uint32_t at = 0; at < kStateBytes; at += kChunkBytes)
        data->Write(bytes.data() + at, kChunkBytes);
    return data;
}

void BM_UndoAddState(benchmark::State& state)
{
    CKnownPtr<CImageDataMemory> data = MakeStateData();
    for (auto _ : state) {
        CUndoManager undo;
        if (!undo.AddState(data.Get())) {
            state.SkipWithError("AddState failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStateBytes);
}
BENCHMARK(BM_UndoAddState)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UndoReadState(benchmark::State& state)
{
    CKnownPtr<CImageDataMemory> data = MakeStateData();
    CUndoManager undo;
    if (!undo.AddState(data.Get())) {
        state.SkipWithError("AddState failed");
        return;
    }
    CKnownPtr<CImageDataMemory> target(new CImageDataMemory);
    for (auto _ : state) {
        if (!undo.ReadUndoState(target.Get())) {
            state.SkipWithError("ReadUndoState failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStateBytes);
}
BENCHMARK(BM_UndoReadState)->Unit(benchmark::kMillisecond)->UseRealTime();

std::wstring MakeTempPath()
{
    wchar_t folder[MAX_PATH] = {};
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"pxb", 0, path);
    return path;
}

// The same bytes written and read back with plain calls, 1 MiB at a time.
void BM_PlainWriteFile(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = GetStateBytes();
    const std::wstring path = MakeTempPath();
    for (auto _ : state) {
        CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_TEMPORARY, nullptr));
        if (!file) {
            state.SkipWithError("CreateFileW failed");
            break;
        }
        for (uint32_t at = 0; at < kStateBytes; at += kChunkBytes) {
            DWORD done = 0;
            WriteFile(file.Get(), bytes.data() + at, kChunkBytes, &done, nullptr);
        }
    }
    DeleteFileW(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStateBytes);
}
BENCHMARK(BM_PlainWriteFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainReadFile(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = GetStateBytes();
    const std::wstring path = MakeTempPath();
    {
        CKernelHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_TEMPORARY, nullptr));
        for (uint32_t at = 0; file && at < kStateBytes; at += kChunkBytes) {
            DWORD done = 0;
            WriteFile(file.Get(), bytes.data() + at, kChunkBytes, &done, nullptr);
        }
    }
    std::vector<uint8_t> buffer(kChunkBytes);
    for (auto _ : state) {
        CKernelHandle file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            state.SkipWithError("CreateFileW failed");
            break;
        }
        for (uint32_t at = 0; at < kStateBytes; at += kChunkBytes) {
            DWORD done = 0;
            ReadFile(file.Get(), buffer.data(), kChunkBytes, &done, nullptr);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    DeleteFileW(path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kStateBytes);
}
BENCHMARK(BM_PlainReadFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
