// Small reads over 64 MB of memory, straight from a CMemoryStream and through
// a CBufferedStream over it. The inner stream is as cheap as a stream gets, so
// the difference is the buffer's own cost per call; over a file stream that
// cost buys one system call per 4096 bytes instead of one per read.
#include "base/streams/BufferedStream.h"
#include "base/streams/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr uint32_t kDataSize = 64u << 20;

CMemoryStream& Source()
{
    static CMemoryStream stream(nullptr, kDataSize);
    static const bool filled = [] {
        std::vector<uint8_t> chunk(1 << 16);
        for (size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<uint8_t>(i * 31 + 7);
        for (uint32_t done = 0; done < kDataSize; done += static_cast<uint32_t>(chunk.size()))
            stream.Write(chunk.data(), static_cast<uint32_t>(chunk.size()));
        return true;
    }();
    (void)filled;
    return stream;
}

// Reads the whole stream in reads of `count` bytes (0: ReadByte).
uint64_t Drain(Stream& stream, uint32_t count)
{
    uint64_t sum = 0;
    if (count == 0) {
        uint8_t value;
        while (stream.ReadByte(&value))
            sum += value;
        return sum;
    }
    uint8_t buffer[256];
    while (uint32_t n = stream.Read(buffer, count))
        sum += buffer[n - 1];
    return sum;
}

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * kDataSize);
}

void BM_MemoryStreamRead(benchmark::State& state)
{
    CMemoryStream& source = Source();
    uint32_t count = static_cast<uint32_t>(state.range(0));
    for (auto _ : state) {
        source.Seek(0, 0, nullptr);
        benchmark::DoNotOptimize(Drain(source, count));
    }
    Report(state);
}

void BM_BufferedStreamRead(benchmark::State& state)
{
    CMemoryStream& source = Source();
    uint32_t count = static_cast<uint32_t>(state.range(0));
    CBufferedStream buffered;
    for (auto _ : state) {
        source.Seek(0, 0, nullptr);
        buffered.Init(&source);
        benchmark::DoNotOptimize(Drain(buffered, count));
    }
    Report(state);
}

} // namespace

// Argument 0 stands for ReadByte.
BENCHMARK(BM_MemoryStreamRead)->Arg(0)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BufferedStreamRead)->Arg(0)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
