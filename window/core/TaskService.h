#pragma once

#include "base/core/Platform.h"

#include "base/threads/ThreadPool.h"
#include "window/core/MessageService.h"
#include "window/core/ThreadSingleObserverTarget.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

class CTaskExecuter;
class CTaskProgress;

// Called on every worker thread as it starts and ends (to set up COM, say).
class CTaskThreadInitializer
{
public:
    virtual void OnThreadStart() = 0;
    virtual void OnThreadEnd() = 0;

protected:
    ~CTaskThreadInitializer() = default;
};

// What PostProgress carries: the task's id and whether the service deletes
// the object when its task is no longer recorded.
class CTaskProgress
{
public:
    CTaskProgress(int taskId, bool deleteWhenUndelivered)
        : m_taskId(taskId), m_deleteWhenUndelivered(deleteWhenUndelivered)
    {}
    virtual ~CTaskProgress() = default;

    int m_taskId;
    int m_deleteWhenUndelivered;
};

// Runs tasks on worker threads, one thread pool per queue, and reports their
// start, progress and completion on the owner thread through a private
// message service.
//
// Threading: the owner thread creates the service and calls everything but
// PostProgress (any thread); only Execute runs on the workers. The owner
// blocks without a time limit in the completion wait, CancelTask and
// CancelAllTasks with waiting, and Stop. Order of use: Create, Start,
// AddTask..., Stop, Destroy, delete.
//
// A completion whose post the system keeps refusing (a full queue) is retried
// with a short back-off; when the worker gives up, the owner finds the record
// with SweepUndeliveredCompletions, which the idle pass of its thread's
// message loops calls.
class CTaskService : public CThreadSingleObserverTarget, public IThreadPoolExecuter
{
public:
    class CTaskRecord
    {
    public:
        CTaskRecord(int id, HANDLE event, CTaskExecuter* executer, void* data)
            : m_id(id), m_event(event), m_executer(executer), m_data(data)
        {}
        ~CTaskRecord() { CloseHandle(m_event); }
        CTaskRecord(const CTaskRecord&) = delete;
        CTaskRecord& operator=(const CTaskRecord&) = delete;

        int m_id;
        int m_result = 0;
        HANDLE m_event;
        CTaskExecuter* m_executer;
        void* m_data;
        // Set by the worker that gave up posting the completion.
        std::atomic<bool> m_completionUndelivered{false};
        // Stage-clock stamps, 0 while the clock is off: when the task was
        // queued, and when its worker finished it.
        int64_t m_queuedTicks = 0;
        int64_t m_finishedTicks = 0;
    };

    // Event kinds of the private message service.
    static int TaskStartedEvent();
    static int TaskCompletedEvent();
    static int TaskProgressEvent();

    CTaskService();
    ~CTaskService() override;

    int Create(int queueCount, const UINT* threadCounts, CTaskThreadInitializer* initializer);
    int Start();
    int AddTask(CTaskExecuter* executer, void* data, int queue, int* id);
    int CancelTask(int id, bool wait);
    int CancelAllTasks(bool wait);
    // Any thread. -1 for null or a refused post (the caller keeps the object).
    int PostProgress(CTaskProgress* progress);
    int Stop();
    int Destroy();
    // Completes the records whose worker could not post the completion; the
    // number completed.
    int SweepUndeliveredCompletions();

    // The event of a recorded task, signalled once its worker is done with
    // it; null when the id is not recorded.
    HANDLE GetTaskEvent(int id) const;
    int GetPendingCount() const { return static_cast<int>(m_records.size()); }

    int OnMessage(int id, LPARAM data) override;

    bool OnThreadStart() override;
    void OnThreadEnd() override;
    void Execute(void* task) override;

protected:
    // Retries of a completion post the system refused, while not stopping.
    static constexpr int kCompletionPostAttempts = 12;

    int ExecuteTask(CTaskRecord* record);
    int FindRecord(int id) const;
    void RemoveRecordAt(int index);
    void CompleteAt(int index);

private:
    int m_running = 0;
    // Read by the workers while the owner sets it.
    std::atomic<int> m_stopping{0};
    std::vector<CThreadPool*> m_pools;
    std::vector<CTaskRecord*> m_records;
    int m_nextId = 0;
    CMessageService m_service;
    CTaskThreadInitializer* m_initializer = nullptr;
    bool m_subscribed = false;
    bool m_sweptAtIdle = false;
};

// The owner of a task: Execute runs on a worker thread, everything else on
// the service's owner thread.
class CTaskExecuter
{
public:
    virtual void OnTaskStarted(void* data) = 0;
    virtual int Execute(void* data, int id) = 0;
    // Asks a queued or running task to finish early; must not block, and must
    // make a running task end soon (the owner thread waits for it).
    virtual void Cancel(void* data) = 0;
    // index: the record's position among the pending tasks (0 the oldest);
    // the record is deleted right after.
    virtual void OnTaskCompleted(void* data, int index, int result) = 0;
    // Takes ownership of progress.
    virtual int OnTaskProgress(void* data, CTaskProgress* progress, CTaskService::CTaskRecord* record)
    {
        return 0;
    }

protected:
    ~CTaskExecuter() = default;
};
