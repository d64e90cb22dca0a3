#include "base/core/Platform.h"

#include "window/core/ModalableWindow.h"

#include "window/core/MessageDispatcher.h"

namespace {

bool MessageWaiting()
{
    MSG peek;
    return PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

// Caret blinks arrive as this system timer message.
constexpr UINT kSysTimer = 0x0118;

} // namespace

void CModalableWindow::EndModalLoop(int result)
{
    m_result = result;
    if ((m_loopFlags & kContinueModal) == 0)
        return;
    m_loopFlags &= ~kContinueModal;
    PostMessageW(m_window, WM_NULL, 0, 0);
}

void CModalableWindow::ShowNow()
{
    ShowWindow(SW_SHOWNORMAL);
    UpdateWindow(m_window);
}

int CModalableWindow::RunModalLoop(CMessageDispatcher& dispatcher, DWORD options)
{
    bool showOnIdle = (options & kShowOnIdle) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    const HWND parent = GetParent(m_window);
    m_loopFlags |= kLoopRunning | kContinueModal;
    bool idle = true;

    for (;;) {
        // One idle step per time the queue runs dry. Repeating it while the
        // queue stays empty would spin the processor and flood the parent
        // with WM_ENTERIDLE; the pump below blocks in GetMessage instead.
        if (idle && !MessageWaiting()) {
            if (showOnIdle) {
                ShowNow();
                showOnIdle = false;
            }
            if ((options & kNoEnterIdle) == 0 && parent != nullptr)
                SendMessageW(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_window));
            idle = false;
        }
        do {
            if (!dispatcher.PumpMessage()) {
                m_loopFlags &= ~(kLoopRunning | kContinueModal);
                PostQuitMessage(dispatcher.GetQuitCode());
                return -1;
            }
            MSG message = dispatcher.GetCurrentMessage();
            if (showOnIdle && (message.message == kSysTimer || message.message == WM_SYSKEYDOWN)) {
                ShowNow();
                showOnIdle = false;
            }
            if (!ContinueModal()) {
                m_loopFlags &= ~(kLoopRunning | kContinueModal);
                return m_result;
            }
            // With kIdleOnTrigger only input that the dispatcher counts as a
            // reason for an idle pass re-arms the step; otherwise any message
            // does.
            if ((options & kIdleOnTrigger) == 0 || dispatcher.IsIdleMessage(&message))
                idle = true;
        } while (MessageWaiting());
    }
}
