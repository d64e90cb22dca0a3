#pragma once

#include "window/core/MessageDispatcher.h"

// The message loop of a thread that owns windows, remembering that thread for
// code that needs to address it. Made and run on that thread.
class CWindowThread : public CMessageDispatcher
{
public:
    CWindowThread() : m_thread(GetCurrentThread()), m_threadId(GetCurrentThreadId()) {}

    int ExitInstance() override { return 1; }

    // The pseudo-handle of the constructing thread: it means "the current
    // thread" wherever it is used, so only that thread may use it.
    HANDLE GetThreadHandle() const { return m_thread; }
    DWORD GetThreadId() const { return m_threadId; }

private:
    HANDLE m_thread;
    DWORD m_threadId;
};
