#pragma once

#include "base/core/Platform.h"

#include "window/core/Window.h"

#include <atomic>

// A hidden window in the clipboard viewer chain for one clipboard watch. The
// system announces every change of the clipboard to it, and once when it
// joins; each announcement goes to its handler and then down the chain. It
// leaves the chain when it is destroyed and then posts the quit message that
// ends the watch's message loop.
//
// Made, run and destroyed on the watch's thread; RequestClose alone may be
// called from any thread.
class CClipboardViewer final : public CWindow
{
public:
    // What the viewer reports to (the watch's worker); not owned.
    class CHandler
    {
    public:
        // The clipboard changed; the answer is not used.
        virtual int OnClipboardChanged() = 0;

    protected:
        ~CHandler() = default;
    };

    static constexpr UINT kCloseMessage = WM_APP + 100;

    CClipboardViewer() = default;

    // A window of the framework's class with no title, minimised and never
    // shown, of no size and without a parent. False when it cannot be made.
    bool Create(CHandler* handler);
    // Posts kCloseMessage, on which the window destroys itself: 1, or 0 when
    // there is no window.
    int RequestClose();

    // The next window of the chain; null at its end.
    HWND GetNextViewer() const { return m_next; }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnCreate();
    void OnDrawClipboard(WPARAM wParam, LPARAM lParam);
    void OnChangeChain(HWND removed, HWND next);
    void OnDestroy();

    CHandler* m_handler = nullptr;
    HWND m_next = nullptr;
    // The handle as RequestClose reads it from other threads.
    std::atomic<HWND> m_postTarget{nullptr};
};
