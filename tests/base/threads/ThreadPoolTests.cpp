#include "base/core/Platform.h"

#include "base/threads/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Bounds the waits for things that must happen, so that a broken pool fails
// the test instead of hanging it. Nothing is asserted about how long they take.
constexpr DWORD kMustHappen = 10000;

class CEvent
{
public:
    CEvent() : m_handle(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CEvent() { ::CloseHandle(m_handle); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set() { ::SetEvent(m_handle); }
    bool Wait(DWORD milliseconds) { return ::WaitForSingleObject(m_handle, milliseconds) == WAIT_OBJECT_0; }

private:
    HANDLE m_handle;
};

// Tasks are numbered; the pointer the pool carries encodes the number.
void* TaskOf(size_t id)
{
    return reinterpret_cast<void*>((id + 1) * 16);
}

size_t IdOf(void* task)
{
    return reinterpret_cast<uintptr_t>(task) / 16 - 1;
}

// Counts every call it receives, per task number and per thread.
class CCountingExecuter : public IThreadPoolExecuter
{
public:
    explicit CCountingExecuter(size_t taskCount = 0)
        : m_runs(new std::atomic<int>[taskCount]()), m_taskCount(taskCount)
    {}

    bool OnThreadStart() override
    {
        const int call = m_starts++;
        return call >= m_refusedStarts;
    }
    void OnThreadEnd() override
    {
        ++m_ends;
        if (m_onEnd)
            m_onEnd();
    }
    void Execute(void* task) override
    {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_threads.insert(::GetCurrentThreadId());
        }
        const size_t id = IdOf(task);
        if (id < m_taskCount)
            ++m_runs[id];
        else
            ++m_strays;
        if (m_onTask)
            m_onTask(id);
    }

    // Task numbers not run exactly once.
    std::vector<size_t> NotRunOnce() const
    {
        std::vector<size_t> wrong;
        for (size_t id = 0; id < m_taskCount; ++id) {
            if (m_runs[id] != 1)
                wrong.push_back(id);
        }
        return wrong;
    }
    size_t ThreadCount()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_threads.size();
    }

    std::atomic<int> m_starts{0};
    std::atomic<int> m_ends{0};
    std::atomic<int> m_strays{0};
    // The first this many OnThreadStart calls answer false.
    int m_refusedStarts = 0;
    std::function<void(size_t)> m_onTask;
    std::function<void()> m_onEnd;

private:
    std::unique_ptr<std::atomic<int>[]> m_runs;
    size_t m_taskCount;
    std::mutex m_lock;
    std::set<DWORD> m_threads;
};

TEST(ThreadPool, StartRefusesBadRequestsAndStopNeedsAStartedPool)
{
    CCountingExecuter executer;
    CThreadPool pool;
    EXPECT_FALSE(pool.Stop());
    EXPECT_FALSE(pool.Post(TaskOf(0)));
    EXPECT_FALSE(pool.Start(nullptr, 4));
    EXPECT_FALSE(pool.Start(&executer, 0));
    EXPECT_FALSE(pool.IsStarted());
    EXPECT_EQ(executer.m_starts.load(), 0);

    ASSERT_TRUE(pool.Start(&executer, 2));
    EXPECT_TRUE(pool.IsStarted());
    EXPECT_FALSE(pool.Start(&executer, 2));
    EXPECT_TRUE(pool.Stop());
    EXPECT_FALSE(pool.IsStarted());
    EXPECT_FALSE(pool.Stop());
    EXPECT_FALSE(pool.Post(TaskOf(0)));
    EXPECT_EQ(executer.m_starts.load(), 2);
    EXPECT_EQ(executer.m_ends.load(), 2);
}

TEST(ThreadPool, EveryTaskRunsOnceAcrossAllWorkers)
{
    constexpr UINT kWorkers = 4;
    constexpr size_t kBarrier = kWorkers;
    constexpr size_t kTasks = kBarrier + 2000;
    CCountingExecuter executer(kTasks);
    // The first four tasks each wait until all four are running: only four
    // workers busy at once get past, so every worker takes part.
    std::atomic<size_t> arrived{0};
    CEvent allArrived;
    std::atomic<int> barrierTimeouts{0};
    executer.m_onTask = [&](size_t id) {
        if (id >= kBarrier)
            return;
        if (++arrived == kBarrier)
            allArrived.Set();
        if (!allArrived.Wait(kMustHappen))
            ++barrierTimeouts;
    };

    CThreadPool pool;
    ASSERT_TRUE(pool.Start(&executer, kWorkers));
    for (size_t id = 0; id < kBarrier; ++id)
        ASSERT_TRUE(pool.Post(TaskOf(id)));
    // The rest come from several threads at once.
    constexpr size_t kPosters = 4;
    std::atomic<int> refused{0};
    std::vector<std::thread> posters;
    for (size_t p = 0; p < kPosters; ++p) {
        posters.emplace_back([&, p] {
            for (size_t id = kBarrier + p; id < kTasks; id += kPosters) {
                if (!pool.Post(TaskOf(id)))
                    ++refused;
            }
        });
    }
    for (std::thread& poster : posters)
        poster.join();
    EXPECT_EQ(refused.load(), 0);

    EXPECT_TRUE(pool.Stop());
    // Stop returns only after every worker has ended.
    EXPECT_EQ(executer.m_ends.load(), static_cast<int>(kWorkers));
    EXPECT_EQ(executer.m_starts.load(), static_cast<int>(kWorkers));
    EXPECT_EQ(barrierTimeouts.load(), 0);
    EXPECT_EQ(executer.ThreadCount(), kWorkers);
    EXPECT_EQ(executer.NotRunOnce(), std::vector<size_t>());
    EXPECT_EQ(executer.m_strays.load(), 0);
}

TEST(ThreadPool, StopRunsTheTasksStillQueuedAndThePoolStartsAgain)
{
    constexpr UINT kWorkers = 2;
    constexpr size_t kTasks = 3000;
    CCountingExecuter executer(kTasks);
    // Both workers are held on their first task while the rest queue up.
    CEvent gate;
    executer.m_onTask = [&](size_t id) {
        if (id < kWorkers)
            gate.Wait(kMustHappen);
    };
    CThreadPool pool;
    ASSERT_TRUE(pool.Start(&executer, kWorkers));
    for (size_t id = 0; id < kTasks; ++id)
        ASSERT_TRUE(pool.Post(TaskOf(id)));
    gate.Set();
    EXPECT_TRUE(pool.Stop());
    EXPECT_EQ(executer.NotRunOnce(), std::vector<size_t>());
    EXPECT_EQ(executer.m_ends.load(), static_cast<int>(kWorkers));

    // A stopped pool starts afresh, with a new executer.
    CCountingExecuter second(10);
    ASSERT_TRUE(pool.Start(&second, 3));
    for (size_t id = 0; id < 10; ++id)
        ASSERT_TRUE(pool.Post(TaskOf(id)));
    EXPECT_TRUE(pool.Stop());
    EXPECT_EQ(second.NotRunOnce(), std::vector<size_t>());
    EXPECT_EQ(second.m_ends.load(), 3);
}

TEST(ThreadPool, WorkersRefusedByTheExecuterEndAtOnce)
{
    struct Case
    {
        int refused;
        bool postTasks;
    };
    // With every worker refused nothing would run the tasks, so none are posted.
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}}) {
        SCOPED_TRACE(c.refused);
        constexpr size_t kTasks = 50;
        CCountingExecuter executer(kTasks);
        executer.m_refusedStarts = c.refused;
        CThreadPool pool;
        ASSERT_TRUE(pool.Start(&executer, 3));
        if (c.postTasks) {
            for (size_t id = 0; id < kTasks; ++id)
                ASSERT_TRUE(pool.Post(TaskOf(id)));
        }
        EXPECT_TRUE(pool.Stop());
        EXPECT_EQ(executer.m_starts.load(), 3);
        EXPECT_EQ(executer.m_ends.load(), 3 - c.refused);
        if (c.postTasks) {
            EXPECT_EQ(executer.NotRunOnce(), std::vector<size_t>());
            EXPECT_LE(executer.ThreadCount(), static_cast<size_t>(3 - c.refused));
        }
    }
}

TEST(ThreadPool, TheEndValueCannotBePostedAsATask)
{
    // Were it queued, the one worker would end on it and never run the task
    // posted after it.
    CCountingExecuter executer(1);
    CThreadPool pool;
    ASSERT_TRUE(pool.Start(&executer, 1));
    EXPECT_FALSE(pool.Post(reinterpret_cast<void*>(~uintptr_t{0})));
    ASSERT_TRUE(pool.Post(TaskOf(0)));
    EXPECT_TRUE(pool.Stop());
    EXPECT_EQ(executer.NotRunOnce(), std::vector<size_t>());
    EXPECT_EQ(executer.m_ends.load(), 1);
}

TEST(ThreadPool, DestroyingAStartedPoolStopsIt)
{
    constexpr size_t kTasks = 100;
    CCountingExecuter executer(kTasks);
    {
        CThreadPool pool;
        ASSERT_TRUE(pool.Start(&executer, 3));
        for (size_t id = 0; id < kTasks; ++id)
            ASSERT_TRUE(pool.Post(TaskOf(id)));
    }
    EXPECT_EQ(executer.m_ends.load(), 3);
    EXPECT_EQ(executer.NotRunOnce(), std::vector<size_t>());
}

// A pool whose Nth worker thread cannot be made, or is made but held back
// from starting until another worker has ended.
class CFaultyPool : public CThreadPool
{
public:
    enum class Fault
    {
        None,
        CreationFails,
        StartStalls,
    };

    CFaultyPool(Fault fault, UINT faultyWorker) : m_fault(fault), m_faultyWorker(faultyWorker) {}
    ~CFaultyPool() override
    {
        for (HANDLE thread : m_made)
            ::CloseHandle(thread);
    }

    using CThreadPool::GetStartTimeout;
    using CThreadPool::SetStartTimeout;

    // Opens the gate of the held-back worker.
    void Release() { m_gate.Set(); }
    // Whether every thread made so far has ended.
    bool AllMadeThreadsEnded() const
    {
        for (HANDLE thread : m_made) {
            if (::WaitForSingleObject(thread, 0) != WAIT_OBJECT_0)
                return false;
        }
        return true;
    }
    size_t MadeCount() const { return m_made.size(); }
    void Heal() { m_fault = Fault::None; }

protected:
    HANDLE CreateWorkerThread(LPTHREAD_START_ROUTINE procedure, void* parameter) override
    {
        const UINT worker = ++m_calls;
        HANDLE thread = nullptr;
        if (m_fault == Fault::CreationFails && worker == m_faultyWorker) {
            ::SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (m_fault == Fault::StartStalls && worker == m_faultyWorker) {
            m_held = {this, procedure, parameter};
            thread = ::CreateThread(nullptr, 0, &HeldBack, &m_held, 0, nullptr);
            // This worker cannot signal before the gate opens, and the gate
            // opens only once Start has given up on it: no wait of any length
            // can succeed, so a short one keeps the test quick.
            SetStartTimeout(0);
        } else {
            thread = CThreadPool::CreateWorkerThread(procedure, parameter);
        }
        if (thread != nullptr) {
            HANDLE copy = nullptr;
            ::DuplicateHandle(::GetCurrentProcess(), thread, ::GetCurrentProcess(), &copy, SYNCHRONIZE, FALSE,
                              0);
            m_made.push_back(copy);
        }
        return thread;
    }

private:
    struct Held
    {
        CFaultyPool* pool;
        LPTHREAD_START_ROUTINE procedure;
        void* parameter;
    };
    static DWORD WINAPI HeldBack(void* parameter)
    {
        auto* held = static_cast<Held*>(parameter);
        // Bounded, so that a Start that waited for ever would end up
        // succeeding (and fail the test) instead of hanging it.
        held->pool->m_gate.Wait(kMustHappen);
        return held->procedure(held->parameter);
    }

    Fault m_fault;
    UINT m_faultyWorker;
    UINT m_calls = 0;
    Held m_held = {};
    CEvent m_gate;
    std::vector<HANDLE> m_made;
};

// After a failed start nothing of it is left running: every worker made has
// ended (through OnThreadEnd when it started), the port is gone, and the pool
// can be started again.
void ExpectCleanFailedStart(CFaultyPool& pool, CCountingExecuter& executer, size_t made)
{
    EXPECT_FALSE(pool.IsStarted());
    EXPECT_EQ(pool.MadeCount(), made);
    EXPECT_TRUE(pool.AllMadeThreadsEnded());
    EXPECT_EQ(executer.m_starts.load(), static_cast<int>(made));
    EXPECT_EQ(executer.m_ends.load(), static_cast<int>(made));
    EXPECT_FALSE(pool.Post(TaskOf(0)));
    EXPECT_FALSE(pool.Stop());

    pool.Heal();
    pool.SetStartTimeout(CThreadPool::kStartTimeout);
    CCountingExecuter again(20);
    ASSERT_TRUE(pool.Start(&again, 4));
    for (size_t id = 0; id < 20; ++id)
        ASSERT_TRUE(pool.Post(TaskOf(id)));
    EXPECT_TRUE(pool.Stop());
    EXPECT_EQ(again.NotRunOnce(), std::vector<size_t>());
    EXPECT_EQ(again.m_ends.load(), 4);
    EXPECT_EQ(executer.m_ends.load(), static_cast<int>(made)); // the old executer is not called again
}

TEST(ThreadPool, AWorkerThatCannotBeMadeFailsTheStartAndEndsTheOthers)
{
    for (UINT failing : {1u, 2u, 4u}) {
        SCOPED_TRACE(failing);
        CCountingExecuter executer;
        CFaultyPool pool(CFaultyPool::Fault::CreationFails, failing);
        EXPECT_FALSE(pool.Start(&executer, 4));
        ExpectCleanFailedStart(pool, executer, failing - 1);
    }
}

TEST(ThreadPool, AWorkerThatDoesNotStartInTimeFailsTheStartAndEndsTheOthers)
{
    // The held-back worker is let go when an earlier worker ends, which
    // happens only once Start has given up waiting for it; it must then be
    // stopped and joined like the others, late start and all.
    for (UINT stalling : {2u, 4u}) {
        SCOPED_TRACE(stalling);
        CCountingExecuter executer;
        CFaultyPool pool(CFaultyPool::Fault::StartStalls, stalling);
        EXPECT_EQ(pool.GetStartTimeout(), 5000u);
        executer.m_onEnd = [&pool] { pool.Release(); };
        EXPECT_FALSE(pool.Start(&executer, 4));
        executer.m_onEnd = nullptr;
        ExpectCleanFailedStart(pool, executer, stalling);
    }
}

} // namespace
