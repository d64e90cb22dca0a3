#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Point.h"
#include "window/core/Window.h"
#include "window/panes/WindowScrollerHandler.h"

// The automatic scrolling mode a view starts with the middle mouse button: an
// invisible pop-up takes the capture, a direction cursor shows which way the
// content moves, and a timer scrolls the owner through its handler in steps
// that grow with the pointer's distance from the origin (16 pixels around it
// keep the content still). A click, a release after moving, any key or any
// loss of the capture ends it.
//
// Ownership: the owner creates it with new and never deletes it; the object
// deletes itself when its window is destroyed. Only one runs at a time in the
// process (the thread's keyboard hook finds it). Window thread only.
class CWindowScroller : public CWindow
{
public:
    static constexpr UINT_PTR kTimerId = 1;
    static constexpr int kDeadZone = 16;

    CWindowScroller() = default;
    ~CWindowScroller() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override { delete this; }

    // Integer resource ids of the module's cursors, in this order.
    int LoadCursors(HINSTANCE module, UINT neutral, UINT left, UINT up, UINT right, UINT down);
    // Divisor and interval below 1 become 1.
    int Start(CWindow* owner, CWindowScrollerHandler* handler, POINT origin, int divisor, int interval);

    // The pointer in screen coordinates; tests may stand in for the mouse.
    virtual BOOL GetPointerPos(POINT& point) { return GetCursorPos(&point); }

    const CPoint& GetStep() const { return m_step; }
    bool HasMoved() const { return m_moved != 0; }
    HCURSOR GetCurrentCursor() const { return m_currentCursor; }
    static CWindowScroller* GetRunning();
    // The thread's keyboard hook procedure: passes the event on, then ends
    // the running mode.
    static LRESULT CALLBACK KeyboardProc(int code, WPARAM wParam, LPARAM lParam);
    static HHOOK GetKeyboardHook();

protected:
    void OnMouseMove();
    void ShowCursor(HCURSOR cursor);

    int m_moved = 0;
    CPoint m_origin{0, 0};
    CWindow* m_owner = nullptr;
    HCURSOR m_downCursor = nullptr;
    HCURSOR m_leftCursor = nullptr;
    HCURSOR m_neutralCursor = nullptr;
    HCURSOR m_rightCursor = nullptr;
    HCURSOR m_upCursor = nullptr;
    HCURSOR m_currentCursor = nullptr;
    CPoint m_step{0, 0};
    int m_divisor = 1;
    int m_interval = 1;
    HHOOK m_keyboardHook = nullptr;
    CWindowScrollerHandler* m_handler = nullptr;
    int m_destroying = 0;
};
