#pragma once

#include "base/core/Platform.h"

#include "plugins/Paint/shapes/ControlPointShapeTool.h"

namespace paint {

// A closed two-point shape with the three fill modes: outline in the
// foreground colour, interior in the foreground colour, or interior in the
// background colour with the outline in the foreground colour. Ctrl draws it
// in a square box, Shift keeps the box's ratio.
//
// Window thread only.
class CClosedRectangularShapeTool : public CControlPointShapeTool
{
public:
    explicit CClosedRectangularShapeTool(int toolRow) : CControlPointShapeTool(toolRow) {}
    ~CClosedRectangularShapeTool() override = default;

    bool CanFill() const override { return true; }
    void Constrain(POINT start, POINT& end, int mode, double ratio) override
    {
        ConstrainSquare(start, end, mode, ratio);
    }
    // The pen and brush of the fill mode, then DrawClosedShape.
    bool DrawBetween(CGraphics2D* graphics, POINT start, POINT end) override;

    // Fills first (when brush), outlines second (when pen).
    virtual bool DrawClosedShape(CGraphics2D* graphics, const CGraphicsPen* pen, const CGraphicsBrush* brush,
                                 POINT start, POINT end) = 0;
};

} // namespace paint
