#pragma once

#include "base/core/Platform.h"

class CRulerWindow;

namespace paint {

// What the paint view asks of the frame that owns it: the parent window, the
// frame's look, its status bar panes and its two rulers. The paint frame
// implements it; the view keeps a plain pointer and never owns the frame.
//
// Window thread only.
class CPaintViewFrame
{
public:
    virtual ~CPaintViewFrame() = default;

    // The window the view is created in.
    virtual HWND GetFrameWindow() const = 0;
    // Non-zero: the frame draws flat, and the view goes without an edge.
    virtual int IsFlatStyle() const = 0;
    // Pane numbers are the status bar's; the frame ignores a pane it lacks.
    virtual void SetStatusText(int pane, const wchar_t* text) = 0;
    // Null while the frame has no such ruler.
    virtual CRulerWindow* GetRuler(bool vertical) = 0;

protected:
    CPaintViewFrame() = default;
    CPaintViewFrame(const CPaintViewFrame&) = default;
    CPaintViewFrame& operator=(const CPaintViewFrame&) = default;
};

} // namespace paint
