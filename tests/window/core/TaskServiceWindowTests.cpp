// The task service: notifications on the owner thread in order, completion
// indexes, cancelling, stopping with more than 64 pending tasks, progress for
// gone tasks and completions whose post the system refuses; a crowd of tasks
// finishing together handed over with a few wake-ups, a message loop inside
// a completion, a cancel with waiting among written completions; an ordered
// queue whose free worker takes the task nearest a focus that moves, a
// cancelled waiting task ahead of the rest, and no task lost or run twice
// while focus and places move. Waits are on the tasks' own events, never on
// time.
#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "support/TestWindows.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/TaskService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// A manual-reset event owned by the test.
class CEvent
{
public:
    CEvent() : m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~CEvent() { CloseHandle(m_event); }
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;
    operator HANDLE() const { return m_event; }

private:
    HANDLE m_event;
};

struct CTestTask
{
    int value = 0;
    // When set, Execute waits for it; Cancel sets it.
    CEvent* release = nullptr;
    CEvent entered;
    std::atomic<bool> cancelled{false};
};

class CTestExecuter : public CTaskExecuter
{
public:
    std::vector<std::string> m_log;
    std::vector<DWORD> m_ownerCallThreads;
    std::mutex m_lock;
    std::vector<DWORD> m_workerThreads;
    std::atomic<int> m_executed{0};

    void OnTaskStarted(void* data) override { Note("started " + Value(data)); }
    int Execute(void* data, int id) override
    {
        auto* task = static_cast<CTestTask*>(data);
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_workerThreads.push_back(GetCurrentThreadId());
        }
        ++m_executed;
        SetEvent(task->entered);
        if (task->release != nullptr)
            WaitForSingleObject(*task->release, INFINITE);
        return task->cancelled ? -9 : task->value * 10;
    }
    void Cancel(void* data) override
    {
        auto* task = static_cast<CTestTask*>(data);
        task->cancelled = true;
        if (task->release != nullptr)
            SetEvent(*task->release);
    }
    void OnTaskCompleted(void* data, int index, int result) override
    {
        Note("completed " + Value(data) + " at " + std::to_string(index) + " = " + std::to_string(result));
    }
    int OnTaskProgress(void* data, CTaskProgress* progress, CTaskService::CTaskRecord* record) override
    {
        Note("progress " + Value(data));
        delete progress;
        return 0;
    }

private:
    static std::string Value(void* data) { return std::to_string(static_cast<CTestTask*>(data)->value); }
    void Note(const std::string& entry)
    {
        m_log.push_back(entry);
        m_ownerCallThreads.push_back(GetCurrentThreadId());
    }
};

// Dispatches everything queued on this thread, the service's events among it.
bool PumpServiceEvents(CTaskService&)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

class TaskServiceTest : public testing::Test
{
protected:
    void SetUp() override { DrainThreadQueue(); }
    void TearDown() override { DrainThreadQueue(); }

    // Creates and starts a service with the given threads per queue.
    static void StartService(CTaskService& service, std::vector<UINT> threads)
    {
        ASSERT_EQ(service.Create(static_cast<int>(threads.size()), threads.data(), nullptr), 0);
        ASSERT_EQ(service.Start(), 0);
    }
    static void WaitFor(CTaskService& service, int id)
    {
        HANDLE event = service.GetTaskEvent(id);
        ASSERT_NE(event, nullptr);
        ASSERT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
    }

    CTestExecuter m_executer;
};

TEST_F(TaskServiceTest, NotificationsRunOnTheOwnerThreadInOrder)
{
    CTaskService service;
    StartService(service, {1});
    CTestTask first, second;
    first.value = 1;
    second.value = 2;
    int firstId = -1, secondId = -1;
    ASSERT_EQ(service.AddTask(&m_executer, &first, 0, &firstId), 0);
    ASSERT_EQ(service.AddTask(&m_executer, &second, 0, &secondId), 0);
    EXPECT_EQ(secondId, firstId + 1);
    WaitFor(service, firstId);
    WaitFor(service, secondId);
    // The work is done, but nothing has been reported yet.
    EXPECT_TRUE(m_executer.m_log.empty());
    ASSERT_TRUE(PumpServiceEvents(service));
    const std::vector<std::string> expected = {"started 1", "completed 1 at 0 = 10", "started 2",
                                               "completed 2 at 0 = 20"};
    EXPECT_EQ(m_executer.m_log, expected);
    for (DWORD thread : m_executer.m_ownerCallThreads)
        EXPECT_EQ(thread, GetCurrentThreadId());
    for (DWORD thread : m_executer.m_workerThreads)
        EXPECT_NE(thread, GetCurrentThreadId());
    EXPECT_EQ(service.GetPendingCount(), 0);
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.Destroy(), 0);
}

TEST_F(TaskServiceTest, ATaskCompletingBeforeAnOlderOneGetsIndexOne)
{
    CTaskService service;
    StartService(service, {2});
    CEvent release;
    CTestTask slow, fast;
    slow.value = 1;
    slow.release = &release;
    fast.value = 2;
    int slowId = -1, fastId = -1;
    ASSERT_EQ(service.AddTask(&m_executer, &slow, 0, &slowId), 0);
    ASSERT_EQ(WaitForSingleObject(slow.entered, INFINITE), WAIT_OBJECT_0);
    ASSERT_EQ(service.AddTask(&m_executer, &fast, 0, &fastId), 0);
    WaitFor(service, fastId);
    PumpServiceEvents(service);
    ASSERT_FALSE(m_executer.m_log.empty());
    EXPECT_EQ(m_executer.m_log.back(), "completed 2 at 1 = 20");
    SetEvent(release);
    WaitFor(service, slowId);
    PumpServiceEvents(service);
    EXPECT_EQ(m_executer.m_log.back(), "completed 1 at 0 = 10");
    ASSERT_EQ(m_executer.m_workerThreads.size(), 2u);
    EXPECT_NE(m_executer.m_workerThreads[0], m_executer.m_workerThreads[1]);
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.Destroy(), 0);
}

TEST_F(TaskServiceTest, MisuseGetsItsCode)
{
    CTestTask task;
    {
        CTaskService service;
        const UINT threads[] = {1};
        EXPECT_EQ(service.Create(0, threads, nullptr), -1);
    }
    CTaskService service;
    const UINT threads[] = {1, 1};
    ASSERT_EQ(service.Create(2, threads, nullptr), 0);
    EXPECT_EQ(service.AddTask(&m_executer, &task, 0, nullptr), -1); // not started
    ASSERT_EQ(service.Start(), 0);
    struct Case
    {
        const char* name;
        int result;
        int expected;
    };
    const Case cases[] = {
        {"start twice", service.Start(), -1},
        {"queue index equal to the count", service.AddTask(&m_executer, &task, 2, nullptr), -1},
        {"negative queue index", service.AddTask(&m_executer, &task, -1, nullptr), -1},
        {"cancel an unknown id", service.CancelTask(12345, false), -5},
        {"null progress", service.PostProgress(nullptr), -1},
        {"another event kind", service.OnMessage(1, 0), -4},
        {"completion of an unknown task", service.OnMessage(CTaskService::TaskCompletedEvent(), 999), -3},
        {"start of an unknown task", service.OnMessage(CTaskService::TaskStartedEvent(), 999), -3},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(test.result, test.expected);
    }
    EXPECT_EQ(service.GetPendingCount(), 0);
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.Stop(), -1);
    EXPECT_EQ(service.AddTask(&m_executer, &task, 0, nullptr), -1); // stopped
    EXPECT_EQ(service.GetPendingCount(), 0);
    EXPECT_EQ(service.Destroy(), 0);
}

TEST_F(TaskServiceTest, StopWithMoreThan64PendingTasksWaitsForAllAndReportsNone)
{
    CTaskService service;
    StartService(service, {1});
    CEvent release;
    std::vector<std::unique_ptr<CTestTask>> tasks;
    for (int i = 0; i < 130; ++i) {
        tasks.push_back(std::make_unique<CTestTask>());
        tasks.back()->value = i;
        if (i == 0)
            tasks.back()->release = &release;
        ASSERT_EQ(service.AddTask(&m_executer, tasks.back().get(), 0, nullptr), 0);
    }
    ASSERT_EQ(WaitForSingleObject(tasks[0]->entered, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(service.GetPendingCount(), 130);
    // The running task ends through its Cancel; the queued ones are skipped.
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.GetPendingCount(), 0);
    EXPECT_TRUE(tasks[0]->cancelled);
    EXPECT_EQ(m_executer.m_executed, 1);
    PumpServiceEvents(service);
    for (const std::string& entry : m_executer.m_log)
        EXPECT_EQ(entry.find("completed"), std::string::npos) << entry;
    EXPECT_EQ(service.Destroy(), 0);
}

TEST_F(TaskServiceTest, ATaskCancelledWithWaitIsNeverReported)
{
    CTaskService service;
    StartService(service, {1});
    CEvent release;
    CTestTask task;
    task.release = &release;
    int id = -1;
    ASSERT_EQ(service.AddTask(&m_executer, &task, 0, &id), 0);
    ASSERT_EQ(WaitForSingleObject(task.entered, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(service.CancelTask(id, true), 0);
    EXPECT_EQ(service.GetTaskEvent(id), nullptr);
    EXPECT_EQ(service.CancelTask(id, true), -5);
    // Its started and completed notifications arrive late and find no record.
    PumpServiceEvents(service);
    EXPECT_TRUE(m_executer.m_log.empty());
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.Destroy(), 0);
}

// Counts its destruction.
class CCountedProgress : public CTaskProgress
{
public:
    CCountedProgress(int id, bool deleteWhenUndelivered, int* destroyed)
        : CTaskProgress(id, deleteWhenUndelivered), m_destroyed(destroyed)
    {}
    ~CCountedProgress() override { ++*m_destroyed; }

private:
    int* m_destroyed;
};

TEST_F(TaskServiceTest, ProgressForAGoneTaskIsDeletedOnlyWithItsFlag)
{
    CTaskService service;
    StartService(service, {1});
    CEvent release;
    CTestTask task;
    task.value = 4;
    task.release = &release;
    int id = -1;
    ASSERT_EQ(service.AddTask(&m_executer, &task, 0, &id), 0);
    int destroyed = 0;
    auto kept = std::make_unique<CCountedProgress>(id + 100, false, &destroyed);
    std::thread([&] {
        EXPECT_EQ(service.PostProgress(new CCountedProgress(id, true, &destroyed)), 0);
        EXPECT_EQ(service.PostProgress(new CCountedProgress(id + 100, true, &destroyed)), 0);
        EXPECT_EQ(service.PostProgress(kept.get()), 0);
    }).join();
    PumpServiceEvents(service);
    // The live task's progress went to its executer (which deleted it), the
    // flagged one for no task was deleted by the service, the other was left.
    EXPECT_EQ(destroyed, 2);
    EXPECT_NE(std::find(m_executer.m_log.begin(), m_executer.m_log.end(), "progress 4"),
              m_executer.m_log.end());
    kept.reset();
    EXPECT_EQ(destroyed, 3);
    SetEvent(release);
    EXPECT_EQ(service.Stop(), 0);
    // Still queued when the service goes: Destroy delivers it before it
    // unsubscribes, so the flagged object is deleted, not dropped.
    std::thread([&] {
        EXPECT_EQ(service.PostProgress(new CCountedProgress(id, true, &destroyed)), 0);
    }).join();
    EXPECT_EQ(service.Destroy(), 0);
    EXPECT_EQ(destroyed, 4);
}

// A service whose completion posts the system refuses a number of times.
class CRefusingService : public CTaskService
{
public:
    std::atomic<int> m_refuseCompletions{0};
    bool Post(int kind, LPARAM data) override
    {
        if (kind == TaskCompletedEvent() && m_refuseCompletions > 0) {
            --m_refuseCompletions;
            return false;
        }
        return CTaskService::Post(kind, data);
    }
};

TEST_F(TaskServiceTest, ARefusedCompletionIsRetriedOrSweptButNeverLost)
{
    for (int refusals : {3, 1000}) {
        SCOPED_TRACE(refusals);
        m_executer.m_log.clear();
        CRefusingService service;
        StartService(service, {1});
        service.m_refuseCompletions = refusals;
        CTestTask task;
        task.value = 5;
        int id = -1;
        ASSERT_EQ(service.AddTask(&m_executer, &task, 0, &id), 0);
        WaitFor(service, id);
        PumpServiceEvents(service);
        if (refusals < 12) {
            // A few refusals: the retry got it through.
            EXPECT_EQ(service.SweepUndeliveredCompletions(), 0);
        } else {
            // The worker gave up: the owner thread's next idle pass sweeps
            // the record and completes the task.
            EXPECT_EQ(m_executer.m_log, (std::vector<std::string>{"started 5"}));
            CMessageDispatcher loop;
            loop.OnIdle(0);
        }
        EXPECT_EQ(m_executer.m_log, (std::vector<std::string>{"started 5", "completed 5 at 0 = 50"}));
        EXPECT_EQ(service.GetPendingCount(), 0);
        EXPECT_EQ(service.SweepUndeliveredCompletions(), 0);
        EXPECT_EQ(service.Stop(), 0);
        EXPECT_EQ(service.Destroy(), 0);
    }
}

// Counts the wake-ups the workers and the owner post, and refuses completion
// wake-ups while told to.
class CCountingService : public CTaskService
{
public:
    std::atomic<int> m_startedPosts{0};
    std::atomic<int> m_completedPosts{0};
    std::atomic<bool> m_refuseCompletions{false};
    bool Post(int kind, LPARAM data) override
    {
        if (kind == TaskCompletedEvent()) {
            if (m_refuseCompletions)
                return false;
            ++m_completedPosts;
        } else if (kind == TaskStartedEvent()) {
            ++m_startedPosts;
        }
        return CTaskService::Post(kind, data);
    }
};

// Counts each task's calls and checks their order; a hook may run inside a
// completion.
struct CCountedTask : CTestTask
{
    int id = -1;
    int starts = 0;
    int completions = 0;
    int lastIndex = -1;
    // The depth of the completion call in nested reports, 0 the outermost.
    int completedAtDepth = -1;
    bool completedBeforeStart = false;
};

class CCountingExecuter : public CTestExecuter
{
public:
    // Runs inside the completion of the task with this value, once.
    int m_hookValue = -1;
    std::function<void()> m_hook;
    int m_depth = 0;

    void OnTaskStarted(void* data) override
    {
        ++static_cast<CCountedTask*>(data)->starts;
        CTestExecuter::OnTaskStarted(data);
    }
    void OnTaskCompleted(void* data, int index, int result) override
    {
        auto* task = static_cast<CCountedTask*>(data);
        ++task->completions;
        task->lastIndex = index;
        task->completedAtDepth = m_depth;
        if (task->starts == 0)
            task->completedBeforeStart = true;
        CTestExecuter::OnTaskCompleted(data, index, result);
        if (task->value == m_hookValue && m_hook) {
            auto hook = std::move(m_hook);
            m_hook = nullptr;
            ++m_depth;
            hook();
            --m_depth;
        }
    }
};

class TaskServiceBatchTest : public TaskServiceTest
{
protected:
    // Queues count tasks (values 0 ...) on queue 0.
    void AddTasks(CTaskService& service, int count)
    {
        for (int i = 0; i < count; ++i) {
            m_tasks.push_back(std::make_unique<CCountedTask>());
            m_tasks.back()->value = i;
            ASSERT_EQ(service.AddTask(&m_counting, m_tasks.back().get(), 0, &m_tasks.back()->id), 0);
        }
    }
    // Waits until every task's worker is done with it; nothing is reported
    // meanwhile, as this thread does not pump.
    void WaitForAll(CTaskService& service)
    {
        for (const auto& task : m_tasks)
            WaitFor(service, task->id);
    }
    // Each task started once and completed once with its own result, its
    // start reported first.
    void ExpectEachReportedOnce(int skipValue = -1)
    {
        for (const auto& task : m_tasks) {
            SCOPED_TRACE(task->value);
            if (task->value == skipValue) {
                EXPECT_EQ(task->completions, 0);
                continue;
            }
            EXPECT_EQ(task->starts, 1);
            EXPECT_EQ(task->completions, 1);
            EXPECT_FALSE(task->completedBeforeStart);
        }
    }

    CCountingExecuter m_counting;
    std::vector<std::unique_ptr<CCountedTask>> m_tasks;
};

TEST_F(TaskServiceBatchTest, ManyTasksFinishingTogetherAreReportedOnceEachWithAFewWakeUps)
{
    CCountingService service;
    StartService(service, {4});
    AddTasks(service, 500);
    WaitForAll(service);
    EXPECT_TRUE(m_counting.m_log.empty());
    PumpServiceEvents(service);
    ExpectEachReportedOnce();
    // The first start's wake-up, the first completion's, and the one the
    // owner posts before its first call with more to report: 3 in all,
    // where one per start and one per completion would be 1,000.
    EXPECT_EQ(service.m_startedPosts + service.m_completedPosts, 3);
    for (DWORD thread : m_counting.m_ownerCallThreads)
        EXPECT_EQ(thread, GetCurrentThreadId());
    EXPECT_EQ(service.GetPendingCount(), 0);
    EXPECT_EQ(service.SweepUndeliveredCompletions(), 0);
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.Destroy(), 0);
}

TEST_F(TaskServiceBatchTest, TheOldestTaskOfAFinishedCrowdIsReportedAtPositionZero)
{
    CCountingService service;
    StartService(service, {1});
    AddTasks(service, 100);
    WaitForAll(service);
    PumpServiceEvents(service);
    ExpectEachReportedOnce();
    // One worker finishes them in the order given, and each completion
    // removes the oldest record.
    for (const auto& task : m_tasks)
        EXPECT_EQ(task->lastIndex, 0) << task->value;
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.Destroy(), 0);
}

TEST_F(TaskServiceBatchTest, AMessageLoopInsideACompletionReportsTheRestOnceEach)
{
    CCountingService service;
    // One worker: the stream is each task's start and completion in turn,
    // so the rest of it follows the third completion.
    StartService(service, {1});
    AddTasks(service, 60);
    WaitForAll(service);
    // The third completion runs a message loop, as a modal dialog would.
    m_counting.m_hookValue = 2;
    int nestedReports = -1;
    m_counting.m_hook = [&] {
        const size_t before = m_counting.m_log.size();
        PumpServiceEvents(service);
        nestedReports = static_cast<int>(m_counting.m_log.size() - before);
    };
    PumpServiceEvents(service);
    ExpectEachReportedOnce();
    // The loop inside went on with the rest of the stream rather than
    // leaving it until the outer call returned.
    EXPECT_GT(nestedReports, 0);
    int nested = 0;
    for (const auto& task : m_tasks)
        nested += task->completedAtDepth == 1 ? 1 : 0;
    EXPECT_GT(nested, 0);
    EXPECT_EQ(service.GetPendingCount(), 0);
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.Destroy(), 0);
}

TEST_F(TaskServiceBatchTest, ATaskCancelledWithWaitAmongWrittenCompletionsIsNeverReported)
{
    struct Case
    {
        const char* name;
        // Cancelled inside the completion of the task with this value; -1:
        // by the test before it pumps.
        int insideValue;
    };
    const Case cases[] = {
        {"cancelled before the report", -1},
        {"cancelled by an earlier task's completion", 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_tasks.clear();
        m_counting.m_log.clear();
        CCountingService service;
        StartService(service, {3});
        AddTasks(service, 40);
        WaitForAll(service);
        const int victim = 20;
        const int victimId = m_tasks[victim]->id;
        int cancelled = 1;
        if (test.insideValue < 0) {
            cancelled = service.CancelTask(victimId, true);
        } else {
            m_counting.m_hookValue = test.insideValue;
            m_counting.m_hook = [&] { cancelled = service.CancelTask(victimId, true); };
        }
        PumpServiceEvents(service);
        EXPECT_EQ(cancelled, 0);
        EXPECT_TRUE(m_tasks[victim]->cancelled);
        ExpectEachReportedOnce(victim);
        EXPECT_EQ(service.GetTaskEvent(victimId), nullptr);
        EXPECT_EQ(service.GetPendingCount(), 0);
        EXPECT_EQ(service.Stop(), 0);
        EXPECT_EQ(service.Destroy(), 0);
    }
}

TEST_F(TaskServiceBatchTest, RefusedCompletionWakeUpsLeaveTheCrowdToTheSweep)
{
    CCountingService service;
    StartService(service, {8});
    CEvent release;
    for (int i = 0; i < 8; ++i) {
        m_tasks.push_back(std::make_unique<CCountedTask>());
        m_tasks.back()->value = i;
        m_tasks.back()->release = &release;
        ASSERT_EQ(service.AddTask(&m_counting, m_tasks.back().get(), 0, &m_tasks.back()->id), 0);
    }
    // All eight run before any ends, so every start is written ahead of
    // every completion.
    for (const auto& task : m_tasks)
        ASSERT_EQ(WaitForSingleObject(task->entered, INFINITE), WAIT_OBJECT_0);
    service.m_refuseCompletions = true;
    SetEvent(release);
    WaitForAll(service);
    PumpServiceEvents(service);
    for (const auto& task : m_tasks) {
        EXPECT_EQ(task->starts, 1) << task->value;
        EXPECT_EQ(task->completions, 0) << task->value;
    }
    // The owner thread's idle pass: every task completes, once.
    EXPECT_EQ(service.SweepUndeliveredCompletions(), 8);
    ExpectEachReportedOnce();
    EXPECT_EQ(service.SweepUndeliveredCompletions(), 0);
    EXPECT_EQ(service.GetPendingCount(), 0);
    service.m_refuseCompletions = false;
    EXPECT_EQ(service.Stop(), 0);
    EXPECT_EQ(service.Destroy(), 0);
}

// An ordered queue's worker picks the waiting task nearest the focus when
// it is free. Every task of these tests records itself as it starts and
// waits for its own release (or its cancel), so the test sees which task
// the worker took next before letting it go on.
class COrderExecuter : public CTaskExecuter
{
public:
    struct CTask
    {
        int place = 0;
        bool hold = true;
        CEvent release;
        std::atomic<bool> cancelled{false};
        std::atomic<int> runs{0};
        int completions = 0;
        int result = 0;
    };

    std::mutex m_lock;
    std::vector<int> m_started;
    size_t m_read = 0;
    // Auto-reset: set each time a task starts on a worker.
    CKernelHandle m_startedEvent{CreateEventW(nullptr, FALSE, FALSE, nullptr)};

    void OnTaskStarted(void*) override {}
    int Execute(void* data, int) override
    {
        auto* task = static_cast<CTask*>(data);
        ++task->runs;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_started.push_back(task->place);
        }
        SetEvent(m_startedEvent.Get());
        if (task->hold)
            WaitForSingleObject(task->release, INFINITE);
        return task->cancelled ? -3 : task->place;
    }
    void Cancel(void* data) override
    {
        auto* task = static_cast<CTask*>(data);
        task->cancelled = true;
        SetEvent(task->release);
    }
    void OnTaskCompleted(void* data, int, int result) override
    {
        auto* task = static_cast<CTask*>(data);
        ++task->completions;
        task->result = result;
    }

    // The place of the next task a worker started, in the order they
    // started (two starts may share one wake-up: a cancelled task ends at
    // once and its worker goes straight on); -1 when none started within
    // the handshake bound (a broken order keeps the worker away).
    int NextStarted()
    {
        for (;;) {
            {
                std::lock_guard<std::mutex> guard(m_lock);
                if (m_read < m_started.size())
                    return m_started[m_read++];
            }
            if (WaitForSingleObject(m_startedEvent.Get(), 20000) != WAIT_OBJECT_0)
                return -1;
        }
    }
};

class TaskServiceOrderTest : public TaskServiceTest
{
protected:
    void StartOrdered(UINT threads)
    {
        StartService(m_service, {threads});
        ASSERT_EQ(m_service.SetOrdered(0), 0);
        EXPECT_TRUE(m_service.IsOrdered(0));
    }
    COrderExecuter::CTask& Add(int place, bool hold = true)
    {
        m_tasks.push_back(std::make_unique<COrderExecuter::CTask>());
        COrderExecuter::CTask& task = *m_tasks.back();
        task.place = place;
        task.hold = hold;
        int id = -1;
        EXPECT_EQ(m_service.AddTask(&m_order, &task, 0, &id, place), 0);
        m_ids.push_back(id);
        return task;
    }
    COrderExecuter::CTask& At(int place)
    {
        for (auto& task : m_tasks) {
            if (task->place == place)
                return *task;
        }
        ADD_FAILURE() << "no task at " << place;
        return *m_tasks.front();
    }
    int IdAt(int place)
    {
        for (size_t i = 0; i < m_tasks.size(); ++i) {
            if (m_tasks[i]->place == place)
                return m_ids[i];
        }
        return -1;
    }
    void TearDown() override
    {
        for (auto& task : m_tasks)
            SetEvent(task->release);
        m_service.Stop();
        m_service.Destroy();
        TaskServiceTest::TearDown();
    }

    COrderExecuter m_order;
    CTaskService m_service;
    std::vector<std::unique_ptr<COrderExecuter::CTask>> m_tasks;
    std::vector<int> m_ids;
};

TEST_F(TaskServiceOrderTest, AFreeWorkerTakesTheWaitingTaskNearestTheFocusAsTheFocusMoves)
{
    StartOrdered(1);
    // The first task is taken at once and keeps the only worker while the
    // rest wait.
    Add(100);
    ASSERT_EQ(m_order.NextStarted(), 100);
    for (int place = 0; place < 12; ++place)
        Add(place);
    struct CStep
    {
        int anchor, first, last;
        // Places started next, one release each.
        std::vector<int> next;
    };
    const CStep steps[] = {
        {0, 0, 3, {0, 1}},
        // A scroll down: the new page, then outward from it.
        {8, 8, 11, {8, 9, 10, 11, 7}},
        // Back up to the middle, the anchor at the page's end.
        {5, 2, 5, {5, 4, 3, 2, 6}},
    };
    int running = 100;
    for (const CStep& step : steps) {
        SCOPED_TRACE("focus at " + std::to_string(step.anchor));
        m_service.SetFocus(0, step.anchor, step.first, step.last);
        for (int expected : step.next) {
            SetEvent(At(running).release);
            running = m_order.NextStarted();
            ASSERT_EQ(running, expected);
        }
    }
    SetEvent(At(running).release);
    for (auto& task : m_tasks)
        SetEvent(task->release);
    for (int id : m_ids)
        WaitFor(m_service, id);
    PumpServiceEvents(m_service);
    for (auto& task : m_tasks) {
        EXPECT_EQ(task->runs.load(), 1) << task->place;
        EXPECT_EQ(task->completions, 1) << task->place;
        EXPECT_EQ(task->result, task->place);
    }
    EXPECT_EQ(m_service.GetPendingCount(), 0);
}

TEST_F(TaskServiceOrderTest, ACancelledWaitingTaskRunsBeforeTasksNearerTheFocusAndEndsCancelled)
{
    StartOrdered(1);
    Add(100);
    ASSERT_EQ(m_order.NextStarted(), 100);
    for (int place = 0; place < 6; ++place)
        Add(place);
    m_service.SetFocus(0, 0, 0, 0);
    ASSERT_EQ(m_service.CancelTask(IdAt(5), false), 0);
    SetEvent(At(100).release);
    // Far from the focus, but cancelled: it goes first and ends at once.
    EXPECT_EQ(m_order.NextStarted(), 5);
    EXPECT_EQ(m_order.NextStarted(), 0);
    WaitFor(m_service, IdAt(5));
    PumpServiceEvents(m_service);
    EXPECT_EQ(At(5).completions, 1);
    EXPECT_EQ(At(5).result, -3);
    // A place given while it waits counts when the worker chooses.
    m_service.SetTaskPlace(IdAt(4), -1);
    m_service.SetFocus(0, -1, -1, -1);
    SetEvent(At(0).release);
    EXPECT_EQ(m_order.NextStarted(), 4);
}

TEST_F(TaskServiceOrderTest, StopWithManyWaitingOrderedTasksRunsNoneOfThemAndReportsNone)
{
    StartOrdered(1);
    Add(1000);
    ASSERT_EQ(m_order.NextStarted(), 1000);
    for (int place = 0; place < 130; ++place)
        Add(place);
    EXPECT_EQ(m_service.GetPendingCount(), 131);
    // Every waiting task goes to the front as cancelled and is skipped.
    EXPECT_EQ(m_service.Stop(), 0);
    EXPECT_EQ(m_service.GetPendingCount(), 0);
    EXPECT_TRUE(At(1000).cancelled);
    PumpServiceEvents(m_service);
    for (auto& task : m_tasks) {
        EXPECT_EQ(task->runs.load(), task->place == 1000 ? 1 : 0) << task->place;
        EXPECT_EQ(task->completions, 0) << task->place;
    }
}

TEST_F(TaskServiceOrderTest, NoTaskIsLostOrRunTwiceWhileTheFocusAndPlacesMoveUnderBusyWorkers)
{
    StartOrdered(3);
    constexpr int kTasks = 300;
    for (int place = 0; place < kTasks; ++place)
        Add(place, false);
    // The owner moves the focus and shifts places while the workers take
    // tasks; whatever the interleaving, each runs and completes once.
    for (int round = 0; round < 200; ++round) {
        const int anchor = (round * 37) % kTasks;
        m_service.SetFocus(0, anchor, anchor, anchor + 20);
        m_service.SetTaskPlace(m_ids[static_cast<size_t>((round * 13) % kTasks)], kTasks - anchor);
        if (round % 50 == 0)
            m_service.CancelTask(m_ids[static_cast<size_t>(round)], false);
        PumpServiceEvents(m_service);
    }
    // Tasks reported while the focus moved have no record left to wait on.
    for (int id : m_ids) {
        if (HANDLE event = m_service.GetTaskEvent(id)) {
            ASSERT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
        }
    }
    PumpServiceEvents(m_service);
    for (auto& task : m_tasks) {
        EXPECT_EQ(task->runs.load(), 1) << task->place;
        EXPECT_EQ(task->completions, 1) << task->place;
    }
    EXPECT_EQ(m_service.GetPendingCount(), 0);
}

TEST_F(TaskServiceOrderTest, OnlyAnExistingQueueCanBeOrderedAndOtherQueuesIgnoreTheFocus)
{
    const UINT threads[] = {1, 1};
    ASSERT_EQ(m_service.Create(2, threads, nullptr), 0);
    ASSERT_EQ(m_service.Start(), 0);
    EXPECT_EQ(m_service.SetOrdered(2), -1);
    EXPECT_EQ(m_service.SetOrdered(-1), -1);
    EXPECT_FALSE(m_service.IsOrdered(0));
    EXPECT_FALSE(m_service.IsOrdered(5));
    ASSERT_EQ(m_service.SetOrdered(1), 0);
    EXPECT_EQ(m_service.SetOrdered(1), 0);
    EXPECT_TRUE(m_service.IsOrdered(1));
    EXPECT_FALSE(m_service.IsOrdered(0));
    // Queue 0 stays first in, first out whatever its focus and places.
    m_service.SetFocus(0, 9, 9, 9);
    Add(100);
    ASSERT_EQ(m_order.NextStarted(), 100);
    Add(1);
    Add(9);
    SetEvent(At(100).release);
    EXPECT_EQ(m_order.NextStarted(), 1);
    SetEvent(At(1).release);
    EXPECT_EQ(m_order.NextStarted(), 9);
    m_service.SetTaskPlace(12345, 3);
}

} // namespace
