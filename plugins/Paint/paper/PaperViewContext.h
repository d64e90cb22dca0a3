#pragma once

#include "base/core/Platform.h"

namespace paint {

// What the paper and its paint context need of the window that shows them:
// the window to invalidate and repaint, the mapping from the component
// tree's root space to that window's client area (the scroll origin), and
// where the status bar and rulers learn the pointer's image position. The
// paint view implements it; the paper works without one (nothing is
// invalidated and no position is reported).
//
// Window thread only.
class CPaperViewContext
{
public:
    virtual ~CPaperViewContext() = default;

    // Null while the view has no window.
    virtual HWND GetWindow() const = 0;
    // Root space of the component tree -> client coordinates of GetWindow.
    virtual RECT RootToClient(const RECT& rect) const = 0;
    // The pointer is over image pixel point (it may lie outside the image).
    virtual void SetPointerPosition(POINT imagePoint) = 0;

protected:
    CPaperViewContext() = default;
    CPaperViewContext(const CPaperViewContext&) = default;
    CPaperViewContext& operator=(const CPaperViewContext&) = default;
};

} // namespace paint
