// The window framework's costs beside the bare system calls they wrap:
// cross-thread delivery, the task service beside its thread pool, and the
// idle pass over a frame with many bound windows.
#include "base/core/Platform.h"

#include "base/threads/ThreadPool.h"
#include "window/core/Frame.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/MessageService.h"
#include "window/core/TaskService.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

LONGLONG Now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

double Microseconds(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1e6 / static_cast<double>(frequency.QuadPart);
}

void ReportLatency(benchmark::State& state, std::vector<LONGLONG>& samples)
{
    if (samples.empty())
        return;
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = Microseconds(samples[samples.size() / 2]);
    state.counters["p99_us"] = Microseconds(samples[samples.size() * 99 / 100]);
}

// A worker stamps the time and posts; the owner, idle in GetMessage,
// records the time when the handler runs.
class CLatencySubscriber : public CSubscriberable
{
public:
    std::vector<LONGLONG>* m_samples = nullptr;
    int OnMessage(int, LPARAM data) override
    {
        m_samples->push_back(Now() - static_cast<LONGLONG>(data));
        return 0;
    }
};

template <class PostFunction> void RunLatency(benchmark::State& state, PostFunction post)
{
    HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    std::atomic<bool> done{false};
    std::thread worker([&] {
        while (WaitForSingleObject(go, INFINITE) == WAIT_OBJECT_0 && !done)
            post(static_cast<LPARAM>(Now()));
    });
    for (auto _ : state) {
        SetEvent(go);
        MSG message;
        GetMessageW(&message, nullptr, 0, 0);
        DispatchMessageW(&message);
    }
    done = true;
    SetEvent(go);
    worker.join();
    CloseHandle(go);
}

void BM_ServicePostToOnMessage(benchmark::State& state)
{
    CMessageService service;
    service.Create();
    std::vector<LONGLONG> samples;
    CLatencySubscriber subscriber;
    subscriber.m_samples = &samples;
    service.Subscribe(&subscriber, 1);
    RunLatency(state, [&](LPARAM stamp) { service.Post(1, stamp); });
    ReportLatency(state, samples);
    service.Unsubscribe(&subscriber, 1);
}
BENCHMARK(BM_ServicePostToOnMessage)->Iterations(5000);

std::vector<LONGLONG>* g_plainSamples = nullptr;

LRESULT CALLBACK PlainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_USER + 1) {
        g_plainSamples->push_back(Now() - static_cast<LONGLONG>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void BM_BarePostMessage(benchmark::State& state)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &PlainProcedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PixavonBenchPlain";
    RegisterClassExW(&wc);
    HWND window = CreateWindowExW(0, L"PixavonBenchPlain", L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    std::vector<LONGLONG> samples;
    g_plainSamples = &samples;
    RunLatency(state, [&](LPARAM stamp) { PostMessageW(window, WM_USER + 1, 0, stamp); });
    ReportLatency(state, samples);
    DestroyWindow(window);
}
BENCHMARK(BM_BarePostMessage)->Iterations(5000);

constexpr int kTasks = 10000;

class CEmptyExecuter : public CTaskExecuter
{
public:
    int m_completed = 0;
    void OnTaskStarted(void*) override {}
    int Execute(void*, int) override { return 0; }
    void Cancel(void*) override {}
    void OnTaskCompleted(void*, int, int) override { ++m_completed; }
};

void BM_TaskService10000EmptyTasks(benchmark::State& state)
{
    for (auto _ : state) {
        CTaskService service;
        const UINT threads[] = {4};
        service.Create(1, threads, nullptr);
        service.Start();
        CEmptyExecuter executer;
        const LONGLONG start = Now();
        for (int i = 0; i < kTasks; ++i)
            service.AddTask(&executer, nullptr, 0, nullptr);
        // Drained when every completion has been handled on this thread.
        while (executer.m_completed < kTasks) {
            MSG message;
            if (GetMessageW(&message, nullptr, 0, 0) <= 0)
                break;
            DispatchMessageW(&message);
        }
        state.counters["drain_ms"] = Microseconds(Now() - start) / 1000.0;
        service.Stop();
        service.Destroy();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_TaskService10000EmptyTasks)->Unit(benchmark::kMillisecond);

class CCountingExecuter : public IThreadPoolExecuter
{
public:
    std::atomic<int> m_done{0};
    HANDLE m_drained = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ~CCountingExecuter() { CloseHandle(m_drained); }
    bool OnThreadStart() override { return true; }
    void OnThreadEnd() override {}
    void Execute(void*) override
    {
        if (++m_done == kTasks)
            SetEvent(m_drained);
    }
};

void BM_ThreadPool10000EmptyTasks(benchmark::State& state)
{
    for (auto _ : state) {
        CCountingExecuter executer;
        CThreadPool pool;
        pool.Start(&executer, 4);
        const LONGLONG start = Now();
        for (int i = 0; i < kTasks; ++i)
            pool.Post(reinterpret_cast<void*>(static_cast<INT_PTR>(i + 1)));
        WaitForSingleObject(executer.m_drained, INFINITE);
        state.counters["drain_ms"] = Microseconds(Now() - start) / 1000.0;
        pool.Stop();
    }
    state.SetItemsProcessed(state.iterations() * kTasks);
}
BENCHMARK(BM_ThreadPool10000EmptyTasks)->Unit(benchmark::kMillisecond);

// A frame with bound child windows that answer the idle update.
class CBenchWindow : public CWindow
{
public:
    ~CBenchWindow() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
};

void RunIdlePass(benchmark::State& state, int descendants)
{
    CFrame frame;
    frame.Create(CString(L"bench"), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                 nullptr);
    std::vector<std::unique_ptr<CBenchWindow>> children;
    for (int i = 0; i < descendants; ++i) {
        children.push_back(std::make_unique<CBenchWindow>());
        // Half direct children, half one level deeper.
        HWND parent = i % 2 == 0 || children.size() < 2 ? frame.GetHandle() : children[i - 1]->GetHandle();
        children.back()->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(i + 1)), nullptr);
    }
    CMessageDispatcher dispatcher;
    dispatcher.SetMainWindow(&frame);
    for (auto _ : state)
        dispatcher.OnIdle(0);
    children.clear();
    frame.DestroyWindow();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void BM_IdlePassFrameWith200Descendants(benchmark::State& state)
{
    RunIdlePass(state, 200);
}
BENCHMARK(BM_IdlePassFrameWith200Descendants);

void BM_IdlePassFrameAlone(benchmark::State& state)
{
    RunIdlePass(state, 0);
}
BENCHMARK(BM_IdlePassFrameAlone);

} // namespace
