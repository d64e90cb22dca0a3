#pragma once
#include "base/core/Platform.h"

namespace paint {

class CSurface;

// What the stroke engine needs of the tool that drives it: the brush tips,
// and a place to report the area of the target each segment changed (the
// tool recomposes it and keeps it for the commit).
//
// Window thread only.
class CFreeHandHandler
{
public:
    // An area of the target changed, in image coordinates.
    virtual void OnStrokeRect(const RECT& rect) = 0;
    // The tip for a brush index; null when there is none.
    virtual CSurface* GetBrushTip(int index) = 0;

protected:
    CFreeHandHandler() = default;
    ~CFreeHandHandler() = default;
    CFreeHandHandler(const CFreeHandHandler&) = default;
    CFreeHandHandler& operator=(const CFreeHandHandler&) = default;
};

} // namespace paint
