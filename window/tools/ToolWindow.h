#pragma once

#include "base/core/Platform.h"

#include "window/bars/ControlBar.h"

// A small owner-drawn window with one close button in its top-right corner
// that the user drags around the screen by any point outside that button. It
// draws everything in its client area and takes its class, capture and
// hot/pressed tracking from CControlBar; the event model knows one item, 0,
// the close button. Child tool windows (WS_CHILD) only track the button and
// never move.
//
// A drag ends at the left-button release, and also when the window loses the
// mouse capture (Alt+Tab, a pop-up) or sees a move without the left button,
// so a lost release never leaves the window glued to the pointer.
// Window thread only; the object does not destroy its window.
class CToolWindow : public CControlBar
{
public:
    CToolWindow() = default;
    ~CToolWindow() override = default;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The proposed top-left corner in screen coordinates; an override may
    // change it. 0 refuses the step.
    virtual int CanMoveTo(POINT& topLeft) { return 1; }
    virtual void OnPaint(HDC dc);
    virtual void OnBeginDrag() {}
    virtual void OnEndDrag() {}
    virtual void OnClose() {}
    virtual SIZE GetCloseButtonMargin() { return SIZE{4, 4}; }
    virtual SIZE GetCloseButtonSize() { return SIZE{15, 15}; }
    virtual void GetCloseButtonRect(const RECT& client, RECT& button);
    virtual void DrawCloseButton(HDC dc, const RECT& rect, bool hot, bool pressed);
    // Item 0: the close button of the current client rectangle.
    virtual bool GetItemRect(int item, RECT& rect);

    // CAbstractEventModel.
    int HitTest(POINT point) override;
    void OnHotEnter(POINT point, int item) override { InvalidateItem(item); }
    void OnHotLeave(int item) override { InvalidateItem(item); }
    void OnPressed(POINT point, int item) override { InvalidateItem(item); }
    void OnReleasedOver(POINT point, int item) override { InvalidateItem(item); }
    void OnUnpressed(int item) override { InvalidateItem(item); }
    void OnClick(POINT point, int item, LPARAM extra) override;

    void GetCloseButtonClientRect(RECT& rect);
    // Button width plus both horizontal margins; 0 without a button.
    int GetCloseButtonAreaWidth();
    void InvalidateItem(int item);

    void BeginDrag(POINT client);
    void DragTo(POINT client);
    void EndDrag();
    bool IsDragging() const { return m_dragging != 0; }

protected:
    int m_buttonDownFlag = 0;
    int m_dragging = 0;
    POINT m_lastDragPoint{0, 0};
};
