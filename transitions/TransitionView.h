#pragma once

#include "base/core/Platform.h"

#include <memory>

class CTransition;

// What a window that shows transitions gives its runner and renderers. The
// runner calls it on the window thread; the renderers call GetDC, ReleaseDC,
// the geometry getters and OnTransitionFinished on the worker thread as well,
// so those must not wait for the window thread.
//
// A class that also derives from a window class inherits these names
// alongside the system functions of the same names: inside it, call the
// system ones as ::GetDC, ::ReleaseDC and ::GetClientRect.
class CTransitionView
{
public:
    virtual ~CTransitionView() = default;

    // A DC of the client area, usable from the worker thread.
    virtual HDC GetDC() = 0;
    virtual void ReleaseDC(HDC dc) = 0;
    // The client rectangle at the origin.
    virtual void GetClientRect(RECT* rect) = 0;
    // Fills everything that is not picture; a system colour index + 1 is
    // allowed. The view keeps it alive.
    virtual HBRUSH GetBackgroundBrush() = 0;
    // Mode and zoom handed to FitSizeToRect.
    virtual int GetZoomMode() = 0;
    virtual float GetScale() = 0;
    // Non-zero when both pictures can be drawn now. mode is passed through
    // unchanged from CTransitionRunner::Start.
    virtual int IsReady(int from, int to, int mode) = 0;
    // Draw the picture stretched into rect of dc.
    virtual void DrawFromImage(HDC dc, const RECT& rect) = 0;
    virtual void DrawToImage(HDC dc, const RECT& rect) = 0;
    virtual void GetFromImageSize(SIZE* size) = 0;
    virtual void GetToImageSize(SIZE* size) = 0;
    // On the worker, after a transition ran to its end without being
    // stopped. Must not block on the window thread (invalidating is fine).
    virtual void OnTransitionFinished() = 0;
    // direction: 1 forwards, 2 backwards. Null when no transition is to run.
    virtual std::unique_ptr<CTransition> CreateTransition(int direction, int mode) = 0;
    // Takes back a renderer CreateTransition made; it has stopped.
    virtual void ReleaseTransition(std::unique_ptr<CTransition> transition) = 0;
};
