#pragma once

#include "base/core/Platform.h"

class CWindow;

// What the scrolling views share in turning scroll-bar requests into
// positions. Window thread only.

// value held within low and high.
int ClampScrollValue(long long value, int low, int high);
// The new position for one scroll-bar request byte, from the current one and
// the line and page steps; the thumb position for a thumb request; the
// current one for any request outside SB_LINEUP to SB_BOTTOM. SB_BOTTOM
// answers INT_MAX for the caller to clamp to its own limit.
int RequestedScrollPosition(UINT request, int current, int line, int page, int thumb);
// Where the user is dragging the bar's thumb; its position when the system
// gives no tracking position.
int GetScrollTrackPosition(const CWindow& window, int bar);
