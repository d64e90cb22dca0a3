// AES-128 in counter mode over 16 MB through CAesContext, on each
// implementation, beside the most the AES instructions can give: a bare loop
// of ten AESENC rounds per block over the same data, eight independent blocks
// at a time so that the round instruction's latency is hidden. The instruction
// path should stay within twice that loop's time. The encrypted streams add
// their two buffer copies on top.
#include "base/crypto/Aes.h"
#include "base/crypto/AesContext.h"
#include "base/crypto/CryptoInputStream.h"
#include "base/crypto/CryptoOutputStream.h"
#include "base/streams/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <vector>
#include <wmmintrin.h>

namespace {

constexpr uint32_t kDataSize = 16u << 20;
constexpr uint8_t kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
constexpr uint8_t kCounter[16] = {0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7,
                                  0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

const std::vector<uint8_t>& Data()
{
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> bytes(kDataSize);
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<uint8_t>(i * 31 + 7);
        return bytes;
    }();
    return data;
}

const char* Name(AesImplementation implementation)
{
    return implementation == AesImplementation::Instructions ? "instructions" : "tables";
}

// Forces an implementation for the lifetime of a benchmark and puts the
// process's own choice back afterwards.
class CForcedImplementation
{
public:
    explicit CForcedImplementation(benchmark::State& state)
        : m_previous(GetAesImplementation()),
          m_implementation(state.range(0) ? AesImplementation::Instructions : AesImplementation::Software)
    {
        forced = ForceAesImplementation(m_implementation);
        if (!forced)
            state.SkipWithError("the processor has no AES instructions");
        state.SetLabel(Name(m_implementation));
    }
    ~CForcedImplementation() { ForceAesImplementation(m_previous); }

    bool forced = false;

private:
    AesImplementation m_previous;
    AesImplementation m_implementation;
};

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * kDataSize);
}

void BM_AesCtr(benchmark::State& state)
{
    CForcedImplementation forced(state);
    if (!forced.forced)
        return;
    const std::vector<uint8_t>& in = Data();
    std::vector<uint8_t> out(kDataSize);
    CAesContext context;
    for (auto _ : state) {
        context.SetKey(kKey, kCounter);
        benchmark::DoNotOptimize(context.Process(in.data(), kDataSize, out.data(), kDataSize));
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK(BM_AesCtr)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

__attribute__((target("aes"))) void BareRounds(const uint8_t* in, uint8_t* out, uint32_t blocks)
{
    const __m128i key = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKey));
    for (uint32_t i = 0; i + 8 <= blocks; i += 8, in += 128, out += 128) {
        __m128i b[8];
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j)
            b[j] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16 * j));
#pragma GCC unroll 10
        for (int r = 0; r < 10; ++r)
#pragma GCC unroll 8
            for (int j = 0; j < 8; ++j)
                b[j] = _mm_aesenc_si128(b[j], key);
#pragma GCC unroll 8
        for (int j = 0; j < 8; ++j)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * j), b[j]);
    }
}

void BM_AesencBareLoop(benchmark::State& state)
{
    if (!ProcessorReportsAesFeature()) {
        state.SkipWithError("the processor has no AES instructions");
        return;
    }
    const std::vector<uint8_t>& in = Data();
    std::vector<uint8_t> out(kDataSize);
    for (auto _ : state) {
        BareRounds(in.data(), out.data(), kDataSize / 16);
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK(BM_AesencBareLoop)->Unit(benchmark::kMillisecond);

// Writes the data through CCryptoOutputStream in 64 KB pieces, then reads it
// back through CCryptoInputStream.
void BM_CryptoStreamsRoundTrip(benchmark::State& state)
{
    CForcedImplementation forced(state);
    if (!forced.forced)
        return;
    const std::vector<uint8_t>& in = Data();
    std::vector<uint8_t> back(kDataSize);
    constexpr uint32_t kPiece = 1u << 16;
    CMemoryStream target(nullptr, kDataSize);
    for (auto _ : state) {
        target.Seek(0, 0, nullptr);
        CCryptoOutputStream out;
        out.Init(&target, kKey, kCounter);
        for (uint32_t done = 0; done < kDataSize; done += kPiece)
            out.Write(in.data() + done, kPiece);
        out.Close();

        target.Seek(0, 0, nullptr);
        CCryptoInputStream reader;
        reader.Init(&target, kKey, kCounter);
        for (uint32_t done = 0; done < kDataSize; done += kPiece)
            reader.Read(back.data() + done, kPiece);
        benchmark::ClobberMemory();
    }
    // Each byte is enciphered once and deciphered once.
    state.SetBytesProcessed(int64_t(state.iterations()) * kDataSize * 2);
}
BENCHMARK(BM_CryptoStreamsRoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
