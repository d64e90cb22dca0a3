#pragma once

#include "base/core/Platform.h"

// The receiver of a pool's calls. All three run on the pool's worker
// threads, several at once.
class IThreadPoolExecuter
{
public:
    // First call on each worker; false ends the worker at once, without
    // OnThreadEnd.
    virtual bool OnThreadStart() = 0;
    // Last call on each worker whose OnThreadStart answered true.
    virtual void OnThreadEnd() = 0;
    // Runs one posted task; the task is the executer's own opaque value.
    virtual void Execute(void* task) = 0;

protected:
    ~IThreadPoolExecuter() = default;
};

// Worker threads fed through an I/O completion port. Each posted task is
// taken by exactly one worker, in the order of posting; tasks posted before
// Stop are all run before the workers end.
//
// Start, Stop and destruction run on the owner's thread, never on a worker
// (Stop waits for every worker to end). Post may be called from any thread
// while the pool is started. The executer is not owned; it must stay alive
// until Stop (or the destructor) returns, and it is never called once Start
// has failed or Stop has returned.
class CThreadPool
{
public:
    // How long Start waits for each worker to come up.
    static constexpr DWORD kStartTimeout = 5000;

    CThreadPool() = default;
    // Stops the pool when it is still started.
    virtual ~CThreadPool();

    CThreadPool(const CThreadPool&) = delete;
    CThreadPool& operator=(const CThreadPool&) = delete;

    // Starts threadCount workers, each up and signalled before the next is
    // made. False when the executer is null, threadCount is 0, the pool is
    // started, or any part of the start fails; a failed start has stopped and
    // joined the workers it made and leaves the pool stopped.
    bool Start(IThreadPoolExecuter* executer, UINT threadCount);
    // Queues one task. False when the pool is not started, the system refuses
    // the packet, or task is the all-bits-set value that tells a worker to
    // end.
    bool Post(void* task);
    // Lets every worker finish the tasks queued before it, then waits for all
    // of them to end. False when the pool is not started.
    bool Stop();
    bool IsStarted() const { return m_started; }

protected:
    // The worker's loop: OnThreadStart, then Execute for each task until the
    // end packet or a failed wait, then OnThreadEnd.
    virtual void ThreadMain();

    // Makes one worker thread running procedure(parameter); null on failure.
    // Tests override it to make a start fail or stall.
    virtual HANDLE CreateWorkerThread(LPTHREAD_START_ROUTINE procedure, void* parameter);
    DWORD GetStartTimeout() const { return m_startTimeout; }
    void SetStartTimeout(DWORD milliseconds) { m_startTimeout = milliseconds; }

private:
    static DWORD WINAPI ThreadProcedure(void* parameter);
    // Ends and joins every worker made so far, then releases the port, the
    // start event and the handle array.
    void Shutdown();

    HANDLE m_port = nullptr;
    bool m_started = false;
    HANDLE m_startEvent = nullptr;
    HANDLE* m_threads = nullptr;
    UINT m_threadCount = 0;
    IThreadPoolExecuter* m_executer = nullptr;
    DWORD m_startTimeout = kStartTimeout;
};
