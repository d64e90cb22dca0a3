#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "services/basic/DirectoryChangeHandler.h"
#include "services/basic/DirectoryChangeWatcher.h"
#include "base/text/String.h"

#include "support/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

namespace {

using bench::CBenchFolder;

constexpr DWORD kNames = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME;
constexpr int kBurstFiles = 1000;
// A burst that has not completed by then is counted as it stands.
constexpr DWORD kBurstWaitMs = 30000;

double Seconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

bool MakeFile(const CString& path)
{
    CKernelHandle file;
    file.Attach(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    return static_cast<bool>(file);
}

// Counts additions and read errors on the watcher's thread and signals when
// the awaited number of additions has arrived; stamps the time of the last.
class CCountingHandler final : public CDirectoryChangeHandler
{
public:
    CCountingHandler() { m_done.Attach(CreateEventW(nullptr, FALSE, FALSE, nullptr)); }

    void Expect(int additions)
    {
        added = 0;
        m_expected = additions;
    }
    void OnFileAdded(const wchar_t*) override
    {
        lastAdded = Now();
        if (++added == m_expected)
            SetEvent(m_done.Get());
    }
    void OnReadError(DWORD, const wchar_t*) override
    {
        ++readErrors;
        SetEvent(m_done.Get());
    }
    bool Wait(DWORD milliseconds) { return WaitForSingleObject(m_done.Get(), milliseconds) == WAIT_OBJECT_0; }

    std::atomic<int> added{0};
    std::atomic<int> readErrors{0};
    std::atomic<LONGLONG> lastAdded{0};

private:
    CKernelHandle m_done;
    std::atomic<int> m_expected{0};
};

// From the creation of one file to the handler's OnFileAdded for it.
void BM_WatcherCreateToCallback(benchmark::State& state)
{
    CBenchFolder folder;
    CCountingHandler handler;
    CDirectoryChangeWatcher watcher;
    if (watcher.AddWatch(folder.Path(), kNames, &handler, 0) != 0) {
        state.SkipWithError("AddWatch failed");
        return;
    }
    int index = 0;
    for (auto _ : state) {
        handler.Expect(1);
        const CString path = folder / (L"f" + std::to_wstring(index++) + L".jpg").c_str();
        const LONGLONG start = Now();
        if (!MakeFile(path) || !handler.Wait(5000)) {
            state.SkipWithError("no callback within 5 s");
            break;
        }
        state.SetIterationTime(Seconds(handler.lastAdded.load() - start));
    }
    watcher.RemoveAll();
}
BENCHMARK(BM_WatcherCreateToCallback)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 1,000 files made as fast as the loop can; the time runs from the first
// creation to the last callback, and "complete" says whether every one was
// reported (an overflowed read ends the watch instead).
void BM_WatcherBurst1000(benchmark::State& state)
{
    int complete = 0;
    int counted = 0;
    int overflows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CBenchFolder folder;
        CCountingHandler handler;
        CDirectoryChangeWatcher watcher;
        handler.Expect(kBurstFiles);
        if (watcher.AddWatch(folder.Path(), kNames, &handler, 0) != 0) {
            state.SkipWithError("AddWatch failed");
            break;
        }
        state.ResumeTiming();
        const LONGLONG start = Now();
        for (int i = 0; i < kBurstFiles; ++i)
            MakeFile(folder / (L"burst" + std::to_wstring(i) + L".jpg").c_str());
        handler.Wait(kBurstWaitMs);
        const LONGLONG end = handler.lastAdded.load();
        state.SetIterationTime(Seconds((end > start ? end : Now()) - start));
        state.PauseTiming();
        counted += handler.added.load();
        overflows += handler.readErrors.load();
        complete += handler.added.load() == kBurstFiles ? 1 : 0;
        watcher.RemoveAll();
        state.ResumeTiming();
    }
    state.counters["complete"] = benchmark::Counter(complete, benchmark::Counter::kAvgIterations);
    state.counters["reported"] = benchmark::Counter(counted, benchmark::Counter::kAvgIterations);
    state.counters["overflows"] = benchmark::Counter(overflows, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WatcherBurst1000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
