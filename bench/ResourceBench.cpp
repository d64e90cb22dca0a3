#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/core/KnownPtr.h"
#include "base/text/String.h"
#include "services/manager/ServiceMgr.h"
#include "sources/SourceServices.h"
#include "sources/resource/ResourceEnumerator.h"

#include "support/SourceBench.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const wchar_t kModule[] = L"" PIXAVON_BENCH_ICON_GROUPS;

class CCountingHandler final : public CResourceEnumHandler
{
public:
    int found = 0;
    bool IsCancelled() override { return false; }
    int OnResource(const wchar_t*, const wchar_t*, const wchar_t*) override { return ++found, 0; }
};

BOOL CALLBACK CountName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR context)
{
    ++*reinterpret_cast<int*>(context);
    return TRUE;
}

// The floor: the module loaded as data and its icon groups walked by the
// system, nothing named or built.
void BM_BareGroupWalk(benchmark::State& state)
{
    int found = 0;
    for (auto _ : state) {
        CLibraryHandle module(::LoadLibraryExW(kModule, nullptr, LOAD_LIBRARY_AS_DATAFILE));
        found = 0;
        ::EnumResourceNamesW(module, RT_GROUP_ICON, CountName, reinterpret_cast<LONG_PTR>(&found));
    }
    if (found != 500)
        state.SkipWithError("the library does not hold 500 icon groups");
    state.counters["groups"] = found;
}
BENCHMARK(BM_BareGroupWalk)->Unit(benchmark::kMicrosecond);

// The resource layer: every image type walked and each resource named by
// its query.
void BM_EnumerateResources(benchmark::State& state)
{
    int found = 0;
    for (auto _ : state) {
        CCountingHandler handler;
        CResourceEnumerator enumerator(kModule, &handler);
        enumerator.Enumerate(nullptr);
        found = handler.found;
    }
    if (found != 500)
        state.SkipWithError("the listing did not name 500 groups");
    state.counters["groups"] = found;
}
BENCHMARK(BM_EnumerateResources)->Unit(benchmark::kMicrosecond);

// The whole listing as the browser's search runs it: the Resource service's
// worker, each item checked for a reader and a decoder and handed over.
void BM_ListThroughService(benchmark::State& state)
{
    wchar_t program[MAX_PATH];
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::unique_ptr<CServiceMgr> manager = bench::StartSourceManager(program, &CreateSourceService);
    if (!manager) {
        state.SkipWithError("the service manager did not start");
        return;
    }
    CString uri = L"resource:///";
    uri += kModule;
    ISourceProvider* provider = manager->FindSourceProvider(uri);
    if (provider == nullptr) {
        state.SkipWithError("no source provider for resource addresses");
        return;
    }
    int found = 0;
    for (auto _ : state) {
        ISourceService* worker = nullptr;
        provider->CreateService(&worker);
        CKnownPtr<ISourceService> owned(worker);
        bench::CCountingController controller;
        worker->SetController(&controller);
        worker->Search(uri);
        found = controller.found;
    }
    if (found != 500)
        state.SkipWithError("the listing did not add 500 items");
    state.counters["items"] = found;
}
BENCHMARK(BM_ListThroughService)->Unit(benchmark::kMicrosecond);

} // namespace
