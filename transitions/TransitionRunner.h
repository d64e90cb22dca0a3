#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"
#include "base/threads/CriticalSection.h"
#include "transitions/CachedDCPool.h"

#include <atomic>
#include <memory>

class CAppContext;
class CTickSource;
class CTransition;
class CTransitionView;
class CTransitionWaiter;

// Runs a window's slide-show transitions on one worker thread of its own for
// the window's whole life. The window (a CTransitionView) owns the runner,
// calls Initialize once its window exists and StopThread before it goes away;
// every call below is for the window thread. The worker only draws (into the
// renderer's buffers and the view's DC) and calls the view's
// OnTransitionFinished; it never sends the window a message.
//
// The lock serialises composing a frame into the current renderer's frame
// buffer (worker) with copying it to a DC (either thread); it is never held
// while waiting for an event.
class CTransitionRunner
{
public:
    // settings: where "EnableOutputColorManagement" is read for new work
    // surfaces; null for the program's settings.
    explicit CTransitionRunner(CAppContext* settings = nullptr);
    // Hands back a transition still held and ends the worker if the owner
    // has not.
    ~CTransitionRunner();
    CTransitionRunner(const CTransitionRunner&) = delete;
    CTransitionRunner& operator=(const CTransitionRunner&) = delete;

    // Creates the events and starts the worker; false when either fails.
    bool Initialize(CTransitionView* view);
    // False when the worker already runs or cannot start; otherwise returns
    // once the worker is up.
    bool StartThread();
    // Starts a transition from picture index from to index to: false when
    // the view is not ready (a current transition stays), makes none, or it
    // cannot be prepared; true when the worker was woken. A running
    // transition is stopped and handed back first.
    bool Start(int from, int to, int mode);
    // Stops the current transition, hands it back to the view; false when
    // there is none.
    bool CancelTransition();
    // Ends the worker and waits for it; false when it was not running. A
    // transition prepared but not yet taken up is finished, not waited for.
    bool StopThread();

    // Forwarded to the current transition; false when there is none.
    bool PaintFrame(HDC dc);
    bool PaintBackground(HDC dc);
    bool IsRunning() const;

    // A work surface for a renderer, colour-managed when the setting is on;
    // null when none can be had.
    CCachedDCPool::CDCPtr AcquireDC(int width, int height);

    CTransitionView* GetView() const { return m_view; }
    CCriticalSection& GetLock() { return m_lock; }
    CCachedDCPool& GetPool() { return m_pool; }
    CTransition* GetCurrentTransition() const { return m_current.get(); }
    int GetFromIndex() const { return m_from; }
    int GetToIndex() const { return m_to; }
    // The mode of the last Start, which renderers pass on to the view.
    int GetMode() const { return m_mode; }
    bool IsThreadStarted() const { return m_started; }

    // The clock and the pause the renderers pace frames with; null restores
    // the system's. Set them while no transition runs; the caller keeps them
    // alive.
    void SetTickSource(CTickSource* ticks);
    CTickSource& GetTickSource() const { return *m_ticks; }
    void SetWaiter(CTransitionWaiter* waiter);
    CTransitionWaiter& GetWaiter() const { return *m_waiter; }

private:
    static DWORD WINAPI ThreadProc(void* parameter);
    DWORD WorkLoop();
    // The current transition when it is prepared and waits for the worker,
    // read under the lock.
    CTransition* TakePrepared();
    bool IsWorkerAlive() const;

    CAppContext* m_settings;
    CTransitionView* m_view = nullptr;
    CKernelHandle m_thread;
    bool m_started = false;
    std::atomic<int> m_quit{0};
    CKernelHandle m_workEvent;
    CKernelHandle m_startedEvent;
    CCriticalSection m_lock;
    // Before the transition: a renderer gives its buffers back when deleted.
    CCachedDCPool m_pool;
    // Written by the window thread under the lock; the worker reads it under
    // the lock.
    std::unique_ptr<CTransition> m_current;
    int m_from = 0;
    int m_to = 0;
    int m_mode = 0;
    CTickSource* m_ticks;
    CTransitionWaiter* m_waiter;
};
