#pragma once

#include "base/core/Platform.h"

#include "base/geometry/Rect.h"

// Lets the user draw or change a rectangle with the mouse: the rectangle shows
// as an inverted halftone frame while the mouse moves, optionally with eight
// resize handles, and a modal loop of its own runs from the press to the
// release, Escape, the right button, an accept key, or the loss of the
// capture. A WM_QUIT that arrives during the loop ends it as Escape does and
// is posted again, so the thread's own loop still quits.
//
// A plain object owned by its user (on the stack or as a member) working on
// the window the user passes in. In screen mode the rectangle and the drawing
// are in screen coordinates on the desktop's DC, with desktop updates locked
// while that DC is held. Window thread only.
class CRectTracker
{
public:
    enum : int
    {
        kSolidLine = 1,
        kDottedLine = 2,
        kHatchedBorder = 4,
        kResizeInside = 8,
        kResizeOutside = 16,
        kHatchInside = 32,
    };
    enum : int
    {
        kHitNothing = -1,
        kHitTopLeft = 0,
        kHitTopRight = 1,
        kHitBottomRight = 2,
        kHitBottomLeft = 3,
        kHitTop = 4,
        kHitRight = 5,
        kHitBottom = 6,
        kHitLeft = 7,
        kHitMiddle = 8,
    };
    static constexpr int kMaxAcceptKeys = 8;

    CRectTracker();
    CRectTracker(const RECT& rect, int style);
    virtual ~CRectTracker();

    CRectTracker(const CRectTracker&) = delete;
    CRectTracker& operator=(const CRectTracker&) = delete;

    virtual void DrawTrackerRect(const RECT& rect, HWND clipWindow, HDC dc, HWND window);
    // A derived tracker may constrain the rectangle while it is tracked.
    virtual void AdjustRect(int hit, RECT& rect) {}
    virtual void OnChangedRect(const RECT& oldRect) {}
    virtual UINT GetHandleMask();
    // rect null: the tracker's own.
    virtual int GetHandleSize(const RECT* rect = nullptr);

    void Reset();
    void SetAcceptKeys(const int* keys, int count);
    static void NormalizeRect(RECT& rect);
    void GetTrueRect(RECT& rect);
    void GetHandleRect(int handle, RECT& rect);
    int HitTest(POINT point);
    int HitTestHandles(POINT point);
    void DrawTracker();
    void Draw(HWND window, bool erase, HWND clipWindow);
    int GetTrackDC(HWND window, HWND clipWindow);
    int ReleaseTrackDC();
    int Track(HWND window, POINT point, HWND clipWindow, bool allowInvert);
    int TrackRubberBand(HWND window, POINT point, bool allowInvert);
    int TrackHandle(int hit, HWND window, POINT point, HWND clipWindow);

    // The frame of thickness size inside rect, minus what it shares with the
    // last frame when both use the same brush, inverted with the brush
    // (null: the halftone brush); drawing a frame twice removes it.
    static void DrawDragRect(HDC dc, const RECT& rect, SIZE size, const RECT* last, SIZE lastSize,
                             HBRUSH brush = nullptr, HBRUSH lastBrush = nullptr);
    static HBRUSH GetHalftoneBrush();

    int m_style = 0;
    CRect m_rect{0, 0, 0, 0};
    int m_handleSize = 4;
    int m_screenMode = 1;
    MSG m_lastMessage{};
    int m_allowInvert = 0;

    HDC GetTrackingDC() const { return m_trackingDC; }
    HWND GetTrackingWindow() const { return m_trackingWindow; }
    const CRect& GetLastFrame() const { return m_lastFrame; }

protected:
    CRect m_lastFrame{0, 0, 0, 0};
    CSize m_lastThickness{0, 0};
    int m_erase = 0;
    int m_finalErase = 0;
    HDC m_trackingDC = nullptr;
    HWND m_trackingWindow = nullptr;
    int m_releaseCapture = 1;
    int m_acceptKeys[kMaxAcceptKeys] = {};
    int m_acceptKeyCount = 0;

private:
    bool IsAcceptKey(int key) const;
};
