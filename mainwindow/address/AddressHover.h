#pragma once

#include "base/core/Platform.h"

class CAddressEditObserver;

// The pointer over one of an address box's subclassed parts: the first move
// over the part asks the system for its leave message, and the observer hears
// of every move (hover 1) and of the leave (hover 0). Window thread only.
class CAddressHover
{
public:
    // Takes WM_MOUSEMOVE and WM_MOUSELEAVE of window; any other message
    // changes nothing. The observer may be null.
    void OnMouseMessage(UINT message, HWND window, CAddressEditObserver* observer);
    bool IsTracking() const { return m_tracking; }

private:
    bool m_tracking = false;
};
