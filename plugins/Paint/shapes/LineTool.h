#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ControlPointShapeTool.h"

namespace paint {

// Draws a straight line from the drag's start to its end; Ctrl makes it
// horizontal or vertical, Shift diagonal.
//
// Window thread only.
class CLineTool : public CControlPointShapeTool
{
public:
    CLineTool();
    ~CLineTool() override = default;

    bool CanFill() const override { return false; }
    void Constrain(POINT start, POINT& end, int mode, double ratio) override
    {
        ConstrainAxis(start, end, mode, ratio);
    }
    bool DrawBetween(CGraphics2D* graphics, POINT start, POINT end) override;
};

} // namespace paint
