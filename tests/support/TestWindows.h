#pragma once

// Window objects and a scripted message loop for the window framework tests.
// Every window here is hidden unless a test shows it, so the system adds no
// paint messages of its own to the queue.
#include "base/core/Platform.h"

#include "window/core/MessageDispatcher.h"
#include "window/core/Window.h"

#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <vector>

// A window object whose messages go to a test's handler first; handled
// messages answer the handler's result, the rest go to the base switch.
class CTestWindow : public CWindow
{
public:
    using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)>;

    Handler m_handler;
    std::function<void()> m_onPostNcDestroy;
    int m_postNcDestroyCalls = 0;

    bool CreateHidden(HWND parent = nullptr, DWORD style = 0)
    {
        return Create(L"test", style | (parent != nullptr ? WS_CHILD : WS_OVERLAPPEDWINDOW), 0, 0, 200, 100,
                      parent, nullptr, nullptr);
    }
    ~CTestWindow() override
    {
        if (m_window != nullptr)
            DestroyWindow();
    }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = 0;
        if (m_handler && m_handler(message, wParam, lParam, result))
            return result;
        return CWindow::HandleMessage(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        ++m_postNcDestroyCalls;
        if (m_onPostNcDestroy)
            m_onPostNcDestroy();
    }
};

// A message loop driven by a script: whenever the loop is about to wait for a
// message on an empty queue it writes "wait" and runs the next step, which
// posts what the user or another thread would. A loop that runs out of steps
// quits with code 99, so a wrong loop fails instead of hanging.
class CScriptedDispatcher : public CMessageDispatcher
{
public:
    explicit CScriptedDispatcher(std::vector<std::string>* log) : m_log(log) {}

    std::vector<std::function<void()>> m_steps;
    size_t m_nextStep = 0;

    bool PumpMessage() override
    {
        MSG peek;
        if (!PeekMessageW(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            m_log->push_back("wait");
            if (m_nextStep < m_steps.size())
                m_steps[m_nextStep++]();
            else
                PostQuitMessage(99);
        }
        return CMessageDispatcher::PumpMessage();
    }
    bool OnIdle(int count) override
    {
        if (count == 0)
            m_log->push_back("idle");
        return CMessageDispatcher::OnIdle(count);
    }

private:
    std::vector<std::string>* m_log;
};

// Removes whatever a test left in the thread's queue, a WM_QUIT included.
// WM_PAINT is not a queued message: PeekMessage hands it out again for as long
// as the window stays invalid, so a drop of it validates the window, or the
// drain would never end while a shown window waits to be painted.
inline void DrainThreadQueue()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_PAINT && message.hwnd != nullptr)
            ValidateRect(message.hwnd, nullptr);
    }
}

// Storage for one object whose memory is filled with a poison pattern once it
// is destroyed, so a late virtual call through a dangling pointer faults on
// the poisoned table pointer instead of running freed code.
template <class T> class CPoisonedBox
{
public:
    template <class... Args> T* Make(Args&&... args)
    {
        m_object = new (m_storage) T(std::forward<Args>(args)...);
        return m_object;
    }
    void Destroy()
    {
        if (m_object == nullptr)
            return;
        m_object->~T();
        std::memset(m_storage, 0xDD, sizeof(m_storage));
        m_object = nullptr;
    }
    ~CPoisonedBox() { Destroy(); }

private:
    alignas(T) unsigned char m_storage[sizeof(T)];
    T* m_object = nullptr;
};
