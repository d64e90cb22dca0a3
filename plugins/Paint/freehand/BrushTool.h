#pragma once
#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeHandTool.h"

namespace paint {

// Paints the foreground colour with the brush tips, blended by the draw
// mode; can paint the selection mask. Keys "BrushTool.Brush",
// "BrushTool.Spacing" and "BrushTool.Pressure".
//
// Window thread only.
class CBrushTool : public CFreeHandTool
{
public:
    CBrushTool();
    ~CBrushTool() override = default;

    bool SupportsMaskPainting() const override { return true; }
    bool SupportsDrawMode() const override { return true; }
};

} // namespace paint
