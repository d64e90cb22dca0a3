#pragma once

#include "base/core/Platform.h"

// One timer of a window, owned: it is killed when stopped, restarted or when
// its owner goes, so a timer never fires into state that has gone. The
// window itself kills every timer when it is destroyed; killing one then
// only fails quietly.
//
// Threading: the window's thread only.
class CFrameTimer
{
public:
    CFrameTimer() = default;
    ~CFrameTimer() { Stop(); }

    CFrameTimer(const CFrameTimer&) = delete;
    CFrameTimer& operator=(const CFrameTimer&) = delete;

    // Stops a running timer first; false when the system refused the timer.
    bool Start(HWND window, UINT_PTR id, UINT elapse)
    {
        Stop();
        if (window == nullptr || ::SetTimer(window, id, elapse, nullptr) == 0)
            return false;
        m_window = window;
        m_id = id;
        return true;
    }
    void Stop()
    {
        if (m_id == 0)
            return;
        ::KillTimer(m_window, m_id);
        m_window = nullptr;
        m_id = 0;
    }
    bool IsRunning() const { return m_id != 0; }

private:
    HWND m_window = nullptr;
    UINT_PTR m_id = 0;
};
