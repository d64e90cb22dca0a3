#include "base/core/Platform.h"

#include "base/text/String.h"

#include <benchmark/benchmark.h>

namespace {

// Building a long text from many short pieces, as list and path builders do:
// the doubling growth step should keep this close to linear.
void BM_StringAppendShort(benchmark::State& state)
{
    const auto pieces = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        CString text;
        for (size_t i = 0; i < pieces; ++i)
            text.Append(L"abc");
        benchmark::DoNotOptimize(text.GetText());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pieces));
}
BENCHMARK(BM_StringAppendShort)->RangeMultiplier(8)->Range(8, 8 << 12);

void BM_StringAppendWithSeparator(benchmark::State& state)
{
    const auto pieces = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        CString text;
        for (size_t i = 0; i < pieces; ++i)
            text.Append(L"abc", CString::npos, L';');
        benchmark::DoNotOptimize(text.GetText());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(pieces));
}
BENCHMARK(BM_StringAppendWithSeparator)->RangeMultiplier(8)->Range(8, 8 << 12);

void BM_StringFormat(benchmark::State& state)
{
    CString text;
    for (auto _ : state) {
        text.Format(L"%s (%d x %d, %.1f KB)", L"photo_0001.jpg", 4032, 3024, 2875.4);
        benchmark::DoNotOptimize(text.GetText());
    }
}
BENCHMARK(BM_StringFormat);

} // namespace
