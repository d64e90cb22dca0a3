#include "base/core/Platform.h"

#include "program/folders/AppFolders.h"
#include "base/shell/ShellIcons.h"
#include "base/text/String.h"

#include <benchmark/benchmark.h>

#include <objbase.h>

#include <vector>

namespace {

// A list view of 10,000 rows whose files carry 20 extensions between them.
constexpr int kRows = 10000;
const wchar_t* const kExtensions[20] = {L"jpg", L"png", L"gif", L"bmp",  L"tif", L"psd", L"ico",
                                        L"cur", L"pcx", L"tga", L"webp", L"wmf", L"emf", L"txt",
                                        L"zip", L"rar", L"vqd", L"jpeg", L"lst", L"xml"};

class ComScope
{
public:
    ComScope() : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComScope()
    {
        if (SUCCEEDED(m_result))
            CoUninitialize();
    }

private:
    HRESULT m_result;
};

// The cache as the list view uses it: emptied when the system's icons may
// have changed, then asked for every row.
void BM_CachedIndexesPerList(benchmark::State& state)
{
    ComScope com;
    std::vector<CString> extensions(std::begin(kExtensions), std::end(kExtensions));
    for (auto _ : state) {
        ClearIconIndexCache();
        long long sum = 0;
        for (int row = 0; row < kRows; ++row)
            sum += GetExtensionIconIndex(extensions[row % 20], true);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CachedIndexesPerList)->Unit(benchmark::kMillisecond);

// SHGetFileInfoW by file type for every row.
void BM_ShellIndexPerRow(benchmark::State& state)
{
    ComScope com;
    std::vector<CString> names;
    for (const wchar_t* extension : kExtensions) {
        CString name(L".");
        name += extension;
        names.push_back(name);
    }
    for (auto _ : state) {
        long long sum = 0;
        for (int row = 0; row < kRows; ++row)
            sum += GetShellIconIndex(names[row % 20].GetText(), true, false);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ShellIndexPerRow)->Unit(benchmark::kMillisecond);

} // namespace
