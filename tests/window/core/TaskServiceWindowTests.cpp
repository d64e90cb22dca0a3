// The task service: notifications on the owner thread in order, completion
// indexes, cancelling, stopping with more than 64 pending tasks, progress for
// gone tasks and completions whose post the system refuses. Waits are on the
// tasks' own events, never on time.
#include "base/core/Platform.h"

#include "support/TestWindows.h"
#include "window/core/MessageDispatcher.h"
#include "window/core/TaskService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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

} // namespace
