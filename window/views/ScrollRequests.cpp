#include "base/core/Platform.h"

#include "window/views/ScrollRequests.h"

#include "window/core/Window.h"

#include <climits>

int ClampScrollValue(long long value, int low, int high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return static_cast<int>(value);
}

int RequestedScrollPosition(UINT request, int current, int line, int page, int thumb)
{
    switch (request) {
    case SB_LINEUP:
        return current - line;
    case SB_LINEDOWN:
        return current + line;
    case SB_PAGEUP:
        return current - page;
    case SB_PAGEDOWN:
        return current + page;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        return thumb;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return INT_MAX;
    }
    return current;
}

int GetScrollTrackPosition(const CWindow& window, int bar)
{
    SCROLLINFO info{};
    if (window.GetScrollInfo(bar, &info, SIF_TRACKPOS))
        return info.nTrackPos;
    return window.GetScrollPos(bar);
}
