#include "base/core/Platform.h"

#include "services/basic/tree/FolderTreeCtrl.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cwchar>
#include <functional>
#include <memory>

// The folder tree over a real folder of 5,000 subfolders: expanding it (the
// user's synchronous way), populating the whole tree, and the window's
// responsiveness while a selection by program enumerates the folder on the
// tree's task thread, beside the same round trip with the tree idle.
namespace {

// TREE_BENCH_COUNT sets another number of subfolders.
const int kSubfolders =
    _wgetenv(L"TREE_BENCH_COUNT") != nullptr ? _wtoi(_wgetenv(L"TREE_BENCH_COUNT")) : 5000;
constexpr UINT kProbeMessage = WM_APP + 200;

// Counts the probe messages that reached the tree's window.
class CBenchTree : public CFolderTreeCtrl
{
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbeMessage) {
            ++m_probes;
            return 0;
        }
        return CFolderTreeCtrl::HandleMessage(message, wParam, lParam);
    }

    int m_probes = 0;
};

class CHostWindow : public CWindow
{};

void PumpUntil(const std::function<bool()>& done)
{
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1000, QS_ALLINPUT);
    }
}

// Made on first use; the folders go when the process ends.
class CTreeFixture
{
public:
    CTreeFixture()
    {
        OleInitialize(nullptr);
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        wchar_t name[64];
        swprintf(name, 64, L"pixavon-tree-bench-%lu", GetCurrentProcessId());
        m_root = temp;
        m_root += name;
        CreateDirectoryW(m_root, nullptr);
        m_big = m_root;
        m_big += L"\\big";
        CreateDirectoryW(m_big, nullptr);
        for (int i = 0; i < kSubfolders; ++i)
            CreateDirectoryW(Child(i), nullptr);
        m_last = Child(kSubfolders - 1);

        m_host.Create(L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 400, 600, nullptr, nullptr, nullptr);
        RECT rect{0, 0, 380, 560};
        m_tree.Create(rect, &m_host);
        m_tree.Populate();
        WaitIdle();
        if (!m_tree.SelectPath(m_big, true))
            PumpUntil([this] { return SelectedIsBig(); });
        WaitIdle();
        m_bigItem = m_tree.GetSelectedItem();
    }
    ~CTreeFixture()
    {
        m_tree.DestroyWindow();
        m_host.DestroyWindow();
        for (int i = 0; i < kSubfolders; ++i)
            RemoveDirectoryW(Child(i));
        RemoveDirectoryW(m_big);
        RemoveDirectoryW(m_root);
        OleUninitialize();
    }

    CString Child(int index) const
    {
        wchar_t name[32];
        swprintf(name, 32, L"\\d%05d", index);
        CString path(m_big);
        path += name;
        return path;
    }
    bool SelectedIsBig() const
    {
        CString path;
        return m_tree.GetItemPath(m_tree.GetSelectedItem(), path) && _wcsicmp(path, m_big) == 0;
    }
    void WaitIdle()
    {
        PumpUntil([this] { return !m_tree.HasPendingEnumerations(); });
    }
    // Leaves the big folder closed and never enumerated.
    void Forget()
    {
        m_tree.CancelEnumerations();
        m_tree.Expand(m_bigItem, TVE_COLLAPSE);
        m_tree.ReloadItem(m_bigItem);
        m_tree.SelectItem(m_bigItem);
    }
    // A message posted to the tree's window until its window procedure has
    // it, in seconds.
    double RoundTrip()
    {
        const int before = m_tree.m_probes;
        const auto start = std::chrono::steady_clock::now();
        PostMessageW(m_tree, kProbeMessage, 0, 0);
        PumpUntil([&] { return m_tree.m_probes != before; });
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    CString m_root;
    CString m_big;
    CString m_last;
    CHostWindow m_host;
    CBenchTree m_tree;
    HTREEITEM m_bigItem = nullptr;
};

CTreeFixture& Fixture()
{
    static CTreeFixture fixture;
    return fixture;
}

void BM_ExpandFolderOf5000(benchmark::State& state)
{
    CTreeFixture& fixture = Fixture();
    for (auto _ : state) {
        state.PauseTiming();
        fixture.Forget();
        state.ResumeTiming();
        fixture.m_tree.Expand(fixture.m_bigItem, TVE_EXPAND);
    }
    state.counters["items"] = fixture.m_tree.GetChildCount(fixture.m_bigItem);
}
BENCHMARK(BM_ExpandFolderOf5000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PopulateTree(benchmark::State& state)
{
    CTreeFixture& fixture = Fixture();
    for (auto _ : state) {
        fixture.m_tree.Populate();
        fixture.WaitIdle();
    }
    // Back to the big folder for the benchmarks after this one.
    if (!fixture.m_tree.SelectPath(fixture.m_big, true))
        PumpUntil([&] { return fixture.SelectedIsBig(); });
    fixture.WaitIdle();
    fixture.m_bigItem = fixture.m_tree.GetSelectedItem();
}
BENCHMARK(BM_PopulateTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RoundTripWhileSelectPathEnumerates5000(benchmark::State& state)
{
    CTreeFixture& fixture = Fixture();
    int busy = 0;
    for (auto _ : state) {
        fixture.Forget();
        // The walk needs the big folder's children: the worker lists them.
        if (!fixture.m_tree.SelectPath(fixture.m_last, true))
            busy += fixture.m_tree.HasPendingEnumerations() ? 1 : 0;
        state.SetIterationTime(fixture.RoundTrip());
        fixture.WaitIdle();
    }
    state.counters["busy"] = busy;
}
BENCHMARK(BM_RoundTripWhileSelectPathEnumerates5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(10);

void BM_RoundTripIdleTree(benchmark::State& state)
{
    CTreeFixture& fixture = Fixture();
    fixture.WaitIdle();
    for (auto _ : state)
        state.SetIterationTime(fixture.RoundTrip());
}
BENCHMARK(BM_RoundTripIdleTree)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace
