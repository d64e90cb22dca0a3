#pragma once

#include "base/core/Platform.h"

#include <functional>
#include <utility>

namespace test {

// Drives an editing or viewing session's window from inside the session's
// own message loop, which holds the test until the window is gone: a thread
// timer ticks (the session's loop dispatches it), and on the first tick at
// which find answers a live window of this thread the script runs on it,
// once. The timer only paces the look-ups; nothing waits for time to pass.
// After a bounded number of ticks without a window it gives up and posts a
// quit, so a broken run ends instead of hanging.
//
// One at a time per thread; made and destroyed on the session's thread.
class CSessionWindowScript
{
public:
    using Finder = std::function<HWND()>;
    using Script = std::function<void(HWND window)>;

    CSessionWindowScript(Finder find, Script script) : m_find(std::move(find)), m_script(std::move(script))
    {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 10, &Tick);
    }
    ~CSessionWindowScript()
    {
        Stop();
        s_current = nullptr;
    }
    CSessionWindowScript(const CSessionWindowScript&) = delete;
    CSessionWindowScript& operator=(const CSessionWindowScript&) = delete;

    bool Ran() const { return m_ran; }
    bool GaveUp() const { return m_gaveUp; }

private:
    static constexpr int kMaxTicks = 1000;

    void Stop()
    {
        if (m_timer != 0)
            KillTimer(nullptr, m_timer);
        m_timer = 0;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CSessionWindowScript* self = s_current;
        if (self == nullptr || self->m_ran)
            return;
        HWND window = self->m_find();
        if (window == nullptr || !IsWindow(window) ||
            GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) {
            if (++self->m_ticks > kMaxTicks) {
                self->m_gaveUp = true;
                self->Stop();
                PostQuitMessage(99);
            }
            return;
        }
        self->m_ran = true;
        self->Stop();
        self->m_script(window);
    }

    static inline CSessionWindowScript* s_current = nullptr;
    Finder m_find;
    Script m_script;
    UINT_PTR m_timer = 0;
    int m_ticks = 0;
    bool m_ran = false;
    bool m_gaveUp = false;
};

} // namespace test
