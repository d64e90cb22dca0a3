#pragma once

#include "base/core/Platform.h"

class CWindow;

// The message loop: a pre-translation chain, translation and dispatch, and
// one idle pass (the idle command update) per period of input. Running loops
// nest on the thread's dispatcher stack; the innermost one is the thread's
// current dispatcher.
//
// Threading: a dispatcher is made, run and destroyed on one thread and only
// ever touches that thread's queue and state.
class CMessageDispatcher
{
public:
    CMessageDispatcher();
    virtual ~CMessageDispatcher() = default;

    CMessageDispatcher(const CMessageDispatcher&) = delete;
    CMessageDispatcher& operator=(const CMessageDispatcher&) = delete;

    // Runs until WM_QUIT or EndLoop, never because a window went away; a
    // main frame posts the quit itself. A loop that started inside another
    // one and ends on WM_QUIT posts the quit again with the same code, so the
    // enclosing loops end too. Answers ExitInstance.
    virtual int Run();
    virtual bool PreTranslateMessage(MSG* message);
    // False on WM_QUIT.
    virtual bool PumpMessage();
    // Offered every message that has no window.
    virtual bool PreTranslateThreadMessage(MSG* message) { return false; }
    // Count 0 runs one idle pass; answers whether more idle calls are wanted.
    virtual bool OnIdle(int count);
    virtual bool IsIdleMessage(MSG* message);
    virtual int ExitInstance() { return 1; }
    // Idle passes while the queue is empty, then dispatches until it is empty
    // again. False when it pulled WM_QUIT (which then ends this dispatcher's
    // running loop after its current message).
    virtual bool PumpWaitingMessages();

    CWindow* SetMainWindow(CWindow* window);
    CWindow* GetMainWindow() const { return m_mainWindow; }
    // Ends the loop when the message being handled returns, or after the next one.
    void EndLoop() { m_end = 1; }
    // The code of the last WM_QUIT this dispatcher pulled.
    int GetQuitCode() const { return m_quitCode; }
    // The message PumpMessage took last.
    const MSG& GetCurrentMessage() const { return m_message; }

protected:
    // The idle command update of the main window, the idle-update list and
    // the idle receivers inside them.
    void IdleCommandUpdate();
    // Completes what the thread's task services' workers could not post.
    void SweepTaskServices();

    MSG m_message{};
    CMessageDispatcher* m_previous = nullptr;
    CWindow* m_mainWindow = nullptr;
    POINT m_lastMousePosition{};
    UINT m_lastMouseMessage = 0;
    int m_quit = 0;
    int m_end = 0;
    int m_quitCode = 0;
};
