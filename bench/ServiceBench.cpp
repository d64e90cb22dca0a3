// Provider lookups as the loader's pool and the search threads make them: the
// lists are read without a lock, so eight threads should take about as long
// per lookup as one. Twenty decode providers lie in three services; "jpg" is
// served by the last one filed (found at once), "bmp" only by the first (the
// whole list is walked), "xyz" by none.
#include "base/core/Platform.h"

#include "services/manager/FakeServices.h"
#include "services/manager/ServiceMgr.h"

#include <benchmark/benchmark.h>

#include <cwchar>
#include <memory>

namespace {

CServiceMgr& Manager()
{
    static std::unique_ptr<CServiceMgr> manager = [] {
        CServiceMgrOptions options;
        options.runMode = kServiceRunModePackage;
        options.programPath = L"C:\\nowhere\\Pixavon.exe";
        auto made = std::make_unique<CServiceMgr>(options);
        made->Start();
        int number = 0;
        for (const wchar_t* key : {L"One", L"Two", L"Three"}) {
            auto* service = new test::CFakeService(key);
            for (int i = 0; i < 6; ++i) {
                wchar_t extension[16];
                swprintf(extension, 16, L"x%d", number++);
                service->Add(new test::CFakeDecodeProvider(service, number == 1 ? L"bmp" : extension));
            }
            made->RegisterLocalService(service);
        }
        auto* last = new test::CFakeService(L"Last");
        last->Add(new test::CFakeDecodeProvider(last, L"png"));
        last->Add(new test::CFakeDecodeProvider(last, L"jpg"));
        made->RegisterLocalService(last);
        made->FileProviders();
        return made;
    }();
    return *manager;
}

void FindDecodeProvider(benchmark::State& state, const wchar_t* extension)
{
    CServiceMgr& manager = Manager();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.FindDecodeProvider(extension));
    state.SetItemsProcessed(state.iterations());
}

void BM_FindDecodeProviderFirstHit(benchmark::State& state)
{
    FindDecodeProvider(state, L"jpg");
}

void BM_FindDecodeProviderWholeList(benchmark::State& state)
{
    FindDecodeProvider(state, L"bmp");
}

void BM_FindDecodeProviderMissing(benchmark::State& state)
{
    FindDecodeProvider(state, L"xyz");
}

// Built once on the main thread, as the program does before any worker
// starts.
const bool g_built = (Manager(), true);

BENCHMARK(BM_FindDecodeProviderFirstHit)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_FindDecodeProviderWholeList)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_FindDecodeProviderMissing)->Threads(1)->Threads(8)->UseRealTime();

} // namespace
