// Exporting a browse of 10,000 items to a list file, with addresses and with
// display names, beside formatting the same lines into memory alone: what
// the file adds to the text.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "mainwindow/frame/MainFrameExport.h"

#include "support/FakeImageItems.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kItems = 10000;

class CBrowse
{
public:
    CBrowse()
    {
        for (int i = 0; i < kItems; ++i) {
            const std::wstring name = L"Holiday picture " + std::to_wstring(i) + L".jpg";
            const std::wstring uri = L"C:\\Users\\Someone\\Pictures\\2026\\Summer\\" + name;
            test::SourceSpec spec;
            spec.uri = uri.c_str();
            spec.name = name.c_str();
            spec.fileSize = 1000LL * (i + 1) * 37;
            m_owned.emplace_back(test::MakeSource(spec));
            m_sources.push_back(m_owned.back().Get());
        }
    }

    IImageSource* const* Sources() const { return m_sources.data(); }
    size_t Count() const { return m_sources.size(); }

private:
    std::vector<CKnownPtr<IImageSource>> m_owned;
    std::vector<IImageSource*> m_sources;
};

void ExportToFile(benchmark::State& state)
{
    const CBrowse browse;
    wchar_t temp[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH + 1, temp);
    CString path(temp);
    path += L"pixavon_export_list_bench.lst";
    const bool withPaths = state.range(0) != 0;
    for (auto _ : state) {
        if (ExportItemList(path, browse.Sources(), browse.Count(), withPaths) != 0)
            state.SkipWithError("export failed");
    }
    ::DeleteFileW(path);
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(ExportToFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void FormatLinesOnly(benchmark::State& state)
{
    const CBrowse browse;
    const bool withPaths = state.range(0) != 0;
    for (auto _ : state) {
        CString text;
        for (size_t i = 0; i < browse.Count(); ++i)
            AppendExportLine(browse.Sources()[i], withPaths, text);
        benchmark::DoNotOptimize(text.GetText());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(FormatLinesOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
