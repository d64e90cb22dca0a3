#pragma once
#include "base/core/Platform.h"

#include "plugins/Paint/freehand/FreeHandTool.h"

namespace paint {

// Wipes pixels toward transparent: its dabs replace the pixels with
// transparent black in proportion to the tip's coverage, whatever the draw
// mode. It paints only the image and stores no pressure: the pressure is
// what its option box's slider holds (0.25 at first). Keys
// "EraserTool.Brush" and "EraserTool.Spacing".
//
// Window thread only.
class CEraserTool : public CFreeHandTool
{
public:
    CEraserTool();
    // Writes "EraserTool.Brush" once more.
    ~CEraserTool() override;

    void FillStrokeParams(SStrokeParams& params) override;
};

} // namespace paint
