#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

class CMessageDispatcher;

// A plain window that runs a modal message loop of its own: the caller shows
// it (or lets the loop show it), calls RunModalLoop, and gets back what a
// handler passed to EndModalLoop. Messages go through the thread's
// dispatcher, so pre-translation stays the framework's. Window thread only.
class CModalableWindow : public CWindow
{
public:
    // RunModalLoop options.
    static constexpr DWORD kNoEnterIdle = 1;
    static constexpr DWORD kIdleOnTrigger = 2;
    static constexpr DWORD kShowOnIdle = 4;

    // Loop flags.
    static constexpr int kLoopRunning = 0x08;
    static constexpr int kContinueModal = 0x10;

    CModalableWindow() = default;
    ~CModalableWindow() override = default;

    virtual bool ContinueModal() { return (m_loopFlags & kContinueModal) != 0; }
    // Stores the result; a running loop is told to stop and woken with a
    // WM_NULL.
    virtual void EndModalLoop(int result);

    // The stored result, or -1 when WM_QUIT arrived; the quit is posted again
    // with its own code so that the enclosing loop ends as well.
    int RunModalLoop(CMessageDispatcher& dispatcher, DWORD options);

    int GetLoopFlags() const { return m_loopFlags; }

protected:
    int m_result = 0;
    int m_loopFlags = 0;

private:
    void ShowNow();
};
