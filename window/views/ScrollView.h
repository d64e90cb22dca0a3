#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Point.h"
#include "base/geometry/Size.h"
#include "window/print/PrintableView.h"
#include "window/views/PanGesture.h"

// The base of every view whose content is larger than its window: keeps the
// content size in a mapping mode, decides which of the window's own scroll
// bars show and how large their ranges and thumbs are, turns scroll-bar
// requests, wheel notches and one-finger panning into scrolling, and prepares
// device contexts so that painting code draws in content coordinates. The
// content's position lives only in the two scroll bars.
//
// Window thread only. Positions handed to the bars are pixels from 0 to each
// bar's scroll limit.
class CScrollView : public CPrintableView
{
public:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // 0 without Shift or Ctrl held; otherwise DoMouseWheel.
    virtual int OnMouseWheel(UINT keys, short delta, POINT point);
    // Low byte of code: horizontal request; high byte: vertical; above 7
    // means none.
    virtual int OnScroll(UINT code, int position, int doScroll);
    // The printer's preparation stays reachable beside the screen's.
    using CPrintableView::OnPrepareDC;
    virtual void OnPrepareDC(HDC dc);
    virtual int DoMouseWheel(UINT keys, short delta, POINT point);
    virtual int GetScrollTrackPos(int bar);
    virtual void OnScrolled() {}
    virtual int OnScrollBy(SIZE offset, int doScroll);
    virtual int OnPanBy(SIZE offset, int doScroll) { return OnScrollBy(offset, doScroll); }
    virtual void OnPanBegin(POINT point) {}
    virtual void OnPanEnd(POINT point) {}
    virtual int OnGesture(HGESTUREINFO handle);
    virtual int OnPan(const GESTUREINFO& info);
    virtual int UsePanningFeedback(const GESTUREINFO& info) { return 1; }
    virtual void OnGestureBegin(const GESTUREINFO& info) {}
    virtual void OnGestureEnd(const GESTUREINFO& info) {}

    // Page and line components of 0 take a tenth of the total and of the page.
    void SetScrollSizes(int mapMode, SIZE total, SIZE page = SIZE{0, 0}, SIZE line = SIZE{0, 0});
    void UpdateBars();
    bool GetTrueClientSize(CSize& size, CSize& barSize) const;
    void GetScrollBarSizes(CSize& barSize) const;
    void GetScrollBarState(SIZE client, CSize& needed, CSize& range, CPoint& moveTo) const;
    // Lines per wheel notch, or -1 (WHEEL_PAGESCROLL) for a page per notch.
    static int GetWheelScrollLines();
    // Sets the value GetWheelScrollLines answers, as if worked out; a
    // negative value other than -1 forgets it, so the next call asks the
    // system again.
    static void SetWheelScrollLines(int lines);
    CPoint GetDeviceScrollPosition() const;
    CPoint GetScrollPosition() const;
    void ScrollToPosition(POINT position);
    void ScrollToDevicePosition(POINT position);
    int ScrollBy(SIZE offset, int doScroll);
    int GetPanBoundaryState(CSize& state) const;
    int UpdatePanFeedback(SIZE distance, BOOL inertia);

    int GetMapMode() const { return m_mapMode; }
    CSize GetTotalSize() const { return m_totalLogical; }
    CSize GetTotalDeviceSize() const { return m_totalDevice; }
    CSize GetPageSize() const { return m_pageDevice; }
    CSize GetLineSize() const { return m_lineDevice; }
    void SetCenterContent(bool center) { m_centerContent = center ? 1 : 0; }

protected:
    int m_mapMode = 0;
    CSize m_totalLogical{0, 0};
    CSize m_totalDevice{0, 0};
    CSize m_pageDevice{0, 0};
    CSize m_lineDevice{0, 0};
    int m_centerContent = 1;
    int m_insideUpdate = 0;
    CPanGesture m_pan;
};
