#pragma once

#include "base/core/Platform.h"

#include "window/core/AbstractEventModel.h"
#include "window/core/Window.h"

// The base of the program-drawn windows that react to the mouse item by item
// (item pickers, cool tool bars, status bar, tool windows, tab strips,
// splitters, colour controls). It turns the raw mouse messages into calls on
// its CAbstractEventModel base after asking the model's HitTest which item is
// under the point: a press captures the mouse, any loss of the capture
// cancels the hot and the pressed item, and each entry of the pointer asks
// for one leave notice. It also keeps four border margins for
// CalcInsideRect. Bars are created in the class "PIXAVONBAR" unless
// UseDefaultWindowClass says otherwise. Window thread only; the object does
// not destroy its window.
class CControlBar : public CWindow, public CAbstractEventModel
{
public:
    CControlBar() = default;
    ~CControlBar() override = default;

    bool PreCreateWindow(CREATESTRUCTW& cs) override;
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // False when the window has the capture already.
    virtual bool BeginCapture();
    // False when the window does not have the capture.
    virtual bool EndCapture();
    virtual bool HasCapture();
    // True when this call asked for the leave notice (the pointer has just
    // entered); false while a request is outstanding.
    virtual bool TrackMouseLeave();
    virtual bool ResetMouseLeave();
    virtual bool IsTrackingMouseLeave();
    virtual void CancelEvents();
    // Once per entry of the pointer; forwards to the model's OnMouseEnter,
    // which is another operation of the same name.
    virtual bool OnMouseEnter(POINT point);
    virtual void OnSize(WPARAM type, LPARAM size) {}
    virtual bool UseDefaultWindowClass() { return false; }

    // CAbstractEventModel.
    void OnMouseMove(POINT point, WPARAM keys) override;
    void OnMouseLeave() override;
    void OnLButtonDown(POINT point, WPARAM keys) override;
    void OnLButtonUp(POINT point, WPARAM keys) override;

    void SetBorders(int left, int top, int right, int bottom);
    // Shrinks rect by the margins; when not horizontal the margins are
    // crossed (left and top exchanged, right and bottom exchanged), for bars
    // standing on their side.
    void CalcInsideRect(RECT& rect, bool horizontal) const;

    void SetBarStyle(DWORD style) { m_barStyle = style & 0xFFFF; }
    DWORD GetBarStyle() const { return m_barStyle; }

protected:
    int m_leftBorder = 0;
    int m_rightBorder = 0;
    int m_topBorder = 0;
    int m_bottomBorder = 0;
    DWORD m_barStyle = 0;
    bool m_trackingMouseLeave = false;
    bool m_buttonDown = false;
};
