#pragma once

#include "base/core/Platform.h"

#include "base/core/HandleOwner.h"

#include <atomic>

class CTransitionRunner;

// One slide-show transition from a "from" picture to a "to" picture, drawn by
// a renderer on its runner's worker thread. A renderer runs once: the view
// makes it, Prepare (window thread) takes its buffers and marks it running,
// Run (worker) draws every frame and Finish clears the running mark, gives
// the buffers back and sets the finished event; Stop (window thread) asks a
// running one to end and waits for that. It then goes back to the view.
//
// The stop and finished events are auto-reset: the pause inside the frames
// consumes a stop, Stop consumes the finish, and Prepare resets both.
class CTransition
{
public:
    CTransition() = default;
    virtual ~CTransition() = default;
    CTransition(const CTransition&) = delete;
    CTransition& operator=(const CTransition&) = delete;

    // Creates the two events; false when either cannot be made.
    virtual bool Initialize();
    virtual void SetRunner(CTransitionRunner* runner) { m_runner = runner; }
    virtual bool IsRunning() const = 0;
    // Copies the current frame where dc shows the transition area; false when
    // no transition is running and the window paints itself.
    virtual bool PaintFrame(HDC dc) = 0;
    virtual bool PaintBackground(HDC dc) = 0;
    // Window thread: ends a running transition and waits until it has; true.
    virtual bool Stop() = 0;
    virtual bool Prepare(int from, int to) = 0;
    // Worker thread: draws the transition and finishes it.
    virtual void Run() = 0;
    // Clears the running mark, tells the view when the transition was not
    // interrupted, and sets the finished event. Nothing may touch the
    // renderer after that: the window thread may delete it at once.
    virtual void Finish();

    // Finishes a prepared transition that will not run (its worker is
    // quitting or gone), as if it had been stopped before its first frame,
    // so that nobody waits for it for ever.
    void Abandon();

    bool IsInterrupted() const { return m_interrupted.load() != 0; }
    CTransitionRunner* GetRunner() const { return m_runner; }
    HANDLE GetStopEvent() const { return m_stopEvent.Get(); }
    HANDLE GetFinishedEvent() const { return m_finishedEvent.Get(); }

protected:
    CTransitionRunner* m_runner = nullptr;
    // Set by Prepare on the window thread, cleared by Finish under the
    // runner's lock; read without the lock only where a stale answer is
    // harmless (Stop waits for the finished event in any case).
    std::atomic<int> m_running{0};
    std::atomic<int> m_interrupted{0};
    CKernelHandle m_stopEvent;
    CKernelHandle m_finishedEvent;
};
