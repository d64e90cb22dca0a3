#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/commands/RegionTransformCommand.h"

namespace paint {

// A move a tool already made in the work surface: rectangle A is what the
// pixels left (the hole), rectangle B where they went. Both snapshots come
// from the work surface, so the first run puts the move into the layer.
class CMoveCommand : public CRegionTransformCommand
{
public:
    // False when both rectangles are empty, without an active layer, or when
    // the work surface does not hold the active layer.
    bool Init(CPaintPaper* paper, const RECT& rectA, const RECT& rectB, bool firstRun = true)
    {
        return InitFromWorkSurface(paper, rectA, rectB, firstRun);
    }
};

} // namespace paint
