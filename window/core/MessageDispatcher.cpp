#include "base/core/Platform.h"

#include "window/core/MessageDispatcher.h"

#include "window/core/TaskService.h"

#include "window/core/StateService.h"
#include "window/core/Window.h"
#include "window/core/WindowMessages.h"

namespace {

bool MessageWaiting()
{
    MSG peek;
    return PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE) != FALSE;
}

// The window itself, then the registered receivers inside it. Only bars
// answer the update, and a frame holds hundreds of other windows: sending to
// every descendant cost most of the pass.
void SendIdleUpdate(CWindow* window, CThreadState* state)
{
    window->CallCurrentWndProc(WM_IDLE_COMMAND_UPDATE, 1, 0);
    if (state == nullptr)
        return;
    const HWND root = window->GetHandle();
    // By index: a receiver may add or remove receivers while it is updated.
    for (size_t i = 0; i < state->m_idleReceivers.size(); ++i) {
        CWindow* receiver = state->m_idleReceivers[i];
        const HWND handle = receiver->GetHandle();
        if (handle != nullptr && root != nullptr && IsChild(root, handle))
            receiver->CallCurrentWndProc(WM_IDLE_COMMAND_UPDATE, 1, 0);
    }
}

// Caret blinks arrive as this system timer message.
constexpr UINT kCaretBlinkMessage = 0x0118;

} // namespace

CMessageDispatcher::CMessageDispatcher()
{
    GetCursorPos(&m_lastMousePosition);
}

int CMessageDispatcher::Run()
{
    CThreadState* state = GetThreadState();
    m_previous = state != nullptr ? state->m_currentDispatcher : nullptr;
    if (state != nullptr)
        state->m_currentDispatcher = this;
    // A dispatcher whose earlier loop ended must run normally again.
    m_quit = 0;
    m_end = 0;

    bool idle = true;
    int idleCount = 0;
    bool quit = false;
    for (;;) {
        while (idle && !MessageWaiting()) {
            if (!OnIdle(idleCount++))
                idle = false;
        }
        bool leave = false;
        do {
            if (!PumpMessage()) {
                quit = true;
                leave = true;
                break;
            }
            if (m_quit || m_end) {
                quit = m_quit != 0;
                leave = true;
                break;
            }
            if (IsIdleMessage(&m_message)) {
                idle = true;
                idleCount = 0;
            }
        } while (MessageWaiting());
        if (leave)
            break;
    }

    const int result = ExitInstance();
    // The quit belongs to the whole thread: an inner loop that swallowed it
    // would keep the program from exiting while a modal loop is up.
    if (quit && m_previous != nullptr)
        PostQuitMessage(m_quitCode);
    if (state != nullptr)
        state->m_currentDispatcher = m_previous;
    return result;
}

bool CMessageDispatcher::PumpMessage()
{
    if (GetMessageW(&m_message, nullptr, 0, 0) <= 0) {
        if (m_message.message == WM_QUIT)
            m_quitCode = static_cast<int>(m_message.wParam);
        return false;
    }
    if (!PreTranslateMessage(&m_message)) {
        TranslateMessage(&m_message);
        DispatchMessageW(&m_message);
    }
    return true;
}

bool CMessageDispatcher::PreTranslateMessage(MSG* message)
{
    if (message->hwnd == nullptr && PreTranslateThreadMessage(message))
        return true;
    if (m_mainWindow == nullptr)
        return false;
    const HWND main = m_mainWindow->GetHandle();
    if (WalkPreTranslateTree(main, message))
        return true;
    // A floating or separate top-level window still gets the main window's
    // accelerators, but only while the main window is there: between its
    // destruction and the quit, queued messages still come through here.
    if (main != nullptr && ::IsWindow(main) && message->hwnd != nullptr &&
        CWindow::FromHandlePermanent(message->hwnd) != nullptr &&
        CWindow::GetTopLevelParentOf(message->hwnd) != main)
        return m_mainWindow->PreTranslateMessage(message);
    return false;
}

bool CMessageDispatcher::OnIdle(int count)
{
    if (count > 0)
        return false;
    IdleCommandUpdate();
    SweepTaskServices();
    return count < 0;
}

void CMessageDispatcher::SweepTaskServices()
{
    CThreadState* state = GetThreadState();
    if (state == nullptr)
        return;
    // By index: a completion handler may start or end a task service.
    for (size_t i = 0; i < state->m_taskServices.size(); ++i)
        state->m_taskServices[i]->SweepUndeliveredCompletions();
}

void CMessageDispatcher::IdleCommandUpdate()
{
    CThreadState* state = GetThreadState();
    if (m_mainWindow != nullptr && m_mainWindow->GetHandle() != nullptr &&
        IsWindowVisible(m_mainWindow->GetHandle()))
        SendIdleUpdate(m_mainWindow, state);
    if (state == nullptr)
        return;
    // By index: a receiver may add or remove idle windows while it is updated.
    for (size_t i = 0; i < state->m_idleWindows.size(); ++i) {
        CWindow* window = state->m_idleWindows[i];
        if (window != nullptr && window != m_mainWindow && window->GetHandle() != nullptr &&
            IsWindowVisible(window->GetHandle()))
            SendIdleUpdate(window, state);
    }
}

bool CMessageDispatcher::IsIdleMessage(MSG* message)
{
    switch (message->message) {
    case WM_PAINT:
    case kCaretBlinkMessage:
        return false;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (message->pt.x == m_lastMousePosition.x && message->pt.y == m_lastMousePosition.y &&
            message->message == m_lastMouseMessage)
            return false;
        m_lastMousePosition = message->pt;
        m_lastMouseMessage = message->message;
        return true;
    default:
        return true;
    }
}

bool CMessageDispatcher::PumpWaitingMessages()
{
    int idleCount = 0;
    while (!MessageWaiting()) {
        if (!OnIdle(idleCount++))
            break;
    }
    for (;;) {
        if (!PumpMessage()) {
            m_quit = 1;
            return false;
        }
        IsIdleMessage(&m_message);
        if (!MessageWaiting())
            return true;
    }
}

CWindow* CMessageDispatcher::SetMainWindow(CWindow* window)
{
    CWindow* previous = m_mainWindow;
    m_mainWindow = window;
    return previous;
}
