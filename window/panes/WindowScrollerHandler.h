#pragma once

#include "base/core/Platform.h"

// What a view implements to be scrolled by the middle-button pan scroller.
class CWindowScrollerHandler
{
public:
    enum : int
    {
        kHorizontal = 1,
        kVertical = 2,
        kBoth = 3,
    };
    // 1 horizontal only, 2 vertical only, 3 both; anything else: none.
    virtual int GetAutoScrollDirections() = 0;
    virtual void AutoScrollBy(int dx, int dy) = 0;

protected:
    ~CWindowScrollerHandler() = default;
};
