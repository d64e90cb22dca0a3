#pragma once

#include "base/core/Platform.h"

#include <cstdint>

namespace paint {

class CPaintToolFrame;
class CPaintView;

// The small facade through which the tools reach the paint view: scrolling,
// the status panes, the rulers, timers, the colour box and zooming. The view
// owns one and binds it to itself when its window is created; until then,
// and after the view has gone, every operation does nothing and answers
// zero values, so a tool never needs to ask whether a view exists.
//
// "Content" space is the view's scrolled content (the component tree's
// root space): client point + scroll origin.
//
// The operations are virtual so that tests can record what a tool asks for.
//
// Window thread only. Neither the view nor the frame is owned.
class CViewContext
{
public:
    // The distance GetAutoScrollStep scrolls per axis.
    static constexpr int kAutoScrollStep = 10;

    CViewContext() = default;
    virtual ~CViewContext();
    CViewContext(const CViewContext&) = delete;
    CViewContext& operator=(const CViewContext&) = delete;

    virtual void SetView(CPaintView* view);
    CPaintView* GetView() const { return m_view; }
    // The frame whose colour box SetActiveColor reaches; none is allowed.
    virtual void SetFrame(CPaintToolFrame* frame);
    CPaintToolFrame* GetFrame() const { return m_frame; }

    // The view's window; null without a view or window.
    virtual HWND GetWindow() const;
    // The root point at the client area's top left: the view's scroll
    // position. (A smaller image is centred by the board, which always
    // fills the client area, so the origin is never negative.)
    virtual POINT GetScrollOrigin() const;
    // The frame's decode flag that the image tool hands the image service.
    virtual int GetDecodeFlag() const;
    virtual void SetDecodeFlag(int flag);
    // Scrolls on the axes that have scroll bars and repaints at once;
    // answers the distance actually moved per axis.
    virtual SIZE ScrollBy(int dx, int dy);
    // Client <-> content: the scroll origin added or subtracted.
    virtual POINT ClientToContent(POINT point) const;
    virtual RECT ClientToContent(const RECT& rect) const;
    virtual POINT ContentToClient(POINT point) const;
    virtual RECT ContentToClient(const RECT& rect) const;
    // For a client point: on each axis where it lies left of or above the
    // client area the view scrolls by -10, right of or below by +10; answers
    // the distance scrolled (0 on an axis where the point is inside).
    virtual SIZE GetAutoScrollStep(POINT clientPoint);
    // The colour box's active colour (BGRA as the colour box takes it).
    virtual void SetActiveColor(uint32_t color);
    // Shows an image position on the rulers.
    virtual void SetRulerPosition(POINT imagePoint);
    // Status panes 1 and 2; a null text is taken as empty.
    virtual void SetStatusText(const wchar_t* text1, const wchar_t* text2);
    // Window timers of the view; the ticks of ids 200-299 reach the current
    // tool as OnTimer. False without a window or when the system refuses.
    virtual bool StartTimer(UINT_PTR id, UINT milliseconds);
    virtual void StopTimer(UINT_PTR id);
    // One standard zoom step in (true) or out (false) at a client point,
    // which keeps showing the same image point. False when nothing changed.
    virtual bool ZoomAt(POINT clientPoint, bool zoomIn);

private:
    CPaintView* m_view = nullptr;
    CPaintToolFrame* m_frame = nullptr;
    int m_decodeFlag = 0;
};

} // namespace paint
