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
    // Kept empty here; derived windows give them meaning.
    virtual void OnFloatingReserved1() {}
    virtual void OnFloatingReserved2() {}
    // The pointer entered a child while the window thought it outside.
    virtual void OnFloatingPointerEntered() {}

protected:
    virtual ~CFloatingEventHandler() = default;
};
