#pragma once

// Drives a modal dialog from the test side: a thread timer, which the
// system's dialog loop dispatches like any message, looks for the dialog
// window of this thread and hands it to the script once, which sets controls
// and presses a button. No test waits for a person; a script that never finds
// a dialog gives up after a bounded number of ticks.
#include "base/core/Platform.h"

#include "support/ThreadWindows.h"

#include <functional>

class CDialogAutoCloser
{
public:
    using Script = std::function<void(HWND dialog)>;

    // With repeat set the script runs for every dialog found, tick by tick,
    // until the closer goes: for calls that may show more than one.
    explicit CDialogAutoCloser(Script script, bool repeat = false)
        : m_script(std::move(script)), m_repeat(repeat)
    {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 10, &Tick);
    }
    ~CDialogAutoCloser()
    {
        Stop();
        s_current = nullptr;
    }
    CDialogAutoCloser(const CDialogAutoCloser&) = delete;
    CDialogAutoCloser& operator=(const CDialogAutoCloser&) = delete;

    bool Ran() const { return m_ran; }

    // Presses the button with that id as a user would.
    static void Press(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

private:
    static constexpr int kMaxTicks = 500;

    void Stop()
    {
        if (m_timer != 0)
            KillTimer(nullptr, m_timer);
        m_timer = 0;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        CDialogAutoCloser* self = s_current;
        if (self == nullptr || (self->m_ran && !self->m_repeat))
            return;
        HWND dialog = test::FindVisibleThreadWindow(L"#32770");
        if (dialog == nullptr) {
            if (++self->m_ticks > kMaxTicks)
                self->Stop();
            return;
        }
        self->m_ran = true;
        if (!self->m_repeat)
            self->Stop();
        self->m_script(dialog);
    }

    static inline CDialogAutoCloser* s_current = nullptr;
    Script m_script;
    UINT_PTR m_timer = 0;
    int m_ticks = 0;
    bool m_ran = false;
    bool m_repeat;
};
