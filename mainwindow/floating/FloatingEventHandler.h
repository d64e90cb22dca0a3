#pragma once

#include "base/core/Platform.h"

// The pointer events a floating window wants from the child controls it
// hosts and from the windows derived from it: a child that captures the
// mouse hides the pointer's moves from the floating window, so it reports
// them here instead. Window thread only.
class CFloatingEventHandler
{
public:
    // A mouse button went up over the window or one of its children.
    virtual void OnFloatingButtonUp() {}
    // Asks the window to test again whether the pointer is inside.
    virtual void OnFloatingPointerUpdate() {}
    // A child runs a pop-up menu (on) or its menu closed (off): the window
    // stays revealed meanwhile.
    virtual void OnFloatingMenuTracking(bool on) {}
    // A child was right-clicked at point (screen coordinates): the window's
    // context menu. The chosen command, 0 when none or no menu.
    virtual UINT OnFloatingContextMenu(POINT point) { return 0; }
    // The pointer entered a child while the window thought it outside.
    virtual void OnFloatingPointerEntered() {}

protected:
    virtual ~CFloatingEventHandler() = default;
};
