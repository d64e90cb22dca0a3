// Merging 50,000 found items from a source that reports them as fast as it
// can: the searcher's container hands them to the window thread, which
// merges them into the item list.
#include "base/core/Platform.h"

#include "base/core/KnownPtr.h"
#include "browser/open/OpenRequest.h"
#include "browser/search/ImageSearcher.h"

#include "support/BrowseBenchWorld.h"
#include "support/FakeImageItems.h"
#include "support/FakeServiceManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cwchar>

namespace {

using bench::CBrowseHost;
using bench::CBrowseWorld;
using bench::CSearchCounter;
using bench::PumpOnce;
using bench::World;

// A source worker that reports count plain items as fast as it can.
class CFloodWorker : public ISourceService
{
public:
    explicit CFloodWorker(int count) : m_count(count) {}
    virtual ~CFloodWorker() = default;
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override { delete this; }
    ISourceProvider* GetProvider() override { return nullptr; }
    void SetController(ISourceServiceController* controller) override { m_controller = controller; }
    int Search(const wchar_t*) override
    {
        wchar_t uri[64];
        for (int i = 0; i < m_count; ++i) {
            if (m_controller->IsCancelled() == 1)
                return -3;
            swprintf(uri, 64, L"C:\\Fake\\IMG_%05d.JPG", i);
            test::SourceSpec spec;
            spec.uri = uri;
            spec.extension = L"JPG";
            spec.fileSize = 4000000;
            CKnownPtr<IImageSource> source(test::MakeSource(spec));
            // The controller owns an item it took.
            if (m_controller->AddItem(source.Get()) >= 0)
                source.Detach();
        }
        return 0;
    }

private:
    int m_count;
    ISourceServiceController* m_controller = nullptr;
};

class CFloodProvider : public ISourceProvider
{
public:
    int count = 50000;
    int QueryInterface(const GUID&, void**) override { return 0; }
    void Release() override {}
    const wchar_t* GetName() override { return L"Flood"; }
    const wchar_t* GetDescription() override { return L""; }
    int IsEnabled() override { return 1; }
    int SetEnabled(int) override { return 1; }
    int GetKind(GUID*) override { return 0; }
    IService* GetService() override { return nullptr; }
    HICON GetIcon(int, int) override { return nullptr; }
    int CanSearch(const wchar_t*) override { return 1; }
    int IsContainer(const wchar_t*, int*) override { return 0; }
    int IsInteractive() override { return 0; }
    int GetParentUri(const wchar_t*, IString*) override { return 0; }
    int CreateService(ISourceService** worker) override
    {
        if (worker == nullptr)
            return -1;
        *worker = new CFloodWorker(count);
        return 1;
    }
    int ResolveUri(const wchar_t*, IString*) override { return 0; }
};

class CFloodManager : public test::CFakeServiceManager
{
public:
    CFloodProvider provider;
    ISourceProvider* FindSourceProvider(const wchar_t*) override { return &provider; }
};

void BM_MergeFakeItems(benchmark::State& state)
{
    CBrowseWorld& world = World();
    CFloodManager manager;
    manager.provider.count = static_cast<int>(state.range(0));
    int64_t merged = 0;
    for (auto _ : state) {
        CBrowseHost host(&manager);
        CSearchCounter counter;
        CImageSearcher searcher;
        if (searcher.Initialize(&host, &world.messages) != 0) {
            state.SkipWithError("the searcher did not initialise");
            break;
        }
        searcher.SetObserver(&counter);
        host.session.Open(COpenRequest(L"flood:"), nullptr);
        if (searcher.Start() != 0) {
            state.SkipWithError("the search did not start");
            break;
        }
        while (counter.finished == 0 || searcher.IsRunning())
            PumpOnce();
        merged += host.items.GetCount();
        if (host.items.GetCount() != manager.provider.count)
            state.SkipWithError("items went missing");
        searcher.SetObserver(nullptr);
        searcher.Uninitialize();
        state.PauseTiming();
        host.items.Clear();
        state.ResumeTiming();
    }
    state.counters["items/s"] = benchmark::Counter(static_cast<double>(merged), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MergeFakeItems)->Arg(50000)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
