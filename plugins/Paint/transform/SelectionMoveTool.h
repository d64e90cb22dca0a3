#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/surface/Surface.h"
#include "plugins/Paint/transform/RegionMoveTool.h"

namespace paint {

// "Move Tool": moves and resizes the selected pixels of the active layer, or
// the whole layer when nothing is selected. A feathered selection moves only
// the selected fraction of each pixel and leaves the rest. Leaving the tool
// records one move command; Esc puts the pixels back (the selection, cleared
// at the lift, stays cleared).
//
// Window thread only.
class CSelectionMoveTool : public CRegionMoveTool
{
public:
    CSelectionMoveTool();
    ~CSelectionMoveTool() override = default;

    void OnActivate() override;
    bool AcceptPress(POINT) override { return true; }
    bool Lift() override;
    bool CanNudge() override { return true; }
    void CommitTransform() override;
    void CancelTransform() override;

    // Floats image at rect as if it had been lifted from area, which takes
    // background (area's size) as what the lift left behind. Esc puts area
    // back as it was before this call. False without a target or an image.
    bool FloatOver(const CSurface& image, const CSurface& background, const RECT& area, const RECT& rect);

private:
    // The area as it was before the lift.
    CSurface m_saved;
};

} // namespace paint
