#pragma once

#include "base/core/Platform.h"

#include "base/collections/NearestFirstQueue.h"
#include "base/core/HandleOwner.h"
#include "base/threads/ThreadPool.h"
#include "window/core/MessageService.h"
#include "window/core/ThreadSingleObserverTarget.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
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
// blocks without a time limit in CancelTask and CancelAllTasks with waiting,
// and in Stop. Order of use: Create, Start, AddTask..., Stop, Destroy,
// delete.
//
// Hand-over: a worker writes a task's start and then its completion into
// one stream under a lock. Only the first entry written while no wake-up is
// on its way posts one (a started or a completed event, whose payload means
// nothing), and the owner reports everything written so far when it comes,
// in the order written: thousands of quick jobs cost a few messages, not two
// each. A started wake-up reports starts only up to the first completion,
// which waits for its own wake-up. Completions of one queue may come in any
// order; a task's start is always reported before its completion.
//
// A completion wake-up the system keeps refusing (a full queue) is retried
// with a short back-off; when the worker gives up, the idle pass of the
// owner thread's message loops reports the stream through
// SweepUndeliveredCompletions. Before it calls an executer with more of the
// stream left, the owner posts a wake-up of its own, so a message loop the
// executer runs inside the call goes on with the rest.
//
// An ordered queue (SetOrdered) runs its tasks nearest its focus first
// instead of first in, first out: each task has a place, the owner moves the
// focus with one call, and a worker picks the task when it is free, not when
// the task is added (the pool carries one token per task). A cancelled task
// still waiting skips to the front, so its completion, and any owner waiting
// for it, does not wait behind every task nearer the focus.
class CTaskService : public CThreadSingleObserverTarget, public IThreadPoolExecuter
{
public:
    class CTaskRecord : public CNearestFirstQueue::CEntry
    {
    public:
        CTaskRecord(int id, CTaskExecuter* executer, void* data)
            : m_id(id), m_executer(executer), m_data(data)
        {}
        CTaskRecord(const CTaskRecord&) = delete;
        CTaskRecord& operator=(const CTaskRecord&) = delete;

        int m_id;
        // Written by the worker before it writes the completion.
        int m_result = 0;
        CTaskExecuter* m_executer;
        void* m_data;
        // Stage-clock stamps, 0 while the clock is off: when the task was
        // queued, and when its worker finished it.
        int64_t m_queuedTicks = 0;
        int64_t m_finishedTicks = 0;

    private:
        friend class CTaskService;
        // Under the service's lock: the worker is done with the record (it
        // touches it no more), and the event GetTaskEvent made for it.
        bool m_released = false;
        CKernelHandle m_event;
        // The queue; for an ordered one, under the lock, the next task in
        // its line of cancelled ones.
        int m_queue = -1;
        CTaskRecord* m_nextExpedited = nullptr;
    };

    // Event kinds of the private message service.
    static int TaskStartedEvent();
    static int TaskCompletedEvent();
    static int TaskProgressEvent();

    CTaskService();
    ~CTaskService() override;

    int Create(int queueCount, const UINT* threadCounts, CTaskThreadInitializer* initializer);
    int Start();
    // -20 when memory runs out. place orders the task in an ordered queue.
    int AddTask(CTaskExecuter* executer, void* data, int queue, int* id, int place = 0);
    // Makes the queue ordered; before its first task. -1 for a bad queue or
    // when memory runs out.
    int SetOrdered(int queue);
    bool IsOrdered(int queue) const;
    // Where the ordered queue's workers look first (see CNearestFirstQueue);
    // ignored for other queues.
    void SetFocus(int queue, int anchor, int first, int last);
    // A new place for a recorded task that may still be waiting; never
    // fails.
    void SetTaskPlace(int id, int place);
    int CancelTask(int id, bool wait);
    int CancelAllTasks(bool wait);
    // Any thread. -1 for null or a refused post (the caller keeps the object).
    int PostProgress(CTaskProgress* progress);
    int Stop();
    int Destroy();
    // Reports the stream when no completion wake-up is on its way (its post
    // was refused, or a message loop inside an executer's call has not
    // dispatched it); the number of tasks completed.
    int SweepUndeliveredCompletions();

    // An event signalled once the worker is done with the task (made on
    // the first call, kept with the record); null when the id is not
    // recorded or the event cannot be made.
    HANDLE GetTaskEvent(int id);
    int GetPendingCount() const { return m_liveCount; }

    // The started and completed events report the stream: -3 when that
    // found nothing left to report.
    int OnMessage(int id, LPARAM data) override;

    bool OnThreadStart() override;
    void OnThreadEnd() override;
    void Execute(void* task) override;

protected:
    // Retries of a completion wake-up the system refused, while not
    // stopping.
    static constexpr int kCompletionPostAttempts = 12;

    int ExecuteTask(CTaskRecord* record);
    // A worker's token of an ordered queue: runs the task the queue wants
    // most, if any is left.
    void ExecuteOrdered(int queue);
    // By id in constant time; null when not recorded.
    CTaskRecord* FindRecord(int id) const;
    // The record's position among the recorded tasks, 0 the oldest.
    int PositionOf(const CTaskRecord* record) const;
    void RemoveRecord(int id);

private:
    // One entry of the stream the workers write.
    struct CWritten
    {
        int id;
        bool completion;
    };

    // Worker side: appends to the stream and posts a wake-up when none is
    // on its way.
    void Write(int id, bool completion);
    // Worker side, last touch of the record.
    void Release(CTaskRecord* record);
    // Owner side: reports the stream in order, at most what was written
    // when it began (later entries bring their own wake-up); startsOnly
    // stops at the first completion. Returns the entries reported.
    int ReportWritten(bool startsOnly, int* completed);
    void Complete(CTaskRecord* record);
    // Blocks until the worker is done with the record; under m_lock.
    void WaitReleasedLocked(const CTaskRecord* record);
    void DeleteAllRecords();
    // Ordered queues: a cancelled task still waiting moves to the front line.
    void ExpediteLocked(CTaskRecord* record);
    CTaskRecord* TakeOrderedLocked(int queue);
    // Makes the task wait in its ordered queue and posts its token; false
    // (and not waiting) when either fails.
    bool PostOrdered(CTaskRecord* record);

    // One ordered queue's waiting tasks, under m_lock: the cancelled ones
    // first in the order cancelled, then the rest by place.
    struct COrderedQueue
    {
        CNearestFirstQueue waiting;
        CTaskRecord* expeditedHead = nullptr;
        CTaskRecord* expeditedTail = nullptr;
    };

    int m_running = 0;
    // Read by the workers while the owner sets it.
    std::atomic<int> m_stopping{0};
    std::vector<CThreadPool*> m_pools;
    // By queue, null for a first in, first out one; made before tasks come,
    // read by the workers under m_lock.
    std::vector<std::unique_ptr<COrderedQueue>> m_ordered;

    // Owner thread only. The records by id: slot id - m_firstId, null for a
    // gone one; a leading run of gone slots is dropped once it is half the
    // table. m_liveTree counts live slots (a Fenwick tree) for the
    // positions OnTaskCompleted is given.
    std::vector<std::unique_ptr<CTaskRecord>> m_slots;
    std::vector<int> m_liveTree;
    uint32_t m_firstId = 0;
    uint32_t m_nextId = 0;
    size_t m_goneFront = 0;
    int m_liveCount = 0;

    // Shared with the workers under m_lock. The stream has room for every
    // entry the unreleased tasks can still write (AddTask makes it), so a
    // worker never allocates. The flags: a wake-up of that kind is posted or
    // being posted.
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_releasedChanged = CONDITION_VARIABLE_INIT;
    std::vector<CWritten> m_written;
    size_t m_writtenHead = 0;
    int m_unreleased = 0;
    int m_releaseWaiters = 0;
    bool m_startWakePending = false;
    bool m_completionWakePending = false;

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
    // index: the record's position among the recorded tasks (0 the oldest)
    // at the call, the order AddTask made them in; the record is deleted
    // right after.
    virtual void OnTaskCompleted(void* data, int index, int result) = 0;
    // Takes ownership of progress.
    virtual int OnTaskProgress(void* data, CTaskProgress* progress, CTaskService::CTaskRecord* record)
    {
        return 0;
    }

protected:
    ~CTaskExecuter() = default;
};
